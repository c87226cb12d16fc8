/*
 * Ties the player's inventory to the item lists, the stat panel and the hero figure. Rows and
 * buttons send events up to this screen; onRowTapped and onUse then change the inventory or
 * _selection, and the panel follows equipment changes through the inventory's own events.
 * _selection is the state shared by the comparison in the panel and the highlight in the lists.
 * The tabs are made before the lists, and the lists are filled only once the listeners are in
 * place.
 */
#include "screens/InventoryScreen.h"

#include "Game.h"
#include "GameStage.h"
#include "base/BaseDBMovieClip.h"
#include "common/AssetNames.h"
#include "common/Helper.h"
#include "globals/SaveData.h"
#include "globals/StartScenarioModel.h"
#include "model/InventoryModel.h"
#include "model/Player.h"
#include "model/items/InventoryItem.h"
#include "model/items/Item.h"
#include "objects/ItemTypeTabs.h"
#include "objects/StatPanel.h"
#include "objects/characters/HeroDisplay.h"
#include "objects/helpScenarion/ScenarioOverlay.h"
#include "objects/inventory/InventoryButton.h"
#include "objects/inventory/ItemPlace.h"
#include "objects/inventory/ItemsContainer.h"
#include "screens/PopupManager.h"
#include "screens/ScreenManager.h"

#include <algorithm>

using namespace engine::display;
using globals::ScenarioStage;
using globals::StageScreen;
using globals::StartScenarioModel;
using objects::ItemTypeTabs;
using objects::inventory::InventoryButton;
using objects::inventory::ItemPlace;
using objects::inventory::ItemsContainer;

namespace {

// What a second tap or a use changes is written at once, so a program killed on this
// screen keeps it; leaving saves too.
void saveGame()
{
    if (Game::saveData)
        Game::saveData->save();
}

// Design units of the 960 x 640 grid.
constexpr float listX = 330, listY = 120;
constexpr float roadX = 40, roadY = 262;
constexpr float heroX = 170, heroY = 282;
constexpr float panelX = 34, panelY = 300;

std::vector<AssetName> namesOfAssets()
{
    std::vector<AssetName> names = {
        {AssetKind::Texture, "inventory/inventory_bg"},
        {AssetKind::Texture, "inventory/button_back"},
        {AssetKind::Texture, "inventory/road"},
    };
    return names;
}

const AssetNames::Registration assetNames(std::string(screenNameOf<InventoryScreen>()), namesOfAssets());

}

InventoryScreen::InventoryScreen()
{
    setScale(0.5f);
}

void InventoryScreen::onAddedToStage()
{
    addImage("inventory/inventory_bg");
    addButton("inventory/button_back", 836, 14, 1, BUTTON_BACK);
    // Has to exist before the lists are shown, as currentType() asks the tabs which one is chosen.
    _typeTabs = addChildPos(ItemTypeTabs::create("inventory"), 340, 16);
    addImage("inventory/road", roadX, roadY);
    _panel = std::make_shared<StatPanel>("inventory", "Sinventory_gold",
        std::vector<std::string>{StatPanel::LEVEL, "maxHealth", "maxMana", StatPanel::GOLD, "strength", "defense",
            "diceMelee", StatPanel::MAGIC_DIE, StatPanel::WALK_DIE},
        StatPanel::Layout{264, 34, 24});
    _panel->showCurrentHealth = true;
    _panel->setName("panel");
    addChildPos(_panel, panelX, panelY);

    // All lists lie at the same spot and start hidden; visibility alone decides which one is seen.
    // The names follow the type, for example list_weapon.
    for (const auto& type : ItemTypeTabs::types()) {
        auto list = std::make_shared<ItemsContainer>();
        list->setName("list_" + type);
        list->setVisible(false);
        addChildPos(list, listX, listY);
        _lists[type] = list;
    }

    _hero = std::make_shared<HeroDisplay>(0.5f);
    _hero->setName("hero");
    addChildPos(_hero, heroX, heroY);
    _hero->setIdle();

    // The chosen type must be one the loop above made a list for, since operator[] would insert a
    // null pointer under any other key.
    _lists[currentType()]->setVisible(true);

    // The inventory is the player's and can outlive this screen, while the listeners capture this;
    // their subscriptions are therefore handed to keep().
    auto& inventory = *Game::player->inventory;
    keep(inventory.addEventListener(model::InventoryModel::EVENT_EQUIP, [this](const std::any&) {
        refreshPanel();
    }));
    keep(inventory.addEventListener(model::InventoryModel::EVENT_UNEQUIP, [this](const std::any&) {
        refreshPanel();
    }));
    keep(addEventListener(Event::TRIGGERED, [this](Event& e) {
        if (auto target = e.target())
            onButton(target->name());
    }));
    keep(addEventListener(ItemPlace::EVENT_CLICK, [this](Event& e) {
        // Given a pointer, any_cast returns null for data of another type instead of throwing, so
        // an event with a different payload is ignored.
        if (auto row = std::any_cast<std::shared_ptr<ItemPlace>>(&e.data()))
            onRowTapped(*row);
    }));
    keep(addEventListener(ItemPlace::EVENT_USE, [this](Event& e) {
        if (auto row = std::any_cast<std::shared_ptr<ItemPlace>>(&e.data()))
            onUse(*row);
    }));

    // The lists sort the model's own lists in place: after a visit they are in the
    // order shown, most valuable first.
    _lists["weapon"]->addItems(inventory.weaponItems);
    _lists["armor"]->addItems(inventory.armorItems);
    _lists["shield"]->addItems(inventory.shieldItems);
    _lists["use"]->addItems(inventory.useItems);
    // The listeners cover later changes only, so the first figures need a call of their own.
    refreshPanel();

    if (StartScenarioModel::runs())
        _overlay = addScenarioOverlay();
    keep(onVideoPaid([this] { _panel->refreshGold(); }));
}

