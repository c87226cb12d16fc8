#pragma once
#include "objects/ItemRowList.h"

#include <memory>

namespace objects::inventory {

class ItemPlace;

// One scrolling list of inventory rows, clipped to its window: everything the hero
// carries of one item type, equipped items included.
class ItemsContainer : public ItemRowList<ItemPlace> {
public:
    // The visible window and the row pitch, in the list's own units.
    static constexpr float kWindowTop = 15.5f;
    static constexpr float kWindowWidth = 610;
    static constexpr float kWindowHeight = 443.5f;
    static constexpr float kFirstRowY = 15.5f;
    static constexpr float kRowX = 16;
    static constexpr float kRowStep = 99;

    ItemsContainer();

protected:
    std::shared_ptr<ItemPlace> makeRow(const std::shared_ptr<model::items::InventoryItem>& entry) override;
};

}
