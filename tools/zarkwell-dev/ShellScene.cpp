#include "ShellScene.h"

#include "Assets.h"
#include "Game.h"
#include "GameStage.h"
#include "engine/anim/WorldClock.h"
#include "engine/core/Clock.h"
#include "globals/UserSettings.h"
#include "screens/PopupManager.h"
#include "screens/ScreenManager.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace dev {

namespace {

// A scene without a storage folder of its own plays in a fresh folder of this process,
// so two scenes of one kind can run side by side; it is removed when the tool exits.
std::filesystem::path& scratchStorage()
{
    static std::filesystem::path path;
    return path;
}

void removeScratchStorage()
{
    std::error_code ignored;
    if (!scratchStorage().empty())
        std::filesystem::remove_all(scratchStorage(), ignored);
}

}

void startShellScene(SceneContext& scene, const std::string& storageName, const std::string& locale,
    const std::string& storageFolder)
{
    auto storage = std::filesystem::path(storageFolder);
    if (storageFolder.empty()) {
        storage = std::filesystem::temp_directory_path() / (storageName + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(storage);
        if (scratchStorage().empty())
            std::atexit(removeScratchStorage);
        else if (scratchStorage() != storage)
            removeScratchStorage();
        scratchStorage() = storage;
    }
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
