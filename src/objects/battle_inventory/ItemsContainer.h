#pragma once
#include "base/SpriteAddedToStage.h"

#include <memory>
#include <vector>

class MomentumScrolling;
namespace model::items {
class InventoryItem;
}

namespace objects::battle_inventory {

class ItemPlace;

// The battle inventory's list: its rows on an inner layer that the finger scrolls
// vertically inside a clip. Lists short enough to fit stand still.
class ItemsContainer : public SpriteAddedToStage {
public:
    using List = std::vector<std::shared_ptr<model::items::InventoryItem>>;

    static constexpr float ClipY = 11.5f;
    static constexpr float ClipWidth = 940;
    static constexpr float ClipHeight = 488.5f;
    static constexpr float FirstRowY = 13.5f;
    static constexpr float RowStep = 99;
    static constexpr double VisibleHeight = 495.5;

    ItemsContainer();
    ~ItemsContainer() override;

    void onAddedToStage() override;
    // Sorts `items` in place, most valuable first, and shows one row per entry.
    void addItems(List& items);
    void dispose() override;

    // How far up a list of `rows` may go: none for a list that fits (the bounds of a
    // short list would otherwise cross and the drag would clamp against them).
    static double lowerBoundFor(std::size_t rows);

    const std::vector<std::shared_ptr<ItemPlace>>& itemPlaces() const { return _itemPlaces; }
    const std::shared_ptr<engine::display::Sprite>& layer() const { return _layer; }
    const std::shared_ptr<MomentumScrolling>& scroller() const { return _scroller; }

private:
    void removeRows();

    std::shared_ptr<engine::display::Sprite> _layer;
    std::shared_ptr<MomentumScrolling> _scroller;
    std::vector<std::shared_ptr<ItemPlace>> _itemPlaces;
};

}
