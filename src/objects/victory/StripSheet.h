#pragma once
#include "objects/victory/ResultSheet.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace model::items {
class Item;
}
class VictoryPopupScroll;

// A result sheet with a strip of the items won between a forward and a backward
// arrow in its lower half: the victory sheet and the challenge-complete sheet. The
// arrows are made with the sheet and move the strip one item on or back; each show
// makes a new strip on top of the sheet, and OK takes it off and disposes it.
class StripSheet : public ResultSheet {
public:
    static constexpr const char* BUTTON_FORWARD = "BUTTON_FORWARD";
    static constexpr const char* BUTTON_BACKWARD = "BUTTON_BACKWARD";

    const std::shared_ptr<VictoryPopupScroll>& strip() const { return _strip; }
    const std::shared_ptr<engine::display::Button>& forwardButton() const { return _forward; }
    const std::shared_ptr<engine::display::Button>& backwardButton() const { return _backward; }

protected:
    StripSheet() = default;

    // Adds the backward and then the forward arrow, out of the input lock.
    void addArrows();
    // A new strip of `items` on top of the sheet; `counts` gives the number won of a
    // consumable by its name.
    void showItems(std::vector<std::shared_ptr<model::items::Item>> items,
        std::map<std::string, unsigned> counts = {});
    void setArrowsVisible(bool visible);
    void dropShown() override;

private:
    std::shared_ptr<VictoryPopupScroll> _strip;
    std::shared_ptr<engine::display::Button> _forward;
    std::shared_ptr<engine::display::Button> _backward;
    engine::Subscription _forwardListener;
    engine::Subscription _backwardListener;
};
