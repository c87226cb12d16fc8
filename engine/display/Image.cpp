/*
 * Draws a textured picture or a flat rectangle through the painter's renderer, using the matrix,
 * alpha and blend mode the tree hands down.
 */
#include "engine/display/Image.h"

namespace engine::display {

Image::Image(std::shared_ptr<Texture> texture) : _texture(std::move(texture)) {}

Rectangle Image::localBounds() const
{
    return _texture ? Rectangle{0, 0, _texture->width(), _texture->height()} : Rectangle{};
}

void Image::render(Painter& painter, const RenderState& state)
{
    // The texture is shared, so another holder may have disposed it while this image still points
    // to it.
    if (!_texture || _texture->isDisposed())
        return;
    render::GpuTexture& gpu = _texture->gpu();
    gpu.setSmoothing(_smoothing);
    const Rectangle& region = _texture->region();
    // The target keeps the region's size and starts at the frame offset.
    painter.renderer().drawTexture(gpu, region, {_texture->frameX(), _texture->frameY(), region.width, region.height},
        state.matrix, state.alpha, _color, state.blend);
}

void Image::dispose()
{
    _texture.reset();
    DisplayObject::dispose();
}

Quad::Quad(float width, float height, uint32_t rgb) : _w(width), _h(height), _color(rgb) {}

void Quad::render(Painter& painter, const RenderState& state)
{
    painter.renderer().fillRect({0, 0, _w, _h}, state.matrix, _color, state.alpha, state.blend);
}

}
