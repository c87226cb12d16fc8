/*
 * Keeps the child list and runs what goes through it: adding and removing with their events,
 * bounds, hit tests, drawing, disposal and broadcasts. The list and the children's parent links
 * must agree, so both change together, in addChildAt(), removeChildAt() and dispose(). Drawing and
 * broadcasts walk from first to last, hit tests from last to first. Listeners may change the list
 * in the middle of an operation, hence the repeated searches, clamps and copies.
 */
#include "engine/display/DisplayObjectContainer.h"

#include "engine/core/Error.h"

#include <algorithm>
#include <vector>

namespace engine::display {

void DisplayObjectContainer::addChildAt(const std::shared_ptr<DisplayObject>& child, std::size_t index)
{
    if (!child)
        return;
    if (child.get() == this)
        throw Error("a display object cannot be its own child");
    // contains() climbs from this container; meeting the child there means the new link would
    // close a loop, and walks up the parents would not end.
    if (auto asContainer = std::dynamic_pointer_cast<DisplayObjectContainer>(child); asContainer && asContainer->contains(this))
        throw Error("a display object cannot contain its own parent");
    if (child->parent().get() == this) {
        // Only reorders, without events. For a child already among three, addChild() passes 3,
        // which becomes 2, the top.
        setChildIndex(child, std::min(index, _children.size() - 1));
        return;
    }
    child->removeFromParent();
    // Clamped only now, because listeners to the removal above may have changed this list.
    index = std::min(index, _children.size());
    _children.insert(_children.begin() + static_cast<std::ptrdiff_t>(index), child);
    // shared_from_this() throws when no shared pointer owns the container, so its constructor
    // cannot add children.
    child->setParent(std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()));
    // The branch hears it is on the stage before the child hears it was added, so that
    // what a listener to ADDED adds in turn hears ADDED_TO_STAGE once, not twice.
    if (stage()) {
        Event added(Event::ADDED_TO_STAGE);
        child->broadcastEvent(added);
    }
    child->dispatchEventWith(Event::ADDED);
}

void DisplayObjectContainer::removeChild(const std::shared_ptr<DisplayObject>& child, bool dispose)
{
    removeChild(child.get(), dispose);
}

void DisplayObjectContainer::removeChild(DisplayObject* child, bool dispose)
{
    const int index = child ? getChildIndex(*child) : -1;
    if (index >= 0)
        removeChildAt(static_cast<std::size_t>(index), dispose);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(std::size_t index, bool dispose)
{
    if (index >= _children.size())
        return nullptr;
    std::shared_ptr<DisplayObject> child = _children[index];
    // Both events go out before the child is unlinked, so that listeners can still reach its
    // parent and stage.
    child->dispatchEventWith(Event::REMOVED);
    if (stage()) {
        Event removed(Event::REMOVED_FROM_STAGE);
        child->broadcastEvent(removed);
    }
    // Listeners may have moved things: find the child again.
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it != _children.end())
        _children.erase(it);
    child->setParent(nullptr);
    // Disposal clears the child's listeners, so it has to follow the events.
    if (dispose)
        child->dispose();
    return child;
}

