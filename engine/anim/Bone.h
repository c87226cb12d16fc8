#pragma once
#include <memory>
#include <string>

namespace engine::display {
class DisplayObject;
}

namespace engine::anim {

class Armature;

// A named bone of an armature, as the code reaches it: what its slot shows (a
// picture, a child armature or a display put there by the code) and the display that
// replaces it. It holds its armature weakly, so a bone kept longer than its armature
// answers empty.
class Bone {
public:
    Bone(std::weak_ptr<Armature> armature, int index, std::string name)
        : _armature(std::move(armature)), _index(index), _name(std::move(name))
    {
    }

    const std::string& name() const { return _name; }
    int index() const { return _index; }
    std::shared_ptr<Armature> armature() const { return _armature.lock(); }

    // The display the bone's slot shows now, or null.
    std::shared_ptr<display::DisplayObject> display() const;
    // The shown display when it is an armature.
    std::shared_ptr<Armature> childArmature() const;
    // Shows `display` (null: nothing) in place of the slot's own displays from now on.
    // The display keeps its own transform inside the bone's.
    void setDisplay(std::shared_ptr<display::DisplayObject> display);

private:
    std::weak_ptr<Armature> _armature;
    int _index;
    std::string _name;
};

}
