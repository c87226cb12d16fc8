#pragma once
// The front end on the offscreen stage: the shipped application folder (its built
// atlases and data sets), a temporary storage folder, the screen and popup managers on
// the test's stage, and a manual clock.
#include "../base/DisplayFixture.h"

#include "GameStage.h"
#include "model/items/ItemComponentsManager.h"
#include "engine/display/SceneProbe.h"
#include "engine/io/Folders.h"
#include "screens/PopupManager.h"
#include "screens/ScreenManager.h"

#include <functional>

class MenuFixture : public DisplayFixture {
protected:
    void SetUp() override
    {
        DisplayFixture::SetUp();
        useShippedApplicationFolder();
        Game::startUp();  // the model's start-up: the save's place, the settings, the models
        Assets::setup(appDir);
        Assets::stage = stage;
        Assets::factory = std::make_shared<engine::anim::Factory>();
        Assets::enqueueFile("controls.png", "controls");
        Assets::enqueueFile("controls.xml", "controlsXml");
        bool loaded = false;
        Assets::_assets->loadQueue([&](double ratio) { loaded = loaded || ratio >= 1; });
        runUntil([&] { return loaded; });
        ASSERT_TRUE(loaded) << "the controls atlas did not load";
        GameStage::screenManager = std::make_shared<ScreenManager>(stage);
        GameStage::popupManager = std::make_shared<PopupManager>(stage);
    }

    // Loads what the object's class needs, as the screen manager does before showing it.
    void loadAssetsOf(const engine::display::DisplayObject& object)
    {
        bool loaded = false;
        Assets::loadAssets(object, [&] { loaded = true; });
        runUntil([&] { return loaded; });
        ASSERT_TRUE(loaded) << "assets did not load";
    }

    // The game's hooks, its item data and the start-up's first load (fonts, the common
    // atlases and armatures), as a shown screen finds them.
    void loadFirstAssets()
    {
        GameStage::installHooks();
        Game::itemComponentsManager->load();
        bool ready = false;
        Assets::init([&] { ready = true; });
        runUntil([&] { return ready; });
        ASSERT_TRUE(ready) << "the first assets did not load";
    }

    // Advances the clock a frame at a time until `done` or 10 s of game time.
    void runUntil(const std::function<bool()>& done, double limitMs = 10000)
    {
        for (double t = 0; t < limitMs && !done(); t += 1000.0 / 30)
            engine::Clock::instance().advance(1000.0 / 30);
    }
    void advance(double ms) { runUntil([] { return false; }, ms); }
    // As the application runs: frames of `frameMs` (the clock moves, then the frame goes
    // out) until `done` or `limitMs` of game time.
    void runFramesUntil(const std::function<bool()>& done, double limitMs, double frameMs = 1000.0 / 30)
    {
        for (double t = 0; t < limitMs && !done(); t += frameMs) {
            engine::Clock::instance().advance(frameMs);
            stage->advanceFrame(frameMs / 1000);
        }
    }

    void makeSave() { writeStorage("save/save.xml", "<save/>"); }
};
