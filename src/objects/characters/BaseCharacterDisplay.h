#pragma once
#include "base/BaseDBMovieClip.h"

#include <array>
#include <functional>
#include <memory>

namespace model::items {
class Item;
}

// What the hero and monster figures share: the six bone paths their gear is shown in,
// the tap callback and the idle contract. A figure takes taps as a whole: a touch on
// any part of it is a touch on the figure.
class BaseCharacterDisplay : public BaseDBMovieClip {
public:
    // The bone paths of the gear, through the child armatures of the figure.
    static constexpr std::array<const char*, 6> slots = {
        "lev_palbci.lev_weapon_container",
        "torso.armor_container",
        "lev_ple4o.lev_naple4_container",
        "prav_ple4o.prav_naple4_container",
        "head.head_inner.helmet_container",
        "shield",
    };
    // Cross-fade of the idle, run and appear loops, in seconds.
    static constexpr float kFadeSeconds = 0.2f;

    BaseCharacterDisplay();

    // Called on a tap of the figure, when set.
    std::function<void()> onTouch;

    // Empties every gear slot.
    virtual void clearItems();
    // Shows the item's picture (at scale 2) in its vessel's bone path, and with
    // `withAttached` the parts that come with it (an armour's helmet) in theirs. A
    // picture that cannot be made raises "No image"; slots set before it stay.
    // No item, or one whose vessel names no bone path, shows nothing.
    virtual void equipItem(const std::shared_ptr<model::items::Item>& item, bool withAttached = true);
    // Loops the figure's idle movement, cross-faded unless `instant`.
    virtual void setIdle(bool instant = false);
    void onTouched(const std::shared_ptr<DisplayObject>& target) override;
    // Leaves the animation clock, then disposes the sprite.
    void dispose() override;

    const std::shared_ptr<engine::anim::Armature>& armature() const { return _armature; }
    // The display in a gear slot, none when it is empty.
    std::shared_ptr<DisplayObject> slotDisplay(const std::string& bonePath);
    // The movement now running, empty when none.
    std::string currentMovement() const;

protected:
    // Builds the named armature from the game's factory; logged and left empty when
    // it cannot be built (the figure then plays nothing).
    void buildArmature(const std::string& name);
    // Adds the armature's display and puts it on the animation clock.
    void showArmature();
    void loop(const std::string& movement, float fadeSeconds);
};
