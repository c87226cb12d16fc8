#include "engine/core/Clock.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

using engine::Clock;

TEST(Clock, TimersTickInTimeOrderAndRepeat)
{
    Clock clock;
    std::vector<std::string> seen;
    auto a = clock.startTimer(10, 3, [&](engine::Timer&) { seen.push_back("a" + std::to_string(int(clock.now()))); });
    auto b = clock.callLater(25, [&] { seen.push_back("b" + std::to_string(int(clock.now()))); });
    clock.advance(100);
    EXPECT_EQ(seen, (std::vector<std::string>{"a10", "a20", "b25", "a30"}));
    EXPECT_FALSE(a->isRunning());
    EXPECT_EQ(clock.runningTimers(), 0u);
}

TEST(Clock, StoppedTimerNeverTicksAndPostedWorkWaits)
{
    Clock clock;
    int ticks = 0;
    auto t = clock.startTimer(10, 0, [&](engine::Timer& self) {
        if (++ticks == 2)
            self.stop();
    });
    bool posted = false;
    clock.post([&] { posted = true; });
    EXPECT_FALSE(posted);
    clock.advance(0);
    EXPECT_TRUE(posted);
    clock.advance(1000);
    EXPECT_EQ(ticks, 2);
}

TEST(EventDispatcher, RemovedListenerIsNotCalledDuringDispatch)
{
    engine::EventDispatcher d;
    int first = 0, second = 0;
    engine::Subscription s2;
    auto s1 = d.addEventListener("E", [&](const std::any&) { ++first; s2.reset(); });
    s2 = d.addEventListener("E", [&](const std::any&) { ++second; });
    d.dispatchEvent("E", 5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(d.hasEventListener("E"));
}

TEST(EventDispatcher, SubscriptionOutlivingDispatcherIsHarmless)
{
    engine::Subscription s;
    {
        engine::EventDispatcher d;
        s = d.addEventListener("E", [](const std::any&) {});
    }
    s.reset();
    SUCCEED();
}

TEST(Random, ScriptedValuesComeFirstAndStayBelowOne)
{
    engine::ScriptedRandom r({0.5, 1.0});
    EXPECT_EQ(r.next(), 0.5);
    EXPECT_LT(r.next(), 1.0);
    for (int i = 0; i < 1000; ++i) {
        double v = r.next();
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
    }
}

TEST(Clock, WorkForTheNextAdvanceWaitsForIt)
{
    Clock clock;
    std::vector<std::string> order;
    clock.post([&] {
        order.push_back("posted");
        clock.postNextAdvance([&] { order.push_back("next frame"); });
        clock.post([&] { order.push_back("same drain"); });
    });
    clock.advance(10);
    EXPECT_EQ(order, (std::vector<std::string>{"posted", "same drain"}));
    clock.advance(10);
    EXPECT_EQ(order, (std::vector<std::string>{"posted", "same drain", "next frame"}));
}

TEST(Clock, WorkersHandBackIntoTheMainThreadsDrain)
{
    Clock clock;
    std::vector<int> seen;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i)
            clock.postFromWorker([&seen, i] { seen.push_back(i); });
    });
    worker.join();
    EXPECT_TRUE(seen.empty()) << "ran on the worker";
    clock.advance(1);
    ASSERT_EQ(seen.size(), 100u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}
