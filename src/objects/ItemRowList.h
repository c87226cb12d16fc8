#pragma once
#include "base/SpriteAddedToStage.h"
#include "common/scroll/MomentumScrolling.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace model::items {
class InventoryItem;
}

namespace objects {

// Where an item list's window and rows lie, in the list's own units.
struct ItemRowLayout {
    float windowTop = 0;
    float windowWidth = 0;
    float windowHeight = 0;
    float firstRowY = 0;
    float rowX = 0;
    float rowStep = 0;
};

using ItemEntries = std::vector<std::shared_ptr<model::items::InventoryItem>>;

// Most valuable first, as the town's lists show them; equal items keep their order.
void sortItemEntries(ItemEntries& entries);

// A scrolling list of item rows clipped to its window, as the shop and the inventory
// show them: the strip inside carries the rows and follows the finger vertically, and a
// list that fits its window does not move at all. `Row` is the screen's own row class;
// the subclass makes each row.
template <class Row>
class ItemRowList : public SpriteAddedToStage {
public:
    using Entries = ItemEntries;

    void onAddedToStage() override { setUp(); }

    void dispose() override
    {
        clearRows();
        if (_scroller)
            _scroller->detach();
        _scroller.reset();
        SpriteAddedToStage::dispose();
    }

    // Sorts `entries` in place (most valuable first) and shows one row for each.
    void addItems(Entries& entries)
    {
        setUp();
        sortItemEntries(entries);
        clearRows();
        float y = _layout.firstRowY;
        for (const auto& entry : entries) {
            auto row = makeRow(entry);
            row->setPosition(_layout.rowX, y);
            _strip->addChild(row);
            _itemPlaces.push_back(row);
            y += _layout.rowStep;
        }
        evenBonusSizes();
        _scroller->lowerBoundY =
            std::min(0.0, double(_layout.windowHeight) - double(_layout.rowStep) * double(entries.size()));
        if (_strip->y() < _scroller->lowerBoundY)
            _strip->setY(float(_scroller->lowerBoundY));
    }

    const std::vector<std::shared_ptr<Row>>& itemPlaces() const { return _itemPlaces; }
    const std::shared_ptr<engine::display::Sprite>& strip() const { return _strip; }
    const std::shared_ptr<MomentumScrolling>& scroller() const { return _scroller; }

protected:
    explicit ItemRowList(const ItemRowLayout& layout) : _layout(layout) {}

    // Each row's bonus line first takes the size its words fit its place at; then all
    // take the smallest of those, so that the list reads at one size.
    void evenBonusSizes()
    {
        float smallest = 0;
        for (const auto& row : _itemPlaces)
            if (const auto& bonus = row->bonusText()) {
                const float size = bonus->effectiveFontSize();
                smallest = smallest == 0 ? size : std::min(smallest, size);
            }
        for (const auto& row : _itemPlaces)
            if (const auto& bonus = row->bonusText())
                bonus->setFontSize(smallest);
    }

    virtual std::shared_ptr<Row> makeRow(const std::shared_ptr<model::items::InventoryItem>& entry) = 0;

    const ItemRowLayout& layout() const { return _layout; }

private:
    void setUp()
    {
        if (_strip)
            return;
        setClipRect(engine::display::Rectangle{0, _layout.windowTop, _layout.windowWidth, _layout.windowHeight});
        _strip = std::make_shared<engine::display::Sprite>();
        _strip->setName("strip");
        addChild(_strip);
        _scroller = MomentumScrolling::createForList(_strip, shared_from_this());
    }

    void clearRows()
    {
        for (auto& row : _itemPlaces) {
            row->removeFromParent();
            row->dispose();
        }
        _itemPlaces.clear();
    }

    ItemRowLayout _layout;
    std::shared_ptr<engine::display::Sprite> _strip;
    std::shared_ptr<MomentumScrolling> _scroller;
    std::vector<std::shared_ptr<Row>> _itemPlaces;
};

}
