#pragma once
#include "base/SpriteAddedToStage.h"

#include <memory>
#include <vector>

class MomentumScrolling;
namespace model::items {
class InventoryItem;
}

namespace objects::inventory {

class ItemPlace;

// One scrolling list of inventory rows, clipped to its window: everything the hero
// carries of one item type, equipped items included.
class ItemsContainer : public SpriteAddedToStage {
public:
    using Entries = std::vector<std::shared_ptr<model::items::InventoryItem>>;

    static constexpr float kWindowTop = 15.5f;
    static constexpr float kWindowWidth = 610;
    static constexpr float kWindowHeight = 443.5f;
    static constexpr float kFirstRowY = 15.5f;
    static constexpr float kRowX = 16;
    static constexpr float kRowStep = 99;

    ItemsContainer() = default;

    void onAddedToStage() override;
    void dispose() override;

    // Sorts `entries` in place (most valuable first) and shows one row for each.
    void addItems(Entries& entries);

    const std::vector<std::shared_ptr<ItemPlace>>& itemPlaces() const { return _itemPlaces; }
    const std::shared_ptr<engine::display::Sprite>& strip() const { return _strip; }
    const std::shared_ptr<MomentumScrolling>& scroller() const { return _scroller; }

private:
    void setUp();
    void clearRows();

    std::shared_ptr<engine::display::Sprite> _strip;
    std::shared_ptr<MomentumScrolling> _scroller;
    std::vector<std::shared_ptr<ItemPlace>> _itemPlaces;
};

}