std::shared_ptr<ItemsContainer> InventoryScreen::list(const std::string& type) const
{
    auto it = _lists.find(type);
    // find() is used because operator[] would add an empty entry for an unknown type, and cannot
    // be called in a const method.
    return it == _lists.end() ? nullptr : it->second;
}

const std::string& InventoryScreen::currentType() const
{
    // Before onAddedToStage there are no tabs yet, and the first type stands in for the chosen
    // one.
    return _typeTabs ? _typeTabs->chosen() : ItemTypeTabs::types().front();
}

std::shared_ptr<InventoryButton> InventoryScreen::tab(const std::string& name) const
{
    return _typeTabs ? _typeTabs->tab(name) : nullptr;
}

void InventoryScreen::onButton(const std::string& name)
{
    // A row's use button is served through EVENT_USE, which carries the row. Its plain button
    // event is dropped here, before the scenario is asked about it.
    if (name == ItemPlace::BUTTON_USE)
        return;
    // The start scenario may refuse a button, so it is asked before anything changes.
    if (!StartScenarioModel::buttonActs(StageScreen::Inventory, name))
        return;
    if (name == BUTTON_BACK) {
        StartScenarioModel::advanceFrom(ScenarioStage::inventory5);
        if (GameStage::screenManager)
            GameStage::screenManager->activatePrevious();
        return;
    }
    // Tabs are named after their item type, so a name that is a key of _lists is a tab. Other
    // buttons end here and leave the shown list alone.
    if (!_lists.count(name))
        return;
    _typeTabs->choose(name);
    for (const auto& [type, list] : _lists)
        list->setVisible(type == name);
}

void InventoryScreen::onRowTapped(const std::shared_ptr<ItemPlace>& row)
{
    // Row taps do nothing at this stage, which is left through the back button in onButton.
    if (StartScenarioModel::isIn(ScenarioStage::inventory5))
        return;
    const auto& entry = row->item();
    // The first tap on a row falls through to the selection below. The row stays selected, so the
    // second tap equips the item and a third takes it off again. A consumable never enters this
    // branch: tapping it again only selects it once more.
    if (row->isSelected() && entry->item()->type() != "use") {
        auto& inventory = *Game::player->inventory;
        if (!entry->isEquipped()) {
            inventory.equipItem(entry->item());
            StartScenarioModel::advanceFrom(ScenarioStage::inventory4);
        } else {
            inventory.unEquipItem(entry->item());
        }
        // No refreshPanel() is needed before returning, because the equip and unequip listeners
        // call it.
        saveGame();
        return;
    }
    // Goes through the hidden lists too, so that a row chosen under another tab loses its
    // highlight and at most one row matches _selection.
    for (const auto& [type, list] : _lists)
        for (const auto& other : list->itemPlaces())
            other->setIsSelected(other == row);
    _selection = entry->item();
    refreshPanel();
}

void InventoryScreen::onUse(const std::shared_ptr<ItemPlace>& row)
{
    auto entry = row->item();
    // A result here is the text of a refusal, shown to the player with nothing saved. An empty
    // result means the item was used, so the game is saved and the list filled again.
    if (auto refusal = Game::player->useItem(*entry)) {
        if (GameStage::popupManager)
            GameStage::popupManager->showPopup(*refusal);
    } else {
        saveGame();
        fillUseItems();
    }
    // Called directly, since the inventory listeners cover only equipping and unequipping.
    refreshPanel();
}

void InventoryScreen::fillUseItems()
{
    _lists["use"]->addItems(Game::player->inventory->useItems);
    // The selection stays; its row keeps its highlight when the stack is still there.
    for (const auto& row : _lists["use"]->itemPlaces())
        row->setIsSelected(_selection && row->item()->item() == _selection);
}

void InventoryScreen::refreshPanel()
{
    const auto& inventory = *Game::player->inventory;
    const auto now = inventory.getTotalAddedStats();
    // With nothing selected both sets of stats are equal, which leaves the panel no difference to
    // show.
    const auto withItem = _selection ? inventory.getTotalAddedStatsWithItem(*_selection) : now;
    _panel->refresh(now, withItem);
    if (_hero)
        _hero->updateItems();
}

void InventoryScreen::onDispose()
{
    saveGame();
    for (auto& [type, list] : _lists)
        list->dispose();
    // The hero is missing if the screen never reached the stage, and the overlay exists only when
    // the start scenario was running on entry.
    if (_hero)
        _hero->dispose();
    if (_overlay)
        _overlay->dispose();
}
