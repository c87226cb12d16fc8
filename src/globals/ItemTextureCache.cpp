/*
 * Draws a list of named textures into one render texture, keeps it under a key made of the names,
 * and gives each caller a new image on it. onDeactivate() empties the cache without disposing
 * anything, so images still on screen keep their textures until raise() has told the listeners to
 * ask for new ones.
 */
#include "globals/ItemTextureCache.h"

#include "Assets.h"
#include "common/Helper.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/RenderTexture.h"

#include <cmath>

std::shared_ptr<ItemTextureCache>& ItemTextureCache::instance()
{
    static std::shared_ptr<ItemTextureCache> cache = std::make_shared<ItemTextureCache>();
    return cache;
}

std::shared_ptr<engine::display::Image> ItemTextureCache::getImage(const std::vector<std::string>& textureNames)
{
    try {
        std::string key;
        // Order counts, as later layers cover earlier ones: "a" and "b" give "a::b::", the reverse
        // is another entry.
        for (const auto& name : textureNames)
            key += name + "::";
        auto it = _cache.find(key);
        std::shared_ptr<engine::display::RenderTexture> texture;
        if (it != _cache.end()) {
            texture = it->second;
        } else {
            auto container = std::make_shared<engine::display::Sprite>();
            for (const auto& name : textureNames) {
                auto layer = Assets::createImage(name);
                layer->setScale(2);
                container->addChild(layer);
            }
            auto bounds = container->getBounds(container.get());
            // Measured from the origin to the far edge, not as the bounds' own width, because the
            // container is drawn without an offset. A right edge at 30.2 gives 31, and the size
            // never falls below 1.
            int width = std::max(1, int(std::ceil(bounds.right())));
            int height = std::max(1, int(std::ceil(bounds.bottom())));
            texture = engine::display::RenderTexture::create(width, height);
            texture->draw(*container, engine::render::Matrix{});
            // Stored only after the drawing, so a layer that throws leaves no half-made entry
            // behind.
            _cache[key] = texture;
        }
        auto image = std::make_shared<engine::display::Image>(texture);
        image->setSmoothing(false);
        return image;
    } catch (const std::exception& e) {
        Helper::logError("ItemTextureCache.getImage", e, true);
        return nullptr;
    }
}

void ItemTextureCache::clear()
{
    disposeSetAside();
    for (auto& [key, texture] : _cache)
        texture->dispose();
    _cache.clear();
}

void ItemTextureCache::onDeactivate()
{
    disposeSetAside();
    for (auto& [key, texture] : _cache)
        _setAside.push_back(texture);
    _cache.clear();
}

void ItemTextureCache::raise()
{
    dispatchEvent(EVENT);
    disposeSetAside();
}

void ItemTextureCache::disposeSetAside()
{
    for (auto& texture : _setAside)
        texture->dispose();
    _setAside.clear();
}
