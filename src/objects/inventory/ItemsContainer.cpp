/*
 * Supplies the generic row list with its layout and with an ItemPlace for each entry it asks for.
 */
#include "objects/inventory/ItemsContainer.h"

#include "objects/inventory/ItemPlace.h"

namespace objects::inventory {

ItemsContainer::ItemsContainer()
    : ItemRowList(kLayout)
{
}

std::shared_ptr<ItemPlace> ItemsContainer::makeRow(const std::shared_ptr<model::items::InventoryItem>& entry)
{
    return std::make_shared<ItemPlace>(entry);
}

}
