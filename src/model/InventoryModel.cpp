/*
 * Files each item under the lists its type and equip slot call for, and keeps those lists in step
 * on every addition and removal. Equipment is found by id, consumables by name, since a stack has
 * one entry for many copies. Being worn is a flag on the shared entry, so one change shows in each
 * list that holds it. Stat totals are summed from those flags on each call and not cached.
 */
#include "model/InventoryModel.h"

#include "engine/core/Error.h"
#include "model/items/InventoryItem.h"
#include "model/items/Item.h"
#include "model/items/ItemTypes.h"
#include "model/items/UseItem.h"

#include <algorithm>

namespace model {

using items::InventoryItem;
using items::Item;
using items::ItemTypes;

namespace {

// Compares pointers, so an entry holding an equal item stays. `entry` must not refer to an element
// of `list` itself, because std::erase moves elements while it still compares; the callers pass
// their own copies, which also keep the entry alive.
void eraseEntry(InventoryModel::List& list, const InventoryModel::Entry& entry)
{
    std::erase(list, entry);
}

// A key not yet in the total starts at 0: {a: 2} plus {a: 3, b: 1} gives {a: 5, b: 1}.
void addStats(InventoryModel::Stats& total, const Item::Stats& stats)
{
    for (const auto& [key, value] : stats)
        total[key] += value;
}

}

void InventoryModel::create()
{
    for (List* list : {&allItems, &weaponItems, &shieldItems, &armorItems, &rhandItems, &lhandItems, &bodyItems,
             &headItems, &useItems})
        list->clear();
}

void InventoryModel::addItem(const std::shared_ptr<Item>& item)
{
    if (!item)
        return;
    if (item->type() == ItemTypes::Use) {
        // When a stack exists only its count rises; the new item object is not kept.
        if (const Entry stack = findStack(item->name())) {
            stack->setCount(stack->count() + 1);
            return;
        }
        auto entry = std::make_shared<InventoryItem>(item);
        entry->setCount(1);
        useItems.push_back(entry);
        allItems.push_back(entry);
        return;
    }
    // Both lists are looked up before anything is pushed, so an unknown type or slot throws while
    // the inventory is still unchanged.
    List& byType = typeList(item->type());
    List& bySlot = slotList(item->equipType());
    auto entry = std::make_shared<InventoryItem>(item);
    allItems.push_back(entry);
    byType.push_back(entry);
    bySlot.push_back(entry);
}

void InventoryModel::addItems(const std::vector<std::shared_ptr<Item>>& items)
{
    for (const auto& item : items)
        addItem(item);
}

InventoryModel::List InventoryModel::getListByItemType(const std::string& type) const
{
    const List* source = type == ItemTypes::Armor ? &armorItems
        : type == ItemTypes::Weapon               ? &weaponItems
        : type == ItemTypes::Shield               ? &shieldItems
        : type == ItemTypes::Use                  ? &useItems
                                                  : nullptr;
    if (!source)
        throw engine::Error("Неизвестный тип предмета: " + type);
    List result;
    for (const Entry& entry : *source)
        if (!entry->isEquipped())
            result.push_back(entry);
    return result;
}

InventoryModel::Entry InventoryModel::find1(unsigned id, const List& list)
{
    for (const Entry& entry : list)
        if (entry->item()->id() == id)
            return entry;
    return nullptr;
}

void InventoryModel::equipItem(const std::shared_ptr<Item>& item)
{
    const Entry entry = findOwned(*item);
    // Stops an item already worn from being taken off and put on again by the loop below; no event
    // is sent.
    if (entry->isEquipped())
        return;
    const List slot = slotList(item->equipType()); // a copy: listeners may change the lists
    for (const Entry& other : slot) {
        if (other->isEquipped()) {
            // The flag changes before the event goes out, so a listener that sums the stats sees
            // them without the old item and not yet with the new one.
            other->setEquipped(false);
            dispatchEvent(EVENT_UNEQUIP, other->item());
        }
    }
    entry->setEquipped(true);
    dispatchEvent(EVENT_EQUIP, entry->item());
}

void InventoryModel::unEquipItem(const std::shared_ptr<Item>& item)
{
    // The entry is found by id, so the event carries the inventory's own item object, which may
    // differ from the one passed in. It is sent even if the entry was not worn.
    const Entry entry = findOwned(*item);
    entry->setEquipped(false);
    dispatchEvent(EVENT_UNEQUIP, entry->item());
}

InventoryModel::List InventoryModel::equippedItems() const
{
    List result;
    for (const Entry& entry : allItems)
        if (entry->isEquipped())
            result.push_back(entry);
    return result;
}

void InventoryModel::removeItem(const std::shared_ptr<Item>& item)
{
    // Consumables must leave by name and one copy at a time; equipment leaves by id as a whole
    // entry. Missing equipment is ignored, while a missing consumable is an error.
    if (auto useItem = std::dynamic_pointer_cast<items::UseItem>(item)) {
        removeUseItem(useItem);
        return;
    }
    const Entry entry = find1(item->id(), allItems);
    if (!entry)
        return;
    eraseEntry(allItems, entry);
    eraseEntry(typeList(item->type()), entry);
    eraseEntry(slotList(item->equipType()), entry);
}

void InventoryModel::removeUseItem(const std::shared_ptr<items::UseItem>& item)
{
    // A null item takes the same error path as a name without a stack.
    const Entry stack = item ? findStack(item->name()) : nullptr;
    if (!stack)
        throw engine::Error("Cannon remove use item - item not found");
    // A count of 3 becomes 2 and the stack stays; 1 becomes 0 and the stack leaves both lists. A
    // stack already at 0 is held there and removed too.
    stack->setCount(stack->count() > 0 ? stack->count() - 1 : 0);
    if (stack->count() == 0) {
        eraseEntry(useItems, stack);
        eraseEntry(allItems, stack);
    }
}

InventoryModel::Entry InventoryModel::findStack(const std::string& name) const
{
    for (const Entry& entry : useItems)
        if (entry->item()->name() == name)
            return entry;
    return nullptr;
}

InventoryModel::Stats InventoryModel::getTotalAddedStats() const
{
    Stats total;
    for (const Entry& entry : allItems)
        if (entry->isEquipped())
            addStats(total, entry->item()->addedStats);
    return total;
}

// With a sword in the right hand and a helmet worn, asking about a second helmet counts the sword
// and the second helmet but not the first. An item already worn matches by id and counts once.
// addNew must stay false for an item the inventory holds, or its bonuses are added twice.
InventoryModel::Stats InventoryModel::getTotalAddedStatsWithItem(const Item& item, bool addNew) const
{
    Stats total;
    auto counts = [&](const InventoryItem& entry) {
        return entry.item()->id() == item.id()
            || (entry.isEquipped() && entry.item()->equipType() != item.equipType());
    };
    for (const Entry& entry : allItems)
        if (counts(*entry))
            addStats(total, entry->item()->addedStats);
    if (addNew)
        addStats(total, item.addedStats); // a new unequipped entry of the item itself always counts
    return total;
}

InventoryModel::List& InventoryModel::typeList(const std::string& type)
{
    if (type == ItemTypes::Weapon)
        return weaponItems;
    if (type == ItemTypes::Shield)
        return shieldItems;
    if (type == ItemTypes::Armor)
        return armorItems;
    throw engine::Error("Неизвестный тип предмета: " + type);
}

InventoryModel::List& InventoryModel::slotList(const std::string& equipType)
{
    // Shares the const overload's tests. Casting const away is allowed because this overload runs
    // on a non-const inventory.
    return const_cast<List&>(static_cast<const InventoryModel*>(this)->slotList(equipType));
}

const InventoryModel::List& InventoryModel::slotList(const std::string& equipType) const
{
    if (equipType == ItemTypes::RightHand)
        return rhandItems;
    if (equipType == ItemTypes::LeftHand)
        return lhandItems;
    if (equipType == ItemTypes::Body)
        return bodyItems;
    if (equipType == ItemTypes::Head)
        return headItems;
    throw engine::Error("Unknown equipType: " + equipType);
}

// Turns a missing item into an error, so equipItem and unEquipItem can use the entry without a
// null test.
InventoryModel::Entry InventoryModel::findOwned(const Item& item) const
{
    const Entry entry = find1(item.id(), allItems);
    if (!entry)
        throw engine::Error("Item is not in inventory: " + item.code());
    return entry;
}

}
