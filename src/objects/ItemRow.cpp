/*
 * Keeps the state and text helpers that concrete rows share. The derived row creates the picture,
 * highlight and mark; until then these pointers are null and the setters only record their flag,
 * so a row built later has to apply the flags itself.
 */
#include "objects/ItemRow.h"

#include "Assets.h"
#include "globals/Palette.h"
#include "model/items/InventoryItem.h"
#include "engine/display/Touch.h"
#include "objects/ItemImage.h"

using namespace engine::display;

namespace objects {

// The equipped flag reads the member, not the parameter, which has been moved from by then; a null
// item counts as not equipped.
ItemRow::ItemRow(std::shared_ptr<model::items::InventoryItem> item)
    : _item(std::move(item)), _isEquipped(_item && _item->isEquipped())
{
}

std::shared_ptr<TextField> ItemRow::rowText(float width, float height, const std::string& text, float size,
    uint32_t colour)
{
    auto field = std::make_shared<TextField>(width, height, text, Assets::FontRumpelName, size, colour);
    field->setHAlign(HAlign::Left);
    field->setVAlign(VAlign::Top);
    field->setKerning(false);
    field->setTouchable(false);
    return field;
}

void ItemRow::addCount()
{
    // The picture must be set, scaled and placed before this call, as the label's box is derived
    // from it.
    if (!_picture || _item->count() <= 1)
        return;
    // In the frame's own units, the corner's room inside its border.
    constexpr float inset = 20, width = 80, height = 68;
    // At scale 0.5 the box is 40 x 34, set 10 units in from the picture's corner; the font size
    // doesn't scale.
    const float scale = _picture->scaleX();
    _count = std::make_shared<TextField>(width * scale, height * scale, std::to_string(_item->count()),
        Assets::FontRumpelBorderName, kCountSize, Palette::creamText);
    _count->setHAlign(HAlign::Left);
    _count->setVAlign(VAlign::Top);
    _count->setKerning(false);
    _count->setTouchable(false);
    _count->setName("count");
    addChildPos(_count, _picture->x() + inset * scale, _picture->y() + inset * scale);
}

bool ItemRow::isTapOn(const Touch& touch, const DisplayObject& part)
{
    return touch.isTap() && touch.isOver(part);
}

void ItemRow::setIsSelected(bool on)
{
    _isSelected = on;
    if (_highlight)
        _highlight->setVisible(on);
}

void ItemRow::setIsEquipped(bool on)
{
    _isEquipped = on;
    if (_equip)
        _equip->setVisible(on);
}

void ItemRow::dispose()
{
    // The listener goes first, so no touch reaches a row that is being taken apart.
    _touchListener.reset();
    if (_picture)
        _picture->dispose();
    SpriteAddedToStage::dispose();
}

}
