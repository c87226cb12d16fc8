#pragma once
#include "objects/ItemRow.h"

#include <memory>
#include <string>

class ItemImage;
namespace model::items {
class InventoryItem;
}

namespace objects::shop {

// One row of the shop's lists: an item of the town's stock (a purchase row) or one
// the hero carries (a sell row), with its picture, name, bonus, price and the buy or
// sell button. It decides nothing: a tap on the row sends EVENT_CLICK, a tap on its
// button EVENT_ACTION, and the shop answers them.
class ItemPlace : public ItemRow {
public:
    static inline const std::string EVENT_ACTION = "EVENT_ACTION";
    static constexpr const char* BUY = "buy";
    static constexpr const char* SELL = "sell";
    static constexpr const char* BUTTON_ACTION = "BUTTON_ACTION";

    // The data of EVENT_ACTION.
    struct Action {
        std::shared_ptr<ItemPlace> itemPlace;
        std::string actionType;
    };

    static constexpr float kWidth = 638;
    static constexpr float kHeight = 120;

    ItemPlace(std::shared_ptr<model::items::InventoryItem> item, bool purchase);

    void onAddedToStage() override;

    bool isPurchase() const { return _purchase; }

    const std::shared_ptr<engine::display::Button>& actionButton() const { return _button; }
    const std::shared_ptr<engine::display::TextField>& priceText() const { return _price; }
    const std::shared_ptr<engine::display::TextField>& qualityText() const { return _quality; }

private:
    void onTouch(engine::display::TouchEvent& event);

    bool _purchase;
    std::shared_ptr<engine::display::Button> _button;
    std::shared_ptr<engine::display::TextField> _price;
    std::shared_ptr<engine::display::TextField> _quality;
};

}
