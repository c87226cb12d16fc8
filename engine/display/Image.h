#pragma once
#include "engine/display/DisplayObject.h"
#include "engine/display/Texture.h"

#include <cstdint>

namespace engine::display {

// A picture of one texture at its size (scaled by the object's own scale). Without a
// texture it draws nothing and is 0 x 0.
class Image : public DisplayObject {
public:
    explicit Image(std::shared_ptr<Texture> texture);

    const std::shared_ptr<Texture>& texture() const { return _texture; }
    // Keeps the current scale; readjustSize() makes it fit a new texture's size.
    void setTexture(std::shared_ptr<Texture> texture) { _texture = std::move(texture); }
    // Smoothing off draws scaled pictures with hard pixels.
    bool smoothing() const { return _smoothing; }
    void setSmoothing(bool smoothing) { _smoothing = smoothing; }
    // Multiplies the picture's colour (0xFFFFFF: as it is).
    uint32_t color() const { return _color; }
    void setColor(uint32_t rgb) { _color = rgb; }

    Rectangle localBounds() const override;
    void render(Painter& painter, const RenderState& state) override;
    void dispose() override;

private:
    std::shared_ptr<Texture> _texture;
    bool _smoothing = true;
    uint32_t _color = 0xFFFFFF;
};

// A rectangle of one flat colour.
class Quad : public DisplayObject {
public:
    Quad(float width, float height, uint32_t rgb = 0xFFFFFF);

    uint32_t color() const { return _color; }
    void setColor(uint32_t rgb) { _color = rgb; }

    Rectangle localBounds() const override { return {0, 0, _w, _h}; }
    void render(Painter& painter, const RenderState& state) override;

private:
    float _w, _h;
    uint32_t _color;
};

}
