#include "screens/ScreenManager.h"

#include "Assets.h"
#include "Game.h"
#include "GameStage.h"
#include "base/BaseScreen.h"
#include "common/Helper.h"
#include "engine/display/Stage.h"
#include "globals/Consts.h"
#include "model/MainModel.h"
#include "monetize/IAdverisment.h"
#include "objects/FadeInEffect.h"
#include "objects/Loading.h"
#include "objects/popup/SettingsPopup.h"
#include "screens/CreditsScreen.h"
#include "screens/HelpScreen.h"
#include "screens/InventoryScreen.h"
#include "screens/MainMenuScreen.h"
#include "screens/QuestGiverScreen.h"
#include "screens/QuestsScreen.h"
#include "screens/ShopScreen.h"
#include "screens/TeleportScreen.h"
#include "screens/TownScreen.h"
#include "screens/PopupManager.h"

namespace {

template <class Screen>
ScreenManager::ScreenFactory makerOf()
{
    return [] { return std::static_pointer_cast<BaseScreen>(std::make_shared<Screen>()); };
}

}

ScreenManager::ScreenManager(std::weak_ptr<engine::display::Stage> stage) : _stage(std::move(stage))
{
    // The screens the game has so far; the others join with their classes.
    registerScreen("MainMenuScreen", makerOf<MainMenuScreen>());
    registerScreen("HelpScreen", makerOf<HelpScreen>());
    registerScreen("CreditsScreen", makerOf<CreditsScreen>());
    registerScreen("TownScreen", makerOf<TownScreen>());
    registerScreen("ShopScreen", makerOf<ShopScreen>());
    registerScreen("InventoryScreen", makerOf<InventoryScreen>());
    registerScreen("QuestsScreen", makerOf<QuestsScreen>());
    registerScreen("QuestGiverScreen", makerOf<QuestGiverScreen>());
    registerScreen("TeleportScreen", makerOf<TeleportScreen>());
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
            screen = entry->second();
        } catch (const std::exception& e) {
            Helper::logError("ScreenManager.activateScreen", e);
            return;
        }
    }
    if (!_fade) {
        _fade = std::make_shared<FadeInEffect>();
        _fade->stage = _stage;
        _loading = std::make_shared<Loading>();
        _loading->stage = _stage;
    }
    _switching = true;
    _activeScreenName = Helper::getTypeName(screen);
    _loading->show();
    std::string previousName = _activeScreen ? Helper::getTypeName(_activeScreen) : std::string();
    _previousScreenName = previousName;
    auto ad = GameStage::advertisment;
    if (ad) {
        ad->setPositionCenter(true);
        if (ad->videoEnabled())
            runAdRule(previousName, _activeScreenName);
    }
    bool hadScreen = _activeScreen != nullptr;
    disposeActive();

    std::weak_ptr<int> alive = _alive;
    unsigned generation = ++_switchGeneration;
    Assets::loadAssets(*screen, [this, alive, generation, screen, hadScreen] {
        // A newer switch or a gone manager owns the stage now.
        if (alive.expired() || generation != _switchGeneration)
            return;
        if (hadScreen) {
            _fade->fadeIn(_loading, screen, [this, alive, screen] {
                if (!alive.expired())
                    complete(screen);
            });
        } else {
            // A screen that fails to build itself is logged; the overlay still goes.
            try {
                if (auto s = stage())
                    s->addChild(screen);
            } catch (const std::exception& e) {
                Helper::logError("ScreenManager.activateScreen", e);
            }
            complete(screen);
        }
    });
}

void ScreenManager::runAdRule(const std::string& previousName, const std::string& newName)
{
    auto ad = GameStage::advertisment;
    if (newName == "BattleScreen")
        ad->hide();
    else if (previousName == "BattleScreen" && (newName == "MapScreen" || newName == "TownScreen"))
        ad->show();
    else if (previousName == "MainMenuScreen" && newName == "MapScreen")
        ad->show();
    else if (previousName == "TownScreen" && newName == "MapScreen" && Helper::random() > 0.5)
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
        _switching = false;
        if (!pendingMessage.empty()) {
            std::string message = std::exchange(pendingMessage, {});
            if (GameStage::popupManager)
                GameStage::popupManager->showPopup(message);
        }
    } catch (const std::exception& e) {
        Helper::logError("ScreenManager.activateScreen", e);
    }
}

void ScreenManager::activateBattle(std::shared_ptr<model::battle::BattleModel> battle)
{
    if (!makeBattleScreen) {
        Helper::logError("ScreenManager.activateBattle", "no screen named BattleScreen; staying on " + _activeScreenName,
            true);
        return;
    }
    activateScreen("", makeBattleScreen(std::move(battle)));
}

