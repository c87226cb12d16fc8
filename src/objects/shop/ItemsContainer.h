#pragma once
#include "base/SpriteAddedToStage.h"

#include <memory>
#include <vector>

class MomentumScrolling;
namespace model::items {
class InventoryItem;
}

namespace objects::shop {

class ItemPlace;

// One scrolling list of shop rows, clipped to its window: the stock of one item type
// (purchase rows) or what the hero can sell of it. The strip inside carries the rows
// and follows the finger vertically.
class ItemsContainer : public SpriteAddedToStage {
public:
    using Entries = std::vector<std::shared_ptr<model::items::InventoryItem>>;

    // The visible window and the row pitch, in the list's own units.
    static constexpr float kWindowTop = 11.5f;
    static constexpr float kWindowWidth = 670;
    static constexpr float kWindowHeight = 445.5f;
    static constexpr float kFirstRowY = 13.5f;
    static constexpr float kRowX = 16;
    static constexpr float kRowStep = 127;

    explicit ItemsContainer(bool purchase);

    void onAddedToStage() override;
    void dispose() override;

    // Sorts `entries` in place (most valuable first) and shows one row for each.
    void addItems(Entries& entries);
    // Glides the list so that the row stands at the bottom of the window; rows of the
    // first screenful leave it where it is.
    void scrollToItemPlace(const std::shared_ptr<ItemPlace>& row);

    const std::vector<std::shared_ptr<ItemPlace>>& itemPlaces() const { return _itemPlaces; }
    const std::shared_ptr<engine::display::Sprite>& strip() const { return _strip; }
    const std::shared_ptr<MomentumScrolling>& scroller() const { return _scroller; }

private:
    void setUp();
    void clearRows();

    bool _purchase;
    std::shared_ptr<engine::display::Sprite> _strip;
    std::shared_ptr<MomentumScrolling> _scroller;
    std::vector<std::shared_ptr<ItemPlace>> _itemPlaces;
    engine::Subscription _stageListener;
};

}
