#pragma once
#include "engine/core/EventDispatcher.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace model::items {
class Item;
class InventoryItem;
}
namespace model::battle {
class BattleModel;
class BattleResult;
}
namespace model::quests {
class BaseQuest;
}

namespace model {

class DungeonModel;
class MapTileModel;
class MapUpdateResult;

// The model of the map turn: the walk die, the resolution of the tile the hero lands
// on, the rest, the lair and dungeon prompts, the town's stock and quest offers and the
// aftermath of a battle with the story's steps. Screens call it and get the answer at
// once; the lair and the dungeon answer later by events. One instance lives in the
// registry as `mainModel`. Landing on a tile (TileLanding), the aftermath (BattleOutcome)
// and the town's stock (TownStock) are helpers it makes for each call.
class MainModel : public engine::EventDispatcher, public std::enable_shared_from_this<MainModel> {
public:
    // Events; each name is its own value.
    static inline const std::string EVENT_UPDATE_INTERFACE = "EVENT_UPDATE_INTERFACE"; // no data
    // Data: std::pair<std::string, std::shared_ptr<battle::BattleModel>> (message, battle).
    static inline const std::string EVENT_LAIR = "EVENT_LAIR";
    // Data: std::shared_ptr<DungeonModel>.
    static inline const std::string EVENT_DUNGEON = "EVENT_DUNGEON";

    MainModel();
    ~MainModel() override;

    std::shared_ptr<MapTileModel> currentMapTile; // the tile of the last step or rest
    std::shared_ptr<DungeonModel> dungeonModel;   // the running dungeon run
    bool reaperAwaits = false;                    // the story's reaper comes on the next step
    std::shared_ptr<battle::BattleModel> recentBattle; // the last battle of onBattleDone
    std::vector<std::shared_ptr<items::Item>> shopItems;         // the town's stock
    std::vector<std::shared_ptr<quests::BaseQuest>> avaibleQuests; // the town's offers

    // The walk die: 1 to 6, fixed in three tutorial stages, replaced by an ice die, cut
    // short at the first town, guard or story boss within reach. Moves the hero.
    unsigned rollDice();
    // Resolves the tile the hero stands on. With noAction it only restocks a town whose
    // shop is empty and returns none. Errors are caught and logged; the result built
    // so far is returned.
    std::shared_ptr<MapUpdateResult> requestMapUpdate(bool noAction = false);

    // The rest after the sleep display: a heal, or an ambush.
    std::shared_ptr<MapUpdateResult> restOnTile();

    // The town's stock for a town of `level`, and its quest offers.
    void createShopItems(unsigned level);
    void createAvaibleQuests();

    // The aftermath of a finished battle: rewards, the story, quest and challenge
    // progress, or the death toll and the return to the last town; saves.
    std::shared_ptr<battle::BattleResult> onBattleDone(const std::shared_ptr<battle::BattleModel>& battle);

    // The model hour of the day: reads 1 when unset or below 1; writing stores the value
    // modulo 24, rounded (so 24 can be stored, and 0 reads as 1).
    double hour() const;
    void setHour(double value);

    // Item lists, most valuable first. The answer is negative when a goes first,
    // positive when b does, 0 only for the same entry. Consumables compare by name.
    // Ties are broken by name, full name and id, so the order is total.
    static double itemSortFunction(const items::InventoryItem& a, const items::InventoryItem& b);
    // The same as a strict "a goes first" for std::sort.
    static bool itemSortLess(const items::InventoryItem& a, const items::InventoryItem& b);

private:
    double _hour = 1;
};

}
