#include "engine/display/Stage.h"

namespace engine::display {

std::shared_ptr<Stage> Stage::create(float width, float height)
{
    return std::shared_ptr<Stage>(new Stage(width, height));
}

Stage::Stage(float width, float height) : _width(width), _height(height), _touches(*this) {}

void Stage::advanceFrame(double passedSeconds)
{
    EnterFrameEvent event(passedSeconds);
    broadcastEvent(event);
}

void Stage::renderStage(render::Renderer& renderer, const Matrix& stageToOutput, uint32_t outsideColor)
{
    const Rectangle area = stageToOutput.applyToRect({0, 0, _width, _height});
    // Filling the output is the software renderer's dearest call: one fill when the
    // stage covers the whole output, the black bars and the stage otherwise.
    const bool coversOutput = area.x <= 0 && area.y <= 0 && area.right() >= static_cast<float>(renderer.outputWidth()) &&
        area.bottom() >= static_cast<float>(renderer.outputHeight());
    renderer.beginFrame(coversOutput ? _color : outsideColor);
    if (!coversOutput)
        renderer.fillRect({0, 0, _width, _height}, stageToOutput, _color, 1, render::BlendMode::Normal);
    // Only bars need a clip: an unclipped frame keeps the renderer's batches whole.
    if (!coversOutput)
        renderer.pushClip(area);
    Painter painter(renderer);
    RenderState state;
    state.matrix = stageToOutput;
    DisplayObjectContainer::render(painter, state);
    if (!coversOutput)
        renderer.popClip();
}

std::shared_ptr<DisplayObject> Stage::hitTest(Point p, bool forTouch)
{
    if (auto hit = DisplayObjectContainer::hitTest(p, forTouch))
        return hit;
    if (!isHitVisible(forTouch))
        return nullptr;
    return Rectangle{0, 0, _width, _height}.contains(p.x, p.y) ? shared_from_this() : nullptr;
}

bool Stage::isHandCursorAt(Point p)
{
    for (auto object = hitTest(p, true); object; object = object->parent())
        if (object->showsHandCursor())
            return true;
    return false;
}

}