void ScreenManager::activateDungeon(std::shared_ptr<model::DungeonModel> dungeon)
{
    if (!hasScreen("DungeonScreen")) {
        Helper::logError("ScreenManager.activateDungeon", "no screen named DungeonScreen; staying on "
                + _activeScreenName, true);
        return;
    }
    if (Game::mainModel)
        Game::mainModel->dungeonModel = std::move(dungeon);
    activateScreen("DungeonScreen");
}

void ScreenManager::activatePrevious()
{
    activateScreen(_previousScreenName);
}

void ScreenManager::showSettingsPopup(bool fromMain, std::function<void()> onClose)
{
    // Locked before the assets load, so a second tap meanwhile finds the button dead;
    // and a second call while one is open or opening does nothing.
    if (_settingsPopupOpen)
        return;
    // What is registered now belongs to the screen below, not to the popup.
    std::vector<std::weak_ptr<void>> below;
    for (const LockableButton& b : Game::buttons)
        below.push_back(b.owner);
    std::shared_ptr<SpriteAddedToStage> popup;
    try {
        if (makeSettingsPopup) {
            popup = makeSettingsPopup(fromMain, std::move(onClose));
        } else {
            auto settings = std::make_shared<SettingsPopup>();
            settings->fromMain = fromMain;
            settings->onClose = std::move(onClose);
            popup = settings;
        }
    } catch (const std::exception& e) {
        Helper::logError("ScreenManager.showSettingsPopup", e);
        return;
    }
    _settingsPopupOpen = true;
    Game::setIsLocked(true);
    _lockedBelowSettings = std::move(below);
    std::weak_ptr<int> alive = _alive;
    Assets::loadAssets(*popup, [this, alive, popup] {
        if (alive.expired() || !_settingsPopupOpen)
            return;
        Game::setIsLocked(true);
        auto s = stage();
        if (!s)
            return;
        // On the stage first: the popup builds itself there, and only then has the
        // size it is centred by.
        s->addChild(popup);
        popup->setPosition(static_cast<float>(Consts::stageWidth / 2 - popup->width() / 2),
            static_cast<float>(Consts::stageHeight / 2 - popup->height() / 2));
    });
}

void ScreenManager::relockBelowSettings()
{
    Game::setIsLocked(true);
    auto wasBelow = [this](const std::weak_ptr<void>& owner) {
        for (const auto& below : _lockedBelowSettings)
            if (!below.owner_before(owner) && !owner.owner_before(below))
                return true;
        return false;
    };
    auto live = Game::buttons;
    for (const LockableButton& b : live) {
        if (!b.owner.expired() && b.setEnabled && !wasBelow(b.owner))
            b.setEnabled(true);
    }
}

void ScreenManager::closePopup(const std::shared_ptr<engine::display::DisplayObject>& popup)
{
    _settingsPopupOpen = false;
    _lockedBelowSettings.clear();
    Game::setIsLocked(false);
    if (!popup)
        return;
    try {
        popup->removeFromParent();
        popup->dispose();
        Assets::unLoadAssets(*popup);
    } catch (const std::exception& e) {
        Helper::logErrorMethod(popup, "dispose", e);
    }
}

void ScreenManager::installModelHooks()
{
    Game::hooks.askYesNo = [](const std::string& message, std::function<void()> onYes, std::function<void()> onNo) {
        auto popups = GameStage::popupManager;
        if (!popups) {
            Helper::logError("Game.askYesNo", "no popups yet: " + message, true);
            if (onNo)
                onNo();
            return;
        }
        popups->showPopupYesNo(message, [onYes, onNo](bool yes) {
            if (yes && onYes)
                onYes();
            else if (!yes && onNo)
                onNo();
        });
    };
    Game::hooks.showMessage = [](const std::string& message) {
        if (auto popups = GameStage::popupManager)
            popups->showPopup(message);
    };
    Game::hooks.isInBattle = [] {
        auto screens = GameStage::screenManager;
        return screens && screens->IsInBattle();
    };
    Assets::disposeAmount = [] {
        if (auto popups = GameStage::popupManager)
            popups->disposeAmount();
    };
    Assets::disposeChallengePopup = [] {
        if (auto popups = GameStage::popupManager)
            popups->disposeChallengePopup();
    };
    Assets::makeLoadingOverlay = [] {
        auto overlay = std::make_shared<Loading>();
        overlay->playLoop("LOADING", 1);
        return std::static_pointer_cast<BaseDBMovieClip>(overlay);
    };
}
