#pragma once
#include "base/BaseScreen.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class StatPanel;
namespace model::items {
class Item;
}
namespace objects {
class ItemTypeTabs;
}
namespace objects::inventory {
class InventoryButton;
}
namespace objects::shop {
class ItemPlace;
class ItemsContainer;
}

// The town's shop: the stock to buy and the hero's goods to sell, one list per item
// type and mode, the tabs that pick the list, and the stat board that shows what the
// selected item would change. The stock lives in the main model, the goods and the
// gold in the player; the shop keeps only its selection, for one visit.
class ShopScreen : public BaseScreen {
public:
    static constexpr const char* BUTTON_BUY = "BUTTON_BUY";
    static constexpr const char* BUTTON_SELL = "BUTTON_SELL";
    static constexpr const char* BUTTON_BACK = "BUTTON_BACK";

    ShopScreen();
    void onAddedToStage() override;
    void onDispose() override;

    // --- state, for the tests and the tools ---
    bool isBuyMode() const { return _buyMode; }
    // The item type of the lit type tab.
    const std::string& currentType() const;
    const std::shared_ptr<model::items::Item>& selection() const { return _selection; }
    // Whether the selection came from a purchase list: a stock item, not owned yet.
    bool isSelectionFromPurchase() const { return _selectionFromPurchase; }
    std::shared_ptr<objects::shop::ItemsContainer> list(const std::string& type, bool purchase) const;
    std::shared_ptr<objects::shop::ItemsContainer> visibleList() const { return list(currentType(), _buyMode); }
    // The highlighted row of the open list, which the panel compares; none: the hero's own.
    std::shared_ptr<objects::shop::ItemPlace> selectedRow() const;
    const std::shared_ptr<StatPanel>& panel() const { return _panel; }
    const std::shared_ptr<engine::display::TextField>& magicLine() const { return _magicLine; }
    std::shared_ptr<objects::inventory::InventoryButton> tab(const std::string& name) const;

private:
    std::shared_ptr<objects::inventory::InventoryButton> addTab(const std::string& texture,
        const std::string& highlight, float x, float y, const std::string& name);
    void onButton(const std::string& name);
    void showVisibleList();
    void fill(const std::string& type);
    void select(const std::shared_ptr<objects::shop::ItemPlace>& row);
    // That row alone is highlighted among all eight lists, and its item is the selection.
    void choose(const std::shared_ptr<objects::shop::ItemPlace>& row);
    void clearSelection();
    void refreshPanel();
    void onAction(const std::shared_ptr<objects::shop::ItemPlace>& row, const std::string& actionType);
    void buyUseItem(const std::shared_ptr<model::items::Item>& item);
    void buyEquipment(const std::shared_ptr<model::items::Item>& item);
    void afterEquipmentBought(const std::shared_ptr<model::items::Item>& item, bool equip);
    void sellUseItem(const std::shared_ptr<objects::shop::ItemPlace>& row);
    void sellEquipment(const std::shared_ptr<model::items::Item>& item);
    void showMessage(const std::string& text);
    bool isPriceSound(double price, const model::items::Item& item) const;

    std::map<std::string, std::shared_ptr<objects::shop::ItemsContainer>> _purchaseLists, _sellLists;
    std::map<std::string, std::shared_ptr<objects::inventory::InventoryButton>> _tabs; // Buy and Sell
    std::shared_ptr<objects::ItemTypeTabs> _typeTabs;
    std::shared_ptr<StatPanel> _panel;
    std::shared_ptr<engine::display::TextField> _magicLine;
    std::shared_ptr<model::items::Item> _selection;
    bool _selectionFromPurchase = false;
    bool _buyMode = true;
};
