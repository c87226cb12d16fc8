#pragma once
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/TouchProcessor.h"

#include <cstdint>

namespace engine::display {

// The root of the tree: a fixed logical size (480 x 320 by default) that the app fits
// into its window. It receives every touch that bubbles (so listeners on the stage hear
// all touches) and is itself hit where no child is.
class Stage : public DisplayObjectContainer {
public:
    static std::shared_ptr<Stage> create(float width = 480, float height = 320);

    float stageWidth() const { return _width; }
    float stageHeight() const { return _height; }
    uint32_t color() const { return _color; }
    void setColor(uint32_t rgb) { _color = rgb; }

    // One frame: every object on the stage listening for ENTER_FRAME hears it.
    void advanceFrame(double passedSeconds);
    // Draws the tree with `stageToOutput` (the letterbox scale and offset); the output
    // outside the stage (the bars) gets `outsideColor`.
    void renderStage(render::Renderer& renderer, const Matrix& stageToOutput, uint32_t outsideColor = 0x000000);

    TouchProcessor& touchProcessor() { return _touches; }

    std::shared_ptr<DisplayObject> hitTest(Point localPoint, bool forTouch = false) override;
    // Whether the mouse pointer at a stage point is over a live control (the hand) or
    // not (the arrow): the object a touch there would hit, or one of its parents, says so.
    bool isHandCursorAt(Point stagePoint);

private:
    Stage(float width, float height);
    float _width, _height;
    uint32_t _color = 0x000000;
    TouchProcessor _touches;
};

}
