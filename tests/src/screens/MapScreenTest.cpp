/*
 * Drives the map screen as a player would, with taps, drags and scripted die throws, and checks
 * what becomes of the hero, the road, the clock and the input lock. The map is first shown through
 * the fixture, then time is moved on by hand with advance or runUntil, because walks, cards and
 * locks change only as that clock runs. Game holds the state shared by the tests and the screen,
 * so positions and flags are set before the map is shown. The hero starts on tile 10 unless a test
 * places him elsewhere.
 */
#include "MapFixture.h"

#include "GameStage.h"
#include "engine/display/SceneProbe.h"
#include "engine/display/Stage.h"
#include "engine/io/File.h"
#include "globals/InputLock.h"
#include "globals/MapTileLeveData.h"
#include "model/MainModel.h"
#include "model/MapModel.h"
#include "model/MapTileModel.h"
#include "common/scroll/MomentumScrolling.h"
#include "engine/display/Image.h"
#include "model/Player.h"
#include "objects/map/CellInfoPopupBase.h"
#include "objects/popup/GamePopup.h"
#include "objects/map/Cube.h"
#include "objects/map/Expbar.h"
#include "objects/map/Interface.h"
#include "objects/map/MapShieldScroll.h"
#include "screens/MapScreen.h"
#include "screens/PopupManager.h"
#include "screens/ScreenManager.h"

#include <functional>
#include <sstream>

using namespace engine::display;
using objects::map::Interface;
using objects::map::MapShieldScroll;

// One throw and what it must cause: n tiles walked, the walk's length in seconds without the toss,
// and the whole hour shown after a start at 10.
struct ThrowCase { unsigned n; double walkSeconds; unsigned hourAfter; };
class MapThrowTest : public MapScreenTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(MapThrowTest, AThrowLocksWalksForItsTimeAndMovesTheHour)
{
    const ThrowCase& c = GetParam();
    Game::player->globalPosition = 12;
    Game::mainModel->setHour(10);
    // The map's own draws as it is shown (the hero's blink and nod pauses, the
    // tile's roll) are scripted too: nothing meets the hero on his tile.
    engine::Random::install(std::make_unique<engine::ScriptedRandom>(std::deque<double>(20, 0.99)));
    auto map = showMap();
    ASSERT_TRUE(map);
    ASSERT_TRUE(map->hud()->buttonRest()->visible()) << "an ordinary tile shows the rest button";
    // The throw is scripted only once the map stands, so the draws made while it was being shown
    // cannot use it up.
    scriptThrow(c.n);
    tapObject(map->cube());
    EXPECT_TRUE(Game::isLocked()) << c.n;
    EXPECT_FALSE(map->hud()->buttonRest()->visible()) << c.n;
    // The model moves at the tap, not at the end of the walk: with n = 6 the position is already
    // 18 while the die still rolls and the road has not arrived.
    EXPECT_EQ(Game::player->globalPosition, 12 + c.n);
    // The toss, then the walk; the road rests on the new tile when it arrives.
    runUntil([&] { return map->cube() && !map->cube()->isRolling(); });
    // Timing starts when the die lies still, so the toss does not count towards walkSeconds.
    const double walkStart = engine::Clock::instance().now();
    const double target = MapShieldScroll::viewShift(12 + c.n);
    runUntil([&] { return !Game::isLocked(); });
    // The clock runs in milliseconds and the cases are written in seconds, hence the division.
    const double walked = (engine::Clock::instance().now() - walkStart) / 1000;
    EXPECT_NEAR(walked, c.walkSeconds, 0.08) << "throw of " << c.n;
    EXPECT_DOUBLE_EQ(map->road()->shiftXX(), target) << c.n;
    EXPECT_DOUBLE_EQ(Game::mainModel->hour(), c.hourAfter) << "throw of " << c.n;
    // Whatever the tile told (a challenge, a quest) is read and closed.
    for (int i = 0; i < 5 && GameStage::popupManager->messagePopup()
         && GameStage::popupManager->messagePopup()->stage(); ++i) {
        SceneProbe(stage).tap("BUTTON_OK");
        advance(100);
    }
}

