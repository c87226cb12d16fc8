#pragma once
#include "engine/display/Texture.h"
#include "engine/render/Matrix.h"

#include <optional>

namespace engine::display {

class DisplayObject;

// A texture that display objects are drawn into, one unit to one pixel; an Image of
// it shows what was drawn. Its pixels live only on the graphics device: after a lost
// context it is empty again, and its owner must draw it anew.
class RenderTexture : public Texture {
public:
    static std::shared_ptr<RenderTexture> create(int width, int height);

    // Draws the object with its own transform (or `matrix`, from its space to the
    // texture's) and alpha.
    void draw(DisplayObject& object, std::optional<render::Matrix> matrix = std::nullopt, float alpha = 1);
    // Fills it with one colour (0x00000000: transparent).
    void clear(uint32_t argb = 0);

private:
    RenderTexture() = default;
};

}
