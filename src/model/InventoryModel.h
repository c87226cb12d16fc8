#pragma once
#include "engine/core/EventDispatcher.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace model::items {
class InventoryItem;
class Item;
class UseItem;
}

namespace model {

// The player's items: equipment in lists by type and by equip slot, consumables in
// one stack per kind. An equipment entry is the same object in allItems, its type
// list and its slot list; a stack is the same object in allItems and useItems.
// Equipping and unequipping send EVENT_EQUIP / EVENT_UNEQUIP with the Item
// (std::shared_ptr<items::Item> in the event data), at once, inside the call.
class InventoryModel : public engine::EventDispatcher {
public:
    static inline const std::string EVENT_EQUIP = "EVENT_EQUIP";
    static inline const std::string EVENT_UNEQUIP = "EVENT_UNEQUIP";

    using Entry = std::shared_ptr<items::InventoryItem>;
    using List = std::vector<Entry>;
    using Stats = std::map<std::string, double>;

    List allItems;
    List weaponItems, shieldItems, armorItems;        // by type, equipped or not
    List rhandItems, lhandItems, bodyItems, headItems; // by equip slot
    List useItems;                                     // one stack per consumable name

    // Empties every list (new game).
    void create();

    // Equipment gets a new entry; a consumable joins the stack of its name.
    void addItem(const std::shared_ptr<items::Item>& item);
    void addItems(const std::vector<std::shared_ptr<items::Item>>& items);

    // A new list of the unequipped entries of "armor", "weapon", "shield" or "use".
    List getListByItemType(const std::string& type) const;
    static Entry find1(unsigned id, const List& list);

    // Errors: "Item is not in inventory: " + code. Equipping unequips the slot first.
    void equipItem(const std::shared_ptr<items::Item>& item);
    void unEquipItem(const std::shared_ptr<items::Item>& item);
    List equippedItems() const;

    // Drops an equipment entry silently (no event), or one copy of a consumable.
    void removeItem(const std::shared_ptr<items::Item>& item);
    // One copy leaves the stack of that name; "Cannon remove use item - item not found".
    void removeUseItem(const std::shared_ptr<items::UseItem>& item);
    // The stack of a consumable name, or none.
    Entry findStack(const std::string& name) const;

    // Bonuses of everything equipped, key by key.
    Stats getTotalAddedStats() const;
    // The bonuses the hero would have with `item` worn in place of its slot's item;
    // addNew counts an item that is not in the inventory.
    Stats getTotalAddedStatsWithItem(const items::Item& item, bool addNew = false) const;

private:
    List& typeList(const std::string& type);
    List& slotList(const std::string& equipType);
    const List& slotList(const std::string& equipType) const;
    Entry findOwned(const items::Item& item) const;
};

}
