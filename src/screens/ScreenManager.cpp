/*
 * Carries a screen switch from request to finished fade as a chain of short steps: activateScreen
 * records the request and posts applySwitch, which disposes the old screen and asks for the new
 * assets; onAssetsLoaded, showIncoming and complete then put the new screen in place, and endFade
 * lets touches in. The delayed steps carry the generation number of their request and do nothing
 * once a newer request has raised _switchGeneration. _incoming holds the requested screen until
 * complete moves it to _activeScreen, so a replaced request can still be found and freed.
 */
#include "screens/ScreenManager.h"

#include "Assets.h"
#include "Game.h"
#include "GameStage.h"
#include "base/BaseScreen.h"
#include "common/Helper.h"
#include "engine/core/Clock.h"
#include "engine/display/Stage.h"
#include "globals/Consts.h"
#include "model/MainModel.h"
#include "monetize/IAdverisment.h"
#include "objects/FadeInEffect.h"
#include "objects/Loading.h"
#include "screens/AllScreens.h"
#include "screens/PopupManager.h"

namespace {

template <class Screen>
ScreenManager::ScreenFactory makerOf()
{
    return [] { return std::static_pointer_cast<BaseScreen>(std::make_shared<Screen>()); };
}

// A row of the screen list: made by name from the table, or from its model by the
// maker its class installs.
template <class Screen>
void addListed(ScreenManager& manager)
{
    // The branch not taken is never instantiated, so a class made from its model needs no default
    // constructor and a class made by name needs no install().
    if constexpr (ScreenName<Screen>::made == ScreenRow::ByName)
        manager.registerScreen(std::string(screenNameOf<Screen>()), makerOf<Screen>());
    else
        Screen::install();
}

}

ScreenManager::ScreenManager(std::weak_ptr<engine::display::Stage> stage) : _stage(std::move(stage))
{
#define ZW_SCREEN_ADD(cls, ...) addListed<cls>(*this);
    ZW_SCREENS(ZW_SCREEN_ADD)
#undef ZW_SCREEN_ADD
}

ScreenManager::~ScreenManager() = default;

void ScreenManager::registerScreen(const std::string& name, ScreenFactory factory)
{
    _screens[name] = std::move(factory);
}

std::shared_ptr<engine::display::Stage> ScreenManager::stage() const
{
    if (auto s = _stage.lock())
        return s;
    return Assets::stage.lock();
}

void ScreenManager::makeEffects()
{
    if (_fade)
        return;
    _fade = std::make_shared<FadeInEffect>();
    _fade->stage = _stage;
    _loading = std::make_shared<Loading>();
    _loading->stage = _stage;
}

void ScreenManager::activateScreen(const std::string& name, std::shared_ptr<BaseScreen> screen)
{
    if (!screen) {
        auto entry = _screens.find(name);
        if (entry == _screens.end()) {
            Helper::logError("ScreenManager.activateScreen", "no screen named " + name + "; staying on "
                    + (_activeScreenName.empty() ? std::string("nothing") : _activeScreenName), true);
            return;
        }
        try {
            // The maker runs before any switch state changes, so one that throws leaves the
            // current screen, or a switch already running, as it was.
            screen = entry->second();
        } catch (const std::exception& e) {
            Helper::logError("ScreenManager.activateScreen", e);
            return;
        }
    }
    makeEffects();
    // Only the first request of an overlapping run notes what is being left. With A shown, a
    // request for B and then one for C keep _leavingName at A, so A becomes the previous name and
    // not B.
    if (!_switching) {
        _switching = true;
        _leavingName = _activeScreen ? Helper::getTypeName(_activeScreen) : std::string();
        _fadeToIncoming = _activeScreen != nullptr;
        setTouchesBlocked(true);
    }
    // The last request wins: one asked for before this one is never shown.
    dropIncoming();
    _incoming = screen;
    // Taken from the object and not from `name`, which activateBattle passes empty.
    _activeScreenName = Helper::getTypeName(screen);
    _loading->show();
    _previousScreenName = _leavingName;
    auto ad = GameStage::advertisment;
    if (ad) {
        ad->setPositionCenter(true);
        if (ad->videoEnabled())
            runAdRule(_leavingName, _activeScreenName);
    }
    // Off the stage now, so nothing of it is touched or drawn again; disposed later,
    // once the handler that asked for the switch has returned.
    if (_activeScreen)
        _activeScreen->removeFromParent();
    // Raising the number makes the callbacks of earlier requests stale: if B was request 4 and C
    // is 5, B's applySwitch or load callback finds 4 != 5 and returns.
    const unsigned generation = ++_switchGeneration;
    engine::Clock::instance().post(_guard.wrap([this, generation] { applySwitch(generation); }));
}

void ScreenManager::applySwitch(unsigned generation)
{
    if (!isCurrent(generation) || !_incoming)
        return;
    disposeActive();
    auto screen = _incoming;
    // Set before the call: should loading finish inside it, complete clears the flag, and setting
    // it afterwards would leave it on with no incoming screen.
    _incomingAssetsAsked = true;
    Assets::loadAssets(*screen, _guard.wrap([this, generation, screen] {
        // A newer request owns the stage now (it frees these).
        if (isCurrent(generation))
            onAssetsLoaded(generation, screen);
    }));
}

void ScreenManager::onAssetsLoaded(unsigned generation, const std::shared_ptr<BaseScreen>& screen)
{
    if (!_fadeToIncoming) {
        showIncoming(generation, screen, false);
        return;
    }
    // Set before the fade starts, because complete reads it to decide whether touches are let in
    // at once or held until endFade.
    _fadingIn = true;
    _fade->fadeIn(
        nullptr, nullptr,
        _guard.wrap([this, generation, screen] {
            if (isCurrent(generation))
                showIncoming(generation, screen, true);
        }),
        _guard.wrap([this, generation] { endFade(generation); }));
}

