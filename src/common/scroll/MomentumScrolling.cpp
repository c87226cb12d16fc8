/*
 * Moves the named properties of a display object with the finger and lets them glide on after
 * release. onTouch turns touch phases into beginDrag, clamped moves and endDrag; during a drag a
 * frame listener samples the touch position, and the last two samples give the speed of a
 * Helper::Animate glide for each axis. reset, scrollTo and scrollToBottom move by juggler tweens
 * instead. The object is held weakly, so reads give 0 and moves do nothing once it is gone.
 */
#include "common/scroll/MomentumScrolling.h"

#include "Game.h"
#include "common/Helper.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Event.h"
#include "engine/display/Touch.h"
#include "engine/display/Tween.h"

#include <algorithm>
#include <cmath>

using namespace engine::display;

MomentumScrolling::~MomentumScrolling()
{
    // The glide callbacks hold the object and not this scroller, so without the stop a glide would
    // go on moving the object.
    stopFlings();
}

std::shared_ptr<MomentumScrolling> MomentumScrolling::createAndAttach(const std::shared_ptr<DisplayObject>& obj,
    const std::shared_ptr<DisplayObject>& touchSource, const std::string& propX, const std::string& propY)
{
    auto scrolling = std::make_shared<MomentumScrolling>();
    scrolling->attach(obj, touchSource, propX, propY);
    return scrolling;
}

std::shared_ptr<MomentumScrolling> MomentumScrolling::createForList(const std::shared_ptr<DisplayObject>& strip,
    const std::shared_ptr<DisplayObject>& touchSource)
{
    auto scrolling = createAndAttach(strip, touchSource, "", "y");
    // With both bounds at 0 a drag keeps the strip at 0, and scrollToBottom does nothing, until
    // lowerBoundY is made negative.
    scrolling->upperBoundY = 0;
    scrolling->lowerBoundY = 0;
    scrolling->setScaleFactor(2);
    scrolling->disableDoubleClick = true;
    return scrolling;
}

void MomentumScrolling::attach(const std::shared_ptr<DisplayObject>& obj,
    const std::shared_ptr<DisplayObject>& touchSource, const std::string& propX, const std::string& propY)
{
    _obj = obj;
    _touchSource = touchSource;
    _x.property = propX;
    _y.property = propY;
    // The old listener goes first, so attaching with a null source leaves none behind.
    _touchListener.reset();
    if (touchSource)
        _touchListener = touchSource->addEventListener(Event::TOUCH,
            [this](Event& e) { onTouch(static_cast<TouchEvent&>(e)); });
}

void MomentumScrolling::detach()
{
    _touchListener.reset();
    _sampler.reset();
    _dragging = false;
    // The glides stop before the resting values are written, or their next tick would move the
    // content away again.
    stopFlings();
    if (_x.active())
        set(_x, restingPointX);
    if (_y.active())
        set(_y, restingPointY);
}

bool MomentumScrolling::isFlinging() const
{
    return (_x.fling && _x.fling->isRunning()) || (_y.fling && _y.fling->isRunning());
}

double MomentumScrolling::get(const Axis& axis) const
{
    auto obj = _obj.lock();
    if (!obj)
        return 0;
    return obj->property(axis.property).value_or(0);
}

void MomentumScrolling::set(const Axis& axis, double value) const
{
    if (auto obj = _obj.lock())
        obj->setProperty(axis.property, value);
}

void MomentumScrolling::onTouch(TouchEvent& event)
{
    if ((Game::isLocked() && !ignoreGameLockedState) || suspended)
        return;
    auto source = _touchSource.lock();
    if (!source)
        return;
    // Ended is handled before moved and began, so an event that carries both finishes the old drag
    // before a new one starts.
    auto ended = event.getTouches(*source, TouchPhase::Ended);
    if (!ended.empty()) {
        // A touch that became a drag has no tap count any more (0); it ends the drag
        // like a single tap.
        const Touch& last = ended.back();
        if (last.tapCount <= 1) {
            endDrag(!last.isTap());
        } else if (!disableDoubleClick && (!checkFunc || checkFunc(event))) {
            // A double tap returns the content to its resting point. The drag is dropped first,
            // without a fling, so nothing competes with that tween.
            _dragging = false;
            _sampler.reset();
            reset();
        } else {
            endDrag(false);
        }
    }
    auto moved = event.getTouches(*source, TouchPhase::Moved);
    // The content follows the finger only once the touch is a drag: a tap that wobbles
    // within the press-and-drag tolerance moves nothing and still chooses its row.
    if (!moved.empty() && _dragging && !moved.back().isTap()) {
        _touchX = moved.back().globalX;
        _touchY = moved.back().globalY;
        double factor = _scaleFactor * speedFactor;
        // The value is counted from the start of the drag, not from the last move, so clamping
        // loses no distance. From -50 with factor 2, a finger 10 up asks for -70; a lower bound of
        // -60 holds it at -60 until the finger comes back past 5 up.
        if (_x.active())
            set(_x, clampToBounds(_x.startValue + (_touchX - _startTouchX) * factor, lowerBoundX, upperBoundX));
        if (_y.active())
            set(_y, clampToBounds(_y.startValue + (_touchY - _startTouchY) * factor, lowerBoundY, upperBoundY));
    }
    auto began = event.getTouches(*source, TouchPhase::Began);
    if (!began.empty() && (!checkFunc || checkFunc(event)))
        beginDrag(began.back().globalX, began.back().globalY);
}

