/*
 * Shows the towns as a sideways strip of pages, each filled with tiles and connecting lines when
 * it is first needed. update replaces the town list and forgets the old tiles; selecting a town
 * then moves the ankh to its page and scrolls the strip towards it. Positions count along the town
 * list, while indexes are the numbers the towns carry, and positionOf turns the second into the
 * first. Offsets run from 0 down to _lowerBoundX, because the strip moves left to show later
 * pages.
 */
#include "objects/teleport/TeleportScroll.h"

#include "Assets.h"
#include "common/AssetNames.h"
#include "common/Helper.h"
#include "common/scroll/MomentumScrolling.h"
#include "engine/core/Error.h"
#include "engine/display/Tween.h"
#include "model/MapTileModel.h"
#include "objects/teleport/Ankh.h"
#include "objects/teleport/MapTile.h"

#include <algorithm>
#include <cmath>

using namespace engine::display;
using objects::teleport::MapTile;

namespace {

// Where a page's trail to the page before points: the last slot of that page.
constexpr float previousPageX = -90, previousPageY = 245;

const AssetNames::Registration assetNames("TeleportScroll", {{AssetKind::Texture, "teleport/line"}});

}

TeleportScroll::TeleportScroll()
{
    spriteWidth = kPageWidth;
    secondSpriteGoesFirst = true;
    _ankh = std::make_shared<Ankh>();
    _ankh->setName("ankh");
}

void TeleportScroll::onAddedToStage()
{
    ScrollableContainer::onAddedToStage();
    // update may have run before the scroller existed, so the bound it stored is applied here.
    if (momentumScroll())
        momentumScroll()->lowerBoundX = _lowerBoundX;
    _buttonListener = addEventListener(Event::TRIGGERED, [this](Event& e) {
        if (auto tile = std::dynamic_pointer_cast<MapTile>(e.target()))
            selectTile(tile);
    });
    _ankh->setShiftY(Ankh::kHidden);
}

void TeleportScroll::setShiftXX(double value)
{
    ScrollableContainer::setShiftXX(value);
    if (onSetShiftXX)
        onSetShiftXX(value);
}

void TeleportScroll::update(std::vector<Town> towns)
{
    _checkPoints = std::move(towns);
    // Old tiles must go before new pages are filled, or madeTileOf could return one from the
    // former list.
    _tiles.clear();
    selectedTile.reset();
    reset();
    _ankh->setShiftY(Ankh::kHidden);
    _lowerBoundX = -std::floor(double(_checkPoints.size()) / kTownsPerPage) * kPageWidth;
    if (momentumScroll())
        momentumScroll()->lowerBoundX = _lowerBoundX;
    updateVisibility();
}

int TeleportScroll::positionOf(uint32_t index) const
{
    for (std::size_t p = 0; p < _checkPoints.size(); ++p)
        if (_checkPoints[p]->index == index)
            return int(p);
    return -1;
}

// Finds tiles only on pages already filled, so null can also mean that the town's page has not
// been made yet.
TeleportScroll::Tile TeleportScroll::madeTileOf(uint32_t index) const
{
    for (const auto& tile : _tiles)
        if (tile->index() == index)
            return tile;
    return nullptr;
}

void TeleportScroll::selectTileByIndex(uint32_t index, bool immediate)
{
    const int p = positionOf(index);
    if (p < 0)
        throw engine::Error("Не найдено " + std::to_string(index));
    // A real quotient: the offset lands inside the town's page, which is made now.
    setShiftX(double(p) / kTownsPerPage * kPageWidth);
    auto tile = madeTileOf(index);
    if (!tile)
        throw engine::Error("Не найдено " + std::to_string(index));
    selectTile(tile, immediate);
}

double TeleportScroll::targetOffsetOf(const MapTile& tile) const
{
    // c is the distance from the strip's start to the tile's middle, less half a page, which
    // centres the tile. A middle at 900 with a half page of 400 gives c = 500 and an offset of
    // -500. The limits keep the first and last towns from pulling the strip past its ends.
    double c = tile.screenIndex() * double(kPageWidth) + tile.x() - kPageWidth / 2 + MapTile::kMiddle;
    c = std::max(c, 0.0);
    return std::max(-c, _lowerBoundX);
}

