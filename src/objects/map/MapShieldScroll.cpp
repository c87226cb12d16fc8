/*
 * Draws the road page by page and keeps view and hero in step with the player's globalPosition.
 * The static functions roadPosition and viewShift turn a tile index into a road x and a view
 * offset; showing, update and walkDices take their targets from them. View changes made here run
 * through setShiftXX, the walk's tween by way of setProperty, and it carries the hero's holder and
 * the onSetShiftXX callback along.
 */
#include "objects/map/MapShieldScroll.h"

#include "Assets.h"
#include "Game.h"
#include "common/AssetNames.h"
#include "common/scroll/MomentumScrolling.h"
#include "engine/display/Image.h"
#include "engine/display/Tween.h"
#include "globals/Consts.h"
#include "model/MapModel.h"
#include "model/Player.h"
#include "objects/map/DayNight.h"
#include "objects/map/MapTile.h"

#include <algorithm>
#include <cmath>

using namespace engine::display;

namespace objects::map {

namespace {

const AssetNames::Registration assetNames("MapShieldScroll", {
    {AssetKind::Texture, "map/road"},
    {AssetKind::Armature, "hero"},
    {AssetKind::Movement, "GO", "hero"},
    {AssetKind::Movement, "RUN", "hero"},
    {AssetKind::Movement, "STANDING2", "hero"},
});

constexpr float roadY = 225;
constexpr float roadPieceStep = 85;
constexpr int roadPieces = 6;
constexpr unsigned tilesPerPage = 4;

}

double MapShieldScroll::roadPosition(unsigned tile)
{
    return std::floor(tile / tilesPerPage) * pageWidth + (tile % tilesPerPage) * Consts::shieldWidth;
}

double MapShieldScroll::viewShift(unsigned tile)
{
    // Tile 4: P(5) = 599.5, so the view is 299.75 - 599.5 = -299.75. Tiles 0 and 1 would give
    // positive values, 179.75 and 59.75, and are held at 0, the road's start.
    return std::min(-(roadPosition(tile + 1) - pageWidth / 2 - Consts::shieldWidth / 2.0), 0.0);
}

MapShieldScroll::MapShieldScroll() : _hero(std::make_shared<HeroDisplay>()), _heroSprite(std::make_shared<Sprite>())
{
    spriteWidth = static_cast<float>(pageWidth);
    _heroSprite->setName("heroHolder");
    _hero->setName("hero");
}

unsigned MapShieldScroll::position()
{
    return Game::player ? Game::player->globalPosition : 0;
}

void MapShieldScroll::onAddedToStage()
{
    // The view of two tiles further on gives the hero's x: for tile 2, -V(4) = 299.75 inside the
    // holder, and with the holder at V(2) = -60.25 the hero shows at 239.5, mid-stage.
    _hero->setPosition(static_cast<float>(-viewShift(position() + 2)), heroY);
    _heroSprite->addChild(_hero);
    addChildAt(_heroSprite, 0);
    ScrollableContainer::onAddedToStage();
    if (momentumScroll())
        momentumScroll()->upperBoundX = 0;
    centerTileIndex(position());
}

void MapShieldScroll::update()
{
    _hero->setX(static_cast<float>(-viewShift(position() + 2)));
    centerTileIndex(position());
}

void MapShieldScroll::setShiftXX(double value)
{
    ScrollableContainer::setShiftXX(value);
    if (onSetShiftXX)
        onSetShiftXX(value);
    _heroSprite->setX(static_cast<float>(shiftXX()));
}

bool MapShieldScroll::setProperty(const std::string& name, double value)
{
    // The walk's tween sets the view by this name. shiftX is the same offset with the sign turned:
    // shiftX 100 sets shiftXX to -100.
    if (name == "shiftXX") {
        setShiftXX(value);
        return true;
    }
    if (name == "shiftX") {
        setShiftXX(-value);
        return true;
    }
    return ScrollableContainer::setProperty(name, value);
}

void MapShieldScroll::centerTileIndex(unsigned tile)
{
    setShiftXX(viewShift(tile));
    if (momentumScroll())
        momentumScroll()->restingPointX = shiftXX();
}

void MapShieldScroll::fillSprite(double offset, Sprite& page)
{
    const int index = static_cast<int>(offset / pageWidth);
    // Pages left of the start stay empty; a negative index times the unsigned tilesPerPage would
    // wrap to a huge tile number.
    if (index < 0)
        return;
    for (int j = 0; j < roadPieces; ++j) {
        auto piece = Assets::createImage("map/road");
        piece->setScale(0.5f);
        piece->setPosition(-20 + roadPieceStep * j, roadY);
        page.addChild(piece);
    }
    if (!Game::mapModel)
        return;
    const auto tiles = Game::mapModel->getTiles(index * tilesPerPage, tilesPerPage);
    for (std::size_t k = 0; k < tiles.size(); ++k) {
        auto shield = std::make_shared<MapTile>(tiles[k]);
        shield->setName("tile" + std::to_string(index * tilesPerPage + k));
        shield->setPosition(static_cast<float>(Consts::shieldWidth * k), heroY);
        page.addChild(shield);
    }
}

void MapShieldScroll::walkDices(unsigned n, std::function<void()> onDone)
{
    const bool running = n > 2;
    const double speed = running ? runSpeed : walkSpeed;
    if (running)
        _hero->setRunning();
    else
        _hero->setWalking();
    // The player already stands on the new tile, so the distance runs from the present view to the
    // new one. Walking from tile 2 to 4: -299.75 - (-60.25) = -239.5, which at 52.5 a second takes
    // about 4.56 seconds.
    const double shift = viewShift(position()) - shiftXX();
    const double seconds = -shift / speed;
    DayNight::appendDuration(seconds);

    auto self = std::static_pointer_cast<MapShieldScroll>(shared_from_this());
    Juggler::instance().tween(self, seconds, {{"shiftXX", shiftXX() + shift}}, Transition::EaseInOut,
        _guard.wrap([this, onDone] {
            _hero->setIdle();
            if (momentumScroll())
                momentumScroll()->restingPointX = shiftXX();
            if (onDone)
                onDone();
        }));
    Juggler::instance().tween(_hero, seconds, {{"x", -viewShift(position() + 2)}});
}

}
