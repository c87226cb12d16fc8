/*
 * Plays touches on a stage through a SceneProbe and checks where MomentumScrolling puts a list,
 * both while the finger is down and while the list glides afterwards. Time has two sources that
 * must move together: the engine clock, which drives flings and tweens, and the stage's frames,
 * between which the finger's speed is measured. A touch is therefore a press, then moves with a
 * frame after each, then a lift. Gliding is checked by advancing the clock alone.
 */
#include "src/base/DisplayFixture.h"
#include "globals/InputLock.h"

#include "common/scroll/MomentumScrolling.h"
#include "engine/display/SceneProbe.h"

using engine::display::SceneProbe;
using engine::display::Sprite;

class MomentumScrollingTest : public DisplayFixture {
protected:
    void SetUp() override
    {
        DisplayFixture::SetUp();
        list = stage->addChild(std::make_shared<Sprite>());
        scrolling = MomentumScrolling::createAndAttach(list, stage, "", "y");
        // The probe needs the stage, which exists only after the base SetUp, so the member starts
        // out on a null stage and is replaced here.
        probe = SceneProbe(stage);
    }

    // One frame of a 30 frames a second app. The clock counts in milliseconds and the stage in
    // seconds, so both calls stand for the same span.
    void frame()
    {
        engine::Clock::instance().advance(1000.0 / 30);
        stage->advanceFrame(1.0 / 30);
    }
    void advance(double ms) { engine::Clock::instance().advance(ms); }

    // A finger put down at y 100 and moved through the given points, one frame each.
    void dragThrough(std::vector<float> ys, bool lift = true)
    {
        probe.press({200, 100});
        frame();
        for (float y : ys) {
            probe.move({200, y});
            frame();
        }
        // Without the lift the finger stays down, so a test can check the drag itself before any
        // fling adds to it.
        if (lift)
            probe.release({200, ys.empty() ? 100 : ys.back()});
    }
    void doubleTap()
    {
        probe.tapAt({200, 100});
        advance(50);
        probe.tapAt({200, 100});
    }

    std::shared_ptr<Sprite> list;
    std::shared_ptr<MomentumScrolling> scrolling;
    SceneProbe probe{nullptr};
};

TEST_F(MomentumScrollingTest, FlingStartsAtTheLastFramesSpeedAndDiesOut)
{
    dragThrough({110, 113});
    EXPECT_FLOAT_EQ(list->y(), 13);
    ASSERT_TRUE(scrolling->isFlinging());
    // 3 points a frame at 30 frames a second: 0.1 a ms, slowing by 0.02 each 10 ms.
    advance(10);
    EXPECT_NEAR(list->y(), 14, 1e-4);
    // The ticks add 1, 0.8, 0.6, 0.4 and 0.2, which is 3 in all: 13 + 3 = 16. The speed is then
    // used up, well within the 100 ms.
    advance(100);
    EXPECT_NEAR(list->y(), 16, 1e-4);
    EXPECT_FALSE(scrolling->isFlinging());
}

TEST_F(MomentumScrollingTest, TapWithoutMovementStartsNoFling)
{
    dragThrough({});
    EXPECT_FALSE(scrolling->isFlinging());
    EXPECT_FLOAT_EQ(list->y(), 0);
}

TEST_F(MomentumScrollingTest, DragStopsAtTheBoundAndComesBackAtOnce)
{
    scrolling->lowerBoundY = -50;
    scrolling->upperBoundY = 0;
    dragThrough({130, 160}, false);
    EXPECT_FLOAT_EQ(list->y(), 0);
    // The position is worked out from where the touch began: 90 - 100 = -10. Adding up single
    // moves from the bound would give 0 - 70, cut to -50, and the list would not answer the finger
    // correctly.
    probe.move({200, 90});
    EXPECT_FLOAT_EQ(list->y(), -10);
    probe.move({200, 0});
    EXPECT_FLOAT_EQ(list->y(), -50);
    frame();
    probe.release({200, 0});
    advance(500);
    EXPECT_FLOAT_EQ(list->y(), -50) << "the fling keeps the bounds too";
}

TEST_F(MomentumScrollingTest, ScaleAndSpeedFactorsMultiplyTheDrag)
{
    scrolling->setScaleFactor(2);
    dragThrough({110}, false);
    EXPECT_FLOAT_EQ(list->y(), 20);
    probe.release({200, 110});
    scrolling->speedFactor = 0.5;
    list->setY(0);
    advance(1000);
    // The lift at 110 starts a glide that moves the list, so it is put back to 0 once the glide
    // has ended. The next drag then shows 10 * 2 * 0.5 = 10.
    list->setY(0);
    dragThrough({110}, false);
    EXPECT_FLOAT_EQ(list->y(), 10);
}

