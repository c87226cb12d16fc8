// Trading with the town's stock and with a merchant on the road: what the gold, the
// bag and the stock hold afterwards, and that every trade made is saved at once while
// a refused one changes and saves nothing.
#include "src/model/WorldFixture.h"

#include "model/TownTrade.h"
#include "model/items/InventoryItem.h"
#include "model/items/Item.h"
#include "model/items/UseItem.h"

#include <algorithm>
#include <functional>

namespace {

using model::TownTrade;
using ItemPtr = std::shared_ptr<model::items::Item>;

// Trades run on the global player and shop stock, and the tests read the results from there. Sword
// and potion are kept as pointers so a test can ask about that very object.
class TownTradeTest : public WorldFixture {
protected:
    void SetUp() override
    {
        // Has to come first: the item manager, player and stock used below belong to the game it
        // sets up.
        WorldFixture::SetUp();
        sword = manager().getItem("Svessel_longSword", "Smaterial_iron", "Sprefix_keen");
        sword->level = 2; // worth 90
        potion = manager().getUseItem("Sitem_potion_health1"); // 50, sells for 5
        stock() = {sword, potion};
        player().inventory->create(); // without the new game's starting kit
        // Comes last, so a save seen in a test was written by the trade and not during setup.
        forgetSave();
    }

    static model::items::ItemComponentsManager& manager() { return *Game::itemComponentsManager; }
    static std::vector<ItemPtr>& stock() { return Game::mainModel->shopItems; }
    static TownTrade trade() { return {player(), stock()}; }
    // Compares pointers and wants exactly one match, so an item listed twice fails as well as a
    // missing one.
    static bool inStock(const ItemPtr& item) { return std::count(stock().begin(), stock().end(), item) == 1; }
    static unsigned carried(const char* name)
    {
        auto stack = player().inventory->findStack(name);
        return stack ? stack->count() : 0;
    }
    static bool isEquipped(const ItemPtr& item)
    {
        const auto worn = player().inventory->equippedItems();
        return std::any_of(worn.begin(), worn.end(), [&](const auto& entry) { return entry->item() == item; });
    }

    ItemPtr sword;
    std::shared_ptr<model::items::UseItem> potion;
};

TEST_F(TownTradeTest, BoughtEquipmentLeavesTheStockAndIsKeptAtOnce)
{
    player().gold = 100;
    // nullopt means the trade went through; any other value is a refusal.
    EXPECT_EQ(trade().buyEquipment(sword), std::nullopt);
    EXPECT_EQ(player().gold, 10u);
    EXPECT_FALSE(inStock(sword));
    EXPECT_TRUE(inStock(potion));
    EXPECT_EQ(player().inventory->weaponItems.size(), 1u);
    EXPECT_FALSE(isEquipped(sword)) << "bought equipment waits in the bag for the equip answer";
    EXPECT_TRUE(saveWritten());

    // Cleared so that the check below sees the save made by equipping, not the one left by the
    // purchase.
    forgetSave();
    trade().equipBought(sword);
    EXPECT_TRUE(isEquipped(sword));
    EXPECT_TRUE(saveWritten());
}

TEST_F(TownTradeTest, SoldEquipmentJoinsTheStockAtItsBuyPrice)
{
    // The sword is kept out of the stock at first, so finding it there later proves the sale added
    // it.
    stock() = {potion};
    player().inventory->addItem(sword);
    player().gold = 0;
    EXPECT_EQ(trade().sellEquipment(sword), std::nullopt);
    // The cast drops any fraction of the sell value; starting from 0 gold, the total is exactly
    // what the sale paid.
    EXPECT_EQ(player().gold, static_cast<unsigned>(sword->sellValue()));
    EXPECT_TRUE(player().inventory->weaponItems.empty());
    EXPECT_TRUE(inStock(sword));
    EXPECT_TRUE(saveWritten());

    // Gold equal to the price is enough: 90 - 90 leaves 0.
    player().gold = 90;
    EXPECT_EQ(trade().buyEquipment(sword), std::nullopt) << "offered back at its buy value";
    EXPECT_EQ(player().gold, 0u);
}

TEST_F(TownTradeTest, ConsumablesStayInTheStockAndSoldOnesDoNotJoinIt)
{
    // Two potions at 50 take exactly 100, and selling one back gives 5.
    player().gold = 100;
    EXPECT_EQ(trade().buyUseItems(potion, 2), std::nullopt);
    EXPECT_EQ(player().gold, 0u);
    EXPECT_EQ(carried("Sitem_potion_health1"), 2u);
    EXPECT_TRUE(inStock(potion));
    EXPECT_TRUE(saveWritten());

    forgetSave();
    EXPECT_EQ(trade().sellUseItems(potion, 1), std::nullopt);
    EXPECT_EQ(player().gold, 5u);
    EXPECT_EQ(carried("Sitem_potion_health1"), 1u);
    // Still the sword and the potion: the sold copy adds no second entry.
    EXPECT_EQ(stock().size(), 2u);
    EXPECT_TRUE(saveWritten());
}

TEST_F(TownTradeTest, ARefusedTradeChangesAndSavesNothing)
{
    struct Case {
        const char* what;
        std::function<TownTrade::Refusal(TownTrade&)> attempt;
    };
    const Case cases[] = {
        {"equipment short of gold", [&](TownTrade& t) { return t.buyEquipment(sword); }},
        {"consumables short of gold", [&](TownTrade& t) { return t.buyUseItems(potion, 2); }},
        {"equipment not carried", [&](TownTrade& t) { return t.sellEquipment(sword); }},
        {"consumables not carried", [&](TownTrade& t) { return t.sellUseItems(potion, 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One short of the sword's 90. It would pay for one potion but not two at 100, so an order
        // is refused whole and not filled in part.
        player().gold = 89;
        stock() = {sword, potion};
        forgetSave();
        // Built after the resets and given a name, because attempt takes a non-const reference,
        // which cannot bind to a temporary.
        auto t = trade();
        EXPECT_NE(c.attempt(t), std::nullopt);
        EXPECT_EQ(player().gold, 89u);
        // Compares order as well as content, so a refused trade may not even reshuffle the stock.
        EXPECT_EQ(stock(), (std::vector<ItemPtr>{sword, potion}));
        EXPECT_TRUE(player().inventory->allItems.empty());
        EXPECT_FALSE(saveWritten());
    }
}

TEST_F(TownTradeTest, AMerchantsAnswerIsSavedWhateverItIs)
{
    model::MapUpdateResult offer;
    offer.type = "merchant";
    offer.item = sword;
    // Set apart from the sword's value of 90 so the two cannot be confused: 100 - 45 leaves 55,
    // while 100 - 90 would leave 10.
    offer.itemPrice = 45;
    player().gold = 100;

    EXPECT_FALSE(TownTrade::answerMerchant(offer, false));
    EXPECT_EQ(player().gold, 100u);
    EXPECT_TRUE(player().inventory->weaponItems.empty());
    // A step that brings an offer is not saved by itself, so even a declined one has to be written
    // here.
    EXPECT_TRUE(saveWritten());

    forgetSave();
    EXPECT_TRUE(TownTrade::answerMerchant(offer, true));
    EXPECT_EQ(player().gold, 55u) << "the merchant's price, not the item's value";
    EXPECT_EQ(player().inventory->weaponItems.size(), 1u);
    EXPECT_TRUE(saveWritten());
}

}
