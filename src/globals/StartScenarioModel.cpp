/*
 * Drives the tutorial along a fixed table of rows and answers what the player may do in the
 * current one. The order of the rows is the order of play, and advance steps along the names taken
 * from them. The static queries go through the tracker held in Game and look up its row by
 * stageName, so they follow every change at once. The tracker's own methods move stageName and
 * report the moves by event, and abort closes the run.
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

namespace {

using S = ScenarioStage;
constexpr StageScreen Map = StageScreen::Map, Quests = StageScreen::Quests, Inventory = StageScreen::Inventory,
                      Battle = StageScreen::Battle, Town = StageScreen::Town;
constexpr StageSwitch On = StageSwitch::On, Off = StageSwitch::Off;

}

const std::vector<StageRow>& StartScenarioModel::table()
{
    // Columns left out take the defaults of StageRow. A switch left at Keep carries over: map1
    // hides the die, map2 and map3 leave it hidden, and map4 shows it.
    static const std::vector<StageRow> rows = {
        {.name = S::map1, .screen = Map, .dieShown = Off, .dragOn = Off, .hudActs = Off, .viewForward = true},
        {.name = S::map2, .screen = Map},
        {.name = S::map3, .screen = Map},
        {.name = S::map4, .screen = Map, .dieLive = true, .dieShown = On},
        {.name = S::map5, .screen = Map, .endsWithWalk = true, .walkThrow = 5},
        {.name = S::map6, .screen = Map},
        {.name = S::map7, .screen = Map},
        {.name = S::map8, .screen = Map, .liveButton = "BUTTON_QUESTS", .hudActs = On},
        {.name = S::quests1, .screen = Quests},
        {.name = S::map9, .screen = Map, .liveButton = "BUTTON_INVENTORY", .dragOn = Off},
        {.name = S::inventory1, .screen = Inventory},
        {.name = S::inventory2, .screen = Inventory},
        {.name = S::inventory3, .screen = Inventory},
        {.name = S::inventory4, .screen = Inventory, .liveButton = ""},
        {.name = S::inventory5, .screen = Inventory, .liveButton = "BUTTON_BACK"},
        {.name = S::map10, .screen = Map, .dieLive = true, .dragOn = Off, .hudActs = Off},
        {.name = S::map11, .screen = Map, .walkThrow = 2},
        {.name = S::battle1, .screen = Battle, .monsterLive = false},
        {.name = S::battle2, .screen = Battle, .liveButton = "BUTTON_INVENTORY", .monsterLive = false},
        {.name = S::battle3, .screen = Battle, .monsterLive = false},
        {.name = S::battle4, .screen = Battle, .liveButton = "BUTTON_ATTACK", .monsterLive = false},
        {.name = S::battle5, .screen = Battle, .monsterLive = false},
        {.name = S::battle6, .screen = Battle},
        {.name = S::map12, .screen = Map, .liveButton = "BUTTON_REST", .dragOn = Off},
        {.name = S::map13, .screen = Map, .dieLive = true},
        {.name = S::map14, .screen = Map, .endsWithWalk = true, .walkThrow = 4},
        {.name = S::map15, .screen = Map, .liveButton = "BUTTON_TOWN"},
        {.name = S::town1, .screen = Town},
    };
    return rows;
}

const std::vector<std::string>& StartScenarioModel::stages()
{
    // Built from the rows on the first call, so the names cannot drift from the table.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const StageRow& row : table())
            list.emplace_back(row.name);
        return list;
    }();
    return names;
}

// The pointer leads into the static table and stays valid for the rest of the run.
const StageRow* StartScenarioModel::rowOf(const std::string& stage)
{
    for (const StageRow& row : table())
        if (stage == row.name)
            return &row;
    return nullptr;
}

bool StartScenarioModel::runs()
{
    return Game::scenario && Game::scenario->isEnabled;
}

bool StartScenarioModel::isIn(const std::string& stage)
{
    return Game::scenario && Game::scenario->isInStage(stage);
}

void StartScenarioModel::advanceFrom(const std::string& stage)
{
    if (Game::scenario)
        Game::scenario->advanceConditional(stage);
}

const StageRow* StartScenarioModel::current()
{
    // A stage outside the list (never reached in play) gates as a stage with no columns set.
    static const StageRow unlisted = {.name = "", .screen = StageScreen::Map};
    if (!runs())
        return nullptr;
    // A running tutorial must not yield null here, because callers take null as no tutorial:
    // allows would then return true for dieLive, where the unlisted row gives false.
    const StageRow* row = rowOf(Game::scenario->stageName);
    return row ? row : &unlisted;
}

bool StartScenarioModel::allows(bool StageRow::*column)
{
    const StageRow* row = current();
    return !row || row->*column;
}

// Unlike allows, this does nothing without a tutorial. A row also proves that Game::scenario is
// set, hence the unchecked call.
void StartScenarioModel::advanceWhere(bool StageRow::*column)
{
    if (const StageRow* row = current(); row && row->*column)
        Game::scenario->advance();
}

bool StartScenarioModel::buttonActs(StageScreen screen, const std::string& button)
{
    const char* only = liveButton(screen);
    return !only || button == only;
}

// A stage limits only its own screen: in map8 the map yields "BUTTON_QUESTS", while the battle
// screen yields null and keeps all its buttons.
const char* StartScenarioModel::liveButton(StageScreen screen)
{
    const StageRow* row = current();
    return row && row->screen == screen ? row->liveButton : nullptr;
}

void StartScenarioModel::start()
{
    if (Game::hooks.setAdSuspended)
        Game::hooks.setAdSuspended(true);
    isEnabled = true;
    stageName = stages().front();
}

// Does not look at isEnabled; advanceConditional and advanceWhere do so before calling it.
void StartScenarioModel::advance()
{
    const auto& list = stages();
    auto it = std::find(list.begin(), list.end(), stageName);
    // The end test comes first, since std::next must not be applied to the end iterator. At town1
    // the second test holds and the tutorial ends.
    if (it == list.end() || std::next(it) == list.end()) {
        abort();
        return;
    }
    stageName = *std::next(it);
    dispatchEvent(EVENT);
}

// A repeated call for the same stage is harmless: after "map4" has moved on to map5, a second
// "map4" no longer matches.
void StartScenarioModel::advanceConditional(const std::string& stage)
{
    if (isInStage(stage))
        advance();
}

void StartScenarioModel::abort()
{
    if (Game::hooks.setAdSuspended)
        Game::hooks.setAdSuspended(false);
    // Cleared before the save, the event and the message, so whatever they call already finds the
    // tutorial off.
    isEnabled = false;
    if (Game::player) {
        auto& inventory = *Game::player->inventory;
        if (!inventory.weaponItems.empty() && !inventory.weaponItems.front()->isEquipped())
            inventory.equipItem(inventory.weaponItems.front()->item());
    }
    // Saved after the weapon is equipped, so that the file includes it.
    if (Game::saveData)
        Game::saveData->save();
    dispatchEvent(EVENT, abortData);
    if (Game::hooks.showMessage)
        Game::hooks.showMessage(Utils::subtituteLocalized("Sscenario_end", firstQuestTile));
}

}
