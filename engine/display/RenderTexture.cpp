/*
 * Draws display objects, or one flat colour, into a texture by making it the current renderer's
 * target for a moment. Both operations put the previous target back, so they can run while another
 * target is in use, and both do nothing without a renderer or after disposal.
 */
#include "engine/display/RenderTexture.h"

#include "engine/core/Error.h"
#include "engine/display/DisplayObject.h"

namespace engine::display {

std::shared_ptr<RenderTexture> RenderTexture::create(int width, int height)
{
    render::Renderer* renderer = render::Renderer::current();
    if (!renderer)
        throw Error("no renderer to make a render texture on");
    // The constructor is private, which rules out std::make_shared here.
    std::shared_ptr<RenderTexture> t(new RenderTexture());
    t->setRoot(renderer->createTarget(width, height));
    return t;
}

void RenderTexture::draw(DisplayObject& object, std::optional<render::Matrix> matrix, float alpha)
{
    render::Renderer* renderer = render::Renderer::current();
    if (!renderer || isDisposed() || !object.visible())
        return;
    render::GpuTexture* previous = renderer->target();
    renderer->setTarget(&gpu());
    Painter painter(*renderer);
    RenderState state;
    state.matrix = matrix.value_or(object.transformationMatrix());
    state.alpha = alpha * object.alpha();
    // No parent hands down a blend mode here, so Auto falls back to Normal.
    state.blend = object.blendMode() == BlendMode::Additive ? render::BlendMode::Additive : render::BlendMode::Normal;
    object.render(painter, state);
    renderer->setTarget(previous);
    renderer->straightenAlpha(gpu());
}

void RenderTexture::clear(uint32_t argb)
{
    render::Renderer* renderer = render::Renderer::current();
    if (!renderer || isDisposed())
        return;
    render::GpuTexture* previous = renderer->target();
    renderer->setTarget(&gpu());
    renderer->clear(argb);
    renderer->setTarget(previous);
}

}
