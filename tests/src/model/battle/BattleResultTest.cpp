/*
 * Checks how the result of a battle folds its loot for display. init() keeps one entry for equal
 * consumables, at the place of the first, and puts their number into useItemsDict under the item's
 * name; other items stay in the list uncounted. Calling it again must change nothing.
 */
#include "model/battle/BattleResult.h"

#include "model/items/Item.h"
#include "model/items/UseItem.h"
#include "model/items/components/Material.h"
#include "model/items/components/Vessel.h"

#include <gtest/gtest.h>

namespace {

// The name is the key under which init() counts, so two calls with different names give separate
// entries.
std::shared_ptr<model::items::UseItem> food(const std::string& name)
{
    auto item = std::make_shared<model::items::UseItem>();
    item->setName(name);
    item->setType("restoreHealth");
    return item;
}

}

TEST(BattleResult, InitFoldsEqualConsumablesAtTheirFirstPlace)
{
    auto apple = food("Sitem_apple");
    auto bread = food("Sitem_bread");
    auto sword = std::make_shared<model::items::Item>();
    sword->vessel = std::make_shared<model::items::components::Vessel>();
    sword->material = std::make_shared<model::items::components::Material>();
    model::battle::BattleResult result;
    // The three apples become one at the front, bread moves up behind the sword, and the sword
    // gets no count.
    result.items = {apple, sword, apple, bread, apple};
    result.init();
    EXPECT_EQ(result.items, (std::vector<std::shared_ptr<model::items::Item>>{apple, sword, bread}));
    EXPECT_EQ(result.useItemsDict, (std::map<std::string, unsigned>{{"Sitem_apple", 3}, {"Sitem_bread", 1}}));
}

TEST(BattleResult, InitFoldsOnceHoweverOftenCalled)
{
    // The victory sheet folds the result it is given; a result already folded by its
    // maker keeps its counts.
    auto potion = food("Sitem_potion");
    model::battle::BattleResult result;
    result.items = {potion, potion, potion, potion, potion};
    // After the first call the list holds a single potion. Counting it afresh would turn the 5
    // into 1, and adding it would make 6.
    for (int call = 1; call <= 3; ++call) {
        result.init();
        EXPECT_EQ(result.items.size(), 1u) << call;
        EXPECT_EQ(result.useItemsDict.at("Sitem_potion"), 5u) << call;
    }
}
