#include "objects/victory/VictoryPopupScroll.h"

#include "common/scroll/MomentumScrolling.h"
#include "engine/display/Tween.h"
#include "model/items/Item.h"
#include "model/items/ItemTypes.h"
#include "objects/ItemImage.h"

#include <cmath>
#include <cstdint>

using namespace engine::display;
using model::items::Item;

VictoryPopupScroll::VictoryPopupScroll()
{
    spriteWidth = kPageWidth;
    secondSpriteGoesFirst = true;
    setClipRect(Rectangle{0, 0, kPageWidth, kClipHeight});
}

void VictoryPopupScroll::onAddedToStage()
{
    ScrollableContainer::onAddedToStage();
    if (const auto& scroll = momentumScroll()) {
        scroll->ignoreGameLockedState = true;
        scroll->disableDoubleClick = true;
        scroll->setScaleFactor(1);
    }
    applyDragBounds();
}

void VictoryPopupScroll::applyDragBounds()
{
    const auto& scroll = momentumScroll();
    if (!scroll)
        return;
    // The drag moves the negative of the offset: from 0 down to -(n / 2 - 1) pages. With
    // one item the bounds cross, and the strip stays at its start.
    const double n = static_cast<double>(_stripItems.size());
    scroll->upperBoundX = 0;
    scroll->lowerBoundX = -(n / 2 - 1) * kPageWidth;
}

void VictoryPopupScroll::update(std::vector<std::shared_ptr<Item>> items, std::map<std::string, unsigned> counts)
{
    for (const auto& picture : _pictures)
        picture->dispose();
    _pictures.clear();
    _stripItems = std::move(items);
    _counts = std::move(counts);
    reset();
    updateVisibility();
    applyDragBounds();
}

unsigned VictoryPopupScroll::countOf(const Item& item) const
{
    if (item.type() != model::items::ItemTypes::Use)
        return 1;
    auto found = _counts.find(item.name());
    return found == _counts.end() ? 1 : found->second;
}

void VictoryPopupScroll::fillSprite(double offset, Sprite& page)
{
    // Pages left of the first come out as a huge index and stay empty.
    const auto first = static_cast<std::size_t>(static_cast<int64_t>(std::lround(offset / kPageWidth)) * 2);
    const std::size_t n = _stripItems.size();
    if (first >= n)
        return;
    for (std::size_t i = first; i < n && i < first + 2; ++i) {
        if (!_stripItems[i])
            continue;
        auto picture = ItemImage::create(_stripItems[i], countOf(*_stripItems[i]));
        picture->setShowInfo(true);
        float x = static_cast<float>(i - first) * kItemStep;
        // A single item stands in the middle of the strip.
        if (n == 1)
            x += kItemStep / 2;
        picture->setPosition(x, (kClipHeight - ItemImage::kFrameSize) / 2);
        page.addChild(picture);
        _pictures.push_back(picture);
    }
}

void VictoryPopupScroll::shiftRight()
{
    shift(1);
}

void VictoryPopupScroll::shiftLeft()
{
    shift(-1);
}

void VictoryPopupScroll::shift(int step)
{
    const std::size_t n = _stripItems.size();
    // A step back from the very start wraps to a huge index and is refused like any
    // step past the end.
    const auto k = static_cast<std::size_t>(static_cast<int64_t>(std::trunc(shiftX() / kItemStep + step)));
    if (n == 0 || k >= n - 1)
        return;
    Juggler::instance().removeTweens(this);
    Juggler::instance().tween(shared_from_this(), kShiftSeconds, {{"shiftX", static_cast<double>(k) * kItemStep}},
        Transition::EaseInOut);
}

void VictoryPopupScroll::dispose()
{
    if (isDisposed())
        return;
    Juggler::instance().removeTweens(this);
    for (const auto& picture : _pictures)
        picture->dispose();
    _pictures.clear();
    ScrollableContainer::dispose();
}
