#pragma once
#include "objects/ItemRowList.h"

#include <memory>

namespace objects::shop {

class ItemPlace;

// One scrolling list of shop rows, clipped to its window: the stock of one item type
// (purchase rows) or what the hero can sell of it.
class ItemsContainer : public ItemRowList<ItemPlace> {
public:
    // The visible window (top, width, height) and the rows (first top, left, pitch),
    // in the list's own units.
    static constexpr ItemRowLayout kLayout{11.5f, 670, 445.5f, 13.5f, 16, 127};

    explicit ItemsContainer(bool purchase);

    // Glides the list so that the row stands at the bottom of the window; rows of the
    // first screenful leave it where it is.
    void scrollToItemPlace(const std::shared_ptr<ItemPlace>& row);

protected:
    std::shared_ptr<ItemPlace> makeRow(const std::shared_ptr<model::items::InventoryItem>& entry) override;

private:
    bool _purchase;
};

}
