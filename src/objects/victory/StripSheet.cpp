/*
 * Adds the item strip and its two arrows to a result sheet. The arrows are made once and act on
 * the current strip, while showItems replaces the strip; dropShown also runs from the base class
 * when a show starts and on OK.
 */
#include "objects/victory/StripSheet.h"

#include "common/AssetNames.h"
#include "objects/victory/VictoryPopupScroll.h"

#include <utility>

using namespace engine::display;

namespace {

const AssetNames::Registration assetNames("StripSheet", {
    {AssetKind::Texture, "victory/button_forward"},
    {AssetKind::Texture, "victory/button_backward"},
});

// Centred on the sheet, in its lower part; the arrows (96 x 96) either side, level
// with the middle of the pictures.
constexpr float kStripX = (ResultSheet::kWidth - VictoryPopupScroll::kPageWidth) / 2;
constexpr float kStripY = 318;
constexpr float kArrowY = kStripY + (VictoryPopupScroll::kClipHeight - 96) / 2;
// The arrow is 96 wide, so 110 to the left leaves a gap of 14, the same as on the right.
constexpr float kBackwardX = kStripX - 110;
constexpr float kForwardX = kStripX + VictoryPopupScroll::kPageWidth + 14;

}

void StripSheet::addArrows()
{
    _backward = addButton("victory/button_backward", kBackwardX, kArrowY, 1, BUTTON_BACKWARD, false);
    _forward = addButton("victory/button_forward", kForwardX, kArrowY, 1, BUTTON_FORWARD, false);
    // The strip is looked up at each press, so the listeners outlive any one strip, and a press
    // without a strip does nothing.
    _forwardListener = _forward->addEventListener(Event::TRIGGERED, [this](Event&) {
        if (_strip)
            _strip->shiftRight();
    });
    _backwardListener = _backward->addEventListener(Event::TRIGGERED, [this](Event&) {
        if (_strip)
            _strip->shiftLeft();
    });
}

void StripSheet::showItems(std::vector<std::shared_ptr<model::items::Item>> items,
    std::map<std::string, unsigned> counts)
{
    dropShown();
    _strip = addChildPos(std::make_shared<VictoryPopupScroll>(), kStripX, kStripY);
    _strip->setName("strip");
    _strip->update(std::move(items), std::move(counts));
}

void StripSheet::setArrowsVisible(bool visible)
{
    // The arrows must exist by now, so addArrows has to run first.
    _forward->setVisible(visible);
    _backward->setVisible(visible);
}

void StripSheet::dropShown()
{
    // Nothing to do before the first strip, or when startShow has already dropped it.
    if (!_strip)
        return;
    _strip->removeFromParent();
    _strip->dispose();
    _strip.reset();
}