// The time does not grow with the distance: two tiles take about twice as long as one (4.57 s
// against 2.29 s), but six take only 3.12 s, about 0.52 s a tile. The cases therefore cover both a
// walk and a run.
INSTANTIATE_TEST_SUITE_P(WalksAndRuns, MapThrowTest,
    ::testing::Values(ThrowCase{1, 2.29, 10}, ThrowCase{2, 4.57, 11}, ThrowCase{6, 3.12, 11}));

TEST_F(MapScreenTest, ATouchOnTheDieWhileLockedOrAfterADragDoesNothing)
{
    auto map = showMap();
    ASSERT_TRUE(map);
    {
        // The lock lives only in this block. It must be gone before the drag below, or the drag
        // would be refused for the lock and prove nothing about drags.
        InputLock held = InputLock::take();
        tapObject(map->cube());
        EXPECT_EQ(Game::player->globalPosition, 10u) << "locked";
    }
    SceneProbe probe(stage);
    Point centre = probe.centreOf(*map->cube());
    probe.drag({centre.x + 60, centre.y}, centre, 6);
    advance(100);
    EXPECT_EQ(Game::player->globalPosition, 10u) << "a drag that ends on the die is no throw";
}

TEST_F(MapScreenTest, ThePointerShowsTheHandOverTheDieAndTheLiveButtonsOnly)
{
    auto map = showMap();
    ASSERT_TRUE(map);
    SceneProbe probe(stage);
    const Point die = probe.centreOf(*map->cube());
    const Point inventory = probe.centreOf(*probe.find(Interface::BUTTON_INVENTORY));
    EXPECT_TRUE(stage->isHandCursorAt(die)) << "the walk die";
    EXPECT_TRUE(stage->isHandCursorAt(inventory)) << "a live button";
    EXPECT_FALSE(stage->isHandCursorAt({240, 60})) << "the sky";
    // Taken last, since the checks above need the buttons live. The same point that just gave a
    // hand must now give none.
    InputLock held = InputLock::take();
    EXPECT_FALSE(stage->isHandCursorAt(inventory)) << "a button the lock has disabled";
}

TEST_F(MapScreenTest, TheHudReadsBigNumbersAndHoldsTheBarInItsRange)
{
    auto map = showMap();
    ASSERT_TRUE(map);
    auto hud = map->hud();
    struct Health { double current, max; const char* text; };
    // Numbers are written out up to 9999 and in thousands from 10000. The thousands are cut, not
    // rounded: 12500 reads 12k.
    for (const Health& h : {Health{9999, 9999, "9999/9999"}, Health{10000, 12500, "10k/12k"}, Health{0, 62, "0/62"}}) {
        hud->setHealth(h.current, h.max);
        EXPECT_EQ(hud->healthText(), h.text);
    }
    EXPECT_EQ(hud->manaText(), "0/0");
    struct Bar { double ratio, width; };
    // The full bar is 168 wide, so a ratio of 0.5 gives 84. Ratios outside 0 to 1 are held at the
    // ends: 3.5 still gives 168 and -1 gives 0.
    for (const Bar& b : {Bar{0.5, 84}, Bar{0, 0}, Bar{1, 168}, Bar{3.5, 168}, Bar{-1, 0}}) {
        hud->setExpRation(b.ratio);
        ASSERT_TRUE(hud->expBar()->clipRect());
        EXPECT_FLOAT_EQ(hud->expBar()->clipRect()->width, static_cast<float>(b.width)) << "ratio " << b.ratio;
    }
}

