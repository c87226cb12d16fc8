/*
 * Builds the town shop and turns clicks into trades, with a stock list and a goods list for each
 * item type, of which the mode tab and the type tab leave one visible. Listeners on the screen
 * route button names to onButton, row clicks to select and row actions to onAction, which asks
 * through the popup manager where a question is needed and then trades through TownTrade. A trade
 * changes the models, so the lists are rebuilt by fill and the stats by refreshPanel. The
 * selection is kept as an item plus the side it came from, because fill replaces the rows.
 */
#include "screens/ShopScreen.h"

#include "Assets.h"
#include "Game.h"
#include "GameStage.h"
#include "common/AssetNames.h"
#include "common/Helper.h"
#include "engine/core/Error.h"
#include "globals/ItemTextureCache.h"
#include "globals/Palette.h"
#include "globals/SaveData.h"
#include "globals/Utils.h"
#include "model/InventoryModel.h"
#include "model/MainModel.h"
#include "model/Player.h"
#include "model/TownTrade.h"
#include "model/items/InventoryItem.h"
#include "model/items/Item.h"
#include "model/items/UseItem.h"
#include "objects/ItemTypeTabs.h"
#include "objects/StatPanel.h"
#include "objects/inventory/InventoryButton.h"
#include "objects/shop/ItemPlace.h"
#include "objects/shop/ItemsContainer.h"
#include "screens/PopupManager.h"
#include "screens/ScreenManager.h"

#include <algorithm>
#include <cmath>

using namespace engine::display;
using objects::ItemTypeTabs;
using objects::inventory::InventoryButton;
using objects::shop::ItemPlace;
using objects::shop::ItemsContainer;
using model::items::Item;

namespace {

// Design units of the 960 x 640 grid.
constexpr float listX = 20, listY = 130;
constexpr float panelX = 724, panelY = 146;

std::vector<AssetName> namesOfAssets()
{
    std::vector<AssetName> names = {
        {AssetKind::Texture, "shop/bg"},
        {AssetKind::Texture, "shop/button_back"},
        {AssetKind::Texture, "shop/buy_items_highlight"},
        {AssetKind::Texture, "shop/sell_items_highlight"},
        {AssetKind::TextKey, "Sshop_magic"},
        {AssetKind::TextKey, "Sshop_question_buy"},
        {AssetKind::TextKey, "Sshop_question_equip"},
        {AssetKind::TextKey, "Sshop_question_sell"},
        {AssetKind::TextKey, "Smessage_not_enough_gold"},
    };
    // Both language variants of the mode tabs are listed; onAddedToStage picks one by
    // Game::localePostfix().
    for (const char* postfix : {"_eng", "_rus"}) {
        names.push_back({AssetKind::Texture, std::string("shop/button_buy_items") + postfix});
        names.push_back({AssetKind::Texture, std::string("shop/button_sell_items") + postfix});
    }
    return names;
}

// Built during static initialisation, so the names are registered under the shop's screen name
// without any call from the shop itself.
const AssetNames::Registration assetNames(std::string(screenNameOf<ShopScreen>()), namesOfAssets());

// Trades are kept as soon as they are made; leaving the shop saves too.
void saveGame()
{
    if (Game::saveData)
        Game::saveData->save();
}

// Made afresh for each trade from the live player and stock. Both are dereferenced here, so
// Game::player and Game::mainModel must be set.
model::TownTrade trade()
{
    return {*Game::player, Game::mainModel->shopItems};
}

}

ShopScreen::ShopScreen()
{
    setScale(0.5f);
}

