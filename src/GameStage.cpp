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
#include "monetize/IAdverisment.h"
#include "screens/PopupManager.h"
#include "screens/ScreenManager.h"

GameStage::GameStage()
{
    // A placeholder source for both players until the device shell points them at the
    // unpacked expansion archive: an archive that does not exist, so nothing sounds.
    auto placeholder = std::make_shared<ZipFileResourceFetcher>(std::filesystem::path(), "audio/");
    Assets::soundsManager->soundFetcher = placeholder;
    Assets::musicManager->soundFetcher = placeholder;

    screenManager = std::make_shared<ScreenManager>();
    popupManager = std::make_shared<PopupManager>();
    Game game;
    installModelHooks();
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

void GameStage::installModelHooks()
{
    ScreenManager::installModelHooks();
    Game::hooks.setAdSuspended = [](bool suspended) {
        if (advertisment)
            advertisment->setSuspended(suspended);
    };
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

    TestManager::testLoading = false;
    TestManager::testLoadingSwitchDelay = 3000;

    Assets::initWithLoading([this] {
        if (onFirstLoadDone)
            onFirstLoadDone();
        if (screenManager)
            screenManager->activateScreen("MainMenuScreen");
    });
}
