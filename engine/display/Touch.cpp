/*
 * Works out where touches lie and which objects they belong to, from the stage coordinates and the
 * weak target each Touch carries. The event filters go through isTouching, so they select by the
 * object hit when the touch began, whereas isOver looks at the touch's present place.
 */
#include "engine/display/Touch.h"

#include "engine/display/DisplayObjectContainer.h"

namespace engine::display {

Point Touch::getLocation(const DisplayObject& space) const
{
    return space.globalToLocal({globalX, globalY});
}

Point Touch::getPreviousLocation(const DisplayObject& space) const
{
    return space.globalToLocal({previousGlobalX, previousGlobalY});
}

Point Touch::getMovement(const DisplayObject& space) const
{
    // Both points are converted before subtracting, so the result is in the space's units: in a
    // space drawn at double size, a stage move of 10 gives 5.
    const Point now = getLocation(space), before = getPreviousLocation(space);
    return {now.x - before.x, now.y - before.y};
}

bool Touch::isOver(const DisplayObject& object) const
{
    if (!object.stage())
        return false;
    return object.getBounds(nullptr).contains(globalX, globalY);
}

bool Touch::isTouching(const DisplayObject& object) const
{
    // A destroyed target locks to null, so the walk is skipped and the answer is false.
    std::shared_ptr<DisplayObject> node = target.lock();
    while (node) {
        if (node.get() == &object)
            return true;
        node = node->parent();
    }
    return false;
}

std::vector<Touch> TouchEvent::getTouches(const DisplayObject& target, std::optional<TouchPhase> phase) const
{
    std::vector<Touch> result;
    for (const Touch& t : _touches)
        if ((!phase || t.phase == *phase) && t.isTouching(target))
            result.push_back(t);
    return result;
}

std::optional<Touch> TouchEvent::getTouch(const DisplayObject& target, std::optional<TouchPhase> phase, int id) const
{
    // A negative id accepts any touch; the first match in the event's order is returned.
    for (const Touch& t : _touches)
        if ((!phase || t.phase == *phase) && (id < 0 || t.id == id) && t.isTouching(target))
            return t;
    return std::nullopt;
}

}
