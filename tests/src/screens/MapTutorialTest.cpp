// The tutorial's stages on the map: what each stage hides or holds, which control it
// lets through, and where the die is forced to land.
#include "MapFixture.h"

#include "common/scroll/MomentumScrolling.h"
#include "globals/StartScenarioModel.h"
#include "model/characters/Hero.h"
#include "objects/map/MapShieldScroll.h"
#include "objects/map/SleepPopup.h"

using namespace engine::display;
using objects::map::Interface;
using objects::map::MapShieldScroll;

// Helpers to put the tutorial at a given stage and to read what the map holds back in it. The
// stage is set before the map is shown when a test is about a map made in that stage.
class MapTutorialTest : public MapScreenTest {
protected:
    // Starts the tutorial and moves it on to `stage`.
    static void tutorialAt(const std::string& stage)
    {
        Game::scenario->start();
        // At most 40 steps, so a misspelt stage name fails at the assert below instead of looping
        // for ever. That assert only leaves this helper: the calling test goes on after it.
        for (int i = 0; i < 40 && Game::scenario->stageName != stage; ++i)
            Game::scenario->advance();
        ASSERT_EQ(Game::scenario->stageName, stage);
    }
    // Returns a reference to the live name, so each call sees the stage as it is at that moment.
    static const std::string& stage() { return Game::scenario->stageName; }

    static bool dragSuspended(const MapScreen& map) { return map.road()->momentumScroll()->suspended; }

    std::shared_ptr<engine::display::Button> hudButton(const MapScreen& map, const std::string& name)
    {
        const auto& hud = *map.hud();
        if (name == Interface::BUTTON_PAUSE)
            return hud.buttonPause();
        if (name == Interface::BUTTON_QUESTS)
            return hud.buttonQuests();
        if (name == Interface::BUTTON_INVENTORY)
            return hud.buttonInventory();
        if (name == Interface::BUTTON_TOWN)
            return hud.buttonTown();
        // Any name that is not one of the four above gives the rest button, so a new button needs
        // its own branch here.
        return hud.buttonRest();
    }
};

TEST_F(MapTutorialTest, TheFirstStagesHideTheDieAndHoldTheRoadUntilTheThrowOfFive)
{
    tutorialAt("map1");
    auto map = showMap();
    ASSERT_TRUE(map);
    EXPECT_FALSE(map->cube()->visible());
    // The first stage shows the road 85 less than the usual view of tile 10.
    EXPECT_DOUBLE_EQ(map->road()->shiftXX(), MapShieldScroll::viewShift(10) - 85);
    EXPECT_TRUE(dragSuspended(*map));
    EXPECT_TRUE(map->isHudSuspended());

    Game::scenario->advance();
    Game::scenario->advance();
    Game::scenario->advance();
    // Three steps from map1. The same map object is kept, so this checks a screen that follows the
    // stages as they change, not one made in map4.
    ASSERT_EQ(stage(), "map4");
    EXPECT_TRUE(map->cube()->visible());
    EXPECT_TRUE(dragSuspended(*map)) << "no stage gives the drag back on this screen";

    scriptThrow(1);  // forced to 5 whatever the draw
    tapObject(map->cube());
    // The stage changes on the tap and again when the walk ends, so map5 lasts just as long as the
    // throw.
    EXPECT_EQ(stage(), "map5") << "the stage moves on before the throw";
    // From 10 to 15 although a 1 was drawn: the forced face wins over the random one.
    EXPECT_EQ(Game::player->globalPosition, 15u);
    runUntil([&] { return !map->isWalking(); });
    EXPECT_EQ(stage(), "map6") << "the end of the walk";
    EXPECT_TRUE(popupsShown().empty()) << "a tutorial step tells nothing";
    EXPECT_FALSE(Game::isLocked());
}

// A stage, how far the die carries the hero in it and the stage that the tap leads to. Where the
// die is dead, the stage stays the same.
struct DieGate {
    const char* stage;
    unsigned tiles;  // 0: the die does nothing
    const char* after;
};
class MapTutorialDieTest : public MapTutorialTest, public ::testing::WithParamInterface<DieGate> {};

TEST_P(MapTutorialDieTest, TheDieThrowsOnlyInItsStagesAndLandsOnTheSetFace)
{
    const DieGate g = GetParam();
    tutorialAt(g.stage);
    auto map = showMap();
    ASSERT_TRUE(map);
    // Six is none of the forced faces in the table, so landing on 12 in map10 or on 14 in map13
    // can only come from the stage.
    scriptThrow(6);
    tapObject(map->cube());
    EXPECT_EQ(stage(), g.after) << g.stage;
    EXPECT_EQ(Game::player->globalPosition, 10 + g.tiles) << g.stage;
    EXPECT_EQ(map->isWalking(), g.tiles > 0) << g.stage;
}

