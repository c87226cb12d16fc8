/*
 * Chooses an armature from the player's skin on reaching the stage, starts the idle loop and then
 * adds what that look supports. The reaper stops there; the others get gear, refreshed again at
 * each texture cache event, and the plain hero also starts two independent timer chains for
 * blinking and nodding. Those timers, the cache listener and the run-away tween can all call back
 * later, so disposal ends them before the base class tears the figure down.
 */
#include "objects/characters/HeroDisplay.h"

#include "Game.h"
#include "common/AssetNames.h"
#include "common/Helper.h"
#include "engine/anim/Bone.h"
#include "engine/display/Tween.h"
#include "globals/ItemTextureCache.h"
#include "model/InventoryModel.h"
#include "model/Player.h"
#include "model/items/InventoryItem.h"

namespace {

// Lists the names this figure asks for, look by look, since the idle label differs: the plain hero
// stands with STANDING2, the other two with STANDING.
std::vector<AssetName> namesOfHero()
{
    std::vector<AssetName> names = {
        {AssetKind::Armature, HeroDisplay::NormalArmature},
        {AssetKind::Armature, HeroDisplay::SkeletonArmature},
        {AssetKind::Armature, HeroDisplay::ReaperArmature},
        {AssetKind::Movement, "STANDING2", HeroDisplay::NormalArmature},
        {AssetKind::Movement, "STANDING", HeroDisplay::SkeletonArmature},
        {AssetKind::Movement, "STANDING", HeroDisplay::ReaperArmature},
        {AssetKind::BonePath, HeroDisplay::EyesBone, HeroDisplay::NormalArmature},
        {AssetKind::BonePath, HeroDisplay::HeadBone, HeroDisplay::NormalArmature},
    };
    for (const char* look : {HeroDisplay::NormalArmature, HeroDisplay::SkeletonArmature, HeroDisplay::ReaperArmature}) {
        for (const char* movement : {"GO", "RUN", "ATTACK_NORMAL", "TAKEHIT_NORMAL", "LOSE", "WIN", "STANDING_TOWN"})
            names.push_back({AssetKind::Movement, movement, look});
        names.push_back({AssetKind::FrameLabel, "STAKEHIT1", look, "ATTACK_NORMAL"});
    }
    // The reaper shows no gear; the other two carry every slot.
    for (const char* look : {HeroDisplay::NormalArmature, HeroDisplay::SkeletonArmature})
        for (const char* path : BaseCharacterDisplay::slots)
            names.push_back({AssetKind::BonePath, path, look});
    return names;
}

const AssetNames::Registration assetNames("HeroDisplay", namesOfHero());

const std::string& skinName()
{
    // A static empty string gives the returned reference something lasting to point at when there
    // is no player; such a figure counts as plain.
    static const std::string none;
    return Game::player ? Game::player->skinName : none;
}

}

HeroDisplay::HeroDisplay(float scale)
{
    setScale(scale);
}

HeroDisplay::~HeroDisplay()
{
    // The timers capture a bare pointer to this figure, so they must be stopped even when it is
    // destroyed without being disposed.
    stopCycles();
}

void HeroDisplay::stopCycles()
{
    // Each field is emptied before its timer is stopped, which makes a repeated call harmless.
    for (auto* timer : {&_blinkTimer, &_nodTimer})
        if (auto running = std::exchange(*timer, nullptr))
            running->stop();
}

bool HeroDisplay::isReaper() const
{
    return skinName() == "reaper";
}

bool HeroDisplay::isSkeleton() const
{
    return skinName() == "skeleton";
}

bool HeroDisplay::isNormal() const
{
    return skinName().empty();
}