// The panel, the tabs and the lists are built first, since showVisibleList, fill and refreshPanel
// use them without null checks.
void ShopScreen::onAddedToStage()
{
    keep(onVideoPaid([this] { _panel->refreshGold(); }));

    addImage("shop/bg");
    _panel = std::make_shared<StatPanel>("shop", "Sshop_gold",
        std::vector<std::string>{"maxHealth", "maxMana", "strength", "defense", "diceMelee", StatPanel::MAGIC_DIE,
            StatPanel::WALK_DIE, StatPanel::GOLD},
        StatPanel::Layout{208, 44, 26});
    _panel->setName("panel");
    addChildPos(_panel, panelX, panelY);
    _magicLine = addLText(panelX, panelY + _panel->bottom() + 8, 208, 110, "Sshop_magic", Palette::magic, 22);
    _magicLine->setName("magicLine");
    _magicLine->setVisible(false);

    const std::string postfix = Game::localePostfix();
    addTab("shop/button_buy_items" + postfix, "shop/buy_items_highlight", 16, 20, BUTTON_BUY);
    addTab("shop/button_sell_items" + postfix, "shop/sell_items_highlight", 182, 20, BUTTON_SELL);
    auto back = addButton("shop/button_back", 836, 20, 1, BUTTON_BACK);
    _typeTabs = addChildPos(ItemTypeTabs::create("shop"), 352, 20);

    for (const auto& type : ItemTypeTabs::types()) {
        for (bool purchase : {true, false}) {
            auto list = std::make_shared<ItemsContainer>(purchase);
            list->setName(std::string(purchase ? "buy_" : "sell_") + type);
            list->setVisible(false);
            addChildPos(list, listX, listY);
            (purchase ? _purchaseLists : _sellLists)[type] = list;
        }
    }
    _tabs[BUTTON_BUY]->setIsHighlighted(true);
    showVisibleList();

    keep(addEventListener(Event::TRIGGERED, [this](Event& e) {
        if (auto target = e.target())
            onButton(target->name());
    }));
    keep(addEventListener(ItemPlace::EVENT_CLICK, [this](Event& e) {
        // The pointer form of any_cast yields null for data of another type, so such an event is
        // ignored and does not throw.
        if (auto row = std::any_cast<std::shared_ptr<ItemPlace>>(&e.data()))
            select(*row);
    }));
    keep(addEventListener(ItemPlace::EVENT_ACTION, [this](Event& e) {
        if (auto action = std::any_cast<ItemPlace::Action>(&e.data()))
            onAction(action->itemPlace, action->actionType);
    }));

    for (const auto& type : ItemTypeTabs::types())
        fill(type);
    refreshPanel();
}

std::shared_ptr<InventoryButton> ShopScreen::addTab(const std::string& texture, const std::string& highlight,
    float x, float y, const std::string& name)
{
    auto tab = std::make_shared<InventoryButton>(texture);
    tab->setName(name);
    if (Assets::getTexture(highlight))
        tab->setImage_highlight(Assets::createImage(highlight));
    addChildPos(tab, x, y);
    tab->setEnabled(!Game::isLocked());
    Game::addButton(tab);
    _tabs[name] = tab;
    return tab;
}

std::shared_ptr<ItemsContainer> ShopScreen::list(const std::string& type, bool purchase) const
{
    const auto& lists = purchase ? _purchaseLists : _sellLists;
    auto it = lists.find(type);
    // Uses find and not operator[], so an unknown type gives null and adds no empty entry to the
    // map.
    return it == lists.end() ? nullptr : it->second;
}

const std::string& ShopScreen::currentType() const
{
    return _typeTabs ? _typeTabs->chosen() : ItemTypeTabs::types().front();
}

std::shared_ptr<InventoryButton> ShopScreen::tab(const std::string& name) const
{
    if (auto typeTab = _typeTabs ? _typeTabs->tab(name) : nullptr)
        return typeTab;
    auto it = _tabs.find(name);
    return it == _tabs.end() ? nullptr : it->second;
}

void ShopScreen::onButton(const std::string& name)
{
    if (name == BUTTON_BACK) {
        if (GameStage::screenManager)
            GameStage::screenManager->activateScreen<TownScreen>();
        return;
    }
    if (name == BUTTON_BUY || name == BUTTON_SELL) {
        // The selection is not cleared: it stays marked in its own list, so the panel compares
        // nothing while another list is open and compares the item again on return.
        _buyMode = name == BUTTON_BUY;
        _tabs[BUTTON_BUY]->setIsHighlighted(_buyMode);
        _tabs[BUTTON_SELL]->setIsHighlighted(!_buyMode);
        showVisibleList();
        refreshPanel();
        return;
    }
    if (ItemTypeTabs::isType(name)) {
        _typeTabs->choose(name);
        showVisibleList();
        refreshPanel();
    }
}

void ShopScreen::showVisibleList()
{
    for (const auto& type : ItemTypeTabs::types()) {
        _purchaseLists[type]->setVisible(_buyMode && type == currentType());
        _sellLists[type]->setVisible(!_buyMode && type == currentType());
    }
}

void ShopScreen::fill(const std::string& type)
{
    ItemsContainer::Entries stock;
    if (Game::mainModel)
        for (const auto& item : Game::mainModel->shopItems) {
            if (!item || item->type() != type)
                continue;
            // A use item is put in the stock list with an amount of 1; how many to buy is settled
            // later, in buyUseItem.
            if (auto use = std::dynamic_pointer_cast<model::items::UseItem>(item))
                stock.push_back(model::items::InventoryItem::createFromUseItem(use, 1));
            else
                stock.push_back(std::make_shared<model::items::InventoryItem>(item));
        }
    _purchaseLists[type]->addItems(stock);
    auto goods = Game::player->inventory->getListByItemType(type);
    _sellLists[type]->addItems(goods);
    // The rows are new: the selection keeps its highlight in the list it came from.
    if (_selection && _selection->type() == type)
        for (const auto& row : list(type, _selectionFromPurchase)->itemPlaces())
            if (row->item()->item() == _selection) {
                row->setIsSelected(true);
                break;
            }
}