void DisplayObjectContainer::removeChildren(bool dispose)
{
    // The size is read again each round, so a child that a listener adds meanwhile is removed too.
    while (!_children.empty())
        removeChildAt(_children.size() - 1, dispose);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(std::size_t index) const
{
    return index < _children.size() ? _children[index] : nullptr;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(const std::string& name) const
{
    for (const auto& child : _children)
        if (child->name() == name)
            return child;
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject& child) const
{
    for (std::size_t i = 0; i < _children.size(); ++i)
        if (_children[i].get() == &child)
            return static_cast<int>(i);
    return -1;
}

void DisplayObjectContainer::setChildIndex(const std::shared_ptr<DisplayObject>& child, std::size_t index)
{
    const int old = getChildIndex(*child);
    if (old < 0)
        return;
    _children.erase(_children.begin() + old);
    // The index counts in the list without the child: in [A, B, C], moving A to 2 leaves [B, C],
    // then gives [B, C, A].
    index = std::min(index, _children.size());
    _children.insert(_children.begin() + static_cast<std::ptrdiff_t>(index), child);
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const
{
    while (object) {
        if (object == this)
            return true;
        object = object->parent().get();
    }
    return false;
}

Rectangle DisplayObjectContainer::getBounds(const DisplayObject* targetSpace) const
{
    const Matrix toTarget = transformationMatrixTo(targetSpace);
    // With nothing inside, the bounds are a point: the container's own origin in the target space.
    if (_children.empty()) {
        const Point origin = toTarget.apply(0, 0);
        return {origin.x, origin.y, 0, 0};
    }
    Rectangle result = _children.front()->getBounds(targetSpace);
    for (std::size_t i = 1; i < _children.size(); ++i)
        result = result.united(_children[i]->getBounds(targetSpace));
    if (_clipRect)
        result = result.intersection(toTarget.applyToRect(*_clipRect));
    return result;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::hitTest(Point p, bool forTouch)
{
    if (!isHitVisible(forTouch))
        return nullptr;
    if (_clipRect && !_clipRect->contains(p.x, p.y))
        return nullptr;
    // Topmost first. The container itself is not an answer: a point that hits no child gives null.
    for (auto it = _children.rbegin(); it != _children.rend(); ++it) {
        const auto& child = *it;
        // For a child at x 100 with scale 2 and no pivot or rotation, 130 here is 15 in its space.
        const Point local = child->transformationMatrix().inverted().apply(p.x, p.y);
        if (auto hit = child->hitTest(local, forTouch))
            return hit;
    }
    return nullptr;
}

void DisplayObjectContainer::render(Painter& painter, const RenderState& state)
{
    render::Renderer& renderer = painter.renderer();
    if (_clipRect) {
        const Rectangle clip = state.matrix.applyToRect(*_clipRect);
        // Leaving before pushClip() keeps pushes and pops paired.
        if (clip.isEmpty())
            return;
        renderer.pushClip(clip);
    }
    // `state` already includes this container's own matrix and alpha. The loop walks the live
    // list, so drawing must not add or remove children here.
    for (const auto& child : _children) {
        if (!child->visible() || child->alpha() <= 0 || child->isDisposed())
            continue;
        RenderState childState;
        childState.matrix = state.matrix * child->transformationMatrix();
        childState.alpha = state.alpha * child->alpha();
        switch (child->blendMode()) {
        case BlendMode::Auto: childState.blend = state.blend; break;
        case BlendMode::Normal: childState.blend = render::BlendMode::Normal; break;
        case BlendMode::Additive: childState.blend = render::BlendMode::Additive; break;
        }
        child->render(painter, childState);
    }
    if (_clipRect)
        renderer.popClip();
}

void DisplayObjectContainer::dispose()
{
    // The list is emptied first, so code run by a child's disposal finds no children here. No
    // REMOVED events are sent.
    auto children = std::move(_children);
    _children.clear();
    for (auto& child : children) {
        child->setParent(nullptr);
        child->dispose();
    }
    DisplayObject::dispose();
}

void DisplayObjectContainer::broadcastEvent(Event& event)
{
    DisplayObject::broadcastEvent(event);
    // A listener may change the tree, so the children are held for the walk. One buffer
    // serves the whole walk (each level puts its children on top and takes them off
    // again), so the frame's broadcast to every object allocates nothing.
    static thread_local std::vector<std::shared_ptr<DisplayObject>> held;
    struct Level {
        std::size_t from = held.size();
        ~Level() { held.resize(from); }
    } level;
    held.insert(held.end(), _children.begin(), _children.end());
    // The end is fixed here: a child added during the walk misses this event, and one removed
    // still gets it.
    const std::size_t to = held.size();
    // Goes by index because deeper levels may reallocate the buffer. Two children take slots 0 and
    // 1, the first one's three take 2 to 4, and the size is back to 2 before the second child's
    // turn.
    for (std::size_t i = level.from; i < to; ++i) {
        // Held below `to` until this level ends, wherever the buffer moves meanwhile.
        DisplayObject* child = held[i].get();
        child->broadcastEvent(event);
    }
}

}
