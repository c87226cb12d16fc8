// The registry, the assets and the two managers over a fresh storage folder, as the
// developer scenes set them up, for benchmarks that open screens one after another.
#pragma once
#include "Assets.h"
#include "Game.h"
#include "GameStage.h"
#include "engine/anim/Factory.h"
#include "engine/anim/WorldClock.h"
#include "engine/app/App.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "globals/UserSettings.h"
#include "mechanics/ExpMechanics.h"
#include "model/Player.h"
#include "model/characters/Hero.h"
#include "screens/PopupManager.h"
#include "screens/ScreenManager.h"

#include <filesystem>
#include <memory>
#include <string>

namespace bench {

inline void startShell(engine::app::App& app, const std::string& storageName)
{
    const auto storage = std::filesystem::temp_directory_path() / storageName;
    std::filesystem::remove_all(storage);
    std::filesystem::create_directories(storage);
    GameStage::reset();
    engine::anim::WorldClock::instance().detach();
    engine::Clock::instance().reset();
    Game::reset(ZW_APP_DIR, storage);
    Game::startUp();
    Game::userSettings->locale = "en-US";
    engine::Random::install(std::make_unique<engine::SeededRandom>(5));
    auto stage = app.stage();
    stage->removeChildren();
    Assets::setup(ZW_APP_DIR);
    Assets::stage = stage;
    engine::anim::WorldClock::instance().attach(engine::Clock::instance());
    GameStage::screenManager = std::make_shared<ScreenManager>(stage);
    GameStage::popupManager = std::make_shared<PopupManager>(stage);
    GameStage::installHooks();
    Assets::preInitFactory = std::make_shared<engine::anim::Factory>();
    Assets::preInitFactory->parseDataSet((std::filesystem::path(ZW_APP_DIR) / Assets::dataSetPath("loading")).string(),
        "loading");
}

// A hero of level 4 with a few things, so the screens have something to show.
inline void makePlayer()
{
    auto& player = *Game::player;
    for (int l = 1; l < 4; ++l)
        mechanics::ExpMechanics::levelUp(player);
    player.gold = 5000;
    player.hero()->resetHealth();
}

}
