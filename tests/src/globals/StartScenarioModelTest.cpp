/*
 * Drives the tutorial through its stages and checks the events, hook calls and save it produces,
 * then the gates that screens ask before acting on a tap. The fixture records what the listener
 * and the hooks receive, and the tests compare those records after start, advance or abort. Many
 * tests assign stageName directly to jump to a stage, which sends no event. The gates are static
 * calls that find the running tutorial through Game::scenario, so a test must start it, and set
 * the stage, before asking them.
 */
#include "src/model/RoadFixture.h"

#include "globals/SaveData.h"
#include "globals/StartScenarioModel.h"
#include "model/InventoryModel.h"
#include "model/Player.h"
#include "model/items/InventoryItem.h"
#include "model/items/Item.h"
#include "model/items/ItemComponentsManager.h"

#include <algorithm>
#include <any>
#include <iterator>
#include <utility>

using globals::StartScenarioModel;

class StartScenarioModelTest : public RoadFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the hooks and the listener below are attached to
        // the game state it prepares.
        RoadFixture::SetUp();
        Game::id = "test-device"; // keys the save's cipher
        Game::hooks.setAdSuspended = [this](bool suspended) { adCalls.push_back(suspended); };
        Game::hooks.showMessage = [this](const std::string& text) { messages.push_back(text); };
        events = scenario().addEventListener(StartScenarioModel::EVENT, [this](const std::any& data) {
            // An event without data is recorded as an empty string, so a plain step reads "" and
            // the end of the tutorial reads "abort".
            received.push_back(data.has_value() ? std::any_cast<std::string>(data) : "");
            // Read inside the listener, to show whether the stage had already changed when the
            // event was sent.
            stagesAtEvent.push_back(scenario().stageName);
        });
    }
    void TearDown() override
    {
        // The listener captures this fixture and reads the tracker, so it is dropped before the
        // base fixture takes the game state down.
        events.reset();
        RoadFixture::TearDown();
    }
    StartScenarioModel& scenario() { return *Game::scenario; }

    // True when the tutorial suspends ads, false when it lets them run again, in the order of the
    // calls.
    std::vector<bool> adCalls;
    std::vector<std::string> messages, received, stagesAtEvent;
    engine::Subscription events;
};

TEST_F(StartScenarioModelTest, StartsAtTheFirstStageWithoutAnEvent)
{
    EXPECT_FALSE(scenario().isEnabled);
    EXPECT_EQ(StartScenarioModel::stages().size(), 28u);
    EXPECT_EQ(StartScenarioModel::stages().front(), "map1");
    EXPECT_EQ(StartScenarioModel::stages().back(), "town1");
    scenario().start();
    EXPECT_TRUE(scenario().isEnabled);
    EXPECT_EQ(scenario().stageName, "map1");
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(adCalls, (std::vector<bool>{true}));

    scenario().advance();
    scenario().advance();
    // A second start while the tutorial runs goes back to map1 silently: the two events counted
    // below belong to the two advances.
    scenario().start();
    EXPECT_EQ(scenario().stageName, "map1") << "a new game restarts a running tutorial";
    EXPECT_EQ(received.size(), 2u);
}

TEST_F(StartScenarioModelTest, EveryAdvanceMovesOneStageAndTellsItsListeners)
{
    scenario().start();
    // Starts at 1 because start already stands on stage 0. The loop stops on the last of the 28
    // stages, so it makes 27 steps and does not reach the end event.
    for (std::size_t n = 1; n < StartScenarioModel::stages().size(); ++n) {
        scenario().advance();
        ASSERT_EQ(scenario().stageName, StartScenarioModel::stages()[n]);
    }
    EXPECT_EQ(received, std::vector<std::string>(27, ""));
    // Entry 3 belongs to the fourth advance, from map4 to map5; an event sent before the change
    // would have recorded map4.
    EXPECT_EQ(stagesAtEvent[3], "map5") << "listeners read the new stage";
    EXPECT_TRUE(scenario().isInStage("town1"));
}

TEST_F(StartScenarioModelTest, ConditionalAdvanceOnlyFromTheNamedStageWhileRunning)
{
    // The tutorial has not been started, so the call must do nothing even for the first stage's
    // name.
    scenario().advanceConditional("map1");
    EXPECT_TRUE(received.empty());
    scenario().start();
    for (int n = 0; n < 4; ++n)
        scenario().advance();
    ASSERT_EQ(scenario().stageName, "map5");
    // The tutorial has moved past map4, so a late call for that stage must not push it on from
    // map5.
    scenario().advanceConditional("map4");
    EXPECT_EQ(scenario().stageName, "map5");
    scenario().advanceConditional("map5");
    EXPECT_EQ(scenario().stageName, "map6");
    EXPECT_TRUE(scenario().isInStage("map6"));
    EXPECT_FALSE(scenario().isInStage("map5"));
}

