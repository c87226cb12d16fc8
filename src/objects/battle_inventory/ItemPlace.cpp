/*
 * Builds the row once, on reaching the stage, and turns the triggers of its two buttons into row
 * events. The texts are read from the stack at that moment, so a count that changes later does not
 * show in a row already built. Without a stack or an item the row keeps its background and buttons
 * but has no texts or picture.
 */
#include "objects/battle_inventory/ItemPlace.h"

#include "Assets.h"
#include "common/AssetNames.h"
#include "globals/Palette.h"
#include "model/items/InventoryItem.h"
#include "model/items/Item.h"
#include "objects/ItemPictures.h"

using namespace engine::display;

namespace objects::battle_inventory {

namespace {

// Design units inside the row picture.
constexpr float countX = 18, countWidth = 60;
constexpr float pictureX = 86, pictureY = 15;
// The text column ends at 170 + 420 = 590, 14 units before the info button.
constexpr float textX = 170, textWidth = 420;
constexpr float infoX = 604, infoY = 12;
constexpr float useX = 704, useY = 5, useScale = 0.85f;

const AssetNames::Registration assetNames("objects::battle_inventory::ItemPlace", {
    {AssetKind::Texture, "battle_inventory/item_place_bg"},
    {AssetKind::Texture, "battle_inventory/item_info"},
    {AssetKind::Texture, "controls/button_use"},
    {AssetKind::Font, Assets::FontRumpelName},
});

std::shared_ptr<TextField> rowText(const std::string& text, float width, float height, float size, uint32_t colour)
{
    auto field = std::make_shared<TextField>(width, height, text, Assets::FontRumpelName, size, colour);
    field->setHAlign(HAlign::Left);
    field->setVAlign(VAlign::Center);
    field->setKerning(false);
    // With a fixed box, a long name is drawn smaller instead of running under the buttons.
    field->setAutoScale(true);
    return field;
}

}

ItemPlace::ItemPlace(std::shared_ptr<model::items::InventoryItem> item) : _item(std::move(item)) {}

void ItemPlace::onAddedToStage()
{
    addImage("battle_inventory/item_place_bg");
    addTexts();
    if (_item && _item->item()) {
        _picture = ItemPictures::createImage(*_item->item(), 0.5f);
        if (_picture)
            addChildPos(_picture, pictureX, pictureY);
    }
    addButton("battle_inventory/item_info", infoX, infoY, 1, BUTTON_INFO);
    // The place is divided by the scale: 704 / 0.85 is about 828.2, which scaled by 0.85 is 704
    // again.
    addButton("controls/button_use", useX / useScale, useY / useScale, useScale, BUTTON_USE);
    _buttons = addEventListener(Event::TRIGGERED, [this](Event& e) {
        auto target = e.target();
        if (!target || (target->name() != BUTTON_INFO && target->name() != BUTTON_USE))
            return;
        // The raw trigger ends at the row; the popup, which listens for triggers too, gets the row
        // event instead.
        e.stopPropagation();
        // The data must stay a shared pointer to InventoryItem, the exact type the popup casts to.
        dispatchEventWith(target->name() == BUTTON_INFO ? EVENT_INFO_CLICK : EVENT_USE_CLICK, true, _item);
    });
}

void ItemPlace::addTexts()
{
    if (!_item || !_item->item())
        return;
    auto count = rowText(std::to_string(_item->count()), countWidth, Height, 22, Palette::creamText);
    count->setName("count");
    addChildPos(count, countX, 0);
    auto name = rowText(_item->item()->fullName(), textWidth, 44, 26, Palette::creamText);
    name->setName("name");
    addChildPos(name, textX, 6);
    auto description = rowText(_item->item()->description(), textWidth, 40, 22, Palette::better);
    description->setName("description");
    addChildPos(description, textX, 48);
}

void ItemPlace::dispose()
{
    _buttons.reset();
    _picture.reset();
    SpriteAddedToStage::dispose();
}

}
