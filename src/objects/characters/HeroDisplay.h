#pragma once
#include "engine/core/LifeGuard.h"
#include "objects/characters/BaseCharacterDisplay.h"
#include "engine/core/Clock.h"

#include <functional>
#include <memory>
#include <string>

namespace engine::anim {
class Bone;
}

// The hero on the road, in battle, in town and in the inventory, in the player's look:
// the plain hero (who blinks, nods and wears his gear), the skeleton (gear, no face)
// or the reaper (neither). The look is read when the figure reaches the stage; the
// armature is built there too. Gear follows `updateItems` and the item texture cache's
// rebuild after a lost graphics context.
class HeroDisplay : public BaseCharacterDisplay {
public:
    static constexpr const char* NormalArmature = "hero";
    static constexpr const char* SkeletonArmature = "Characters/Skeleton/skeleton";
    static constexpr const char* ReaperArmature = "Characters/Reaper/reaper";
    static constexpr const char* EyesBone = "head.head_inner.eyes";
    static constexpr const char* HeadBone = "head";
    // The road's run away from a battle: this far to the left, in this time.
    static constexpr float kRunAwayDistance = 231 * 2;
    static constexpr double kRunAwayMs = 1000;
    // Pauses between two blinks and between two nods, in milliseconds.
    static constexpr double kMinPauseMs = 1000;
    static constexpr double kMaxPauseMs = 5000;

    explicit HeroDisplay(float scale = 0.25f);
    ~HeroDisplay() override;

    // The player's look, read now.
    bool isReaper() const;
    bool isSkeleton() const;
    bool isNormal() const;

    void onAddedToStage() override;
    // The equipped items into their slots (not for the reaper, who shows none). An
    // item whose picture cannot be made is logged and left out; the rest are shown.
    void updateItems();
    void setWalking();
    void setRunning();
    void setIdle(bool instant = false) override;
    // Turns round, runs 462 units to the left in one second, then calls `onDone`.
    void runAway(std::function<void()> onDone);
    // Stops listening to the texture cache and ends the blink and nod cycles.
    void dispose() override;

    // The label of the last nod, empty before the first.
    const std::string& lastNod() const { return _lastNod; }

private:
    static double pause();
    void blink();
    void nod();
    void listenToTextureCache();

    std::shared_ptr<engine::anim::Bone> _eyes;
    std::shared_ptr<engine::anim::Bone> _head;
    std::string _lastNod;
    void stopCycles();

    // The next blink and the next nod; stopped with the figure.
    std::shared_ptr<engine::Timer> _blinkTimer;
    std::shared_ptr<engine::Timer> _nodTimer;
    engine::Subscription _cacheListener;
    // The run-away tween's callback: a disposed figure never calls it.
    engine::LifeGuard _guard;  // declared last: delayed callbacks end before anything else
};