TEST_F(StartScenarioModelTest, PastTheLastStageTheTutorialEnds)
{
    // The item components have to be loaded before an item can be drawn from them.
    Game::itemComponentsManager->load();
    auto sword = Game::itemComponentsManager->getRandomItemByVesselTypeAndMaterial("weapon", "Smaterial_rusty_iron");
    ASSERT_TRUE(sword);
    // Ending the tutorial writes the save and equips a weapon, so the save and the inventory must
    // exist and hold the sword before it ends.
    Game::saveData->init(Game::player);
    Game::saveData->create();
    Game::player->inventory->create();
    Game::player->inventory->addItem(sword);

    scenario().start();
    // Jumps to the last stage without the 27 steps before it, so the event recorded below is the
    // ending's own.
    scenario().stageName = "town1";
    scenario().advance();

    EXPECT_FALSE(scenario().isEnabled);
    // The name stays at town1 after the end, so isInStage has to look at isEnabled as well as at
    // the name.
    EXPECT_EQ(scenario().stageName, "town1");
    EXPECT_FALSE(scenario().isInStage("town1"));
    EXPECT_EQ(adCalls, (std::vector<bool>{true, false}));
    EXPECT_EQ(received, (std::vector<std::string>{"abort"}));
    ASSERT_EQ(messages.size(), 1u) << messages[0];
    EXPECT_NE(messages[0].find("380"), std::string::npos) << messages[0];
    // The test puts the sword in the inventory but does not equip it itself.
    EXPECT_TRUE(Game::player->inventory->weaponItems.front()->isEquipped());
    EXPECT_TRUE(inStorage("save/save.xml"));

    // The name still matches, so it is the ended state that stops this call.
    scenario().advanceConditional("town1");
    EXPECT_EQ(received.size(), 1u) << "nothing more after the end";
}

TEST_F(StartScenarioModelTest, EndingWithoutWeaponOrAdLayerStillSavesAndTells)
{
    // Emptied before start, so that both start and the ending run without an ad hook; calling an
    // empty std::function would throw.
    Game::hooks.setAdSuspended = nullptr;
    Game::itemComponentsManager->load();
    Game::saveData->init(Game::player);
    Game::saveData->create();
    Game::player->inventory->create();
    scenario().start();
    // Ends from the first stage, and with no weapon to equip; the event, the message and the save
    // must come as they do past the last stage.
    scenario().abort();
    EXPECT_FALSE(scenario().isEnabled);
    EXPECT_EQ(received, (std::vector<std::string>{"abort"}));
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_TRUE(inStorage("save/save.xml"));
}

TEST_F(StartScenarioModelTest, AStageOutsideTheListEndsTheTutorial)
{
    scenario().start();
    // A name that is not in the list has no next stage, and advance treats that as the end instead
    // of starting over.
    scenario().stageName = "lost";
    scenario().advance();
    EXPECT_FALSE(scenario().isEnabled);
    EXPECT_EQ(received, (std::vector<std::string>{"abort"}));
}

// --- the gates the screens read from the stage rows ---

using globals::StageRow;
using globals::StageScreen;

TEST_F(StartScenarioModelTest, TheDieWakesOnlyInItsThreeStagesAndItsTapLeadsToTheSetThrow)
{
    struct Case {
        const char* dieStage;
        const char* throwStage;
        unsigned face;
    };
    // Pairs a stage where the die is live with the stage its tap leads to, and the face that the
    // second stage's row sets for the throw.
    const Case cases[] = {{"map4", "map5", 5}, {"map10", "map11", 2}, {"map13", "map14", 4}};
    scenario().start();
    for (const StageRow& row : StartScenarioModel::table()) {
        scenario().stageName = row.name;
        // Gives the end of cases for a stage where the die must stay asleep. The std::string makes
        // this a comparison of text, not of pointers.
        const auto* own = std::find_if(std::begin(cases), std::end(cases),
            [&](const Case& c) { return row.name == std::string(c.dieStage); });
        EXPECT_EQ(StartScenarioModel::allows(&StageRow::dieLive), own != std::end(cases)) << row.name;
        if (own == std::end(cases))
            continue;
        // Moves on because the current row has dieLive set. The loop assigns the stage anew for
        // the next row, so this step does not disturb the walk through the table.
        StartScenarioModel::advanceWhere(&StageRow::dieLive);
        EXPECT_EQ(scenario().stageName, own->throwStage);
        ASSERT_TRUE(StartScenarioModel::current());
        EXPECT_EQ(StartScenarioModel::current()->walkThrow, own->face) << own->throwStage;
        // The throw's stage has dieLive unset, so the same call now does nothing; a second tap on
        // the die cannot skip the walk.
        StartScenarioModel::advanceWhere(&StageRow::dieLive);
        EXPECT_EQ(scenario().stageName, own->throwStage) << "the throw's stage waits for the walk";
    }
}

