#pragma once
#include "objects/ItemRowList.h"

#include <memory>

namespace objects::shop {

class ItemPlace;

// One scrolling list of shop rows, clipped to its window: the stock of one item type
// (purchase rows) or what the hero can sell of it.
class ItemsContainer : public ItemRowList<ItemPlace> {
public:
    // The visible window and the row pitch, in the list's own units.
    static constexpr float kWindowTop = 11.5f;
    static constexpr float kWindowWidth = 670;
    static constexpr float kWindowHeight = 445.5f;
    static constexpr float kFirstRowY = 13.5f;
    static constexpr float kRowX = 16;
    static constexpr float kRowStep = 127;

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
