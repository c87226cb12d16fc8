#pragma once
#include "engine/display/DisplayObject.h"

#include <optional>
#include <vector>

namespace engine::display {

// A display object with ordered children: the first is drawn first (at the bottom),
// the last on top. It owns its children. A clip rectangle, in its own space, cuts off
// what its children draw and what they can be touched at.
class DisplayObjectContainer : public DisplayObject {
public:
    // Children (adding a child that has a parent moves it here)
    template <class T>
    std::shared_ptr<T> addChild(std::shared_ptr<T> child)
    {
        addChildAt(child, numChildren());
        return child;
    }
    void addChildAt(const std::shared_ptr<DisplayObject>& child, std::size_t index);
    // Removes the child (when it is one); `dispose` also disposes it.
    void removeChild(const std::shared_ptr<DisplayObject>& child, bool dispose = false);
    void removeChild(DisplayObject* child, bool dispose = false);
    std::shared_ptr<DisplayObject> removeChildAt(std::size_t index, bool dispose = false);
    void removeChildren(bool dispose = false);
    std::size_t numChildren() const { return _children.size(); }
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return _children; }
    std::shared_ptr<DisplayObject> getChildAt(std::size_t index) const;
    // The first direct child of that name, or null.
    std::shared_ptr<DisplayObject> getChildByName(const std::string& name) const;
    template <class T>
    std::shared_ptr<T> getChildByName(const std::string& name) const
    {
        return std::dynamic_pointer_cast<T>(getChildByName(name));
    }
    // -1 when it is no child.
    int getChildIndex(const DisplayObject& child) const;
    void setChildIndex(const std::shared_ptr<DisplayObject>& child, std::size_t index);
    // Whether the object is this container or lies anywhere inside it.
    bool contains(const DisplayObject* object) const;

    // Clipping
    const std::optional<Rectangle>& clipRect() const { return _clipRect; }
    void setClipRect(std::optional<Rectangle> rect) { _clipRect = rect; }

    // DisplayObject
    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    std::shared_ptr<DisplayObject> hitTest(Point localPoint, bool forTouch = false) override;
    void render(Painter& painter, const RenderState& state) override;
    void dispose() override;

protected:
    void broadcastEvent(Event& event) override;

private:
    std::vector<std::shared_ptr<DisplayObject>> _children;
    std::optional<Rectangle> _clipRect;
};

// The plain container that screens and widgets are built from.
class Sprite : public DisplayObjectContainer {};

}
