/*
 * Makes the rows of one shop list, all for buying or all for selling, and can scroll to a given
 * row.
 */
#include "objects/shop/ItemsContainer.h"

#include "objects/shop/ItemPlace.h"

#include <algorithm>

namespace objects::shop {

ItemsContainer::ItemsContainer(bool purchase)
    : ItemRowList(kLayout), _purchase(purchase)
{
}

std::shared_ptr<ItemPlace> ItemsContainer::makeRow(const std::shared_ptr<model::items::InventoryItem>& entry)
{
    return std::make_shared<ItemPlace>(entry, _purchase);
}

void ItemsContainer::scrollToItemPlace(const std::shared_ptr<ItemPlace>& row)
{
    const auto& rows = itemPlaces();
    auto it = std::find(rows.begin(), rows.end(), row);
    if (it == rows.end() || !scroller())
        return;
    const auto index = double(it - rows.begin());
    // Row index 4 gives 445.5 - 127 x 5 = -189.5, while index 0 gives a positive 318.5.
    scroller()->scrollTo(double(kLayout.windowHeight) - double(kLayout.rowStep) * (index + 1));
}

}
