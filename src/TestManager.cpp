/*
 * Drives a self-sustaining loading test and forwards the other developer commands to the
 * simulation and generators. In the loading test, each finished screen schedules its successor,
 * whose own completion schedules the next. The test needs a first screen from the cycle to begin,
 * since the main menu has no successor.
 */
#include "TestManager.h"

#include "Game.h"
#include "GameStage.h"
#include "common/Helper.h"
#include "mechanics/BattleSimulation.h"
#include "model/characters/Monster.h"
#include "model/items/ItemComponentsManager.h"
#include "screens/ScreenManager.h"

#include <string_view>
#include <utility>

void TestManager::testLoadingSwitch()
{
    // Tested before the increment, so the first switch logs count=0 and the eleventh logs
    // count=10.
    if (testLoadingSwitchCount % 10 == 0)
        Helper::statLog("switch", "count=" + std::to_string(testLoadingSwitchCount));
    ++testLoadingSwitchCount;
}

std::string TestManager::nextInCycle(const std::string& screenName)
{
    // The round of the loading test: each screen and the one that follows it.
    static constexpr std::pair<std::string_view, std::string_view> round[] = {
        {screenNameOf<MapScreen>(), screenNameOf<InventoryScreen>()},
        {screenNameOf<InventoryScreen>(), screenNameOf<QuestsScreen>()},
        {screenNameOf<QuestsScreen>(), screenNameOf<TownScreen>()},
        {screenNameOf<TownScreen>(), screenNameOf<MapScreen>()},
    };
    for (const auto& [screen, next] : round)
        if (screenName == screen)
            return std::string(next);
    // An empty name tells onScreenBuilt to schedule nothing.
    return {};
}

void TestManager::onScreenBuilt(const std::string& screenName)
{
    if (!testLoading)
        return;
    std::string next = nextInCycle(screenName);
    if (next.empty())
        return;
    // With a 3000 ms delay, a finished MapScreen leads to InventoryScreen three seconds later. The
    // flag is not checked again when the delay ends, so clearing testLoading does not stop a
    // switch already scheduled.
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
    // The generated monster is not kept; the call only exercises the generator at level 1.
    model::characters::Monster::generateMonsterByLevel(1);
}
