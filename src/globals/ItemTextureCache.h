#pragma once
#include "engine/core/EventDispatcher.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::display {
class Image;
class RenderTexture;
}

// Composes item pictures from stacked textures into cached render textures, so a
// composed item costs one texture however often it is shown, and asks for them to be
// composed again after the graphics context was lost.
class ItemTextureCache : public engine::EventDispatcher {
public:
    static constexpr const char* EVENT = "EVENT";

    // The one cache of the game (display side of the registry).
    static std::shared_ptr<ItemTextureCache>& instance();

    // A new picture of the composed texture for the list, drawn without smoothing;
    // none on an error (logged silently).
    std::shared_ptr<engine::display::Image> getImage(const std::vector<std::string>& textureNames);
    void clear();
    void onDeactivate();
    // Sends EVENT, then disposes the textures set aside.
    void raise();

    std::size_t size() const { return _cache.size(); }

private:
    void disposeSetAside();

    std::map<std::string, std::shared_ptr<engine::display::RenderTexture>> _cache;
    std::vector<std::shared_ptr<engine::display::RenderTexture>> _setAside;
};
