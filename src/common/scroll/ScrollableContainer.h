#pragma once
#include "base/SpriteAddedToStage.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class MomentumScrolling;

// One page of a strip and its page number.
struct ScrollableContainerItem {
    std::shared_ptr<engine::display::Sprite> sprite;
    int index = 0;
};

// An endless horizontal strip of pages of one width, of which only the two under the
// view are on the display. Pages are made on demand by fillSprite, which subclasses
// fill, and kept once made. The offset shiftX grows to the right (>= 0); the drag
// controller moves its negative, shiftXX, with an upper bound of 0.
class ScrollableContainer : public SpriteAddedToStage {
public:
    ScrollableContainer();

    float spriteWidth = 100;

    double shiftX() const { return _shiftX; }
    void setShiftX(double value);
    double shiftXX() const { return -_shiftX; }
    // Strips that drive others from their offset hook in here.
    virtual void setShiftXX(double value) { setShiftX(-value); }

    const std::shared_ptr<MomentumScrolling>& momentumScroll() const { return _momentumScroll; }

    void onAddedToStage() override;
    void updateVisibility();
    // Forgets every page and sets the offset to 0 without redrawing.
    void reset();
    void dispose() override;

    // "shiftX" and "shiftXX" for tweens and the drag controller.
    std::optional<double> property(const std::string& name) const override;
    bool setProperty(const std::string& name, double value) override;

    // The pages made so far, in the order they were made.
    const std::vector<ScrollableContainerItem>& items() const { return _items; }
    const std::shared_ptr<engine::display::Sprite>& leftPage() const { return _cSprite1; }
    const std::shared_ptr<engine::display::Sprite>& rightPage() const { return _cSprite2; }

protected:
    // Fills the page that starts at `offset` (index x spriteWidth). The base draws the
    // page number as a placeholder.
    virtual void fillSprite(double offset, engine::display::Sprite& page);
    std::shared_ptr<engine::display::Sprite> createSprite(double offset);
    std::shared_ptr<engine::display::Sprite> getSprite(int index);

    bool secondSpriteGoesFirst = false;
    std::shared_ptr<engine::display::Sprite> _cSprite1;
    std::shared_ptr<engine::display::Sprite> _cSprite2;
    std::vector<ScrollableContainerItem> _items;

private:
    double _shiftX = 0;
    std::shared_ptr<MomentumScrolling> _momentumScroll;
};
