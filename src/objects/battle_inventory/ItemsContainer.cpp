/*
 * Keeps a column of rows on an inner layer and moves that layer, not the rows, behind a fixed
 * clip. Filling the list sorts the stacks, replaces the old rows and works out anew how far the
 * layer may travel. Rows may be added before or after the list reaches the stage, because both
 * paths set the lower bound from the current row count.
 */
#include "objects/battle_inventory/ItemsContainer.h"

#include "common/scroll/MomentumScrolling.h"
#include "model/MainModel.h"
#include "model/items/InventoryItem.h"
#include "objects/battle_inventory/ItemPlace.h"

#include <algorithm>

namespace objects::battle_inventory {

ItemsContainer::ItemsContainer() : _layer(std::make_shared<engine::display::Sprite>())
{
    _layer->setName("layer");
    _scroller = std::make_shared<MomentumScrolling>();
    _scroller->upperBoundY = 0;
    _scroller->lowerBoundY = 0;
    _scroller->setScaleFactor(2);
}

ItemsContainer::~ItemsContainer() = default;

void ItemsContainer::onAddedToStage()
{
    setClipRect(engine::render::Rectangle{0, ClipY, ClipWidth, ClipHeight});
    addChild(_layer);
    // The drag comes from touches on the list itself; a double tap goes back to the top.
    auto self = shared_from_this();
    _scroller->attach(_layer, self, "", "y");
    _scroller->upperBoundY = 0;
    _scroller->lowerBoundY = lowerBoundFor(_itemPlaces.size());
}

double ItemsContainer::lowerBoundFor(std::size_t rows)
{
    // Five rows need 495 units and fit, so the bound is 0; six give 495.5 - 594 = -98.5, the
    // furthest the layer may move up.
    return std::min(0.0, VisibleHeight - RowStep * static_cast<double>(rows));
}

void ItemsContainer::addItems(List& items)
{
    // Stacks that compare equal keep their incoming order. The comparison dereferences both
    // entries, so the list must hold no null.
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        return model::MainModel::itemSortLess(*a, *b);
    });
    removeRows();
    float y = FirstRowY;
    for (const auto& entry : items) {
        auto row = std::make_shared<ItemPlace>(entry);
        row->setPosition((ClipWidth - ItemPlace::Width) / 2, y);
        _layer->addChild(row);
        _itemPlaces.push_back(row);
        y += RowStep;
    }
    _scroller->lowerBoundY = lowerBoundFor(_itemPlaces.size());
}

void ItemsContainer::removeRows()
{
    for (const auto& row : _itemPlaces) {
        row->removeFromParent();
        row->dispose();
    }
    _itemPlaces.clear();
}

void ItemsContainer::dispose()
{
    _scroller->detach();
    // The rows are held in a local so that they outlive the base disposal; those it did not reach
    // are then disposed here, and none twice.
    auto rows = std::move(_itemPlaces);
    SpriteAddedToStage::dispose();
    for (const auto& row : rows)
        if (!row->isDisposed())
            row->dispose();
}

}
