/*
 * Wraps an item as an inventory entry: makes consumable stacks with their count, and tells by a
 * runtime cast whether the held item is a consumable at all.
 */
#include "model/items/InventoryItem.h"

#include "model/items/UseItem.h"

namespace model::items {

InventoryItem::InventoryItem(std::shared_ptr<Item> item, bool isEquipped)
    : _item(std::move(item))
    , _isEquipped(isEquipped)
{
}

std::shared_ptr<InventoryItem> InventoryItem::createFromUseItem(std::shared_ptr<UseItem> useItem, unsigned count)
{
    auto entry = std::make_shared<InventoryItem>(std::move(useItem));
    entry->setCount(count);
    return entry;
}

std::shared_ptr<UseItem> InventoryItem::useItem() const
{
    return std::dynamic_pointer_cast<UseItem>(_item);
}

}
