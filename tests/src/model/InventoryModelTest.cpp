/*
 * Checks that InventoryModel keeps its lists, equipped slots, events and stat sums in step. An
 * entry in allItems appears again in the lists for its kind, so adding and removing must touch all
 * of them. An item has to be added before it can be equipped or taken off. Events are captured
 * only after a test calls record(), which lets a test leave its preparation out of the list.
 */
#include "src/model/items/ItemsFixture.h"

#include "model/InventoryModel.h"
#include "model/items/InventoryItem.h"
#include "model/items/components/Vessel.h"

#include <any>

using model::InventoryModel;
using model::items::Item;

class InventoryModelTest : public ItemsFixture {
protected:
    std::shared_ptr<Item> make(const char* vessel, const char* material = "Smaterial_iron")
    {
        return manager().getItem(vessel, material);
    }

    // Every equip event as "+code" or "-code", in order.
    void record()
    {
        // std::any_cast needs exactly the type that was sent. An event carrying any other pointer
        // type would throw std::bad_any_cast here.
        _equip = inventory.addEventListener(InventoryModel::EVENT_EQUIP, [this](const std::any& data) {
            events.push_back("+" + std::any_cast<std::shared_ptr<Item>>(data)->vessel->name);
        });
        _unequip = inventory.addEventListener(InventoryModel::EVENT_UNEQUIP, [this](const std::any& data) {
            events.push_back("-" + std::any_cast<std::shared_ptr<Item>>(data)->vessel->name);
        });
    }

    InventoryModel inventory;
    std::vector<std::string> events;
    // Members are destroyed in reverse order, so the subscriptions go first, while the events and
    // the inventory still exist.
    engine::Subscription _equip, _unequip;
};

TEST_F(InventoryModelTest, EquipmentJoinsAllItsListsAndConsumablesStack)
{
    auto sword = make("Svessel_longSword");
    auto robe = make("Svessel_armor2");
    inventory.addItems({sword, robe, manager().getUseItem("Sitem_apple"), manager().getUseItem("Sitem_apple")});
    // Four added items make three entries, because the two apples share one with a count of 2.
    ASSERT_EQ(inventory.allItems.size(), 3u);
    EXPECT_EQ(inventory.weaponItems.size(), 1u);
    // The pointers are compared, so the lists must share one entry and not hold copies of it.
    EXPECT_EQ(inventory.rhandItems.front(), inventory.allItems[0]);
    EXPECT_EQ(inventory.bodyItems.front(), inventory.armorItems.front());
    ASSERT_EQ(inventory.useItems.size(), 1u);
    EXPECT_EQ(inventory.useItems.front()->count(), 2u);
    // Equipment is not counted and reads 0, not 1.
    EXPECT_EQ(inventory.allItems[0]->count(), 0u);
    EXPECT_EQ(InventoryModel::find1(robe->id(), inventory.allItems)->item(), robe);
    EXPECT_FALSE(InventoryModel::find1(robe->id(), inventory.weaponItems));

    inventory.removeUseItem(manager().getUseItem("Sitem_apple"));
    EXPECT_EQ(inventory.useItems.front()->count(), 1u);
    // The first removal took the count from 2 to 1 and kept the entry. This one takes the last
    // apple, so the entry must leave both lists.
    inventory.removeItem(manager().getUseItem("Sitem_apple"));
    EXPECT_TRUE(inventory.useItems.empty());
    EXPECT_EQ(inventory.allItems.size(), 2u);
    try {
        inventory.removeUseItem(manager().getUseItem("Sitem_apple"));
        // Reached only if nothing was thrown. The try block is used because the text of the error
        // is checked too.
        ADD_FAILURE();
    } catch (const engine::Error& error) {
        EXPECT_STREQ(error.what(), "Cannon remove use item - item not found");
    }
}

TEST_F(InventoryModelTest, EquippingReplacesTheSlotAndSendsEvents)
{
    auto first = make("Svessel_longSword");
    auto second = make("Svessel_dagger");
    inventory.addItems({first, second});
    record();
    inventory.equipItem(first);
    inventory.equipItem(second);
    // The old weapon is reported off before the new one is reported on, so a listener never counts
    // two weapons in the slot.
    EXPECT_EQ(events, (std::vector<std::string>{"+Svessel_longSword", "-Svessel_longSword", "+Svessel_dagger"}));
    events.clear();
    inventory.equipItem(second);
    // Equipping what is already worn changes nothing and must stay silent.
    EXPECT_TRUE(events.empty());
    ASSERT_EQ(inventory.equippedItems().size(), 1u);
    EXPECT_EQ(inventory.equippedItems().front()->item(), second);
    // Losing the slot does not take the long sword out of the inventory.
    EXPECT_EQ(inventory.getListByItemType("weapon").front()->item(), first);

    inventory.unEquipItem(second);
    inventory.unEquipItem(second); // sent also when it was not equipped
    EXPECT_EQ(events, (std::vector<std::string>{"-Svessel_dagger", "-Svessel_dagger"}));

    try {
        inventory.equipItem(make("Svessel_club"));
        ADD_FAILURE();
    } catch (const engine::Error& error) {
        EXPECT_STREQ(error.what(), "Item is not in inventory: Smaterial_iron Svessel_club");
    }
    EXPECT_THROW(inventory.unEquipItem(make("Svessel_club")), engine::Error);
    EXPECT_THROW(inventory.getListByItemType("hat"), engine::Error);
}

TEST_F(InventoryModelTest, SellingAnEquippedItemDropsItSilently)
{
    auto robe = make("Svessel_armor2");
    inventory.addItem(robe);
    inventory.equipItem(robe);
    // Recording starts after the robe is put on, so only events of the removal could appear.
    record();
    inventory.removeItem(robe);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(inventory.allItems.empty());
    EXPECT_TRUE(inventory.armorItems.empty());
    EXPECT_TRUE(inventory.bodyItems.empty());
    // No event is sent, yet the slot must be free: a robe still worn would show its defence here.
    EXPECT_TRUE(inventory.getTotalAddedStats().empty());
}

TEST_F(InventoryModelTest, StatSumsAndComparisons)
{
    auto sword = make("Svessel_longSword", "Smaterial_steel");  // strength 10
    auto shield = make("Svessel_shield_buckler");              // health 24
    auto robe = make("Svessel_armor2");                         // defence 2
    inventory.addItems({sword, shield, robe});
    inventory.equipItem(sword);
    inventory.equipItem(shield);
    // The robe is owned but not worn, so its defence is missing from the sum.
    EXPECT_EQ(inventory.getTotalAddedStats(), (Item::Stats{{"strength", 10}, {"maxHealth", 24}}));

    auto newShield = make("Svessel_shield_knight", "Smaterial_steel"); // health 120, not owned
    // The candidate takes the place of the worn shield, giving 120 and not 24 + 120 = 144.
    EXPECT_EQ(inventory.getTotalAddedStatsWithItem(*newShield, true),
        (Item::Stats{{"strength", 10}, {"maxHealth", 120}}));
    // No armour is worn, so the robe simply adds its 2. The shield part is 24 again, which shows
    // that the trial above equipped nothing.
    EXPECT_EQ(inventory.getTotalAddedStatsWithItem(*robe),
        (Item::Stats{{"strength", 10}, {"maxHealth", 24}, {"defense", 2}}));
}
