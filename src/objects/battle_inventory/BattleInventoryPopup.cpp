/*
 * Fills the list from the player's consumables on reaching the stage, then listens for the clicks
 * its rows bubble up and answers them with a description or a use. The back button, an accepted
 * use and dispose() meet in close(), which drops the listeners and takes the popup off its parent.
 * `_current` is a weak pointer set on reaching the stage, so current() can find the popup without
 * keeping it alive.
 */
#include "objects/battle_inventory/BattleInventoryPopup.h"

#include "Assets.h"
#include "Game.h"
#include "GameStage.h"
#include "common/AssetNames.h"
#include "common/Helper.h"
#include "globals/Consts.h"
#include "globals/StartScenarioModel.h"
#include "model/InventoryModel.h"
#include "model/Player.h"
#include "model/battle/BattleModel.h"
#include "model/items/InventoryItem.h"
#include "model/items/UseItem.h"
#include "objects/battle_inventory/ItemPlace.h"
#include "objects/battle_inventory/ItemsContainer.h"
#include "screens/PopupManager.h"

using namespace engine::display;

namespace objects::battle_inventory {

namespace {

constexpr float backX = 850, backY = -14;

const AssetNames::Registration assetNames("objects::battle_inventory::BattleInventoryPopup", {
    {AssetKind::Texture, "battle_inventory/bg"},
    {AssetKind::Texture, "battle_inventory/button_back"},
});

std::shared_ptr<model::items::InventoryItem> entryOf(const Event& e)
{
    // The pointer form of any_cast gives null instead of throwing when the data is of another
    // type, so such an event ends as a null entry, which both handlers check for.
    if (auto entry = std::any_cast<std::shared_ptr<model::items::InventoryItem>>(&e.data()))
        return *entry;
    return nullptr;
}

}

BattleInventoryPopup::BattleInventoryPopup(std::shared_ptr<model::battle::BattleModel> battle, OnUse onUse)
    : _battle(std::move(battle)), _onUse(std::move(onUse))
{
    // Children are laid out at twice the parent's units: a row 920 wide spans 460 there.
    setScale(0.5f);
}

BattleInventoryPopup::~BattleInventoryPopup() = default;

std::shared_ptr<BattleInventoryPopup> BattleInventoryPopup::current()
{
    auto popup = _current.lock();
    return popup && popup->isOpen() ? popup : nullptr;
}

void BattleInventoryPopup::onAddedToStage()
{
    _isOpen = true;
    _current = std::static_pointer_cast<BattleInventoryPopup>(shared_from_this());
    addImage("battle_inventory/bg");
    _list = std::make_shared<ItemsContainer>();
    addChildPos(_list, ListX, ListY);
    // The player's own list is passed by reference, so the sorting in addItems reorders the
    // inventory itself.
    if (_battle && _battle->player())
        _list->addItems(_battle->player()->inventory->useItems);
    addButton("battle_inventory/button_back", backX, backY, 1, BUTTON_BACK);

    _buttons = addEventListener(Event::TRIGGERED, [this](Event& e) {
        if (auto target = e.target(); target && target->name() == BUTTON_BACK)
            onBack();
    });
    _infoClicks = addEventListener(ItemPlace::EVENT_INFO_CLICK, [this](Event& e) { onInfo(entryOf(e)); });
    _useClicks = addEventListener(ItemPlace::EVENT_USE_CLICK, [this](Event& e) { onUse(entryOf(e)); });
}

void BattleInventoryPopup::coverStage()
{
    // In the popup's half-scale space: the whole stage, wherever the popup stands.
    auto cover = std::make_shared<Quad>(Consts::stageWidth * 2.0f, Consts::stageHeight * 2.0f, 0x000000);
    cover->setName(COVER);
    cover->setAlpha(0);
    // Undoes the popup's own offset: at x = 10 the cover gets -20, which at half scale lies 10 to
    // the left, on the parent's zero.
    cover->setPosition(-x() * 2, -y() * 2);
    // Index 0 puts it behind the rows and buttons, which therefore still get their touches.
    addChildAt(cover, 0);
}

void BattleInventoryPopup::onInfo(const std::shared_ptr<model::items::InventoryItem>& entry)
{
    if (entry && entry->item() && GameStage::popupManager)
        GameStage::popupManager->showPopup(entry->item()->fullDescription());
    advanceTutorial();
}

void BattleInventoryPopup::onUse(const std::shared_ptr<model::items::InventoryItem>& entry)
{
    // An entry that is no consumable ends here with the popup open and the tutorial unmoved.
    auto useItem = entry ? std::dynamic_pointer_cast<model::items::UseItem>(entry->item()) : nullptr;
    if (!useItem || !_battle)
        return;
    // A refusal leaves the list open, so another consumable can be tried.
    if (auto refusal = _battle->checkUse(*useItem)) {
        if (GameStage::popupManager)
            GameStage::popupManager->showPopup(*refusal);
        advanceTutorial();
        return;
    }
    // Closed before the battle plays the use, so its record is shown over the battle.
    // Leaving the stage drops the stage's hold on this popup; keep it for the handler.
    auto keep = std::static_pointer_cast<BattleInventoryPopup>(shared_from_this());
    auto onUse = _onUse;
    close();
    if (onUse)
        onUse(useItem);
    advanceTutorial();
    (void)keep;
}

void BattleInventoryPopup::onBack()
{
    auto keep = std::static_pointer_cast<BattleInventoryPopup>(shared_from_this());
    advanceTutorial();
    close();
    (void)keep;
}

void BattleInventoryPopup::close()
{
    // A second call does nothing, as when dispose() follows the back button.
    if (!_isOpen)
        return;
    _isOpen = false;
    _infoClicks.reset();
    _useClicks.reset();
    _buttons.reset();
    if (_list) {
        _list->removeFromParent();
        _list->dispose();
    }
    removeFromParent();
}

void BattleInventoryPopup::dispose()
{
    close();
    SpriteAddedToStage::dispose();
}

void BattleInventoryPopup::advanceTutorial()
{
    // The overlay's battle3 stage ignores taps, so it has to be moved on from here.
    globals::StartScenarioModel::advanceFrom(globals::ScenarioStage::battle3);
}

}
