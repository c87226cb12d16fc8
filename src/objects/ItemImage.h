#pragma once
#include "base/SpriteAddedToStage.h"

#include <functional>
#include <memory>

namespace model::items {
class Item;
}

// The standard square picture of one item: the shop and inventory rows, the reward
// strips and the quest sheet all show items through it. Magic and artifact equipment
// glow behind, a stack of consumables shows its size, and a tap can open the item's
// info popup.
class ItemImage : public SpriteAddedToStage {
public:
    // The frame's side, in design units.
    static constexpr float kFrameSize = 157;
    static constexpr float kCountBox = 50;

    // A display object gets its children only once it is owned by a shared pointer, so
    // an item given here is shown at the first addition to the stage; create() shows
    // it at once.
    explicit ItemImage(std::shared_ptr<model::items::Item> item = nullptr, unsigned count = 1);
    static std::shared_ptr<ItemImage> create(std::shared_ptr<model::items::Item> item = nullptr, unsigned count = 1);

    bool showInfo() const { return _showInfo; }
    // The users switch it on once and never back.
    void setShowInfo(bool on);

    void onTouched(const std::shared_ptr<DisplayObject>& target) override;
    void setItem(std::shared_ptr<model::items::Item> item, unsigned count = 1);
    void onAddedToStage() override;
    void dispose() override;

    const std::shared_ptr<model::items::Item>& item() const { return _item; }
    const std::shared_ptr<engine::display::Image>& picture() const { return _picture; }
    const std::shared_ptr<engine::display::Image>& glow() const { return _glow; }
    const std::shared_ptr<engine::display::TextField>& countLabel() const { return _countLabel; }
    const std::shared_ptr<engine::display::Image>& frame() const { return _frame; }

    // Where the equipment picture sits vertically in the frame, by its kind.
    static float equipmentOffsetY(const model::items::Item& item);

private:
    void rebuild(unsigned count, bool updateLabel);

    std::shared_ptr<model::items::Item> _item;
    std::shared_ptr<engine::display::Image> _picture;
    std::shared_ptr<engine::display::Image> _glow;
    std::shared_ptr<engine::display::TextField> _countLabel;
    std::shared_ptr<engine::display::Image> _frame;
    bool _showInfo = false;
    std::shared_ptr<model::items::Item> _pendingItem;
    unsigned _pendingCount = 1;
    engine::Subscription _cacheListener;
};
