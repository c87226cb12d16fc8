/*
 * Checks a strip of 200-wide pages that shows two neighbours at a time and makes a page when the
 * view first reaches it. A subclass records the offsets it is asked to fill, so the tests can tell
 * a new page from a reused one. The tests set the offset directly or drag on the stage, then look
 * at which pages are shown and where.
 */
#include "src/base/DisplayFixture.h"

#include "common/scroll/MomentumScrolling.h"
#include "common/scroll/ScrollableContainer.h"
#include "engine/display/SceneProbe.h"

namespace {

// A strip that records which pages it was asked to fill.
class CountingStrip : public ScrollableContainer {
public:
    explicit CountingStrip(bool rightFirst)
    {
        spriteWidth = 200;
        secondSpriteGoesFirst = rightFirst;
    }
    std::vector<double> filled;
    using ScrollableContainer::getSprite;

protected:
    // Records the offset and then lets the base fill the page, so the strip behaves as usual.
    void fillSprite(double offset, engine::display::Sprite& page) override
    {
        filled.push_back(offset);
        ScrollableContainer::fillSprite(offset, page);
    }
};

}

class ScrollableContainerTest : public DisplayFixture {
protected:
    // Finds the index under which the strip keeps a page; -1 means the page is not among its
    // items, and fails any comparison below.
    int indexOf(const std::shared_ptr<engine::display::Sprite>& page)
    {
        for (const auto& item : strip->items())
            if (item.sprite == page)
                return item.index;
        return -1;
    }

    std::shared_ptr<CountingStrip> strip = std::make_shared<CountingStrip>(false);
};

TEST_F(ScrollableContainerTest, ShowsThePairUnderTheView)
{
    struct Case {
        double shiftX;
        int left;
        float leftX;
    };
    // The left index is the offset divided by 200 and cut, and its page stands at index * 200 -
    // offset: for 300 that is page 1 at 200 - 300 = -100. The offsets 199 and 200 lie on either
    // side of a page change.
    for (const Case& c : {Case{0, 0, 0}, Case{300, 1, -100}, Case{199, 0, -199}, Case{200, 1, 0}, Case{1000, 5, 0}}) {
        strip->setShiftX(c.shiftX);
        strip->updateVisibility();
        EXPECT_EQ(indexOf(strip->leftPage()), c.left) << c.shiftX;
        EXPECT_EQ(indexOf(strip->rightPage()), c.left + 1) << c.shiftX;
        EXPECT_FLOAT_EQ(strip->leftPage()->x(), c.leftX) << c.shiftX;
        EXPECT_FLOAT_EQ(strip->rightPage()->x(), c.leftX + 200) << c.shiftX;
        // Pages that left the view are taken off the strip but kept for reuse, so there are still
        // two children after five pages were made.
        EXPECT_EQ(strip->numChildren(), 2u) << c.shiftX;
    }
    // Each page once, in the order the view reached it.
    EXPECT_EQ(strip->filled, (std::vector<double>{0, 200, 400, 1000, 1200}));
}

TEST_F(ScrollableContainerTest, ResetMakesThePagesAgain)
{
    strip->updateVisibility();
    strip->setShiftX(500);
    strip->reset();
    EXPECT_EQ(strip->numChildren(), 0u);
    EXPECT_DOUBLE_EQ(strip->shiftX(), 0);
    // Cleared so that the list below holds only what was filled after the reset.
    strip->filled.clear();
    strip->updateVisibility();
    EXPECT_EQ(strip->filled, (std::vector<double>{0, 200}));
}

TEST_F(ScrollableContainerTest, RightPageFirstPutsTheLeftOneOnTop)
{
    auto rightFirst = std::make_shared<CountingStrip>(true);
    rightFirst->updateVisibility();
    // Later children are drawn over earlier ones, so a lower index for the right page leaves the
    // left one on top.
    EXPECT_LT(rightFirst->getChildIndex(*rightFirst->rightPage()), rightFirst->getChildIndex(*rightFirst->leftPage()));
    strip->updateVisibility();
    EXPECT_LT(strip->getChildIndex(*strip->leftPage()), strip->getChildIndex(*strip->rightPage()));
}

TEST_F(ScrollableContainerTest, DragAnywhereOnTheStageMovesTheOffset)
{
    stage->addChild(strip);
    ASSERT_TRUE(strip->momentumScroll());
    // The scroll position runs against the offset: dragging left makes it negative and the offset
    // positive. An upper bound of 0 therefore keeps the offset from going below 0.
    strip->momentumScroll()->upperBoundX = 0;
    engine::display::SceneProbe probe(stage);
    probe.press({300, 100});
    probe.move({280, 100});
    probe.move({250, 100});
    // The finger went from 300 to 250, so the offset is 50.
    EXPECT_DOUBLE_EQ(strip->shiftX(), 50);
    probe.move({400, 100});
    EXPECT_DOUBLE_EQ(strip->shiftX(), 0) << "never before the strip's start";
    probe.release({400, 100});
    strip->dispose();
    probe.press({300, 100});
    probe.move({200, 100});
    // A drag of 100 to the left would have given 100 if the strip were still listening.
    EXPECT_DOUBLE_EQ(strip->shiftX(), 0) << "detached with the disposal";
}
