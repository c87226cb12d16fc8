/*
 * Joins the model and asset code to the display through callbacks that look up the static managers
 * at the moment they run. Managers can therefore be created, replaced or dropped without
 * reinstalling the callbacks, and a missing one turns a call into a default or no action.
 * Construction creates the managers, starts the model, installs the callbacks and applies the
 * sound settings. Joining the stage then starts the first load, which ends by opening the main
 * menu.
 */
#include "GameStage.h"

#include "Assets.h"
#include "Game.h"
#include "TestManager.h"
#include "base/ZipFileResourceFetcher.h"
#include "common/Helper.h"
#include "common/sound/SoundManager.h"
#include "engine/anim/WorldClock.h"
#include "engine/core/Clock.h"
#include "globals/UserSettings.h"
#include "objects/Loading.h"
#include "monetize/IAdverisment.h"
#include "screens/PopupManager.h"
#include "screens/ScreenManager.h"

GameStage::GameStage()
{
    // A placeholder source for both players until the device shell points them at the
    // unpacked expansion archive: an archive that does not exist, so nothing sounds.
    auto placeholder = std::make_shared<ZipFileResourceFetcher>(std::filesystem::path(), "audio/");
    // Both players share this one fetcher and are dereferenced unchecked, so they must exist
    // before a GameStage is constructed.
    Assets::soundsManager->soundFetcher = placeholder;
    Assets::musicManager->soundFetcher = placeholder;

    screenManager = std::make_shared<ScreenManager>();
    popupManager = std::make_shared<PopupManager>();
    Game::startUp();
    installHooks();
    // Runs after start-up because it returns without effect while Game::userSettings is null.
    applySoundSettings();
}

void GameStage::applySoundSettings()
{
    auto settings = Game::userSettings;
    if (!settings || !Assets::soundsManager || !Assets::musicManager)
        return;
    Assets::musicManager->muteAll(!settings->isMusicEnabled);
    Assets::soundsManager->muteAll(!settings->isSoundEnabled);
    Assets::musicManager->setMasterVolume(settings->musicVolume);
    Assets::soundsManager->setMasterVolume(settings->soundVolume);
}

void GameStage::installHooks()
{
    // The model's way to the display: questions, messages, the battle flag, the banner.
    Game::hooks.askYesNo = [](const std::string& message, std::function<void()> onYes, std::function<void()> onNo) {
        // The local copy keeps the manager alive through the call, even if GameStage::reset() runs
        // inside it.
        auto popups = GameStage::popupManager;
        if (!popups) {
            Helper::logError("Game.askYesNo", "no popups yet: " + message, true);
            // With no popup to show, the question counts as answered "no", so the caller still
            // gets a reply.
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
    Game::hooks.askToExit = [](const std::string& message, std::function<void()> onYes) {
        auto popups = GameStage::popupManager;
        if (!popups)
            return;  // nothing to ask with yet: the game goes on
        popups->showExitQuestion(message, [onYes](bool yes) {
            if (yes && onYes)
                onYes();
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
    Game::hooks.setAdSuspended = [](bool suspended) {
        // The advertisement object is assigned after the root is constructed, so it is looked up
        // on each call.
        if (advertisment)
            advertisment->setSuspended(suspended);
    };
}

void GameStage::reset()
{
    screenManager.reset();
    popupManager.reset();
    advertisment.reset();
    // installHooks() does not set this factory or the settings popup one, so calling it after a
    // reset does not restore them.
    ScreenManager::makeBattleScreen = nullptr;
    PopupManager::makeSettingsPopup = nullptr;
    Assets::makeLoadingOverlay = nullptr;
    Assets::disposeAmount = nullptr;
    Assets::disposeChallengePopup = nullptr;
    // Replacing the whole struct also resets the quit hook, which ZarkwellMobile sets itself.
    Game::hooks = GameHooks{};
}

bool GameStage::allowClose()
{
    if (Game::isClosing())
        return true;
    Game::exit();
    return false;
}

void GameStage::onAddedToStage()
{
    // Every armature moves with the one clock, once a frame.
    auto& world = engine::anim::WorldClock::instance();
    if (!world.isAttached())
        world.attach(engine::Clock::instance());

    // Set before loading starts, because ZarkwellMobile::onRootCreated reads the flag after adding
    // the root to choose the advertisement class.
    TestManager::testLoading = TestManager::testLoadingRequested;
    TestManager::testLoadingSwitchDelay = 3000;

    // The callback holds a plain this, so the stage must outlive the load. onFirstLoadDone runs
    // before the menu opens, so the Back key is already enabled by then.
    Assets::initWithLoading([this] {
        if (onFirstLoadDone)
            onFirstLoadDone();
        if (screenManager)
            screenManager->activateScreen<MainMenuScreen>();
    });
}