TEST_F(StartScenarioModelTest, AStageHoldsTheButtonsOfItsOwnScreenOnly)
{
    struct Case {
        const char* stage;
        StageScreen screen;
        const char* button;
        bool acts;
    };
    // A stage restricts its own screen and leaves the others open: battle2 refuses BUTTON_ATTACK
    // in battle, yet BUTTON_QUESTS acts on the map. Some stages refuse what the one before
    // allowed, as inventory4 does with the weapon.
    const Case cases[] = {
        {"map7", StageScreen::Map, "BUTTON_QUESTS", true},
        {"map8", StageScreen::Map, "BUTTON_QUESTS", true},
        {"map8", StageScreen::Map, "BUTTON_PAUSE", false},
        {"map9", StageScreen::Map, "BUTTON_QUESTS", false},
        {"map12", StageScreen::Map, "BUTTON_REST", true},
        {"map15", StageScreen::Map, "BUTTON_REST", false},
        {"map15", StageScreen::Map, "BUTTON_TOWN", true},
        {"map8", StageScreen::Battle, "BUTTON_ATTACK", true},
        {"battle2", StageScreen::Battle, "BUTTON_ATTACK", false},
        {"battle2", StageScreen::Battle, "BUTTON_INVENTORY", true},
        {"battle2", StageScreen::Map, "BUTTON_QUESTS", true},
        {"battle4", StageScreen::Battle, "BUTTON_FLEE", false},
        {"battle4", StageScreen::Battle, "BUTTON_ATTACK", true},
        {"battle6", StageScreen::Battle, "BUTTON_FLEE", true},
        {"inventory3", StageScreen::Inventory, "weapon", true},
        {"inventory4", StageScreen::Inventory, "BUTTON_BACK", false},
        {"inventory4", StageScreen::Inventory, "weapon", false},
        {"inventory5", StageScreen::Inventory, "BUTTON_BACK", true},
        {"inventory5", StageScreen::Inventory, "armor", false},
        {"town1", StageScreen::Town, "BUTTON_SHOP", true},
    };
    scenario().start();
    for (const Case& c : cases) {
        scenario().stageName = c.stage;
        EXPECT_EQ(StartScenarioModel::buttonActs(c.screen, c.button), c.acts) << c.stage << " " << c.button;
    }
}

TEST_F(StartScenarioModelTest, TheMonsterTakesNoTapFromTheFirstBattleStageToTheFifth)
{
    const std::vector<std::string> held = {"battle1", "battle2", "battle3", "battle4", "battle5"};
    scenario().start();
    // Goes through all stages, so it also shows that the monster takes taps again from battle6 on.
    for (const std::string& stage : StartScenarioModel::stages()) {
        scenario().stageName = stage;
        const bool isHeld = std::find(held.begin(), held.end(), stage) != held.end();
        EXPECT_EQ(StartScenarioModel::allows(&StageRow::monsterLive), !isHeld) << stage;
    }
}

TEST_F(StartScenarioModelTest, WithoutARunningTutorialEveryGateIsOpenAndNothingMoves)
{
    // Asked at map8, where a running tutorial would give other answers: the die asleep,
    // BUTTON_PAUSE refused. The open gates therefore come from the tutorial not running.
    const auto askAll = [](const char* when) {
        EXPECT_FALSE(StartScenarioModel::runs()) << when;
        EXPECT_FALSE(StartScenarioModel::isIn("map8")) << when;
        EXPECT_EQ(StartScenarioModel::current(), nullptr) << when;
        EXPECT_TRUE(StartScenarioModel::allows(&StageRow::dieLive)) << when;
        EXPECT_TRUE(StartScenarioModel::buttonActs(StageScreen::Map, "BUTTON_PAUSE")) << when;
        EXPECT_EQ(StartScenarioModel::liveButton(StageScreen::Inventory), nullptr) << when;
        // Would leave map8 if the tutorial ran; the stage and event count checked after the first
        // round show that it did not.
        StartScenarioModel::advanceFrom("map8");
        StartScenarioModel::advanceWhere(&StageRow::dieLive);
    };
    scenario().start();
    for (int n = 0; n < 7; ++n)
        scenario().advance();
    ASSERT_EQ(scenario().stageName, "map8");
    // Switched off by hand and not through abort, so no event is sent and the stage stays at map8.
    scenario().isEnabled = false;
    askAll("tutorial off");
    EXPECT_EQ(scenario().stageName, "map8");
    EXPECT_EQ(received.size(), 7u);

    // With no tracker at all the static calls must check for null first. The fixture's scenario()
    // dereferences the pointer, so it must not be used until the tracker is back.
    auto kept = std::exchange(Game::scenario, nullptr);
    askAll("no tracker");
    Game::scenario = kept;
}
