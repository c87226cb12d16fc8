#pragma once
#include "engine/core/ListenerList.h"
#include "engine/core/Subscription.h"
#include "engine/display/Event.h"
#include "engine/display/Painter.h"
#include "engine/render/Matrix.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::display {

class DisplayObjectContainer;
class Stage;
using render::Matrix;
using render::Point;
using render::Rectangle;

// The base of everything on the display tree. Always made with std::make_shared:
// parents own their children, a child knows its parent only weakly, and events and
// hit tests hand out shared pointers to the objects they name.
//
// Units: one unit is one stage point at scale 1 (the stage is 480 x 320); rotation is
// in radians, clockwise; the pivot is the point of the object's own space that sits at
// (x, y) and around which it scales and turns.
class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    using EventListener = ListenerList<Event&>::Listener;

    DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;
    virtual ~DisplayObject();

    // Placement
    float x() const { return _x; }
    float y() const { return _y; }
    void setX(float x) { _x = x; }
    void setY(float y) { _y = y; }
    void setPosition(float x, float y) { _x = x; _y = y; }
    float pivotX() const { return _pivotX; }
    float pivotY() const { return _pivotY; }
    void setPivotX(float v) { _pivotX = v; }
    void setPivotY(float v) { _pivotY = v; }
    float scaleX() const { return _scaleX; }
    float scaleY() const { return _scaleY; }
    void setScaleX(float v) { _scaleX = v; }
    void setScaleY(float v) { _scaleY = v; }
    // Sets both scales.
    void setScale(float v) { _scaleX = _scaleY = v; }
    float rotation() const { return _rotation; }
    void setRotation(float radians);

    // Size of the bounds in the parent's space; setting it scales the object.
    virtual float width() const;
    virtual float height() const;
    virtual void setWidth(float w);
    virtual void setHeight(float h);

    // Look and input
    float alpha() const { return _alpha; }
    void setAlpha(float a);
    bool visible() const { return _visible; }
    void setVisible(bool v) { _visible = v; }
    bool touchable() const { return _touchable; }
    void setTouchable(bool t) { _touchable = t; }
    // Whether a mouse pointer over the object shows the hand of a live control; the
    // stage asks the topmost object under the pointer and then its parents.
    virtual bool showsHandCursor() const { return _handCursor; }
    void setHandCursor(bool hand) { _handCursor = hand; }
    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    BlendMode blendMode() const { return _blendMode; }
    void setBlendMode(BlendMode mode) { _blendMode = mode; }

    // Numeric properties by name, for tweens and drag controllers: "x", "y", "scaleX",
    // "scaleY", "rotation", "alpha", "pivotX", "pivotY", "width", "height"; subclasses
    // add their own. Unknown names give nothing / false.
    virtual std::optional<double> property(const std::string& name) const;
    virtual bool setProperty(const std::string& name, double value);

    // The tree
    std::shared_ptr<DisplayObjectContainer> parent() const { return _parent.lock(); }
    // The topmost ancestor (this object when it has no parent).
    std::shared_ptr<DisplayObject> root();
    // The stage this object is on, or null.
    Stage* stage() const;
    void removeFromParent(bool dispose = false);

    // Space
    // From this object's space to its parent's.
    Matrix transformationMatrix() const;
    // From this object's space to `target`'s (null: the space of the topmost ancestor,
    // which is the stage for an object on the stage).
    Matrix transformationMatrixTo(const DisplayObject* target) const;
    // The bounds of the object (and of everything inside it) in `target`'s space.
    virtual Rectangle getBounds(const DisplayObject* targetSpace) const;
    // The bounds in the parent's space.
    Rectangle bounds() const;
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;

    // The topmost object under a point of this object's space, or null. A touch hit test
    // skips objects that are invisible or not touchable. Override for other shapes.
    virtual std::shared_ptr<DisplayObject> hitTest(Point localPoint, bool forTouch = false);

    // Events: the listener stays as long as the returned subscription lives (and the
    // object exists). A bubbling event then climbs through the parents.
    Subscription addEventListener(const std::string& type, EventListener listener);
    void dispatchEvent(Event& event);
    void dispatchEventWith(const std::string& type, bool bubbles = false, std::any data = {});
    bool hasEventListener(const std::string& type) const;
    void removeEventListeners();

    // Releases what the object holds (textures, listeners and their closures); a
    // disposed object draws nothing. Containers dispose their children.
    virtual void dispose();
    bool isDisposed() const { return _disposed; }

    // Drawing
    virtual void render(Painter& painter, const RenderState& state) = 0;
    // The object's own rectangle in its space (the whole of a leaf object).
    virtual Rectangle localBounds() const { return {}; }

protected:
    // Called by containers.
    friend class DisplayObjectContainer;
    friend class TouchProcessor;
    void setParent(const std::shared_ptr<DisplayObjectContainer>& parent) { _parent = parent; }
    virtual void broadcastEvent(Event& event);
    bool isHitVisible(bool forTouch) const { return !forTouch || (_visible && _touchable); }
    void invokeListeners(Event& event);

private:
    float _x = 0, _y = 0, _pivotX = 0, _pivotY = 0;
    float _scaleX = 1, _scaleY = 1, _rotation = 0;
    float _alpha = 1;
    bool _visible = true;
    bool _touchable = true;
    bool _handCursor = false;
    bool _disposed = false;
    BlendMode _blendMode = BlendMode::Auto;
    std::string _name;
    std::weak_ptr<DisplayObjectContainer> _parent;
    ListenerList<Event&> _listeners;
};

}
