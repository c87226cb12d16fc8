/*
 * Shows two neighbouring pages of a strip and slides them with one offset. A drag reaches
 * setProperty() as "shiftXX" through the controller made on entering the stage, then setShiftX()
 * and updateVisibility(), which fetches or makes the pages and places them. Set spriteWidth before
 * the first page is made, since kept pages are found by an index derived from it.
 */
#include "common/scroll/ScrollableContainer.h"

#include "Assets.h"
#include "common/scroll/MomentumScrolling.h"
#include "engine/display/Stage.h"

#include <cmath>

using namespace engine::display;

ScrollableContainer::ScrollableContainer() = default;

void ScrollableContainer::setShiftX(double value)
{
    // After construction or reset() the offset is 0 already, so setShiftX(0) draws nothing; the
    // first pages then need updateVisibility().
    if (value == _shiftX)
        return;
    _shiftX = value;
    updateVisibility();
}

void ScrollableContainer::onAddedToStage()
{
    auto* s = stage();
    if (!s)
        return;
    _momentumScroll = MomentumScrolling::createAndAttach(shared_from_this(), s->shared_from_this(), "shiftXX", "");
}

std::optional<double> ScrollableContainer::property(const std::string& name) const
{
    if (name == "shiftX")
        return shiftX();
    if (name == "shiftXX")
        return shiftXX();
    return SpriteAddedToStage::property(name);
}

bool ScrollableContainer::setProperty(const std::string& name, double value)
{
    if (name == "shiftX") {
        setShiftX(value);
        return true;
    }
    if (name == "shiftXX") {
        // Goes through the virtual setter, so a subclass that overrides it sees the drag; "shiftX"
        // goes past it.
        setShiftXX(value);
        return true;
    }
    return SpriteAddedToStage::setProperty(name, value);
}

void ScrollableContainer::fillSprite(double offset, Sprite& page)
{
    auto number = std::make_shared<TextField>(spriteWidth, 40,
        std::to_string(static_cast<int>(std::lround(offset / spriteWidth))), Assets::FontRumpelBorderName, 24,
        0xFF0000);
    number->setHAlign(HAlign::Center);
    page.addChild(number);
}

std::shared_ptr<Sprite> ScrollableContainer::createSprite(double offset)
{
    auto page = std::make_shared<Sprite>();
    fillSprite(offset, *page);
    _items.push_back({page, static_cast<int>(std::lround(offset / spriteWidth))});
    return page;
}

std::shared_ptr<Sprite> ScrollableContainer::getSprite(int index)
{
    for (const auto& item : _items)
        if (item.index == index)
            return item.sprite;
    return createSprite(static_cast<double>(index) * spriteWidth);
}

void ScrollableContainer::updateVisibility()
{
    // With width 100 and offset 250, i = 2 + 1 = 3: page 2 goes to x = -50 and page 3 to x = 50.
    int i = static_cast<int>(_shiftX / spriteWidth) + (_shiftX >= 0 ? 1 : 0);
    auto left = getSprite(i - 1);
    auto right = getSprite(i);
    if (left != _cSprite1 || right != _cSprite2) {
        // Both are taken off, even one that stays, so that the child order follows
        // secondSpriteGoesFirst.
        for (const auto& shown : {_cSprite1, _cSprite2})
            if (shown)
                removeChild(shown);
        _cSprite1 = left;
        _cSprite2 = right;
        if (secondSpriteGoesFirst) {
            addChild(right);
            addChild(left);
        } else {
            addChild(left);
            addChild(right);
        }
    }
    float leftX = static_cast<float>(-std::fmod(_shiftX, static_cast<double>(spriteWidth)));
    _cSprite1->setX(leftX);
    _cSprite2->setX(leftX + spriteWidth);
}

void ScrollableContainer::reset()
{
    _cSprite1.reset();
    _cSprite2.reset();
    removeChildren();
    _items.clear();
    _shiftX = 0;
}

void ScrollableContainer::dispose()
{
    // detach() writes the resting point back through setShiftXX(), which can redraw pages, so it
    // comes before the base class disposes.
    if (_momentumScroll)
        _momentumScroll->detach();
    SpriteAddedToStage::dispose();
}
