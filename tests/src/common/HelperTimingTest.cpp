/*
 * Drives the Helper's delays, animations and step queues by moving engine::Clock by hand, so
 * seconds pass without waiting and the checks sit at exact times. Timed callbacks run inside
 * clock.advance and write into locals of the test, which the checks then read. The clock and the
 * list of pending delays are shared by the whole process, so both are reset before a test, and the
 * clock again after it.
 */
#include "common/Helper.h"
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

class HelperTiming : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Clock::instance().reset();
        Helper::reset();
    }
    void TearDown() override { engine::Clock::instance().reset(); }
    engine::Clock& clock = engine::Clock::instance();
};

TEST_F(HelperTiming, ZeroDelayRunsInsideTheCall)
{
    bool ran = false;
    Helper::delay(0, [&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_EQ(Helper::pendingDelays(), 0u);
    EXPECT_EQ(clock.runningTimers(), 0u);
}

TEST_F(HelperTiming, DelayFiresOnceWithItsArgument)
{
    std::vector<int> got;
    Helper::delay(700, [&](int v) { got.push_back(v); }, 5);
    EXPECT_EQ(Helper::pendingDelays(), 1u);
    clock.advance(699);
    EXPECT_TRUE(got.empty());
    clock.advance(1);
    EXPECT_EQ(got, std::vector<int>{5});
    EXPECT_EQ(Helper::pendingDelays(), 0u);
    clock.advance(5000);
    EXPECT_EQ(got.size(), 1u);
}

TEST_F(HelperTiming, DelayLeavesTheListBeforeItsCallback)
{
    // 99 is a count that cannot come up here, so the check also fails if the callback never runs.
    std::size_t pendingInside = 99;
    Helper::delay(10, [&] { pendingInside = Helper::pendingDelays(); });
    clock.advance(10);
    EXPECT_EQ(pendingInside, 0u);
}

TEST_F(HelperTiming, AnimateGlidesToAStopUnderItsBound)
{
    double value = 0;
    std::vector<double> stored;
    auto timer = Helper::Animate([&] { return value; },
        [&](double v) {
            value = v;
            stored.push_back(v);
        },
        2, -0.2, -INFINITY, 50);
    // A tick comes every 10 ms. The first adds 2 * 10 = 20, the second 1.98 * 10 = 19.8, and the
    // third would reach 59.4 but is cut to the bound of 50.
    clock.advance(10);
    clock.advance(10);
    clock.advance(10);
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_DOUBLE_EQ(stored[0], 20);
    EXPECT_DOUBLE_EQ(stored[1], 39.8);
    EXPECT_DOUBLE_EQ(stored[2], 50);
    // Reaching the bound does not end the timer: it goes on storing 50 until the speed is used up.
    clock.advance(10000);
    EXPECT_EQ(stored.size(), 100u);  // the speed, falling by 0.02 a tick, reaches 0 at the 100th
    EXPECT_FALSE(timer->isRunning());
    EXPECT_DOUBLE_EQ(value, 50);
}

TEST_F(HelperTiming, AnimateBothWays)
{
    // A tick takes a tenth of the acceleration off the speed: 1 / 0.05 gives 20 ticks, 1 / 0.1
    // gives 10. The first stored value is 100 plus ten times the starting speed.
    struct Case { double speed, acceleration; unsigned ticks; double first; };
    // Negative speed slows down the same way; speed 0 stores once and stops.
    for (const Case& c : {Case{-1, -0.5, 20, 90}, Case{0, -0.2, 1, 100}, Case{1, -1, 10, 110}}) {
        double value = 100;
        std::vector<double> stored;
        auto timer = Helper::Animate([&] { return value; },
            [&](double v) {
                value = v;
                stored.push_back(v);
            },
            c.speed, c.acceleration);
        clock.advance(100000);
        ASSERT_FALSE(stored.empty());
        EXPECT_EQ(stored.size(), c.ticks) << "speed " << c.speed;
        EXPECT_DOUBLE_EQ(stored.front(), c.first) << "speed " << c.speed;
        EXPECT_FALSE(timer->isRunning());
    }
}

// The callbacks hold a raw pointer into the owner, so the timer must check the weak pointer before
// calling them. The acceleration is positive, so the speed never runs out and the owner's death is
// what ends the timer.
TEST_F(HelperTiming, AnimateStopsWhenItsOwnerDies)
{
    auto owner = std::make_shared<double>(0);
    double* value = owner.get();
    int stores = 0;
    auto timer = Helper::Animate(std::weak_ptr<void>(owner), [value] { return *value; },
        [value, &stores](double v) {
            *value = v;
            ++stores;
        },
        1, 0.0001);
    clock.advance(30);
    EXPECT_EQ(stores, 3);
    owner.reset();
    clock.advance(30);
    EXPECT_EQ(stores, 3);
    EXPECT_FALSE(timer->isRunning());
}

// The second step ignores its continuation, so the third is never reached and the queue simply
// ends there.
TEST_F(HelperTiming, QueueStopsAtAStepThatNeverContinues)
{
    std::vector<int> ran;
    Helper::asyncQueue({
        [&](Helper::Continuation next) {
            ran.push_back(1);
            next();
        },
        [&](Helper::Continuation) { ran.push_back(2); },
        [&](Helper::Continuation next) {
            ran.push_back(3);
            next();
        },
    });
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(HelperTiming, QueueContinuesLaterAndOnlyOnce)
{
    std::vector<int> ran;
    Helper::Continuation held;
    Helper::asyncQueue({
        [&](Helper::Continuation next) {
            ran.push_back(1);
            held = next;
        },
        [&](Helper::Continuation next) {
            ran.push_back(2);
            next();
        },
    });
    EXPECT_EQ(ran, std::vector<int>{1});
    held();
    held();  // a second call does nothing
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    Helper::asyncQueue({});  // nothing to do
}
