#include "ShellScene.h"

#include "Assets.h"
#include "Game.h"
#include "GameStage.h"
#include "engine/anim/WorldClock.h"
#include "engine/core/Clock.h"
#include "globals/UserSettings.h"
#include "screens/PopupManager.h"
#include "screens/ScreenManager.h"

#include <filesystem>

namespace dev {

void startShellScene(SceneContext& scene, const std::string& storageName, const std::string& locale,
    const std::string& storageFolder)
{
    const auto storage = storageFolder.empty() ? std::filesystem::temp_directory_path() / storageName
                                               : std::filesystem::path(storageFolder);
    if (storageFolder.empty())
        std::filesystem::remove_all(storage);
    std::filesystem::create_directories(storage);
    Game::reset(scene.appDir, storage);
    Game::startUp();
    Game::userSettings->locale = locale;

    auto stage = scene.app.stage();
    stage->setColor(0x231C17);
    Assets::setup(scene.appDir);
    Assets::stage = stage;
    engine::anim::WorldClock::instance().attach(engine::Clock::instance());
    GameStage::screenManager = std::make_shared<ScreenManager>(stage);
    GameStage::popupManager = std::make_shared<PopupManager>(stage);
}

}
