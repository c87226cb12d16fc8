/*
 * Shows an animation's pose as a tree of display objects, with one holder sprite per slot placed
 * by the world matrix of its bone. Each advanceTime moves the play head, applies the new pose,
 * passes the time to armatures nested in slots and then sends the events. Bones are handles that
 * reach their slot through the armature, which they do not keep alive. Changes of movement or
 * display apply the pose at once, without waiting for the next tick.
 */
#include "engine/anim/Armature.h"

#include <utility>

#include "engine/anim/WorldClock.h"
#include "engine/display/Image.h"

#include <cmath>

namespace engine::anim {

namespace {

// Places a holder by a bone's world matrix. The display tree keeps translation,
// rotation and scale per object, so a skew (non-uniform scale under a turned parent)
// is dropped here.
void placeByMatrix(display::DisplayObject& object, const render::Matrix& m)
{
    float scaleX = std::sqrt(m.a * m.a + m.b * m.b);
    float rotation = std::atan2(m.b, m.a);
    // The determinant carries the sign of a mirrored matrix, so a flip on either axis ends up in
    // scaleY: a = -1, d = 1 with b = c = 0 becomes a half turn with scaleY -1. When the x axis has
    // no length, the length of the y axis is used instead of dividing by 0.
    float scaleY = scaleX > 0 ? m.determinant() / scaleX : std::sqrt(m.c * m.c + m.d * m.d);
    object.setPosition(m.tx, m.ty);
    object.setRotation(rotation);
    object.setScaleX(scaleX);
    object.setScaleY(scaleY);
}

}

std::shared_ptr<Armature> Armature::create(std::shared_ptr<const ArmatureData> data, std::vector<SlotDisplays> displays)
{
    std::shared_ptr<Armature> armature(new Armature(std::move(data)));
    // Slots without supplied displays get an empty list, and surplus lists are dropped.
    displays.resize(armature->_data->slots.size());
    for (std::size_t i = 0; i < armature->_data->slots.size(); ++i) {
        Slot slot;
        slot.holder = std::make_shared<display::Sprite>();
        slot.holder->setName(armature->_data->slots[i].name);
        if (armature->_data->slots[i].additive)
            slot.holder->setBlendMode(display::BlendMode::Additive);
        slot.displays = std::move(displays[i]);
        armature->addChild(slot.holder);
        armature->_slots.push_back(std::move(slot));
    }
    // Bones need the armature's shared pointer, which does not exist yet inside the constructor.
    for (std::size_t i = 0; i < armature->_data->bones.size(); ++i)
        armature->_bones.push_back(std::make_shared<Bone>(armature, int(i), armature->_data->bones[i].name));
    armature->setName(armature->_data->name);
    armature->applyPose();
    return armature;
}

Armature::Armature(std::shared_ptr<const ArmatureData> data) : _data(std::move(data)), _animation(_data) {}

bool Armature::play(const std::string& movement, float fadeSeconds, float duration, int loop)
{
    // The hook is taken out before it is called, so it does not run again if it calls play itself.
    // It comes before the disposed check because it may change that state.
    if (auto before = std::exchange(_beforeFirstPlay, {}))
        before();
    if (isDisposed() || !_animation.play(movement, fadeSeconds, duration, loop))
        return false;
    applyPose();
    return true;
}

bool Armature::gotoAndStop(const std::string& movement, float seconds)
{
    if (isDisposed() || !_animation.gotoAndStop(movement, seconds))
        return false;
    applyPose();
    return true;
}

void Armature::advanceTime(float seconds)
{
    if (isDisposed())
        return;
    // Keeps the armature alive to the end of the call, even if a listener drops the last other
    // reference.
    auto self = std::static_pointer_cast<Armature>(shared_from_this());
    _animation.advance(seconds);
    applyPose();
    for (auto& slot : _slots) {
        auto child = std::dynamic_pointer_cast<Armature>(slot.shown);
        // A child on the world clock gets its time from there; advancing it here too would run it
        // at double speed.
        if (child && !WorldClock::instance().contains(child.get()))
            child->advanceTime(seconds);
    }
    // Events go out after the pose and the children are up to date. The queue is already emptied,
    // so a listener may start another movement, and one that disposes the armature ends the loop.
    for (const auto& event : _animation.takeEvents()) {
        if (isDisposed())
            return;
        bool complete = event.kind == Animation::Event::Kind::Complete;
        dispatchEventWith(complete ? EVENT_COMPLETE : EVENT_FRAME_LABEL, false, std::any(event.name));
    }
}

void Armature::applyPose()
{
    const Pose& pose = _animation.pose();
    std::vector<render::Matrix> world(_data->bones.size());
    for (std::size_t i = 0; i < _data->bones.size(); ++i) {
        render::Matrix local = pose.bones[i].matrix();
        int parent = _data->bones[i].parent;
        // The parent's matrix must be ready by now, so the data has to list parents before their
        // children.
        world[i] = parent >= 0 ? world[parent] * local : local;
    }
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        Slot& slot = _slots[i];
        const SlotState& state = pose.slots[i];
        placeByMatrix(*slot.holder, world[_data->slots[i].bone]);
        slot.holder->setAlpha(state.alpha);
        std::shared_ptr<display::DisplayObject> wanted;
        // A replacement wins over the display the pose asks for, and a null one keeps the slot
        // empty. Without one, an index outside the list, such as -1, shows nothing.
        if (slot.replacement)
            wanted = *slot.replacement;
        else if (state.display >= 0 && state.display < int(slot.displays.size()))
            wanted = slot.displays[state.display];
        showInSlot(slot, wanted);
        slot.holder->setVisible(state.visible && slot.shown != nullptr);
        // The pose tints only the slot's own pictures; a replacement keeps its colour.
        if (auto image = std::dynamic_pointer_cast<display::Image>(slot.shown); image && !slot.replacement)
            image->setColor(state.color);
    }
}

