/*
 * Drives the tutorial's stage machine through Game::scenario and checks what reaches the outside:
 * events, ad hook calls, messages and the save file. The fixture puts recorders in place of the
 * hooks and subscribes to StartScenarioModel::EVENT, so a test acts on the scenario and then reads
 * the recorded vectors. A step to the next stage sends an event without a payload, while an ending
 * sends one that carries "abort".
 */
#include "src/model/RoadFixture.h"

#include "globals/SaveData.h"
#include "globals/StartScenarioModel.h"
#include "model/InventoryModel.h"
#include "model/Player.h"
#include "model/items/InventoryItem.h"
#include "model/items/Item.h"
#include "model/items/ItemComponentsManager.h"

#include <any>

using globals::StartScenarioModel;

class StartScenarioModelTest : public RoadFixture {
protected:
    void SetUp() override
    {
        RoadFixture::SetUp();
        Game::id = "test-device"; // keys the save's cipher
        Game::hooks.setAdSuspended = [this](bool suspended) { adCalls.push_back(suspended); };
        Game::hooks.showMessage = [this](const std::string& text) { messages.push_back(text); };
        // A missing payload is stored as an empty string, which tells a stage change from an
        // ending. A payload of another type than std::string would make any_cast throw. The stage
        // is read inside the callback, so a test can tell whether stageName had changed before the
        // event went out.
        events = scenario().addEventListener(StartScenarioModel::EVENT, [this](const std::any& data) {
            received.push_back(data.has_value() ? std::any_cast<std::string>(data) : "");
            stagesAtEvent.push_back(scenario().stageName);
        });
    }
    void TearDown() override
    {
        // The listener writes into this fixture's vectors, so the subscription is given up before
        // the base teardown runs.
        events.reset();
        RoadFixture::TearDown();
    }
    StartScenarioModel& scenario() { return *Game::scenario; }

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

    // Two advances bring two events. The second start() goes back to map1 and adds none, so the
    // count stays at 2.
    scenario().advance();
    scenario().advance();
    scenario().start();
    EXPECT_EQ(scenario().stageName, "map1") << "a new game restarts a running tutorial";
    EXPECT_EQ(received.size(), 2u);
}

TEST_F(StartScenarioModelTest, EveryAdvanceMovesOneStageAndTellsItsListeners)
{
    scenario().start();
    for (std::size_t n = 1; n < StartScenarioModel::stages().size(); ++n) {
        scenario().advance();
        ASSERT_EQ(scenario().stageName, StartScenarioModel::stages()[n]);
    }
    // 28 stages leave 27 steps from the first to the last, and none of them carries a payload.
    // Index 3 below is the fourth step, from map4 to map5.
    EXPECT_EQ(received, std::vector<std::string>(27, ""));
    EXPECT_EQ(stagesAtEvent[3], "map5") << "listeners read the new stage";
    EXPECT_TRUE(scenario().isInStage("town1"));
}

TEST_F(StartScenarioModelTest, ConditionalAdvanceOnlyFromTheNamedStageWhileRunning)
{
    // Before start() the call sends no event, even though it names the first stage.
    scenario().advanceConditional("map1");
    EXPECT_TRUE(received.empty());
    scenario().start();
    for (int n = 0; n < 4; ++n)
        scenario().advance();
    ASSERT_EQ(scenario().stageName, "map5");
    scenario().advanceConditional("map4");
    EXPECT_EQ(scenario().stageName, "map5");
    scenario().advanceConditional("map5");
    EXPECT_EQ(scenario().stageName, "map6");
    EXPECT_TRUE(scenario().isInStage("map6"));
    EXPECT_FALSE(scenario().isInStage("map5"));
}

TEST_F(StartScenarioModelTest, PastTheLastStageTheTutorialEnds)
{
    // The inventory gets a weapon before the tutorial starts, so that the ending has one to equip.
    Game::itemComponentsManager->load();
    auto sword = Game::itemComponentsManager->getRandomItemByVesselTypeAndMaterial("weapon", "Smaterial_rusty_iron");
    ASSERT_TRUE(sword);
    Game::saveData->init(Game::player);
    Game::saveData->create();
    Game::player->inventory->create();
    Game::player->inventory->addItem(sword);

    scenario().start();
    // Jumping to the last stage sends no stage events, which leaves "abort" as the one entry in
    // received.
    scenario().stageName = "town1";
    scenario().advance();

    EXPECT_FALSE(scenario().isEnabled);
    // The name stays at town1 after the end, so isInStage() has to depend on the tutorial running
    // and not on the name alone.
    EXPECT_EQ(scenario().stageName, "town1");
    EXPECT_FALSE(scenario().isInStage("town1"));
    EXPECT_EQ(adCalls, (std::vector<bool>{true, false}));
    EXPECT_EQ(received, (std::vector<std::string>{"abort"}));
    ASSERT_EQ(messages.size(), 1u) << messages[0];
    EXPECT_NE(messages[0].find("380"), std::string::npos) << messages[0];
    EXPECT_TRUE(Game::player->inventory->weaponItems.front()->isEquipped());
    EXPECT_TRUE(inStorage("save/save.xml"));

    scenario().advanceConditional("town1");
    EXPECT_EQ(received.size(), 1u) << "nothing more after the end";
}

TEST_F(StartScenarioModelTest, EndingWithoutWeaponOrAdLayerStillSavesAndTells)
{
    // With the hook empty and no weapon added, the ending must still get through its other steps:
    // the event, the message and the save.
    Game::hooks.setAdSuspended = nullptr;
    Game::itemComponentsManager->load();
    Game::saveData->init(Game::player);
    Game::saveData->create();
    Game::player->inventory->create();
    scenario().start();
    scenario().abort();
    EXPECT_FALSE(scenario().isEnabled);
    EXPECT_EQ(received, (std::vector<std::string>{"abort"}));
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_TRUE(inStorage("save/save.xml"));
}

TEST_F(StartScenarioModelTest, AStageOutsideTheListEndsTheTutorial)
{
    scenario().start();
    // The name is in no list position, so there is no next stage to find and advance() ends the
    // tutorial as it does after town1.
    scenario().stageName = "lost";
    scenario().advance();
    EXPECT_FALSE(scenario().isEnabled);
    EXPECT_EQ(received, (std::vector<std::string>{"abort"}));
}