// The fifth row shows the precedence: ignoring the lock does not help a suspended scroller.
TEST_F(MomentumScrollingTest, WhoMayScroll)
{
    struct Case {
        bool locked, ignoreLock, suspended, checkAccepts;
        bool moves;
    };
    const std::vector<Case> cases = {
        {false, false, false, true, true},
        {true, false, false, true, false},
        {true, true, false, true, true},
        {false, false, true, true, false},
        {true, true, true, true, false},
        {false, false, false, false, false},
    };
    for (const Case& c : cases) {
        list->setY(0);
        InputLock lock = c.locked ? InputLock::take() : InputLock();
        scrolling->ignoreGameLockedState = c.ignoreLock;
        scrolling->suspended = c.suspended;
        scrolling->checkFunc = [&c](const engine::display::TouchEvent&) { return c.checkAccepts; };
        dragThrough({120});
        // Lets any fling run out, so that it cannot move the list during the next case.
        advance(1000);
        EXPECT_EQ(list->y() != 0, c.moves) << c.locked << c.ignoreLock << c.suspended << c.checkAccepts;
    }
}

TEST_F(MomentumScrollingTest, DoubleTapGoesBackToTheRestingPoint)
{
    scrolling->restingPointY = -5;
    list->setY(-40);
    doubleTap();
    // After 600 ms the list is still on its way, and after 1300 ms it has arrived. The second half
    // waits the same 1300 ms to show that nothing moved.
    advance(600);
    EXPECT_GT(list->y(), -40);
    EXPECT_LT(list->y(), -5);
    advance(700);
    EXPECT_FLOAT_EQ(list->y(), -5);

    scrolling->disableDoubleClick = true;
    list->setY(-40);
    doubleTap();
    advance(1300);
    EXPECT_FLOAT_EQ(list->y(), -40);
}

TEST_F(MomentumScrollingTest, NewTouchStopsAFlingAndFlicksByItsOwnMovement)
{
    dragThrough({130, 160});
    ASSERT_TRUE(scrolling->isFlinging());
    advance(10);
    probe.press({200, 100});
    EXPECT_FALSE(scrolling->isFlinging());
    // The old fling's speed came from 30 points a frame. None of it may carry over, so the
    // position is noted once the press has stopped the list.
    float y = list->y();
    frame();
    probe.move({200, 120});
    frame();
    probe.move({200, 121});
    frame();
    probe.release({200, 121});
    // 1 point in the last frame: 1/30 a ms, slowing by 0.02 each tick, so two ticks.
    advance(200);
    EXPECT_NEAR(list->y(), y + 21 + 10.0 / 30 + (1.0 / 30 - 0.02) * 10, 1e-3);
}

TEST_F(MomentumScrollingTest, ATouchWithinTheDragToleranceMovesAndFlingsNothing)
{
    // Wobbles a tap may have: the list stays put and nothing glides after the lift.
    for (float wobble : {3.f, 8.f}) {
        list->setY(0);
        dragThrough({100 + wobble / 2, 100 + wobble});
        advance(500);
        EXPECT_FLOAT_EQ(list->y(), 0) << wobble;
    }
    // Past the tolerance the list follows the finger from where the touch began.
    dragThrough({105, 109});
    EXPECT_FLOAT_EQ(list->y(), 9);
}

TEST_F(MomentumScrollingTest, ScrollToGlidesAndRests)
{
    scrolling->scrollTo(-30);
    advance(300);
    EXPECT_FLOAT_EQ(list->y(), -30);
    EXPECT_DOUBLE_EQ(scrolling->restingPointY, -30);

    // The reset leaves the list where it is, at -30, which the check after the next scrollTo
    // relies on.
    scrolling->reset();
    advance(100);
    scrolling->scrollTo(0);
    advance(2000);
    EXPECT_FLOAT_EQ(list->y(), -30) << "a non-negative target only cancels the tweens";

    scrolling->lowerBoundY = -80;
    scrolling->scrollToBottom();
    advance(300);
    EXPECT_FLOAT_EQ(list->y(), -80);
    EXPECT_DOUBLE_EQ(scrolling->restingPointY, -80);

    // Detaching puts the list on its resting point at once, with no clock step in between.
    scrolling->restingPointY = 0;
    scrolling->detach();
    EXPECT_FLOAT_EQ(list->y(), 0);
    dragThrough({150});
    EXPECT_FLOAT_EQ(list->y(), 0) << "detached";
}
