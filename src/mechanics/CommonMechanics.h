#pragma once
#include <memory>

namespace model {
class MapTileModel;
}
namespace model::characters {
class Monster;
}
namespace model::items {
class Item;
}

namespace mechanics {

// Formulas of the map and the town: rest healing by tile kind, the encounter roll of an
// ordinary step, the gold worth of an item and of a level, chest gold, the death toll
// and the healer's price.
class CommonMechanics {
public:
    CommonMechanics() = delete;

    static double getHealingRatioByTile(const model::MapTileModel& tile);
    // A monster met on the tile, or none.
    static std::shared_ptr<model::characters::Monster> generateMonster(const model::MapTileModel& tile);
    static double getItemGoldValue(const model::items::Item& item);
    static double getItemGoldValueByLevel(unsigned level);
    static double generateChestGold(unsigned level);
    static double getDeathToll();
    static double getHealGold();
};

}