double MomentumScrolling::clampToBounds(double value, double lower, double upper)
{
    // Crossed bounds pin the value at the upper one: 40 and 0 give 0. std::clamp requires lower <=
    // upper.
    if (lower > upper)
        return upper;
    return std::clamp(value, lower, upper);
}

void MomentumScrolling::beginDrag(float stageX, float stageY)
{
    // A running glide must stop before the start values are read, or it would keep moving the
    // content under the finger.
    stopFlings();
    _startTouchX = _touchX = stageX;
    _startTouchY = _touchY = stageY;
    _x.samples.clear();
    _y.samples.clear();
    _x.startValue = _x.active() ? get(_x) : 0;
    _y.startValue = _y.active() ? get(_y) : 0;
    _dragging = true;
    _sampler.reset();
    if (auto obj = _obj.lock())
        _sampler = obj->addEventListener(Event::ENTER_FRAME, [this](Event&) { sample(); });
}

void MomentumScrolling::sample()
{
    // Sampled per frame and not per move event, so a finger that rests before lifting leaves two
    // equal samples and starts no glide. Only the newest two are kept, older first.
    for (auto [axis, value] : {std::pair{&_x, _touchX}, std::pair{&_y, _touchY}}) {
        axis->samples.push_back(value);
        if (axis->samples.size() > 2)
            axis->samples.erase(axis->samples.begin());
    }
}

void MomentumScrolling::endDrag(bool fling)
{
    // No drag is open when checkFunc refused the touch at its start.
    if (!_dragging)
        return;
    _dragging = false;
    _sampler.reset();
    if (!fling)
        return;
    startFling(_x, lowerBoundX, upperBoundX);
    startFling(_y, lowerBoundY, upperBoundY);
}

void MomentumScrolling::startFling(Axis& axis, double lower, double upper)
{
    if (!axis.active())
        return;
    double speed = 0;
    // A drag too short for two frames keeps speed 0 and ends without a glide.
    if (axis.samples.size() >= 2)
        speed = (axis.samples[1] - axis.samples[0]) / frameRate;
    // A NaN or infinite speed would never meet the stop test of Animate, so its timer would run
    // on.
    if (!std::isfinite(speed) || speed == 0)
        return;
    auto obj = _obj.lock();
    if (!obj)
        return;
    std::weak_ptr<DisplayObject> weak = obj;
    std::string property = axis.property;
    // The negative acceleration brakes in both directions, because Animate applies the sign of the
    // speed. Speed and braking share speedFactor, so a positive factor changes the distance but
    // not the duration: a speed of 0.5 lasts about 25 ticks, or 250 ms.
    axis.fling = Helper::Animate(
        std::weak_ptr<void>(obj),
        [weak, property] {
            auto o = weak.lock();
            return o ? o->property(property).value_or(0) : 0.0;
        },
        [weak, property](double value) {
            if (auto o = weak.lock())
                o->setProperty(property, value);
        },
        speed * speedFactor, -0.2 * speedFactor, lower, upper);
}

void MomentumScrolling::stopFlings()
{
    for (Axis* axis : {&_x, &_y}) {
        if (axis->fling)
            axis->fling->stop();
        axis->fling.reset();
    }
}

void MomentumScrolling::tweenTo(const Axis& axis, double value, double seconds, bool restHere, Transition transition)
{
    auto obj = _obj.lock();
    if (!obj)
        return;
    std::function<void()> onComplete;
    // The value reached becomes the new resting point, to which a later reset or detach returns.
    // The completion writes restingPointY, so restHere is for the y axis only.
    if (restHere) {
        std::weak_ptr<DisplayObject> weak = obj;
        std::string property = axis.property;
        onComplete = _guard.wrap([this, weak, property] {
            if (auto o = weak.lock())
                restingPointY = o->property(property).value_or(restingPointY);
        });
    }
    Juggler::instance().tween(obj, seconds, {{axis.property, value}}, transition,
        std::move(onComplete));
}

void MomentumScrolling::reset()
{
    // A glide left running would write the same property as the tween.
    stopFlings();
    if (_x.active())
        tweenTo(_x, restingPointX, 1.2, false, Transition::EaseInOut);
    if (_y.active())
        tweenTo(_y, restingPointY, 1.2, false, Transition::EaseInOut);
}

void MomentumScrolling::scrollTo(double value)
{
    auto obj = _obj.lock();
    if (!obj)
        return;
    // Earlier tweens go first, so two never pull the strip at once. A value of 0 or more removes
    // them but starts no new one.
    Juggler::instance().removeTweens(obj.get());
    if (_y.active() && value < 0)
        tweenTo(_y, value, 0.2, true, Transition::EaseOut);
}

void MomentumScrolling::scrollToBottom()
{
    // A lower bound of 0 means there is nothing below to scroll to.
    if (_y.active() && lowerBoundY < 0)
        tweenTo(_y, lowerBoundY, 0.2, true, Transition::EaseOut);
}
