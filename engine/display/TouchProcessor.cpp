#include "engine/display/TouchProcessor.h"

#include "engine/core/Clock.h"
#include "engine/display/Stage.h"

#include <algorithm>
#include <cmath>

namespace engine::display {

TouchProcessor::TouchProcessor(Stage& stage) : _stage(stage) {}

double TouchProcessor::now() const
{
    return Clock::instance().now();
}

void TouchProcessor::setBlocked(bool blocked)
{
    _blocked = blocked;
    if (!blocked)
        return;
    // Only the maps are cleared: a dispatch under way works on its own copy.
    _active.clear();
    _beganX.clear();
    _beganY.clear();
    _lastTap = {};
}

void TouchProcessor::begin(int id, float x, float y)
{
    if (_blocked)
        return;
    // A finger that begins again while still recorded as down has its old touch ended first, so
    // listeners see an Ended for it.
    if (_active.count(id))
        end(id, x, y);
    Touch t;
    t.id = id;
    t.phase = TouchPhase::Began;
    t.globalX = t.previousGlobalX = x;
    t.globalY = t.previousGlobalY = y;
    t.timestamp = now();
    // Both limits are inclusive. With the defaults, a tap that ended at 1000 ms at (50, 50) and a
    // touch at 1250 ms at (60, 60) are 250 ms and about 14 points apart, so the count rises to 2.
    const bool repeats = _lastTap.count > 0 && t.timestamp - _lastTap.time <= multitapTime &&
        std::hypot(x - _lastTap.x, y - _lastTap.y) <= multitapDistance;
    t.tapCount = repeats ? _lastTap.count + 1 : 1;
    t.target = _stage.hitTest({x, y}, true);
    _active[id] = t;
    _beganX[id] = x;
    _beganY[id] = y;
    dispatch(id);
}

Touch* TouchProcessor::liveTouch(int id)
{
    if (_blocked)
        return nullptr;
    auto it = _active.find(id);
    return it == _active.end() ? nullptr : &it->second;
}

void TouchProcessor::move(int id, float x, float y)
{
    Touch* t = liveTouch(id);
    if (!t || (t->globalX == x && t->globalY == y))
        return;
    advance(*t, x, y, TouchPhase::Moved);
    dispatch(id);
}

void TouchProcessor::advance(Touch& t, float x, float y, TouchPhase phase)
{
    t.previousGlobalX = t.globalX;
    t.previousGlobalY = t.globalY;
    t.globalX = x;
    t.globalY = y;
    t.phase = phase;
    t.timestamp = now();
    // A finger that wandered off where it came down makes no tap.
    if (std::hypot(x - _beganX[t.id], y - _beganY[t.id]) > dragDistance)
        t.tapCount = 0;
}

void TouchProcessor::end(int id, float x, float y)
{
    Touch* touch = liveTouch(id);
    if (!touch)
        return;
    Touch& t = *touch;
    advance(t, x, y, TouchPhase::Ended);
    if (t.tapCount > 0)
        _lastTap = {x, y, t.timestamp, t.tapCount};
    else
        _lastTap = {};
    dispatch(id);
    _active.erase(id);
    _beganX.erase(id);
    _beganY.erase(id);
}

void TouchProcessor::cancelAll()
{
    // A touch cut short is no tap: a button under the finger must not fire.
    while (!_active.empty()) {
        // end() erases the entry, which is what moves the loop on to the next touch.
        Touch& t = _active.begin()->second;
        t.tapCount = 0;
        end(t.id, t.globalX, t.globalY);
    }
}

void TouchProcessor::dispatch(int changedId)
{
    std::vector<Touch> touches;
    for (auto& [id, touch] : _active) {
        // This changes the stored record as well; the finger's next move or end sets its phase
        // again.
        if (id != changedId)
            touch.phase = TouchPhase::Stationary;
        touches.push_back(touch);
    }
    // One event per target, each carrying every touch (so a listener sees the others).
    std::vector<std::shared_ptr<DisplayObject>> targets;
    for (const Touch& t : touches) {
        std::shared_ptr<DisplayObject> target = t.target.lock();
        // When the target is destroyed or off the stage, the stage hears the event in its place,
        // so the end of the touch is still delivered.
        if (!target || !target->stage())
            target = _stage.shared_from_this();
        bool seen = false;
        for (auto& known : targets)
            seen = seen || known == target;
        if (!seen)
            targets.push_back(target);
    }
    // Each object along the targets' chains hears the moment once, even when two
    // touches share an ancestor (the stage always does).
    std::vector<DisplayObject*> notified;
    for (auto& target : targets) {
        TouchEvent event(touches);
        event._target = target;
        // The chain is gathered with owning pointers before any listener runs, so listeners can
        // remove objects without changing who is told or freeing one in use.
        std::vector<std::shared_ptr<DisplayObject>> chain;
        for (std::shared_ptr<DisplayObject> node = target; node; node = node->parent())
            chain.push_back(node);
        for (auto& node : chain) {
            // With touches on two buttons in one panel, the first chain tells button, panel and
            // stage, and the second tells only the other button. Stopping propagation ends the
            // current chain alone.
            if (std::find(notified.begin(), notified.end(), node.get()) != notified.end())
                continue;
            notified.push_back(node.get());
            node->invokeListeners(event);
            if (event.isPropagationStopped())
                break;
        }
    }
}

}