void TeleportScroll::selectTile(const Tile& tile, bool immediate)
{
    if (!tile)
        return;
    selectedTile = tile;
    // The ankh becomes a child of the tile's page, so it scrolls with the page and can use the
    // tile's own coordinates.
    getSprite(tile->screenIndex())->addChild(_ankh);
    _ankh->setX(tile->x() + kAnkhX);
    _ankh->setShiftY(tile->y() - kAnkhAbove);

    const double target = targetOffsetOf(*tile);
    if (immediate) {
        setShiftXX(target);
    } else {
        auto& juggler = Juggler::instance();
        // An earlier glide is stopped first, or two tweens would write the same offset.
        juggler.removeTweens(this);
        auto tween = std::make_shared<Tween>(shared_from_this(), kScrollSeconds, Transition::EaseInOut);
        tween->animate("shiftXX", target);
        juggler.add(tween);
    }
    if (momentumScroll())
        momentumScroll()->restingPointX = target;
}

void TeleportScroll::selectAt(int position)
{
    if (position < 0 || position >= int(_checkPoints.size()))
        return;
    // The neighbour's page may never have been in view: make it first.
    getSprite(position / kTownsPerPage);
    selectTile(madeTileOf(_checkPoints[position]->index));
}

void TeleportScroll::selectPrevTile()
{
    if (!selectedTile)
        return;
    const int p = positionOf(selectedTile->index());
    // This one test covers both the first town and a position of -1; there is no wrapping round to
    // the last town.
    if (p > 0)
        selectAt(p - 1);
}

void TeleportScroll::selectNextTile()
{
    if (!selectedTile)
        return;
    const int p = positionOf(selectedTile->index());
    if (p >= 0 && p + 1 < int(_checkPoints.size()))
        selectAt(p + 1);
}

void TeleportScroll::fillSprite(double offset, Sprite& page)
{
    // The offset gives the page number, and the page's towns start at that number times
    // kTownsPerPage. The last page may be only partly filled.
    const int i = int(offset / kPageWidth);
    std::vector<Tile> made;
    for (int k = 0; k < kTownsPerPage; ++k) {
        const std::size_t p = std::size_t(i) * kTownsPerPage + k;
        if (i < 0 || p >= _checkPoints.size())
            break;
        auto tile = std::make_shared<MapTile>(_checkPoints[p]->index, i);
        tile->setName("town_" + std::to_string(_checkPoints[p]->index));
        float y = kFirstSlotY;
        if (k > 0) {
            const double r = Helper::random();
            // A random blend of the two limits: r = 0 gives kLowestY, and values near 1 approach
            // kHighestY. The first slot keeps a fixed height.
            y = float(kHighestY * r + kLowestY * (1 - r));
        }
        tile->setPosition(kSlotStep * k + kSlotX, y);
        made.push_back(tile);
        _tiles.push_back(tile);
    }
    // Lines are added before the tiles so that the shields are drawn over their ends.
    for (std::size_t k = 1; k < made.size(); ++k)
        addLine(page, made[k - 1]->x(), made[k - 1]->y(), made[k]->x(), made[k]->y());
    if (i > 0 && !made.empty())
        addLine(page, made.front()->x(), made.front()->y(), previousPageX, previousPageY);
    for (const auto& tile : made)
        page.addChild(tile);
}

void TeleportScroll::addLine(Sprite& page, float ax, float ay, float bx, float by)
{
    auto line = Assets::createImage("teleport/line");
    line->setName("line");
    line->setTouchable(false);
    line->setPosition(ax + MapTile::kMiddle, ay + MapTile::kMiddle);
    const double d = std::hypot(bx - ax, by - ay);
    // acos gives only 0 to pi, so the sign comes from whether the line goes down. From (0, 0) to
    // (30, 40), d is 50 and a is acos(0.6), about 0.93; it is negated here and again below, giving
    // a rotation of +0.93. Two equal points give 0 and avoid a division by zero.
    double a = d > 0 ? std::acos((bx - ax) / d) : 0;
    if (ay < by)
        a = -a;
    line->setRotation(float(-a));
    page.addChild(line);
}

void TeleportScroll::dispose()
{
    _buttonListener.reset();
    Juggler::instance().removeTweens(this);
    // Pages out of view are off the display, so the base would not reach them.
    for (const auto& item : _items)
        if (!item.sprite->parent())
            item.sprite->dispose();
    // Until a town is selected the ankh may hang on no page, so no parent would dispose of it.
    if (!_ankh->parent())
        _ankh->dispose();
    ScrollableContainer::dispose();
}
