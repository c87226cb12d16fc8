#pragma once
#include <memory>
#include <vector>

namespace model::items {
class Item;
}
namespace model::quests {
class BaseQuest;
}

namespace model {

// The town's stock: the shop's items for a town of a level and the quests offered
// there. Made for one restock over the two lists it fills, which the main model owns
// (its `shopItems` and `avaibleQuests`); each list is emptied first.
class TownStock {
public:
    TownStock(std::vector<std::shared_ptr<items::Item>>& shopItems,
        std::vector<std::shared_ptr<quests::BaseQuest>>& avaibleQuests);

    // Equipment around the town's level, each item once, then every consumable the
    // shop sells, in the data files' order.
    void createShopItems(unsigned level);
    // A quest to kill any eight monsters and two to kill six of one species, each
    // offered when the player may take it.
    void createAvaibleQuests();

private:
    std::vector<std::shared_ptr<items::Item>>& _shopItems;
    std::vector<std::shared_ptr<quests::BaseQuest>>& _avaibleQuests;
};

}
