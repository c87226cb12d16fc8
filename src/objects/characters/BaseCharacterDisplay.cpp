/*
 * Holds the figure's armature handling and puts gear pictures on its bones. A derived figure
 * builds its armature first, then shows it, and only then loops movements. A failed build leaves
 * the pointer empty, and the methods that use it directly check for that, so the figure stays
 * usable but shows no body. Gear goes through slot paths: clearing empties the fixed list, while
 * equipping writes to whichever path the item names.
 */
#include "objects/characters/BaseCharacterDisplay.h"

#include "Assets.h"
#include "common/Helper.h"
#include "engine/anim/Bone.h"
#include "engine/anim/Factory.h"
#include "engine/anim/WorldClock.h"
#include "engine/core/Error.h"
#include "engine/display/Image.h"
#include "model/items/Item.h"
#include "model/items/components/Vessel.h"
#include "objects/ItemPictures.h"

using engine::anim::WorldClock;

BaseCharacterDisplay::BaseCharacterDisplay()
{
    isHitTestAsWhole = true;
    setHandleTouch(true);
}

void BaseCharacterDisplay::buildArmature(const std::string& name)
{
    if (Assets::factory)
        _armature = Assets::factory->buildArmature(name);
    if (!_armature)
        Helper::logError(Helper::getTypeName(this), engine::Error("No armature " + name), true);
}

void BaseCharacterDisplay::showArmature()
{
    if (!_armature)
        return;
    addChild(_armature);
    WorldClock::instance().add(_armature);
}

void BaseCharacterDisplay::loop(const std::string& movement, float fadeSeconds)
{
    // Skipped after disposal, so a late request for a movement does nothing.
    if (_armature && !isDisposed())
        _armature->play(movement, fadeSeconds, -1, 0);
}

void BaseCharacterDisplay::clearItems()
{
    for (const char* path : slots)
        setSlotDisplay(path, nullptr);
}

void BaseCharacterDisplay::equipItem(const std::shared_ptr<model::items::Item>& item, bool withAttached)
{
    if (!item || !item->vessel || item->vessel->slotPath.empty())
        return;
    // The picture is made before the slot is touched, so a failure here leaves the slot's earlier
    // display in place.
    auto picture = ItemPictures::createImage(*item, 2);
    if (!picture)
        throw engine::Error("No image");
    setSlotDisplay(item->vessel->slotPath, picture);
    if (!withAttached)
        return;
    // Each attached part brings its own slot path. If one fails, the main picture and the parts
    // before it are already on the figure.
    for (const auto& attached : item->attachedItems) {
        auto part = ItemPictures::createImage(attached, 2);
        if (!part)
            throw engine::Error("No image");
        setSlotDisplay(attached.slotPath, part);
    }
}

void BaseCharacterDisplay::setIdle(bool)
{
    // A derived figure that forgets its own idle fails at the first call instead of standing
    // motionless unnoticed.
    throw engine::Error("setIdle must be overriden");
}

void BaseCharacterDisplay::onTouched(const std::shared_ptr<DisplayObject>&)
{
    if (onTouch)
        onTouch();
}

void BaseCharacterDisplay::dispose()
{
    // A second call returns here, so the armature is released just once.
    if (isDisposed())
        return;
    releaseArmatureLater();
    BaseDBMovieClip::dispose();
}

std::shared_ptr<engine::display::DisplayObject> BaseCharacterDisplay::slotDisplay(const std::string& bonePath)
{
    // A missing armature, an unknown path and an empty slot all give null, so callers cannot tell
    // them apart.
    auto bone = _armature ? _armature->getBoneByPath(bonePath) : nullptr;
    return bone ? bone->display() : nullptr;
}

std::string BaseCharacterDisplay::currentMovement() const
{
    if (!_armature || !_armature->animation().hasMovementRunning())
        return {};
    return _armature->animation().currentMovement();
}
