/*
 * Builds the slider's pictures once it reaches the stage, then turns drags and setValue calls into
 * a value between the ends of the bar. Both routes end in redraw, which reports the value; before
 * the stage a value is only stored. During a drag the touch handler places the knob and the clip
 * itself, so the knob follows the finger while the value moves in steps of 0.01.
 */
#include "objects/TrackbarBase.h"

#include "Assets.h"
#include "engine/display/Image.h"

#include <algorithm>
#include <cmath>

using namespace engine::display;

TrackbarBase::TrackbarBase(Look look, OnChange onChange) : _look(std::move(look)), _onChange(std::move(onChange))
{
    if (_look.firstValue)
        _value = *_look.firstValue;
}

float TrackbarBase::knobPosition(double value) const
{
    // With minX 20 and maxX 220, a value of 0.25 gives 0.75 * 20 + 0.25 * 220 = 70.
    return static_cast<float>((1 - value) * _look.minX + value * _look.maxX);
}

void TrackbarBase::setValue(double value)
{
    // The initial NaN equals nothing, so the first value set gets through. A callback that sets
    // the same value again stops here instead of recursing.
    if (value == _value)
        return;
    _value = value;
    if (_shown)
        redraw();
}

void TrackbarBase::onAddedToStage()
{
    _fill = std::make_shared<Sprite>();
    float barHeight = 0;
    if (_look.fillColour) {
        auto frame = Assets::getTexture(_look.frameTexture);
        float frameWidth = frame ? frame->width() : _look.maxX + 52;
        barHeight = frame ? frame->height() : 50;
        // The flat fill shows through the frame's window (its border is 16 by 15).
        auto quad = std::make_shared<Quad>(frameWidth - 32, barHeight - 30, *_look.fillColour);
        quad->setPosition(16, 15);
        _fill->addChild(quad);
    } else {
        auto picture = Assets::createImage(_look.fillTexture);
        barHeight = picture->height();
        _fill->addChild(picture);
    }
    _fillHeight = barHeight;
    addChild(_fill);
    if (!_look.frameTexture.empty())
        addImage(_look.frameTexture);
    _knob = std::make_shared<Button>(Assets::getTexture(_look.knobTexture));
    _knob->setScaleWhenDown(1);
    _knob->setAlphaWhenDisabled(1);
    _knob->setName("knob");
    addChild(_knob);
    _knob->setY((barHeight - _knob->height()) / 2);
    _touchListener = addEventListener(Event::TOUCH, [this](Event& e) { onTouch(static_cast<TouchEvent&>(e)); });
    // Set only now because redraw uses the fill and the knob, which a setValue before this point
    // would find null.
    _shown = true;
    redraw();
}

void TrackbarBase::redraw()
{
    // A slider that was never given a value shows itself empty and reports nothing.
    bool hasValue = !std::isnan(_value);
    // The value is rounded, so placing the knob by it during a drag would pull it off the finger.
    if (!_dragging)
        _knob->setX(knobPosition(hasValue ? _value : 0));
    _fillClipWidth = _knob->x() + 20;
    // The clip reaches 1000 above and below the fill, so only its right edge cuts anything.
    _fill->setClipRect(engine::render::Rectangle{0, -1000, _fillClipWidth, 2000 + _fillHeight});
    if (hasValue && _onChange)
        _onChange(_value);
}

void TrackbarBase::onTouch(TouchEvent& event)
{
    if (auto began = event.getTouch(*this, TouchPhase::Began)) {
        _dragging = true;
        _dragStartStageX = began->globalX;
        _dragStartKnobX = _knob->x();
        return;
    }
    if (!_dragging)
        return;
    if (auto moved = event.getTouch(*this, TouchPhase::Moved)) {
        // Twice the finger's way: the popups are drawn at half scale.
        float position = _dragStartKnobX + 2 * (moved->globalX - _dragStartStageX);
        position = std::clamp(position, _look.minX, _look.maxX);
        _knob->setX(position);
        _fillClipWidth = position + 20;
        _fill->setClipRect(engine::render::Rectangle{0, -1000, _fillClipWidth, 2000 + _fillHeight});
        // Rounds to whole hundredths: from 0 to 300, position 100 gives 33.33, then 33, then 0.33,
        // while the knob stays at 100 and not at 99.
        setValue(std::round(100.0 * (double(position) - _look.minX) / (double(_look.maxX) - _look.minX)) / 100.0);
    }
    if (event.getTouch(*this, TouchPhase::Ended))
        _dragging = false;
}