void ScreenManager::showIncoming(unsigned generation, const std::shared_ptr<BaseScreen>& screen, bool atBottom)
{
    // Under the fade the completion runs first and the screen joins the stage at the
    // bottom; the first screen of the run joins on top and then completes. A screen
    // that fails to build itself is logged; the overlay still goes.
    if (atBottom)
        complete(screen);
    try {
        if (auto s = stage()) {
            if (atBottom)
                s->addChildAt(screen, 0);
            else
                s->addChild(screen);
        }
    } catch (const std::exception& e) {
        Helper::logError("ScreenManager.activateScreen", e);
    }
    // Joining the stage may itself ask for another switch. That request has already dropped this
    // screen, so completing it here would make a disposed screen the active one.
    if (!atBottom && isCurrent(generation))
        complete(screen);
}

void ScreenManager::setTouchesBlocked(bool blocked)
{
    if (auto s = stage())
        s->touchProcessor().setBlocked(blocked);
}

void ScreenManager::dropIncoming()
{
    // Both fields are emptied first, so a nested call from the screen's own teardown finds nothing
    // left to drop.
    auto dropped = std::exchange(_incoming, nullptr);
    const bool asked = std::exchange(_incomingAssetsAsked, false);
    if (!dropped)
        return;
    try {
        dropped->removeFromParent();  // it may have joined the stage and asked for a switch there
        if (asked)
            Assets::unLoadAssets(*dropped);
        dropped->dispose();
    } catch (const std::exception& e) {
        Helper::logErrorMethod(dropped, "dispose", e);
    }
}

void ScreenManager::runAdRule(const std::string& previousName, const std::string& newName)
{
    auto ad = GameStage::advertisment;
    constexpr auto battle = screenNameOf<BattleScreen>(), map = screenNameOf<MapScreen>();
    constexpr auto town = screenNameOf<TownScreen>(), title = screenNameOf<MainMenuScreen>();
    // The first matching pair wins, and a pair not named here leaves the ad layer alone. From town
    // to map, a draw of 0.7 plays the video and one of exactly 0.5 does not.
    if (newName == battle)
        ad->hide();
    else if (previousName == battle && (newName == map || newName == town))
        ad->show();
    else if (previousName == title && newName == map)
        ad->show();
    else if (previousName == town && newName == map && Helper::random() > 0.5)
        ad->showVideoAd();
}

void ScreenManager::disposeActive()
{
    auto old = std::exchange(_activeScreen, nullptr);
    if (!old)
        return;
    try {
        old->removeFromParent();
        old->dispose();
    } catch (const std::exception& e) {
        Helper::logErrorMethod(old, "dispose", e);
    }
    // A separate try, so that a screen whose dispose throws still gets its assets freed.
    try {
        Assets::unLoadAssets(*old);
    } catch (const std::exception& e) {
        Helper::logErrorMethod(old, "dispose", e);
    }
}

void ScreenManager::complete(const std::shared_ptr<BaseScreen>& screen)
{
    try {
        if (auto ad = GameStage::advertisment)
            ad->setPositionCenter(false);
        _loading->stop();
        _activeScreen = screen;
        _incoming = nullptr;
        _incomingAssetsAsked = false;
        _switching = false;
        // Under the fade, touches wait until it has gone: none reaches a screen still
        // fading in. Should the fade never report its end, the screen is let in anyway.
        if (_fadingIn) {
            const unsigned generation = _switchGeneration;
            // The fade's own end callback and this timer both call endFade with the same number;
            // whichever comes second finds _fadingIn already false and does nothing.
            engine::Clock::instance().callLater(fadeBackstopMs, _guard.wrap([this, generation] { endFade(generation); }));
        } else {
            setTouchesBlocked(false);
        }
        if (!pendingMessage.empty()) {
            std::string message = std::exchange(pendingMessage, {});
            if (GameStage::popupManager)
                GameStage::popupManager->showPopup(message);
        }
    } catch (const std::exception& e) {
        Helper::logError("ScreenManager.activateScreen", e);
    }
}

void ScreenManager::endFade(unsigned generation)
{
    if (!isCurrent(generation) || !_fadingIn)
        return;
    _fadingIn = false;
    // If the fade ends before the new screen is in place, touches stay blocked here, and complete
    // lets them in because _fadingIn is off by then.
    if (!_switching)
        setTouchesBlocked(false);
}

void ScreenManager::activateBattle(std::shared_ptr<model::battle::BattleModel> battle)
{
    if (!makeBattleScreen) {
        Helper::logError("ScreenManager.activateBattle", "no screen named " + std::string(screenNameOf<BattleScreen>()) + "; staying on " + _activeScreenName,
            true);
        return;
    }
    activateScreen("", makeBattleScreen(std::move(battle)));
}

void ScreenManager::activateDungeon(std::shared_ptr<model::DungeonModel> dungeon)
{
    if (!hasScreen<DungeonScreen>()) {
        Helper::logError("ScreenManager.activateDungeon", "no screen named " + std::string(screenNameOf<DungeonScreen>()) + "; staying on "
                + _activeScreenName, true);
        return;
    }
    // Stored before the switch, since the screen object is made inside activateScreen. The check
    // above comes first so that a refused switch leaves the old model in place.
    if (Game::mainModel)
        Game::mainModel->dungeonModel = std::move(dungeon);
    activateScreen<DungeonScreen>();
}

void ScreenManager::activatePrevious()
{
    // After a switch from A to B this goes to a new A and makes B the previous one, so a second
    // call leads back to B.
    activateScreen(_previousScreenName);
}