void Armature::showInSlot(Slot& slot, const std::shared_ptr<display::DisplayObject>& display)
{
    if (slot.shown == display)
        return;
    if (slot.shown)
        slot.holder->removeChild(slot.shown);
    slot.shown = display;
    if (display)
        slot.holder->addChild(display);
}

std::shared_ptr<Bone> Armature::getBone(const std::string& name)
{
    int index = _data->boneIndex(name);
    return index >= 0 ? _bones[index] : nullptr;
}

// Walks a dotted path through nested armatures: "arm.hand" finds the bone arm here, then hand in
// the armature that arm shows at this moment. The result is null when a name is unknown or a bone
// on the way shows no armature.
std::shared_ptr<Bone> Armature::getBoneByPath(const std::string& path)
{
    std::shared_ptr<Armature> current = std::static_pointer_cast<Armature>(shared_from_this());
    std::size_t start = 0;
    while (true) {
        std::size_t dot = path.find('.', start);
        auto bone = current->getBone(path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (!bone || dot == std::string::npos)
            return bone;
        current = bone->childArmature();
        if (!current)
            return nullptr;
        start = dot + 1;
    }
}

std::shared_ptr<display::DisplayObject> Armature::slotDisplay(int slot) const
{
    return slot >= 0 && slot < int(_slots.size()) ? _slots[slot].shown : nullptr;
}

void Armature::replaceSlotDisplay(int slot, std::shared_ptr<display::DisplayObject> display)
{
    if (slot < 0 || slot >= int(_slots.size()) || isDisposed())
        return;
    _slots[slot].replacement = std::move(display);
    applyPose();
}

void Armature::dispose()
{
    if (isDisposed())
        return;
    WorldClock::instance().remove(this);
    for (auto& slot : _slots) {
        // Displays not on show are outside the tree, so they are disposed one by one; the one on
        // show is left to Sprite::dispose.
        for (auto& display : slot.displays)
            if (display && display != slot.shown)
                display->dispose();
        slot.displays.clear();
        slot.replacement.reset();
    }
    removeEventListeners();
    display::Sprite::dispose();
    for (auto& slot : _slots)
        slot.shown.reset();
}

std::shared_ptr<display::DisplayObject> Bone::display() const
{
    auto armature = _armature.lock();
    return armature ? armature->slotDisplay(armature->slotOfBone(_index)) : nullptr;
}

std::shared_ptr<Armature> Bone::childArmature() const
{
    return std::dynamic_pointer_cast<Armature>(display());
}

void Bone::setDisplay(std::shared_ptr<display::DisplayObject> display)
{
    if (auto armature = _armature.lock())
        armature->replaceSlotDisplay(armature->slotOfBone(_index), std::move(display));
}

}
