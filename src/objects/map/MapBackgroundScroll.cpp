/*
 * Gives each page of the strip a picture numbered 1 to 4 and records it in _dict, where the page
 * to its right looks it up.
 */
#include "objects/map/MapBackgroundScroll.h"

#include "Assets.h"
#include "common/Helper.h"
#include "common/scroll/MomentumScrolling.h"
#include "engine/display/Image.h"

#include <cmath>

namespace objects::map {

MapBackgroundScroll::MapBackgroundScroll()
{
    spriteWidth = static_cast<float>(pageWidth);
}

void MapBackgroundScroll::onAddedToStage()
{
    ScrollableContainer::onAddedToStage();
    if (momentumScroll())
        momentumScroll()->detach();
}

void MapBackgroundScroll::fillSprite(double offset, engine::display::Sprite& page)
{
    const int index = static_cast<int>(offset / pageWidth);
    int n = static_cast<int>(std::floor(Helper::random() * 4 + 1));
    // A page drawn before its left neighbour keeps its own roll; otherwise, with even rolls, a
    // repeat comes in 0.7 + 0.3 / 4 = 0.775 of cases.
    if (auto left = _dict.find(index - 1); left != _dict.end() && Helper::random() < repeatChance)
        n = left->second;
    _dict[index] = n;
    auto picture = Assets::createImage("map_bg_tile" + std::to_string(n));
    picture->setScale(0.5f);
    page.addChild(picture);
}

}
