#pragma once
#include "common/scroll/ScrollableContainer.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace model::items {
class Item;
}
class ItemImage;

// The strip of won items on the victory sheet and the challenge-complete sheet: two
// pictures a page, 177 apart, dragged by the finger (also under the game lock) or
// moved one item at a time by the sheet's arrows. Each picture opens the item's card.
class VictoryPopupScroll : public ScrollableContainer {
public:
    static constexpr float kPageWidth = 354;
    static constexpr float kItemStep = 177;
    static constexpr float kClipHeight = 200;
    static constexpr double kShiftSeconds = 1;

    VictoryPopupScroll();

    void onAddedToStage() override;
    // The items to show and the number won of each consumable, by its name.
    void update(std::vector<std::shared_ptr<model::items::Item>> items, std::map<std::string, unsigned> counts = {});
    // One item on, or back; nothing past either end.
    void shiftRight();
    void shiftLeft();
    // Disposes every picture made, then the strip.
    void dispose() override;

    const std::vector<std::shared_ptr<ItemImage>>& pictures() const { return _pictures; }
    std::size_t itemCount() const { return _stripItems.size(); }

protected:
    void fillSprite(double offset, engine::display::Sprite& page) override;

private:
    void shift(int step);
    void applyDragBounds();
    unsigned countOf(const model::items::Item& item) const;

    std::vector<std::shared_ptr<model::items::Item>> _stripItems;
    std::map<std::string, unsigned> _counts;
    std::vector<std::shared_ptr<ItemImage>> _pictures;
};
