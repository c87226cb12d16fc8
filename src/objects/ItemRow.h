#pragma once
#include "base/SpriteAddedToStage.h"

#include <cstdint>
#include <memory>
#include <string>

class ItemImage;
namespace model::items {
class InventoryItem;
}

namespace objects {

// What the shop's and the inventory's rows have alike: the item, its picture, bonus
// and count texts, the highlight of the selected row and the equipped mark. Each
// screen's row builds its own look and answers its own taps.
class ItemRow : public SpriteAddedToStage {
public:
    static inline const std::string EVENT_CLICK = "EVENT_CLICK";

    void dispose() override;

    const std::shared_ptr<model::items::InventoryItem>& item() const { return _item; }
    bool isSelected() const { return _isSelected; }
    void setIsSelected(bool on);
    bool isEquipped() const { return _isEquipped; }
    void setIsEquipped(bool on);

    const std::shared_ptr<ItemImage>& picture() const { return _picture; }
    const std::shared_ptr<engine::display::TextField>& countText() const { return _count; }
    const std::shared_ptr<engine::display::TextField>& bonusText() const { return _bonus; }
    const std::shared_ptr<engine::display::Image>& highlight() const { return _highlight; }
    const std::shared_ptr<engine::display::Image>& equipMark() const { return _equip; }

    static constexpr float kCountSize = 24;

protected:
    explicit ItemRow(std::shared_ptr<model::items::InventoryItem> item);

    // Whether a touch that ends is a tap ending on `part` (the row, or its button).
    static bool isTapOn(const engine::display::Touch& touch, const engine::display::DisplayObject& part);

    // A row's text: left and top aligned, in the row's font, never touchable.
    static std::shared_ptr<engine::display::TextField> rowText(float width, float height, const std::string& text,
        float size, uint32_t colour);
    // A stack's size over the top left corner of the picture, inside its frame: added
    // once the picture is placed, so nothing of the picture covers it, and outlined so
    // it reads on any picture. Nothing for a single item.
    void addCount();

    std::shared_ptr<model::items::InventoryItem> _item;
    bool _isSelected = false;
    bool _isEquipped;
    std::shared_ptr<ItemImage> _picture;
    std::shared_ptr<engine::display::Image> _highlight;
    std::shared_ptr<engine::display::Image> _equip;
    std::shared_ptr<engine::display::TextField> _count;
    std::shared_ptr<engine::display::TextField> _bonus;
    engine::Subscription _touchListener;
};

}
