/*
 * Lays out one shop row from its inventory item and turns touches on it into events for the shop.
 * The purchase flag fixed at construction picks the price, its label, the button's picture and the
 * action sent. Everything visible is built in onAddedToStage, and the touch listener is attached
 * last, once the button it tests exists.
 */
#include "objects/shop/ItemPlace.h"

#include "Assets.h"
#include "Game.h"
#include "common/AssetNames.h"
#include "common/Helper.h"
#include "globals/Palette.h"
#include "globals/Utils.h"
#include "model/items/InventoryItem.h"
#include "model/items/Item.h"
#include "objects/ItemImage.h"

using namespace engine::display;

namespace objects::shop {

namespace {

constexpr uint32_t magicColour = 0x66FFFF;

const AssetNames::Registration assetNames("objects::shop::ItemPlace",
    {{AssetKind::Texture, "shop/item_place_bg"}, {AssetKind::Texture, "shop/item_highlight"},
        {AssetKind::Texture, "shop/item_equip"}, {AssetKind::Texture, "shop/button_item_buy"},
        {AssetKind::Texture, "shop/button_item_sell"}, {AssetKind::TextKey, "Sshop_purchase_price"},
        {AssetKind::TextKey, "Sshop_sell_price"}, {AssetKind::TextKey, "Sitem_artifact"},
        {AssetKind::TextKey, "Sitem_magic"}});

}

ItemPlace::ItemPlace(std::shared_ptr<model::items::InventoryItem> item, bool purchase)
    : ItemRow(std::move(item)), _purchase(purchase)
{
}

void ItemPlace::onAddedToStage()
{
    // Dereferenced unchecked: a row needs an inventory item that holds a real item.
    const auto& item = *_item->item();
    addImage("shop/item_place_bg");
    // The left column holds the name and the bonus line, two lines each when they run
    // long; the price column beside it ends with the quality label.
    auto name = addChildPos(rowText(258, 50, item.fullName(), 22, Palette::goldText), 110, 9);
    name->setAutoScale(true);
    name->setVAlign(VAlign::Bottom);  // a one-line name sits on the bonus line
    name->setName("name");
    // Items of type "use" show their description here, as the others show their main parameter.
    _bonus = addChildPos(rowText(258, 48, item.type() == "use" ? item.description() : item.mainParam(), 22, Palette::better),
        110, 60);
    _bonus->setAutoScale(true);
    _bonus->setName("bonus");

    _picture = std::make_shared<ItemImage>(_item->item(), 1);
    _picture->setScale(0.5f);
    _picture->setShowInfo(true);
    _picture->setName("picture");
    // The picture is drawn at half scale, so half its frame size is what gets centred in the row's
    // height.
    addChildPos(_picture, 18, (kHeight - ItemImage::kFrameSize / 2) / 2);
    addCount();

    // Added after the picture and texts so that it lies over them; touches pass through it to the
    // row.
    _highlight = addImage("shop/item_highlight");
    _highlight->setBlendMode(BlendMode::Additive);
    _highlight->setTouchable(false);
    _highlight->setVisible(_isSelected);
    _equip = addImage("shop/item_equip", 64, 70);
    _equip->setTouchable(false);
    _equip->setVisible(_isEquipped);

    auto priceLabel = addChildPos(
        rowText(142, 26, Utils::getLocalizedString(_purchase ? "Sshop_purchase_price" : "Sshop_sell_price"), 22, Palette::goldText),
        378, 9);
    priceLabel->setAutoScale(true);
    priceLabel->setName("priceLabel");
    _price = addChildPos(rowText(142, 52, Helper::formatNumber(_purchase ? item.buyValue() : item.sellValue()), 45,
                             Palette::price),
        378, 34);
    _price->setAutoScale(true);
    _price->setName("price");

    // Artifact is tested first, so an item that is also magic reads as an artifact. An ordinary
    // item leaves the text empty and the label hidden.
    std::string quality;
    uint32_t qualityColour = magicColour;
    if (item.isArtifact()) {
        quality = Utils::getLocalizedString("Sitem_artifact");
        qualityColour = Palette::artifact;
    } else if (item.isMagic()) {
        quality = Utils::getLocalizedString("Sitem_magic");
    }
    _quality = addChildPos(rowText(142, 22, quality, 19, qualityColour), 378, 86);
    _quality->setAutoScale(true);
    _quality->setName("quality");
    _quality->setVisible(!quality.empty());

    _button = addButton(_purchase ? "shop/button_item_buy" : "shop/button_item_sell", 522, 18, 1, BUTTON_ACTION);
    // Takes the lock's state at the moment of building, for rows made while input is locked.
    _button->setEnabled(!Game::isLocked());

    _touchListener = addEventListener(Event::TOUCH, [this](Event& e) { onTouch(static_cast<TouchEvent&>(e)); });
}

void ItemPlace::onTouch(TouchEvent& event)
{
    // A tap on the row: a touch that scrolled the list, or was dragged off, does nothing.
    auto touch = event.getTouch(*this, TouchPhase::Ended);
    // The lock is asked again because this listener hears touches on the row itself, which
    // disabling the button does not stop.
    if (!touch || !isTapOn(*touch, *this) || Game::isLocked())
        return;
    // The event carries a shared pointer, so the row outlives a handler that removes it from the
    // list.
    auto self = std::static_pointer_cast<ItemPlace>(shared_from_this());
    auto target = event.target();
    // A touch that began on the button never counts as a click on the row: released on the button
    // it sends the action, released elsewhere on the row it sends nothing.
    if (_button && target && _button->contains(target.get())) {
        if (isTapOn(*touch, *_button))
            dispatchEventWith(EVENT_ACTION, true, Action{self, _purchase ? BUY : SELL});
        return;
    }
    dispatchEventWith(EVENT_CLICK, true, self);
}

}
