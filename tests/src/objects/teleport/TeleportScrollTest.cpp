/*
 * Checks where the teleport strip puts its towns and joining lines, how it steps back to a page it
 * has not made yet, and how the ankh moves with time. Most tests get their strip from stripOf,
 * which fixes the number of towns and the heights they draw, and compare tiles, lines and scroll
 * offsets with numbers worked out by hand. The random script has to be in place before the strip
 * updates, because the pages take their heights from it as they are drawn. The scrolling and ankh
 * tests also put their object on the stage and move the clock.
 */
#include "../../screens/TeleportFixture.h"

#include "engine/core/Random.h"
#include "engine/display/Image.h"
#include "objects/teleport/Ankh.h"

#include <cmath>
#include <numbers>

using objects::teleport::MapTile;

// The strip on its own, off the stage, with the heights of its towns drawn from a
// script: page 0 draws slots 1 to 3, page 1 the slots after its first.
class TeleportScrollTest : public TeleportFixture {
protected:
    void SetUp() override
    {
        TeleportFixture::SetUp();
        // The screen is handed to loadAssetsOf and goes when SetUp returns, so the tests run the
        // strip without it.
        TeleportScreen screen;
        loadAssetsOf(screen);
    }
    std::shared_ptr<TeleportScroll> stripOf(std::size_t count, std::deque<double> heights)
    {
        makeRoadOf(count);
        engine::Random::install(std::make_unique<engine::ScriptedRandom>(std::move(heights)));
        auto strip = std::make_shared<TeleportScroll>();
        strip->update(TeleportScreen::visitedCheckpoints());
        return strip;
    }
    // Keeps the page's child order, so a test can pair the k-th line with the k-th town. Children
    // that are not images, or have another name, are skipped.
    static std::vector<std::shared_ptr<engine::display::Image>> linesOf(const engine::display::DisplayObjectContainer& page)
    {
        std::vector<std::shared_ptr<engine::display::Image>> lines;
        for (std::size_t i = 0; i < page.numChildren(); ++i)
            if (auto image = std::dynamic_pointer_cast<engine::display::Image>(page.getChildAt(i));
                image && image->name() == "line")
                lines.push_back(image);
        return lines;
    }
};

TEST_F(TeleportScrollTest, TownsTakeTheirSlotsAndDrawnHeights)
{
    // r gives y = 215 r + 275 (1 - r).
    auto strip = stripOf(6, {0.0, 0.5, 0.75, 0.25});
    const auto& tiles = strip->tiles();
    ASSERT_EQ(tiles.size(), 6u) << "update draws pages 0 and 1";
    struct Slot {
        float x, y;
        int page;
    };
    // A page holds four towns 242 apart, so the fifth starts again at x 90 on page 1. A page's
    // first slot draws nothing and stands at 245. The draws 0, 0.5 and 0.75 give 275, 245 and 230,
    // and the last one, 0.25, gives 260 in page 1's second slot.
    const Slot slots[] = {{90, 245, 0}, {332, 275, 0}, {574, 245, 0}, {816, 230, 0}, {90, 245, 1}, {332, 260, 1}};
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        EXPECT_FLOAT_EQ(tiles[i]->x(), slots[i].x) << i;
        EXPECT_FLOAT_EQ(tiles[i]->y(), slots[i].y) << i;
        EXPECT_EQ(tiles[i]->screenIndex(), slots[i].page) << i;
        EXPECT_EQ(tiles[i]->index(), 1 + 10 * i) << i;
        EXPECT_EQ(tiles[i]->text(), std::to_string(1 + 10 * i)) << "the plaque shows the tile's number";
    }
}

TEST_F(TeleportScrollTest, LinesLeaveEachTownsMiddleTurnedTowardsTheNext)
{
    auto strip = stripOf(6, {0.0, 1.0 - 1e-9, 0.5, 0.25});
    const auto& tiles = strip->tiles();
    // Page 0: three lines between its four towns, in slot order.
    const auto page0 = linesOf(*tiles[0]->parent());
    ASSERT_EQ(page0.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        const auto& a = *tiles[k];
        const auto& b = *tiles[k + 1];
        EXPECT_FLOAT_EQ(page0[k]->x(), a.x() + 73) << k;
        EXPECT_FLOAT_EQ(page0[k]->y(), a.y() + 73) << k;
        // Turned clockwise (positive, y down) when the next town stands lower.
        const double expected = std::atan2(b.y() - a.y(), b.x() - a.x());
        // For the first line the step is 242 across and 30 down, so the angle is atan2(30, 242),
        // about 0.123.
        EXPECT_NEAR(page0[k]->rotation(), expected, 1e-5) << k;
    }
    EXPECT_GT(page0[0]->rotation(), 0) << "245 to 275: downwards";
    EXPECT_LT(page0[1]->rotation(), 0) << "275 to 215: upwards";
    // Page 1: its own line, then one from its first town back to the page before.
    const auto page1 = linesOf(*tiles[4]->parent());
    ASSERT_EQ(page1.size(), 2u);
    EXPECT_FLOAT_EQ(page1[1]->x(), 90 + 73);
    EXPECT_FLOAT_EQ(page1[1]->y(), 245 + 73);
    // The last town of page 0 drew 0.5 and stands at 245, level with this one. The angle may come
    // out as pi or as -pi, which point the same way, so the sign is dropped.
    EXPECT_NEAR(std::abs(page1[1]->rotation()), std::numbers::pi, 1e-5) << "straight back to the left";
    // The towns lie over the lines.
    const auto& page = *tiles[4]->parent();
    // A higher child index is drawn later and so lies on top.
    EXPECT_GT(page.getChildIndex(*tiles[4]), page.getChildIndex(*page1[1]));
}

