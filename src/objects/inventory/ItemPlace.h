#pragma once
#include "objects/ItemRow.h"

#include <memory>
#include <string>

class ItemImage;
namespace model::items {
class InventoryItem;
}

namespace objects::inventory {

// One row of the inventory's lists: an item the hero carries, its picture, name and
// bonus, the equipped mark (kept in step with the inventory's equip events for as long
// as the row lives) and, for consumables usable on the road, a use button. A tap on
// the row sends EVENT_CLICK, the use button EVENT_USE; the screen answers them.
class ItemPlace : public ItemRow {
public:
    static inline const std::string EVENT_USE = "EVENT_USE";
    static constexpr const char* BUTTON_USE = "BUTTON_USE";

    static constexpr float kWidth = 578;
    static constexpr float kHeight = 93;
    static constexpr float kPictureScale = 78.0f / 157.0f;

    explicit ItemPlace(std::shared_ptr<model::items::InventoryItem> item);

    void onAddedToStage() override;
    void dispose() override;


    const std::shared_ptr<engine::display::Button>& useButton() const { return _use; }
    const std::shared_ptr<engine::display::TextField>& nameText() const { return _name; }

private:
    void onTouch(engine::display::TouchEvent& event);
    void listenToInventory();

    std::shared_ptr<engine::display::Button> _use;
    std::shared_ptr<engine::display::TextField> _name;
    engine::Subscription _useListener;
    engine::Subscription _equipListener;
    engine::Subscription _unequipListener;
};

}