TEST_F(MapScreenTest, ATileCardClosesOnlyOnATapAfterItsGate)
{
    auto map = showMap();
    ASSERT_TRUE(map);
    advance(400);
    SceneProbe probe(stage);
    tapObject(probe.find("tile11"));
    auto card = std::dynamic_pointer_cast<objects::map::CellInfoPopupBase>(probe.tryFind("cellInfo"));
    ASSERT_TRUE(card) << "a tap on a shield opens its card";
    EXPECT_TRUE(Game::isLocked());
    advance(100);
    probe.tapAt({240, 160});
    EXPECT_TRUE(card->stage()) << "a tap within 300 ms does not close it";
    tapObject(map->cube());
    EXPECT_EQ(Game::player->globalPosition, 10u) << "the die is dead under the card";
    // Together with the 100 ms above this makes 400 ms since the card opened, past its 300 ms
    // gate, so the same tap that failed before now closes it.
    advance(300);
    probe.tapAt({240, 160});
    EXPECT_FALSE(card->stage());
    EXPECT_FALSE(Game::isLocked());
}

TEST_F(MapScreenTest, TheFogStandsSixShieldsPastTheExploredRoadAndHoldsTheDrag)
{
    // Walks forward from the hero to the first tile whose level is 0, which counts as unexplored
    // here. It is called anew after the throw because both the hero and the explored road have
    // moved.
    auto firstUnexplored = [] {
        unsigned u = Game::player->globalPosition;
        while (Game::mapModel->getTile(u)->level() != 0)
            ++u;
        return u;
    };
    auto map = showMap();
    ASSERT_TRUE(map);
    for (unsigned n : {0u, 6u}) {
        if (n > 0) {
            scriptThrow(n);
            tapObject(map->cube());
            runUntil([&] { return !Game::isLocked(); });
        }
        const double fogShift = MapScreen::fogShiftFor(firstUnexplored());
        EXPECT_DOUBLE_EQ(map->fogShift(), fogShift) << "after a throw of " << n;
        EXPECT_FLOAT_EQ(map->fog()->x(), static_cast<float>(fogShift + map->road()->shiftXX())) << n;
        // The fog sits at fogShift plus the road's shift, so a road dragged to its lower bound of
        // -fogShift brings the fog exactly to x = 0 and no further.
        EXPECT_DOUBLE_EQ(map->road()->momentumScroll()->lowerBoundX, -fogShift) << n;
    }
    // Tile 16 is where the hero stands after 10 + 6, so the fog must lie beyond the place it would
    // have if that tile were the first unexplored one.
    EXPECT_GT(map->fogShift(), MapScreen::fogShiftFor(16)) << "the explored road grew with the throw";
}

TEST_F(MapScreenTest, ARoadDragThatEndsOverAShieldOpensNoCardOnTheDeviceEither)
{
    for (bool mobile : {false, true}) {
        // Set before the map is shown, so each pass runs a map built and touched under the same
        // flag.
        Game::isMobile = mobile;
        auto map = showMap();
        ASSERT_TRUE(map);
        advance(400);
        SceneProbe probe(stage);
        Point centre = probe.centreOf(*probe.find("tile11"));
        probe.drag({centre.x + 50, centre.y}, centre, 6);
        advance(100);
        EXPECT_FALSE(probe.tryFind("cellInfo")) << (mobile ? "device" : "desktop");
        EXPECT_FALSE(Game::isLocked()) << (mobile ? "device" : "desktop");
        // A plain tap on the same shield still opens it.
        probe.tapAt(probe.centreOf(*probe.find("tile11")));
        EXPECT_TRUE(probe.tryFind("cellInfo")) << (mobile ? "device" : "desktop");
        // Waits out the card's 300 ms gate; an earlier tap would leave the card open and the input
        // locked for the next pass.
        advance(400);
        probe.tapAt({240, 160});
        advance(100);
    }
    // The flag is global and outlives this test, so it goes back to the desktop value the others
    // run with.
    Game::isMobile = false;
}