void ShopScreen::select(const std::shared_ptr<ItemPlace>& row)
{
    if (row->isSelected()) {
        row->setIsSelected(false);
        _selection.reset();
        refreshPanel();
        return;
    }
    choose(row);
    refreshPanel();
}

void ShopScreen::choose(const std::shared_ptr<ItemPlace>& row)
{
    // Lists of both modes and of every type are gone through, hidden ones too, so at most one row
    // stays marked in the whole shop.
    for (const auto* lists : {&_purchaseLists, &_sellLists})
        for (const auto& [type, list] : *lists)
            for (const auto& other : list->itemPlaces())
                other->setIsSelected(other == row);
    _selection = row->item()->item();
    _selectionFromPurchase = row->isPurchase();
}

std::shared_ptr<ItemPlace> ShopScreen::selectedRow() const
{
    if (auto shown = visibleList())
        for (const auto& row : shown->itemPlaces())
            if (row->isSelected())
                return row;
    return nullptr;
}

void ShopScreen::clearSelection()
{
    // Only the remembered item is dropped; rows keep their highlight until they are rebuilt or
    // unmarked. Called before fill, this keeps fill from marking the old item again.
    _selection.reset();
    _selectionFromPurchase = false;
}

void ShopScreen::refreshPanel()
{
    const auto& inventory = *Game::player->inventory;
    const auto now = inventory.getTotalAddedStats();
    // The panel compares exactly the selected row of the open list, or nothing. A stock
    // item is counted as an extra item, since it is not in the inventory yet; that
    // follows the row's list, not which mode tab is lit.
    const auto row = selectedRow();
    // With no row selected both totals are the same, so the panel has no difference to show.
    const auto withItem = row ? inventory.getTotalAddedStatsWithItem(*row->item()->item(), row->isPurchase()) : now;
    _panel->refresh(now, withItem);
    bool magic = false;
    // The line belongs to the open type: an equipped magic item of another type does not bring it
    // up, and under "use" it stays hidden.
    if (currentType() != "use")
        for (const auto& entry : inventory.equippedItems())
            magic = magic || (entry->item()->isMagic() && entry->item()->type() == currentType());
    _magicLine->setVisible(magic);
}

bool ShopScreen::isPriceSound(double price, const Item& item) const
{
    // Zero, negative and NaN prices fail the first test, infinity the second. buyUseItem relies on
    // this: it divides the gold by the price and converts the result to unsigned, and a price of 0
    // would give an infinite or NaN value that has no valid conversion.
    if (price > 0 && std::isfinite(price))
        return true;
    Helper::logErrorMethod(this, "onAction",
        engine::Error("refused price " + std::to_string(price) + " of " + item.fullName()), true);
    return false;
}

void ShopScreen::onAction(const std::shared_ptr<ItemPlace>& row, const std::string& actionType)
{
    const auto& item = row->item()->item();
    const bool use = item->type() == "use";
    // The row acted on is the one the panel compares while its question is asked.
    choose(row);
    // The row was marked with choose and not select, because select would clear a row that is
    // already marked.
    refreshPanel();
    if (actionType == ItemPlace::BUY) {
        if (!isPriceSound(item->buyValue(), *item))
            return;
        use ? buyUseItem(item) : buyEquipment(item);
    } else if (actionType == ItemPlace::SELL) {
        if (!isPriceSound(item->sellValue(), *item))
            return;
        use ? sellUseItem(row) : sellEquipment(item);
    }
}

void ShopScreen::buyUseItem(const std::shared_ptr<Item>& item)
{
    const double price = item->buyValue();
    // Whole pieces the gold can pay for: 50 gold at a price of 20 gives 2.5, so 2.
    const auto most = unsigned(std::floor(double(Game::player->gold) / price));
    // Runs at once or only after the amount popup is answered, so Game::player is looked at again
    // before trade() dereferences it.
    auto buy = [this, item](unsigned amount) {
        if (!Game::player)
            return;
        if (auto refusal = trade().buyUseItems(item, amount)) {
            showMessage(*refusal);
            return;
        }
        fill("use");
        refreshPanel();
    };
    if (most == 0) {
        showMessage(Utils::getLocalizedString("Smessage_not_enough_gold"));
    } else if (most == 1) {
        // With just one piece affordable there is no amount to ask for, so it is bought at once.
        buy(1);
    } else if (GameStage::popupManager) {
        // An answer below 1 buys nothing. That test comes before the conversion, since -1 taken as
        // unsigned would be huge and end up as `most`. With `most` at 2, an answer of 5 buys 2.
        GameStage::popupManager->showAmount(most, price, guarded([buy, most](int amount) {
            if (amount >= 1)
                buy(std::min(unsigned(amount), most));
        }));
    }
}

