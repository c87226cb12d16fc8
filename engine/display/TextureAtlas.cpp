/*
 * Parses an XML atlas description into named regions of one picture. The constructor validates
 * each region and stores a Texture view under its name, and later lookups only read that map.
 * Without a texture the description is still checked, except against the picture's size, and no
 * regions are stored. imageNameOf reads just the picture name, so a caller can load the picture
 * before building the atlas.
 */
#include "engine/display/TextureAtlas.h"

#include "engine/core/Error.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>

namespace engine::display {

namespace {

// The returned node is a handle into `doc`, so the caller owns the document and must keep it alive
// while using the node.
pugi::xml_node parseAtlas(pugi::xml_document& doc, const std::string& xmlText, const std::string& sourceName)
{
    const auto result = doc.load_string(xmlText.c_str());
    if (!result)
        throw Error("malformed atlas description " + sourceName + ": " + result.description());
    pugi::xml_node atlas = doc.child("atlas");
    if (!atlas)
        throw Error("malformed atlas description " + sourceName + ": no <atlas> element");
    return atlas;
}

// A missing attribute throws when required and otherwise gives the fallback. One that is present
// but malformed throws even when it is optional.
float number(const pugi::xml_node& node, const char* name, const std::string& sourceName, bool required, float fallback)
{
    const pugi::xml_attribute attr = node.attribute(name);
    if (!attr) {
        if (required)
            throw Error("malformed atlas description " + sourceName + ": region \"" + node.attribute("name").value() +
                "\" has no " + name);
        return fallback;
    }
    const std::string text = attr.value();
    char* end = nullptr;
    // The whole text must be consumed: "12px" stops at the p and is refused below. An overflowing
    // value such as "1e99" becomes infinity and fails the finite test.
    const float value = std::strtof(text.c_str(), &end);
    // Not-a-number would pass every bounds check below; no picture has infinite sizes.
    if (text.empty() || *end != '\0' || !std::isfinite(value))
        throw Error("malformed atlas description " + sourceName + ": region \"" + node.attribute("name").value() +
            "\" has " + name + "=\"" + text + "\"");
    return value;
}

}

std::string TextureAtlas::imageNameOf(const std::string& xmlText, const std::string& sourceName)
{
    pugi::xml_document doc;
    return parseAtlas(doc, xmlText, sourceName).attribute("image").value();
}

TextureAtlas::TextureAtlas(std::shared_ptr<Texture> texture, const std::string& xmlText, const std::string& sourceName)
    : _texture(std::move(texture))
{
    pugi::xml_document doc;
    pugi::xml_node atlas = parseAtlas(doc, xmlText, sourceName);
    _imageName = atlas.attribute("image").value();
    // The zeros used without a texture are never compared, because the bounds check tests _texture
    // first.
    const float tw = _texture ? _texture->width() : 0, th = _texture ? _texture->height() : 0;
    for (pugi::xml_node region : atlas.children("region")) {
        const std::string name = region.attribute("name").value();
        if (name.empty())
            throw Error("malformed atlas description " + sourceName + ": a region has no name");
        const float x = number(region, "x", sourceName, true, 0), y = number(region, "y", sourceName, true, 0);
        const float w = number(region, "width", sourceName, true, 0), h = number(region, "height", sourceName, true, 0);
        // Touching the edge is allowed: in a picture 256 wide, x=200 with width=56 fits and
        // width=57 throws. Zero sizes pass too.
        if (x < 0 || y < 0 || w < 0 || h < 0 || (_texture && (x + w > tw || y + h > th)))
            throw Error("malformed atlas description " + sourceName + ": region \"" + name + "\" lies outside the picture");
        const float fx = number(region, "frameX", sourceName, false, 0), fy = number(region, "frameY", sourceName, false, 0);
        // An absent frame size falls back to the region's own, and fromRegion treats an explicit
        // negative one the same way.
        const float fw = number(region, "frameWidth", sourceName, false, w);
        const float fh = number(region, "frameHeight", sourceName, false, h);
        if (_texture) {
            auto texture = Texture::fromRegion(_texture, {x, y, w, h}, fx, fy, fw, fh);
            texture->setName(name);
            // When a name occurs twice, the later region replaces the earlier one.
            _regions[name] = std::move(texture);
        }
    }
}

std::shared_ptr<Texture> TextureAtlas::getTexture(const std::string& name) const
{
    auto it = _regions.find(name);
    // An unknown name gives null rather than an exception, so callers have to check.
    return it == _regions.end() ? nullptr : it->second;
}

std::vector<std::string> TextureAtlas::names(const std::string& prefix) const
{
    std::vector<std::string> result;
    // The sorted order comes from the map itself. An empty prefix matches every name, and a name
    // shorter than the prefix never matches.
    for (const auto& [name, texture] : _regions)
        if (name.compare(0, prefix.size(), prefix) == 0)
            result.push_back(name);
    return result;
}

void TextureAtlas::dispose()
{
    // Views handed out earlier survive this, but if the atlas texture is a root they become
    // disposed along with it.
    _regions.clear();
    if (_texture)
        _texture->dispose();
}

}
