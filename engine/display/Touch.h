#pragma once
#include "engine/display/Event.h"
#include "engine/render/Matrix.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine::display {

class DisplayObject;
using render::Point;

enum class TouchPhase { Began, Moved, Stationary, Ended };

// How far (stage points) a touch may stray from where it began and still be a tap: the
// press-and-drag tolerance of touch toolkits. Past it the touch is a drag for good: no
// button fires, no row is chosen, and a list begins to scroll.
constexpr float pressDragTolerance = 8;

// One finger (or the mouse, which is touch 0) as it is at one event. Positions are
// stage coordinates. The target is the object hit when the touch began; the touch
// keeps it until it ends, wherever it moves.
struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    float globalX = 0;
    float globalY = 0;
    float previousGlobalX = 0;
    float previousGlobalY = 0;
    // 1 for a single tap, 2 for a double tap ...; 0 once the touch has become a drag.
    int tapCount = 1;
    double timestamp = 0;  // clock milliseconds
    std::weak_ptr<DisplayObject> target;

    // Still a tap: it never strayed past the press-and-drag tolerance.
    bool isTap() const { return tapCount > 0; }
    // Whether the touch now lies within the object's bounds (it ends on it, at its end).
    bool isOver(const DisplayObject& object) const;

    Point getLocation(const DisplayObject& space) const;
    Point getPreviousLocation(const DisplayObject& space) const;
    Point getMovement(const DisplayObject& space) const;
    // Whether the target is `object` or lies inside it.
    bool isTouching(const DisplayObject& object) const;
};

// The touches of one moment: the touch that changed and every other one still down
// (in the phase Stationary). Bubbles from the target.
class TouchEvent : public Event {
public:
    TouchEvent(std::vector<Touch> touches) : Event(TOUCH, true), _touches(std::move(touches)) {}

    const std::vector<Touch>& touches() const { return _touches; }
    // Touches whose target is `target` or inside it, in a phase when one is given.
    std::vector<Touch> getTouches(const DisplayObject& target, std::optional<TouchPhase> phase = {}) const;
    std::optional<Touch> getTouch(const DisplayObject& target, std::optional<TouchPhase> phase = {}, int id = -1) const;
    bool interactsWith(const DisplayObject& target) const { return !getTouches(target).empty(); }

private:
    std::vector<Touch> _touches;
};

}
