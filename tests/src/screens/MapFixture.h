#pragma once
// The map on the offscreen stage with the built media, over a fixture road of plain
// tiles of no danger with the town at 1 and the special tiles a test asks for, the
// hero standing on tile 10. Popups are read and answered through their real buttons.
#include "ScreenFixture.h"

#include "Assets.h"
#include "Game.h"
#include "GameStage.h"
#include "engine/display/Button.h"
#include "engine/display/SceneProbe.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "globals/MapTileLeveData.h"
#include "model/MainModel.h"
#include "model/Player.h"
#include "objects/map/Cube.h"
#include "objects/map/Interface.h"
#include "objects/popup/GamePopup.h"
#include "objects/popup/GamePopupYesNo.h"
#include "screens/MapScreen.h"
#include "screens/PopupManager.h"
#include "screens/ScreenManager.h"

#include <deque>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

class MapScreenTest : public ScreenFixture {
protected:
    // Road codes of the special kinds used here.
    static constexpr int kTown = -1, kLair = -5, kTeleportRight = -7, kMerchant = -11, kDayNight = -12;

    void SetUp() override
    {
        ScreenFixture::SetUp();
        writeRoad(specialTiles(), 400);
        useShippedApplicationFolder();
        startGame();
        Assets::factory = std::make_shared<engine::anim::Factory>();
        Assets::factory->parseDataSet((appDir / "assets/media/anim/Zarkwell.xml").string());
        loadControls();
        makeManagers();
        GameStage::installHooks();
        standOn(10, 10);
    }

    // The special tiles of this test's road (index -> road code).
    virtual std::map<int, int> specialTiles() const { return {}; }

    void runUntil(const std::function<bool()>& done, double limitMs = 10000) { runFramesUntil(done, limitMs); }
    void advance(double ms) { runFramesUntil([] { return false; }, ms); }
    double now() const { return engine::Clock::instance().now(); }

    std::shared_ptr<MapScreen> showMap()
    {
        GameStage::screenManager->activateScreen<MapScreen>();
        runUntil([] { return GameStage::screenManager->activeScreen() && !GameStage::screenManager->isSwitching(); });
        auto map = std::dynamic_pointer_cast<MapScreen>(GameStage::screenManager->activeScreen());
        EXPECT_TRUE(map) << "the map was not shown";
        return map;
    }

    void tapObject(const std::shared_ptr<engine::display::DisplayObject>& object)
    {
        engine::display::SceneProbe probe(stage);
        probe.tapAt(probe.centreOf(*object));
    }

    // The next draws of the random source, then draws that bring no monster.
    static void scriptDraws(std::deque<double> draws)
    {
        auto scripted = std::make_unique<engine::ScriptedRandom>(std::move(draws));
        for (int i = 0; i < 60; ++i)
            scripted->push(0.99);
        engine::Random::install(std::move(scripted));
    }
    // The die is pushed onto face n by the scripted draw of the walk die.
    static void scriptThrow(unsigned n) { scriptDraws({(n - 1) / 6.0 + 0.01}); }

    // Throws the die for n tiles and runs the clock until the walk has ended.
    void throwAndWalk(const std::shared_ptr<MapScreen>& map, unsigned n)
    {
        scriptThrow(n);
        tapObject(map->cube());
        runUntil([&] { return !map->cube()->isRolling(); });
        runUntil([&] { return !map->isWalking(); });
    }

    // --- popups, as the player sees them ---

    static bool hasAnswerButton(const engine::display::DisplayObject& object)
    {
        if (auto button = dynamic_cast<const engine::display::Button*>(&object)) {
            const std::string& name = button->name();
            return name == GamePopup::BUTTON_OK || name == GamePopupYesNo::BUTTON_YES;
        }
        auto* container = dynamic_cast<const engine::display::DisplayObjectContainer*>(&object);
        if (!container)
            return false;
        for (std::size_t i = 0; i < container->numChildren(); ++i)
            if (hasAnswerButton(*container->getChildAt(i)))
                return true;
        return false;
    }

    // The popups on the stage, bottom first: children of the stage above the screen
    // that can be answered.
    std::vector<std::shared_ptr<engine::display::DisplayObject>> popupsShown() const
    {
        std::vector<std::shared_ptr<engine::display::DisplayObject>> out;
        auto screen = GameStage::screenManager ? GameStage::screenManager->activeScreen() : nullptr;
        for (std::size_t i = 0; i < stage->numChildren(); ++i) {
            auto child = stage->getChildAt(i);
            if (child != screen && child->visible() && hasAnswerButton(*child))
                out.push_back(child);
        }
        return out;
    }

    static void collectTexts(const engine::display::DisplayObject& object, std::string& out)
    {
        if (auto field = dynamic_cast<const engine::display::TextField*>(&object))
            out += field->text() + "\n";
        if (auto* container = dynamic_cast<const engine::display::DisplayObjectContainer*>(&object))
            for (std::size_t i = 0; i < container->numChildren(); ++i)
                collectTexts(*container->getChildAt(i), out);
    }

    // The texts of the one popup shown ("" when none; a failure when several stand).
    std::string popupText() const
    {
        auto shown = popupsShown();
        EXPECT_LE(shown.size(), 1u) << "popups stand on each other";
        if (shown.empty())
            return "";
        std::string text;
        collectTexts(*shown.back(), text);
        return text;
    }

    static std::shared_ptr<engine::display::DisplayObject> findButton(
        const std::shared_ptr<engine::display::DisplayObject>& root, const std::string& name)
    {
        if (root->name() == name && std::dynamic_pointer_cast<engine::display::Button>(root))
            return root;
        if (auto container = std::dynamic_pointer_cast<engine::display::DisplayObjectContainer>(root))
            for (std::size_t i = 0; i < container->numChildren(); ++i)
                if (auto found = findButton(container->getChildAt(i), name))
                    return found;
        return nullptr;
    }

    // Answers the top popup by its button (OK, or yes or no) and lets a frame pass.
    void answerPopup(bool yes = true)
    {
        auto shown = popupsShown();
        ASSERT_FALSE(shown.empty()) << "no popup to answer";
        auto top = shown.back();
        auto button = findButton(top, GamePopupYesNo::BUTTON_YES) ? findButton(top, yes ? GamePopupYesNo::BUTTON_YES
                                                                                        : GamePopupYesNo::BUTTON_NO)
                                                                  : findButton(top, GamePopup::BUTTON_OK);
        ASSERT_TRUE(button);
        tapObject(button);
        frame();
    }
};
