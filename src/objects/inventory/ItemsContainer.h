#pragma once
#include "objects/ItemRowList.h"

#include <memory>

namespace objects::inventory {

class ItemPlace;

// One scrolling list of inventory rows, clipped to its window: everything the hero
// carries of one item type, equipped items included.
class ItemsContainer : public ItemRowList<ItemPlace> {
public:
    // The visible window (top, width, height) and the rows (first top, left, pitch),
    // in the list's own units.
    static constexpr ItemRowLayout kLayout{15.5f, 610, 443.5f, 15.5f, 16, 99};

    ItemsContainer();

protected:
    std::shared_ptr<ItemPlace> makeRow(const std::shared_ptr<model::items::InventoryItem>& entry) override;
};

}
