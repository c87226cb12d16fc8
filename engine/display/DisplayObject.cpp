/*
 * Keeps one object's placement, turns it into matrices and delivers events. Bounds and point
 * conversions rest on transformationMatrix(), which is rebuilt from the fields at each call, so
 * setters have no cache to refresh; transformationMatrixTo() chains these matrices along the
 * parent links. Events go two ways: dispatchEvent() starts here and may climb, while
 * broadcastEvent() runs this object's listeners and is extended by containers to go down.
 */
#include "engine/display/DisplayObject.h"

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"

#include <algorithm>
#include <cmath>

namespace engine::display {

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject()
{
    removeEventListeners();
}

void DisplayObject::setRotation(float radians)
{
    // Kept within (-pi, pi] so that tweens of rotation take the short way.
    const float twoPi = static_cast<float>(2 * M_PI);
    // Whole turns are added or taken off: 1.5 pi becomes -0.5 pi, and -pi becomes pi.
    while (radians > M_PI)
        radians -= twoPi;
    while (radians <= -M_PI)
        radians += twoPi;
    _rotation = radians;
}

void DisplayObject::setAlpha(float a)
{
    _alpha = std::clamp(a, 0.f, 1.f);
}

float DisplayObject::width() const
{
    return getBounds(parent().get()).width;
}

float DisplayObject::height() const
{
    return getBounds(parent().get()).height;
}

void DisplayObject::setWidth(float w)
{
    const float current = width();
    // Works by ratio: a width of 50 set to 100 doubles _scaleX. With no width there is no ratio,
    // and the scale stays.
    if (current != 0)
        _scaleX *= w / current;
}

void DisplayObject::setHeight(float h)
{
    const float current = height();
    if (current != 0)
        _scaleY *= h / current;
}

std::optional<double> DisplayObject::property(const std::string& name) const
{
    if (name == "x") return _x;
    if (name == "y") return _y;
    if (name == "scaleX") return _scaleX;
    if (name == "scaleY") return _scaleY;
    // Writing "scale" sets both axes, but reading it gives the horizontal one.
    if (name == "scale") return _scaleX;
    if (name == "rotation") return _rotation;
    if (name == "alpha") return _alpha;
    if (name == "pivotX") return _pivotX;
    if (name == "pivotY") return _pivotY;
    if (name == "width") return width();
    if (name == "height") return height();
    return std::nullopt;
}

bool DisplayObject::setProperty(const std::string& name, double value)
{
    const float v = static_cast<float>(value);
    // Rotation and alpha go through their setters, so a value may read back changed: alpha 1.5
    // becomes 1.
    if (name == "x") _x = v;
    else if (name == "y") _y = v;
    else if (name == "scaleX") _scaleX = v;
    else if (name == "scaleY") _scaleY = v;
    else if (name == "scale") setScale(v);
    else if (name == "rotation") setRotation(v);
    else if (name == "alpha") setAlpha(v);
    else if (name == "pivotX") _pivotX = v;
    else if (name == "pivotY") _pivotY = v;
    else if (name == "width") setWidth(v);
    else if (name == "height") setHeight(v);
    else return false;
    return true;
}

std::shared_ptr<DisplayObject> DisplayObject::root()
{
    std::shared_ptr<DisplayObject> node = shared_from_this();
    while (auto p = node->parent())
        node = p;
    return node;
}

Stage* DisplayObject::stage() const
{
    const DisplayObject* node = this;
    std::shared_ptr<DisplayObjectContainer> p;
    while ((p = node->parent()))
        node = p.get();
    return const_cast<Stage*>(dynamic_cast<const Stage*>(node));
}

void DisplayObject::removeFromParent(bool dispose)
{
    // The parent may hold the last shared pointer, so a caller that goes on using this object must
    // hold one itself.
    if (auto p = parent())
        p->removeChild(this, dispose);
    else if (dispose)
        this->dispose();
}

Matrix DisplayObject::transformationMatrix() const
{
    const float cs = std::cos(_rotation), sn = std::sin(_rotation);
    Matrix m{cs * _scaleX, sn * _scaleX, -sn * _scaleY, cs * _scaleY, _x, _y};
    if (_rotation == 0) {
        m.b = m.c = 0;
        m.a = _scaleX;
        m.d = _scaleY;
    }
    // Moves the origin so that the pivot lands on (_x, _y): with _x 100, _pivotX 10, scale 2 and
    // no rotation, tx is 80, and 10 * 2 + 80 = 100.
    m.tx = _x - (m.a * _pivotX + m.c * _pivotY);
    m.ty = _y - (m.b * _pivotX + m.d * _pivotY);
    return m;
}

Matrix DisplayObject::transformationMatrixTo(const DisplayObject* target) const
{
    if (target == this)
        return {};
    Matrix toRoot = transformationMatrix();
    std::shared_ptr<DisplayObjectContainer> p = parent();
    while (p) {
        if (p.get() == target)
            return toRoot;
        // The parent's matrix goes on the left because it applies after everything below it.
        toRoot = p->transformationMatrix() * toRoot;
        p = p->parent();
    }
    if (!target)
        return toRoot;
    // The target is no ancestor, so the path goes up to the top and back down through the target's
    // inverse. This holds only when both objects share a topmost ancestor.
    return target->transformationMatrixTo(nullptr).inverted() * toRoot;
}

Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const
{
    return transformationMatrixTo(targetSpace).applyToRect(localBounds());
}

Rectangle DisplayObject::bounds() const
{
    return getBounds(parent().get());
}

Point DisplayObject::localToGlobal(Point local) const
{
    return transformationMatrixTo(nullptr).apply(local.x, local.y);
}

Point DisplayObject::globalToLocal(Point global) const
{
    return transformationMatrixTo(nullptr).inverted().apply(global.x, global.y);
}

std::shared_ptr<DisplayObject> DisplayObject::hitTest(Point p, bool forTouch)
{
    if (!isHitVisible(forTouch))
        return nullptr;
    return localBounds().contains(p.x, p.y) ? shared_from_this() : nullptr;
}

Subscription DisplayObject::addEventListener(const std::string& type, EventListener listener)
{
    return _listeners.add(type, std::move(listener));
}

void DisplayObject::invokeListeners(Event& event)
{
    if (!_listeners.has(event.type()))
        return;
    // Set for each object in a climb, while _target keeps naming the sender.
    event._currentTarget = weak_from_this();
    _listeners.forEach(event.type(), [&event](const EventListener& listener) {
        listener(event);
        return !event._stopsImmediately;
    });
}

void DisplayObject::dispatchEvent(Event& event)
{
    event._target = weak_from_this();
    // The chain is fixed before any listener runs, so a listener that removes an
    // object from the tree does not cut the climb short.
    std::vector<std::shared_ptr<DisplayObject>> chain;
    if (auto self = weak_from_this().lock())
        chain.push_back(self);
    if (event.bubbles())
        for (auto p = parent(); p; p = p->parent())
            chain.push_back(p);
    // Reached when no shared pointer owns the object, as in its constructor, and there is no
    // parent to climb to; its own listeners still run.
    if (chain.empty()) {
        invokeListeners(event);
        return;
    }
    for (auto& node : chain) {
        node->invokeListeners(event);
        // Checked after this object's listeners, so stopping propagation spares the ancestors, not
        // the listeners beside the one that stopped it.
        if (event._stopsPropagation)
            break;
    }
}

void DisplayObject::dispatchEventWith(const std::string& type, bool bubbles, std::any data)
{
    Event event(type, bubbles, std::move(data));
    dispatchEvent(event);
}

bool DisplayObject::hasEventListener(const std::string& type) const
{
    return _listeners.has(type);
}

void DisplayObject::removeEventListeners()
{
    _listeners.clear();
}

void DisplayObject::broadcastEvent(Event& event)
{
    // In a broadcast the same event visits many objects, and each becomes its target in turn.
    event._target = weak_from_this();
    invokeListeners(event);
}

void DisplayObject::dispose()
{
    _disposed = true;
    removeEventListeners();
}

}
