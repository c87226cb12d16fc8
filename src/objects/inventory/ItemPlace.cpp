#include "objects/inventory/ItemPlace.h"

#include "Assets.h"
#include "Game.h"
#include "common/AssetNames.h"
#include "globals/Palette.h"
#include "model/InventoryModel.h"
#include "model/Player.h"
#include "model/items/InventoryItem.h"
#include "model/items/Item.h"
#include "model/items/UseItem.h"
#include "objects/ItemImage.h"

#include <any>

using namespace engine::display;

namespace objects::inventory {

namespace {


const AssetNames::Registration assetNames("objects::inventory::ItemPlace",
    {{AssetKind::Texture, "inventory/item_place_bg"}, {AssetKind::Texture, "inventory/item_highlight"},
        {AssetKind::Texture, "inventory/item_equip"}, {AssetKind::Texture, "controls/button_use"}});

}

ItemPlace::ItemPlace(std::shared_ptr<model::items::InventoryItem> item)
    : ItemRow(std::move(item))
{
}

void ItemPlace::onAddedToStage()
{
    const auto& item = *_item->item();
    addImage("inventory/item_place_bg");
    uint32_t nameColour = item.isArtifact() ? Palette::artifact : item.isMagic() ? Palette::magic : Palette::goldText;
    // Equipment has no use button: its long names take the row's whole width.
    const auto use = _item->useItem();
    const float textWidth = use && use->mapUse ? 300 : kWidth - 100 - 14;
    _name = addChildPos(rowText(textWidth, 28, item.fullName(), 22, nameColour), 100, 10);
    _name->setAutoScale(true);
    _name->setName("name");
    // Up to two lines inside the frame's gold line; a longer text takes a smaller size
    // (the list then gives all its bonus lines that size).
    _bonus = addChildPos(rowText(textWidth, 43, item.type() == "use" ? item.description() : item.mainParam(), 22, Palette::better),
        100, 38);
    _bonus->setAutoScale(true);
    _bonus->setName("bonus");

    _picture = std::make_shared<ItemImage>(_item->item(), 1);
    _picture->setScale(kPictureScale);
    _picture->setShowInfo(true);
    _picture->setName("picture");
    addChildPos(_picture, 10, (kHeight - 78) / 2);
    addCount();

    _highlight = addImage("inventory/item_highlight");
    _highlight->setBlendMode(BlendMode::Additive);
    _highlight->setTouchable(false);
    _highlight->setVisible(_isSelected);

    if (use && use->mapUse) {
        _use = addButton("controls/button_use", 0, 0, 0.7f, BUTTON_USE);
        _use->setPosition(kWidth - 0.7f * 220 - 14, (kHeight - 0.7f * 100) / 2 - 2);
        _use->setEnabled(!Game::isLocked());
        _useListener = _use->addEventListener(Event::TRIGGERED, [this](Event&) {
            dispatchEventWith(EVENT_USE, true, std::static_pointer_cast<ItemPlace>(shared_from_this()));
        });
    }

    _equip = addImage("inventory/item_equip", 52, 48);
    _equip->setTouchable(false);
    _equip->setVisible(_isEquipped);

    _touchListener = addEventListener(Event::TOUCH, [this](Event& e) { onTouch(static_cast<TouchEvent&>(e)); });
    listenToInventory();
}

void ItemPlace::listenToInventory()
{
    // Without a player there is no inventory to follow, and the mark keeps the state it was built
    // with.
    if (!Game::player)
        return;
    auto& inventory = *Game::player->inventory;
    // Makes one handler for both events, differing only in the flag it sets. The pointer form of
    // any_cast gives null for data of another type instead of throwing, and items are compared by
    // identity, so a second item with equal properties does not change this row.
    auto follow = [this](bool equipped) {
        return [this, equipped](const std::any& data) {
            auto item = std::any_cast<std::shared_ptr<model::items::Item>>(&data);
            if (item && *item == _item->item())
                setIsEquipped(equipped);
        };
    };
    _equipListener = inventory.addEventListener(model::InventoryModel::EVENT_EQUIP, follow(true));
    _unequipListener = inventory.addEventListener(model::InventoryModel::EVENT_UNEQUIP, follow(false));
}

void ItemPlace::onTouch(TouchEvent& event)
{
    // A tap on the row: a touch that scrolled the list, or was dragged off, does nothing.
    auto touch = event.getTouch(*this, TouchPhase::Ended);
    if (!touch || !isTapOn(*touch, *this) || Game::isLocked())
        return;
    auto target = event.target();
    // The picture opens the item's card, the use button answers by itself: neither
    // selects the row, whatever the screen did in between.
    if (target && ((_picture && _picture->contains(target.get())) || (_use && _use->contains(target.get()))))
        return;
    dispatchEventWith(EVENT_CLICK, true, std::static_pointer_cast<ItemPlace>(shared_from_this()));
}

void ItemPlace::dispose()
{
    // These handlers hold a bare pointer to the row, so they are dropped before the base class
    // tears it down.
    _useListener.reset();
    _equipListener.reset();
    _unequipListener.reset();
    ItemRow::dispose();
}

}
