#pragma once
// The front end on the offscreen stage: the shipped application folder (its built
// atlases and data sets), a temporary storage folder, the screen and popup managers on
// the test's stage, and a manual clock that runs without frames unless asked.
#include "ScreenFixture.h"

#include "GameStage.h"
#include "model/items/ItemComponentsManager.h"
#include "engine/display/SceneProbe.h"
#include "engine/io/Folders.h"
#include "screens/PopupManager.h"
#include "screens/ScreenManager.h"

#include <functional>

class MenuFixture : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        useShippedApplicationFolder();
        startGame();
        Assets::factory = std::make_shared<engine::anim::Factory>();
        ASSERT_TRUE(loadControls()) << "the controls atlas did not load";
        makeManagers();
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
        ASSERT_TRUE(runFirstLoad()) << "the first assets did not load";
    }

    // Advances the clock a frame's time at a step until `done` or 10 s of game time.
    void runUntil(const std::function<bool()>& done, double limitMs = 10000) { runClockUntil(done, limitMs); }
    void advance(double ms) { runClockUntil([] { return false; }, ms); }

    // Switches and waits until the switch has completed.
    static void switchTo(const std::string& name)
    {
        GameStage::screenManager->activateScreen(name);
        runClockUntil([] { return !GameStage::screenManager->isSwitching(); });
    }
    // The same, to the game's own screen of that class.
    template <class Screen>
    static void switchTo()
    {
        GameStage::screenManager->activateScreen<Screen>();
        runClockUntil([] { return !GameStage::screenManager->isSwitching(); });
    }
    // Switches, waits until the switch has completed and lets the new screen build
    // for `settleMs`: to the screen registered as `name` (a stand-in), or with no name
    // to the game's own screen of the class.
    template <class Screen>
    std::shared_ptr<Screen> show(const std::string& name, double settleMs = 500)
    {
        switchTo(name);
        return settled<Screen>(settleMs);
    }
    template <class Screen>
    std::shared_ptr<Screen> show(double settleMs = 500)
    {
        switchTo<Screen>();
        return settled<Screen>(settleMs);
    }

    void makeSave() { writeStorage("save/save.xml", "<save/>"); }

private:
    template <class Screen>
    std::shared_ptr<Screen> settled(double settleMs)
    {
        advance(settleMs);
        return std::dynamic_pointer_cast<Screen>(GameStage::screenManager->activeScreen());
    }
};
