/*
 * Drives the developers' tests. The loading test sustains itself: a built screen reports in, a
 * delayed call activates its successor, and that screen reports in turn. The other methods pass
 * straight to the battle simulation or the generators.
 */
#include "TestManager.h"

#include "Game.h"
#include "GameStage.h"
#include "common/Helper.h"
#include "mechanics/BattleSimulation.h"
#include "model/characters/Monster.h"
#include "model/items/ItemComponentsManager.h"
#include "screens/ScreenManager.h"

void TestManager::testLoadingSwitch()
{
    // The count is logged before it is raised, so the first switch logs 0 and the eleventh logs
    // 10.
    if (testLoadingSwitchCount % 10 == 0)
        Helper::statLog("switch", "count=" + std::to_string(testLoadingSwitchCount));
    ++testLoadingSwitchCount;
}

// The ring is Map, Inventory, Quests, Town and back to Map. An empty result makes onScreenBuilt
// stop there.
std::string TestManager::nextInCycle(const std::string& screenName)
{
    if (screenName == "MapScreen")
        return "InventoryScreen";
    if (screenName == "InventoryScreen")
        return "QuestsScreen";
    if (screenName == "QuestsScreen")
        return "TownScreen";
    if (screenName == "TownScreen")
        return "MapScreen";
    return {};
}

void TestManager::onScreenBuilt(const std::string& screenName)
{
    if (!testLoading)
        return;
    std::string next = nextInCycle(screenName);
    if (next.empty())
        return;
    // The name is captured by value because the call outlives this function. The test flag is not
    // read again, so a switch already scheduled still happens after the test is turned off.
    Helper::delay(testLoadingSwitchDelay, [next] {
        testLoadingSwitch();
        if (GameStage::screenManager)
            GameStage::screenManager->activateScreen(next);
    });
}

double TestManager::getWinRation(const std::shared_ptr<model::Player>& player,
    const std::shared_ptr<model::characters::Monster>& monster)
{
    return mechanics::BattleSimulation::getWinRation(player, monster);
}

void TestManager::testEncounter()
{
    mechanics::BattleSimulation::testEncounter();
}

void TestManager::testBattle()
{
    // The preset is built from the current player even when there is no screen manager to show it.
    auto battle = mechanics::BattleSimulation::battlePreset(Game::player);
    if (GameStage::screenManager)
        GameStage::screenManager->activateBattle(battle);
}

void TestManager::testItems()
{
    if (Game::itemComponentsManager)
        Game::itemComponentsManager->generateItemByLevel(3);
}

void TestManager::testMonster()
{
    model::characters::Monster::generateMonsterByLevel(1);
}
