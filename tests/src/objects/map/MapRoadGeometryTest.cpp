#include "objects/map/MapShieldScroll.h"
#include "screens/MapScreen.h"

#include <gtest/gtest.h>

using objects::map::MapShieldScroll;

TEST(MapRoadGeometry, RoadPositionsAndViewsFollowPagesOfFourShields)
{
    struct Case { unsigned tile; double position, view; };
    for (const Case& c : {Case{0, 0, 0}, Case{1, 120, 0}, Case{2, 240, -60.25}, Case{3, 360, -179.75},
             Case{4, 479.5, -299.75}, Case{7, 839.5, -659.25}, Case{8, 959, -779.25}}) {
        EXPECT_DOUBLE_EQ(MapShieldScroll::roadPosition(c.tile), c.position) << "tile " << c.tile;
        EXPECT_DOUBLE_EQ(MapShieldScroll::viewShift(c.tile), c.view) << "tile " << c.tile;
    }
}

TEST(MapRoadGeometry, WalkTimesFollowTheViewsMove)
{
    // From tile 12 the view moves 120 units a tile (119.5 on every fourth step).
    struct Case { unsigned n; double seconds; };
    for (const Case& c : {Case{1, 2.29}, Case{2, 4.57}, Case{3, 1.56}, Case{4, 2.08}, Case{5, 2.60}, Case{6, 3.12}}) {
        const double shift = MapShieldScroll::viewShift(12 + c.n) - MapShieldScroll::viewShift(12);
        const double speed = c.n > 2 ? MapShieldScroll::runSpeed : MapShieldScroll::walkSpeed;
        EXPECT_NEAR(-shift / speed, c.seconds, 0.01) << "throw of " << c.n;
    }
    // Near the start the view is held at 0: tile 1 to 2 is a short walk.
    EXPECT_NEAR(-(MapShieldScroll::viewShift(2) - MapShieldScroll::viewShift(1)) / MapShieldScroll::walkSpeed,
        60.25 / 52.5, 1e-9);
}

TEST(MapRoadGeometry, TheFogKeepsToTheRoadsPagesFarAlongTheRoad)
{
    // Six shields beyond the first unexplored tile on the road's own pages; 120 a tile
    // would creep half a unit ahead every four tiles, a whole shield every 960.
    for (unsigned u : {0u, 3u, 100u, 960u, 5000u}) {
        const unsigned t = u + MapScreen::fogTilesAhead;
        EXPECT_DOUBLE_EQ(MapScreen::fogShiftFor(u), (t / 4) * 479.5 + (t % 4) * 120.0) << "tile " << u;
    }
    EXPECT_NEAR((960 + 6) * 120.0 - MapScreen::fogShiftFor(960), 120.5, 1e-9);
}