void HeroDisplay::onAddedToStage()
{
    if (isReaper()) {
        buildArmature(ReaperArmature);
        if (_armature) {
            // The negative x scale mirrors the figure. It multiplies with the figure's own scale:
            // at the default 0.25 the reaper is drawn at 0.2.
            _armature->setScaleX(-0.8f);
            _armature->setScaleY(0.8f);
        }
    } else if (isSkeleton()) {
        buildArmature(SkeletonArmature);
        if (_armature)
            _armature->setScaleX(-1);
    } else {
        buildArmature(NormalArmature);
    }
    BaseCharacterDisplay::onAddedToStage();
    showArmature();
    setIdle(true);
    // The reaper leaves before the gear and the cache listener, so no later event tries to dress
    // him.
    if (isReaper() || !_armature)
        return;
    if (isNormal()) {
        // The bones are looked up once and kept, as both cycles need them at every turn.
        _eyes = _armature->getBoneByPath(EyesBone);
        _head = _armature->getBoneByPath(HeadBone);
        blink();
        nod();
    }
    updateItems();
    listenToTextureCache();
}

void HeroDisplay::listenToTextureCache()
{
    if (const auto& cache = ItemTextureCache::instance())
        _cacheListener = cache->addEventListener(ItemTextureCache::EVENT, [this](const std::any&) { updateItems(); });
}

void HeroDisplay::updateItems()
{
    if (isDisposed() || !_armature || isReaper() || !Game::player)
        return;
    // Emptying the slots first removes gear that has been taken off since the last call; the loop
    // below only adds.
    clearItems();
    // Called by the screens as they build and by the texture cache's event: a picture
    // that cannot be made costs its own slot, logged, never the screen or the rest of
    // the gear.
    for (const auto& entry : Game::player->inventory->equippedItems()) {
        try {
            equipItem(entry->item(), true);
        } catch (const std::exception& error) {
            Helper::logErrorMethod(this, "updateItems", error, true);
        }
    }
}

void HeroDisplay::setWalking()
{
    loop("GO", 0);
}

void HeroDisplay::setRunning()
{
    loop("RUN", kFadeSeconds);
}

void HeroDisplay::setIdle(bool instant)
{
    loop(isNormal() ? "STANDING2" : "STANDING", instant ? 0 : kFadeSeconds);
}

void HeroDisplay::runAway(std::function<void()> onDone)
{
    // Flipping the sign turns the figure whichever way it faced, and it is not turned back
    // afterwards.
    setScaleX(-scaleX());
    loop("RUN", kFadeSeconds);
    // The target is fixed at the start: from x = 500 the run ends at 38. Taking a shared pointer
    // to itself requires the figure to be owned by one.
    engine::display::Juggler::instance().tween(shared_from_this(), kRunAwayMs / 1000, {{"x", x() - kRunAwayDistance}},
        engine::display::Transition::Linear, _guard.wrap([onDone = std::move(onDone)] {
            if (onDone)
                onDone();
        }));
}

double HeroDisplay::pause()
{
    // A draw of 0.5 gives 1000 + 0.5 * 4000 = 3000 ms.
    return kMinPauseMs + Helper::random() * (kMaxPauseMs - kMinPauseMs);
}

void HeroDisplay::blink()
{
    // The skin is read afresh at each turn, so the chain ends by itself once the player no longer
    // has the plain look.
    if (isDisposed() || !isNormal())
        return;
    if (auto eyes = _eyes ? _eyes->childArmature() : nullptr) {
        auto movements = eyes->movementNames();
        if (!movements.empty())
            eyes->play(movements.front());
    }
    // The next blink is booked even when no eyes were found or they had no movement.
    _blinkTimer = engine::Clock::instance().callLater(pause(), [this] { blink(); });
}

void HeroDisplay::nod()
{
    if (isDisposed() || !isNormal())
        return;
    // The label starts empty, so NOD1 comes first and the two then alternate.
    _lastNod = _lastNod == "NOD1" ? "NOD2" : "NOD1";
    if (auto head = _head ? _head->childArmature() : nullptr)
        head->play(_lastNod, 0, 1);
    _nodTimer = engine::Clock::instance().callLater(pause(), [this] { nod(); });
}

void HeroDisplay::dispose()
{
    if (isDisposed())
        return;
    _cacheListener.reset();
    stopCycles();
    // Revoked before the tweens are removed, so the run-away callback cannot fire during the
    // teardown.
    _guard.revoke();
    engine::display::Juggler::instance().removeTweens(this);
    _eyes.reset();
    _head.reset();
    BaseCharacterDisplay::dispose();
}