void ShopScreen::buyEquipment(const std::shared_ptr<Item>& item)
{
    if (!GameStage::popupManager)
        return;
    // The callbacks hold their own shared_ptr to the item, so it stays alive through both
    // questions even if the stock lets go of it.
    GameStage::popupManager->showPopupYesNo(Utils::subtituteLocalized("Sshop_question_buy", item->fullName()),
        guarded([this, item](bool yes) {
            if (!yes || !Game::player)
                return;
            // Bought equipment is kept at once, whatever the answer to the question.
            if (auto refusal = trade().buyEquipment(item)) {
                showMessage(*refusal);
                return;
            }
            // The lists are refreshed only in afterEquipmentBought, so until this question is
            // answered the rows still show the stock from before the purchase.
            GameStage::popupManager->showPopupYesNo(
                Utils::subtituteLocalized("Sshop_question_equip", item->fullName()),
                guarded([this, item](bool equip) { afterEquipmentBought(item, equip); }));
        }));
}

void ShopScreen::afterEquipmentBought(const std::shared_ptr<Item>& item, bool equip)
{
    if (equip)
        trade().equipBought(item);
    const std::string type = item->type();
    auto purchase = _purchaseLists[type];
    const auto& rows = purchase->itemPlaces();
    // The position is looked up while the rows still predate the purchase, and kept as a number
    // because fill replaces them. Counting from 0, if row 3 of four was bought and three remain,
    // min(3, 2) selects row 2; if row 1 was bought, the row that moved up into its place is
    // selected. An item that is not found leaves the index at rows.size(), which ends on the last
    // row.
    std::size_t index = rows.size();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i]->item()->item() == item)
            index = i;
    // Cleared before fill, which would otherwise look for the bought item among the new rows.
    clearSelection();
    fill(type);
    const auto& fresh = purchase->itemPlaces();
    if (!fresh.empty()) {
        auto row = fresh[std::min(index, fresh.size() - 1)];
        row->setIsSelected(true);
        _selection = row->item()->item();
        _selectionFromPurchase = true;
        purchase->scrollToItemPlace(row);
    }
    refreshPanel();
}

void ShopScreen::sellUseItem(const std::shared_ptr<ItemPlace>& row)
{
    auto use = row->item()->useItem();
    if (!use)
        return;
    const unsigned most = row->item()->count();
    auto sell = [this, use](unsigned amount) {
        if (!Game::player)
            return;
        if (auto refusal = trade().sellUseItems(use, amount)) {
            showMessage(*refusal);
            return;
        }
        fill("use");
        // Matched by id, where fill compares pointers, so the rebuilt row is found even if it
        // holds another object with the same id. Once the pile is sold out no row matches and
        // nothing is marked here.
        for (const auto& r : _sellLists["use"]->itemPlaces())
            if (r->item()->item()->id() == use->id()) {
                r->setIsSelected(true);
                _selection = r->item()->item();
                _selectionFromPurchase = false;
            }
        refreshPanel();
    };
    // A single piece is sold without a question. A larger pile asks how many, and the answer is
    // limited in the same way as in buyUseItem.
    if (most <= 1)
        sell(1);
    else if (GameStage::popupManager)
        GameStage::popupManager->showAmount(most, use->sellValue(), guarded([sell, most](int amount) {
            if (amount >= 1)
                sell(std::min(unsigned(amount), most));
        }));
}

void ShopScreen::sellEquipment(const std::shared_ptr<Item>& item)
{
    if (!GameStage::popupManager)
        return;
    GameStage::popupManager->showPopupYesNo(Utils::subtituteLocalized("Sshop_question_sell", item->fullName()),
        guarded([this, item](bool yes) {
            // The answer comes later, when the player may be gone, so this is checked before
            // trade() dereferences it.
            if (!yes || !Game::player)
                return;
            if (auto refusal = trade().sellEquipment(item)) {
                showMessage(*refusal);
                return;
            }
            // Rebuilds the stock list as well as the goods list of this type. The type is read
            // from the captured item, since the row it was sold from is replaced here.
            fill(item->type());
            clearSelection();
            for (const auto& r : _sellLists["use"]->itemPlaces())
                r->setIsSelected(false);
            refreshPanel();
        }));
}

void ShopScreen::showMessage(const std::string& text)
{
    if (GameStage::popupManager)
        GameStage::popupManager->showPopup(text);
}

void ShopScreen::onDispose()
{
    saveGame();
    for (auto* lists : {&_purchaseLists, &_sellLists})
        for (auto& [type, list] : *lists)
            list->dispose();
    // The cache may not exist; when it does, it is emptied after the lists have been disposed.
    if (auto& cache = ItemTextureCache::instance())
        cache->clear();
}
