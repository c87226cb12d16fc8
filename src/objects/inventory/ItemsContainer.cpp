#include "objects/inventory/ItemsContainer.h"

#include "common/scroll/MomentumScrolling.h"
#include "model/MainModel.h"
#include "model/items/InventoryItem.h"
#include "objects/inventory/ItemPlace.h"

#include <algorithm>

using namespace engine::display;

namespace objects::inventory {

void ItemsContainer::onAddedToStage()
{
    setUp();
}

void ItemsContainer::setUp()
{
    if (_strip)
        return;
    setClipRect(Rectangle{0, kWindowTop, kWindowWidth, kWindowHeight});
    _strip = std::make_shared<Sprite>();
    _strip->setName("strip");
    addChild(_strip);
    _scroller = MomentumScrolling::createForList(_strip, shared_from_this());
}

void ItemsContainer::addItems(Entries& entries)
{
    setUp();
    std::stable_sort(entries.begin(), entries.end(),
        [](const auto& a, const auto& b) { return model::MainModel::itemSortLess(*a, *b); });
    clearRows();
    float y = kFirstRowY;
    for (const auto& entry : entries) {
        auto row = std::make_shared<ItemPlace>(entry);
        row->setPosition(kRowX, y);
        _strip->addChild(row);
        _itemPlaces.push_back(row);
        y += kRowStep;
    }
    // A list that fits its window does not move at all.
    _scroller->lowerBoundY = std::min(0.0, double(kWindowHeight) - double(kRowStep) * double(entries.size()));
    if (_strip->y() < _scroller->lowerBoundY)
        _strip->setY(float(_scroller->lowerBoundY));
}

void ItemsContainer::clearRows()
{
    for (auto& row : _itemPlaces) {
        row->removeFromParent();
        row->dispose();
    }
    _itemPlaces.clear();
}

void ItemsContainer::dispose()
{
    clearRows();
    if (_scroller)
        _scroller->detach();
    _scroller.reset();
    SpriteAddedToStage::dispose();
}

}
