/*
 * Builds a font from a picture and its XML description, and keeps fonts by name for the whole
 * program. The constructor checks the description as it reads and throws Error at the first fault,
 * so a half-read font never reaches a caller. Characters are read before kernings, because each
 * kerning is stored in the character it moves.
 */
#include "engine/display/BitmapFont.h"

#include "engine/core/Error.h"

#include <pugixml.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

namespace engine::display {

namespace {

// Created at first use, so fonts can be registered whatever the order of static initialization.
std::map<std::string, std::shared_ptr<BitmapFont>>& registry()
{
    static std::map<std::string, std::shared_ptr<BitmapFont>> fonts;
    return fonts;
}

float number(const pugi::xml_node& node, const char* name, const std::string& sourceName)
{
    const pugi::xml_attribute attr = node.attribute(name);
    const std::string text = attr.value();
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // The whole text must be a number: "12px" stops at the p and is refused, as are "nan" and
    // "inf".
    if (!attr || text.empty() || *end != '\0' || !std::isfinite(value))
        throw Error("malformed font description " + sourceName + ": <" + node.name() + "> has no number " + name);
    return value;
}

// Character codes: a number that fits an int, or the conversion itself would be undefined.
int code(const pugi::xml_node& node, const char* name, const std::string& sourceName)
{
    const float value = number(node, name, sourceName);
    if (!(value >= -2147483648.0f && value < 2147483648.0f))
        throw Error("malformed font description " + sourceName + ": <" + node.name() + "> has " + name +
            " out of range");
    // Any fraction is cut off. A float holds whole numbers exactly up to 16777216, well past the
    // last code point, 1114111.
    return static_cast<int>(value);
}

}

BitmapFont::BitmapFont(std::shared_ptr<Texture> texture, const std::string& xmlText, const std::string& sourceName)
    : _texture(std::move(texture))
{
    pugi::xml_document doc;
    const auto result = doc.load_string(xmlText.c_str());
    if (!result)
        throw Error("malformed font description " + sourceName + ": " + result.description());
    const pugi::xml_node font = doc.child("font");
    const pugi::xml_node info = font.child("info");
    const pugi::xml_node common = font.child("common");
    // <kernings> is not asked for: a font without it simply has no pairs.
    if (!font || !info || !common || !font.child("chars"))
        throw Error("malformed font description " + sourceName + ": it needs <font> with <info>, <common> and <chars>");
    _face = info.attribute("face").value();
    // The size may be written negative; -32 is kept as 32, so only 0 fails the check below.
    _size = std::abs(number(info, "size", sourceName));
    _lineHeight = number(common, "lineHeight", sourceName);
    _base = number(common, "base", sourceName);
    if (_size <= 0)
        throw Error("malformed font description " + sourceName + ": size 0");
    for (pugi::xml_node c : font.child("chars").children("char")) {
        BitmapChar ch;
        ch.id = code(c, "id", sourceName);
        ch.region = {number(c, "x", sourceName), number(c, "y", sourceName), number(c, "width", sourceName),
            number(c, "height", sourceName)};
        ch.xOffset = number(c, "xoffset", sourceName);
        ch.yOffset = number(c, "yoffset", sourceName);
        ch.xAdvance = number(c, "xadvance", sourceName);
        // A character without a page attribute counts as being on page 0.
        if (c.attribute("page").as_int(0) != 0)
            throw Error("malformed font description " + sourceName + ": character " + std::to_string(ch.id) +
                " is on a second page; fonts have one page");
        // Touching the edge is allowed. Without a texture there is nothing to measure against, so
        // the check is skipped.
        if (_texture && (ch.region.right() > _texture->width() || ch.region.bottom() > _texture->height()))
            throw Error("malformed font description " + sourceName + ": character " + std::to_string(ch.id) +
                " lies outside the picture");
        // A repeated id replaces the earlier character.
        _chars[ch.id] = ch;
    }
    for (pugi::xml_node k : font.child("kernings").children("kerning")) {
        const int first = code(k, "first", sourceName);
        const int second = code(k, "second", sourceName);
        auto it = _chars.find(second);
        // Stored under the second character, keyed by the first: first 65, second 86, amount -2
        // puts -2 in character 86 under 65. A pair whose second character is not in the font is
        // dropped.
        if (it != _chars.end())
            it->second.kernings[first] = number(k, "amount", sourceName);
    }
}

std::shared_ptr<BitmapFont> BitmapFont::fromFiles(const std::string& picturePath, const std::string& xmlPath)
{
    std::ifstream in(xmlPath, std::ios::binary);
    if (!in)
        throw Error("cannot read the font description " + xmlPath);
    std::stringstream text;
    text << in.rdbuf();
    // The path of the description goes along as the source name, so that errors tell which file is
    // at fault.
    return std::make_shared<BitmapFont>(Texture::fromFile(picturePath), text.str(), xmlPath);
}

// The pointer leads into the font's own table, so the caller must keep the font alive while using
// it.
const BitmapChar* BitmapFont::getChar(int codepoint) const
{
    auto it = _chars.find(codepoint);
    return it == _chars.end() ? nullptr : &it->second;
}

void BitmapFont::registerFont(std::shared_ptr<BitmapFont> font, const std::string& name)
{
    // A name already taken gets the new font; whoever holds the old one keeps it alive.
    registry()[name] = std::move(font);
}

std::shared_ptr<BitmapFont> BitmapFont::get(const std::string& name)
{
    // Uses find, as [] would add an empty entry for each unknown name.
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

void BitmapFont::unregisterFont(const std::string& name)
{
    // An unknown name is ignored.
    registry().erase(name);
}

}
