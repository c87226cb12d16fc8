/*
 * Steps the tutorial through a fixed list of stage names and announces each step by an event.
 * start sets the first stage, advance moves to the next one, and running off the list leads to
 * abort, which closes the tutorial and saves the game.
 */
#include "globals/StartScenarioModel.h"

#include "Game.h"
#include "globals/SaveData.h"
#include "globals/Utils.h"
#include "model/InventoryModel.h"
#include "model/Player.h"
#include "model/items/InventoryItem.h"

#include <algorithm>

namespace globals {

const std::vector<std::string>& StartScenarioModel::stages()
{
    static const std::vector<std::string> list = {"map1", "map2", "map3", "map4", "map5", "map6", "map7",
        "map8", "quests1", "map9", "inventory1", "inventory2", "inventory3", "inventory4", "inventory5", "map10",
        "map11", "battle1", "battle2", "battle3", "battle4", "battle5", "battle6", "map12", "map13", "map14",
        "map15", "town1"};
    return list;
}

void StartScenarioModel::start()
{
    if (Game::hooks.setAdSuspended)
        Game::hooks.setAdSuspended(true);
    isEnabled = true;
    stageName = stages().front();
}

void StartScenarioModel::advance()
{
    const auto& list = stages();
    auto it = std::find(list.begin(), list.end(), stageName);
    // "map1" moves to "map2"; "town1" has no successor and ends the tutorial, as does a name not
    // found.
    if (it == list.end() || std::next(it) == list.end()) {
        abort();
        return;
    }
    stageName = *std::next(it);
    dispatchEvent(EVENT);
}

// The isInStage guard also needs isEnabled, so a call after the end does nothing.
void StartScenarioModel::advanceConditional(const std::string& stage)
{
    if (isInStage(stage))
        advance();
}

void StartScenarioModel::abort()
{
    if (Game::hooks.setAdSuspended)
        Game::hooks.setAdSuspended(false);
    // Cleared before the event goes out, so listeners asking isInStage already get false.
    isEnabled = false;
    if (Game::player) {
        auto& inventory = *Game::player->inventory;
        // Equipped before the save below, so the file records the weapon as worn.
        if (!inventory.weaponItems.empty() && !inventory.weaponItems.front()->isEquipped())
            inventory.equipItem(inventory.weaponItems.front()->item());
    }
    if (Game::saveData)
        Game::saveData->save();
    dispatchEvent(EVENT, abortData);
    if (Game::hooks.showMessage)
        Game::hooks.showMessage(Utils::subtituteLocalized("Sscenario_end", firstQuestTile));
}

}
