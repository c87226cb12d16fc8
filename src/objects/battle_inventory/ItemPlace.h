#pragma once
#include "base/SpriteAddedToStage.h"

#include <memory>

namespace model::items {
class InventoryItem;
}

namespace objects::battle_inventory {

// One row of the battle inventory: a consumable stack with its count, name, short
// description and picture, an info button and a use button. Both buttons bubble an
// event with the row's stack as data; the popup above decides what they do.
class ItemPlace : public SpriteAddedToStage {
public:
    static constexpr const char* EVENT_INFO_CLICK = "EVENT_INFO_CLICK";
    static constexpr const char* EVENT_USE_CLICK = "EVENT_USE_CLICK";
    static constexpr const char* BUTTON_INFO = "BUTTON_INFO";
    static constexpr const char* BUTTON_USE = "BUTTON_USE";
    // The row picture's size on the 960 x 640 grid.
    static constexpr float Width = 920;
    static constexpr float Height = 94;

    explicit ItemPlace(std::shared_ptr<model::items::InventoryItem> item);

    void onAddedToStage() override;
    void dispose() override;

    const std::shared_ptr<model::items::InventoryItem>& item() const { return _item; }

private:
    void addTexts();

    std::shared_ptr<model::items::InventoryItem> _item;
    std::shared_ptr<engine::display::Image> _picture;
    engine::Subscription _buttons;
};

}