INSTANTIATE_TEST_SUITE_P(Stages, MapTutorialDieTest,
    ::testing::Values(DieGate{"map8", 0, "map8"}, DieGate{"map9", 0, "map9"}, DieGate{"map10", 2, "map11"},
        DieGate{"map12", 0, "map12"}, DieGate{"map13", 4, "map14"}, DieGate{"map15", 0, "map15"}));

// The one button that a stage lets through and the stage its tap leads to.
struct HudGate {
    const char* stage;
    const char* allowed;
    const char* next;
    unsigned position;  // the hero's tile: the town for the town button
};
class MapTutorialHudTest : public MapTutorialTest, public ::testing::WithParamInterface<HudGate> {};

TEST_P(MapTutorialHudTest, OnlyTheStagesButtonActsAndItMovesTheStageOnFirst)
{
    const HudGate g = GetParam();
    Game::player->globalPosition = g.position;
    // Needed after setting the position by hand, and before the map is shown: the town button is
    // only there on a town tile, which is why the map15 case starts on tile 1.
    Game::mapTileLevelData->onMove();
    tutorialAt(g.stage);
    auto map = showMap();
    ASSERT_TRUE(map);
    for (const char* other : {Interface::BUTTON_PAUSE, Interface::BUTTON_QUESTS, Interface::BUTTON_INVENTORY,
             Interface::BUTTON_TOWN, Interface::BUTTON_REST}) {
        auto button = hudButton(*map, other);
        // Hidden buttons cannot be tapped and are passed over. The allowed one is left for last,
        // because its tap changes the stage that the loop compares with.
        if (std::string(other) == g.allowed || !button->visible())
            continue;
        tapObject(button);
        // One frame, so that a screen change or a lock caused by the tap would have a chance to
        // show.
        frame();
        EXPECT_EQ(stage(), g.stage) << other << " in " << g.stage;
        EXPECT_FALSE(GameStage::screenManager->isSwitching()) << other << " in " << g.stage;
        EXPECT_FALSE(Game::isLocked()) << other << " in " << g.stage;
    }
    auto allowed = hudButton(*map, g.allowed);
    ASSERT_TRUE(allowed->visible()) << g.allowed;
    tapObject(allowed);
    // Read before any time passes: the stage has to move on with the tap, ahead of the rest or the
    // change of screen.
    EXPECT_EQ(stage(), g.next) << g.allowed << " in " << g.stage;
    if (std::string(g.allowed) == Interface::BUTTON_REST) {
        EXPECT_TRUE(map->sleepPopup()->visible());
        // Lowered while the rest is already running, so the healing must come at its end. The 5200
        // ms are long enough for the tutorial's rest to finish.
        Game::player->hero()->health = 1;
        advance(5200);
        EXPECT_GT(Game::player->hero()->health, 1u) << "the tutorial's rest heals";
        EXPECT_TRUE(popupsShown().empty()) << "and tells nothing";
        EXPECT_FALSE(Game::isLocked());
    } else {
        EXPECT_TRUE(GameStage::screenManager->isSwitching()) << g.allowed << " leaves the map";
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, MapTutorialHudTest,
    ::testing::Values(HudGate{"map8", Interface::BUTTON_QUESTS, "quests1", 10},
        HudGate{"map9", Interface::BUTTON_INVENTORY, "inventory1", 10},
        HudGate{"map12", Interface::BUTTON_REST, "map13", 10}, HudGate{"map15", Interface::BUTTON_TOWN, "town1", 1}));

// What a map holds back when it is made in a given stage: the drag of the road and the buttons of
// the HUD, each on its own.
struct HoldCase {
    const char* stage;
    bool dragHeld, hudHeld;
};
class MapTutorialHoldTest : public MapTutorialTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(MapTutorialHoldTest, AMapMadeInAStageHoldsOnlyWhatThatStageHolds)
{
    const HoldCase c = GetParam();
    tutorialAt(c.stage);
    auto map = showMap();
    ASSERT_TRUE(map);
    EXPECT_EQ(dragSuspended(*map), c.dragHeld) << c.stage;
    EXPECT_EQ(map->isHudSuspended(), c.hudHeld) << c.stage;
    EXPECT_TRUE(map->cube()->visible()) << c.stage;
    // The end of the tutorial gives everything back.
    Game::scenario->abort();
    // The map is still the same one, so it has to react to the end of the tutorial by itself. One
    // frame is all it gets.
    frame();
    EXPECT_FALSE(dragSuspended(*map));
    EXPECT_FALSE(map->isHudSuspended());
    EXPECT_TRUE(map->cube()->visible());
}

// The drag is held up to map12 and free from map13, while the HUD as a whole is held only in map10
// among these. In map9 and map12 one button has to stay usable, so the HUD is not held there.
INSTANTIATE_TEST_SUITE_P(Stages, MapTutorialHoldTest,
    ::testing::Values(HoldCase{"map9", true, false}, HoldCase{"map10", true, true}, HoldCase{"map12", true, false},
        HoldCase{"map13", false, false}, HoldCase{"map15", false, false}));