TEST_F(TeleportScrollTest, AFirstPageWithoutNeighboursHasNoLines)
{
    auto strip = stripOf(1, {});
    ASSERT_EQ(strip->tiles().size(), 1u);
    EXPECT_TRUE(linesOf(*strip->tiles()[0]->parent()).empty());
}

TEST_F(TeleportScrollTest, PreviousMakesAPageNeverShownSelectsItsLastTownAndScrollsThere)
{
    auto strip = stripOf(13, {});
    stage->addChild(strip);
    strip->update(TeleportScreen::visitedCheckpoints());
    // The view jumps to page 3 without passing page 2.
    strip->setShiftX(3 * 959.0 + 10);
    // With four towns to a page, the thirteenth (i = 12, index 121) is the first on page 3, so a
    // step back has to cross to page 2.
    auto first = townButton(*strip, 1 + 10 * 12);
    ASSERT_TRUE(first);
    // Selected on the way there: the scroll has not moved yet.
    strip->selectTile(first);
    auto pageMade = [&](int index) {
        for (const auto& item : strip->items())
            if (item.index == index)
                return true;
        return false;
    };
    ASSERT_FALSE(pageMade(2));
    strip->selectPrevTile();
    EXPECT_TRUE(pageMade(2));
    ASSERT_EQ(selectedIndex(*strip), 1u + 10 * 11) << "the last town of page 2";
    auto town = strip->selectedTile;
    EXPECT_EQ(town->screenIndex(), 2);
    EXPECT_EQ(strip->ankh()->parent(), town->parent());
    const double target = strip->targetOffsetOf(*town);
    // Puts the town's middle at the centre of a 959 wide view: 1918 + 816 - 479.5 + 73 = 2327.5,
    // negative because the strip moves left.
    EXPECT_DOUBLE_EQ(target, -(2 * 959.0 + 816 - 959.0 / 2 + 73));
    advance(2000);
    EXPECT_DOUBLE_EQ(strip->shiftXX(), target);
}

TEST_F(TeleportScrollTest, TheAnkhBobsFifteenAboutItsBaseWithTheClock)
{
    auto ankh = std::make_shared<Ankh>();
    stage->addChild(ankh);
    ankh->setShiftY(35);
    auto& clock = engine::Clock::instance();
    const double period = 2 * std::numbers::pi / 0.002;  // about 3.14 s
    // The first whole period at or after the present time, where the cosine is 1 and the ankh
    // stands at 35 + 15 = 50.
    const double top = std::ceil(clock.now() / period) * period;
    struct Step {
        double at;  // ms on the clock
        double y;
    };
    for (const Step& s : {Step{top, 50}, Step{top + period / 4, 35}, Step{top + period / 2, 20},
             Step{top + 3 * period / 4, 35}, Step{top + period, 50}, Step{top + period / 8, 35 + 15 * std::sqrt(0.5)}}) {
        if (s.at > clock.now())
            clock.advance(s.at - clock.now());
        else
            clock.advance(0);
        ankh->setShiftY(35);
        stage->advanceFrame(1.0 / 30);
        EXPECT_NEAR(ankh->y(), 35 + std::cos(clock.now() * 0.002) * 15, 1e-3) << "at " << clock.now();
        // The listed y holds just at the listed time, while the formula above is checked at
        // whatever time the clock shows.
        if (std::abs(clock.now() - s.at) < 1e-6) {
            EXPECT_NEAR(ankh->y(), s.y, 1e-3) << "at " << s.at - top << " ms after a top";
        }
    }
    ankh->setShiftY(Ankh::kHidden);
    // No frame runs in between, so setShiftY has to move the ankh at once.
    EXPECT_LT(ankh->y(), -900) << "out of sight";
}
