/*
 * Pins down the order in which Clock, EventDispatcher and ScriptedRandom do their work. Time moves
 * only when a test calls advance, which runs posted work and the timers that fall due on the way,
 * so the results don't depend on real time. Most tests collect what ran in a list and compare its
 * order. The dispatcher tests cover subscriptions that end during a dispatch or after their
 * dispatcher has gone.
 */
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
    // One large step still stops at each due time: inside a callback now() reads 10, 20, 25 or 30,
    // not 100.
    clock.advance(100);
    EXPECT_EQ(seen, (std::vector<std::string>{"a10", "a20", "b25", "a30"}));
    EXPECT_FALSE(a->isRunning());
    EXPECT_EQ(clock.runningTimers(), 0u);
}

TEST(Clock, StoppedTimerNeverTicksAndPostedWorkWaits)
{
    Clock clock;
    int ticks = 0;
    // A repeat count of 0 keeps the timer going, so it is the stop from inside its own second tick
    // that ends it.
    auto t = clock.startTimer(10, 0, [&](engine::Timer& self) {
        if (++ticks == 2)
            self.stop();
    });
    bool posted = false;
    clock.post([&] { posted = true; });
    EXPECT_FALSE(posted);
    // Advancing by nothing still drains the posted work.
    clock.advance(0);
    EXPECT_TRUE(posted);
    clock.advance(1000);
    EXPECT_EQ(ticks, 2);
}

TEST(Clock, TimersDueAtTheSameMomentTickInTheOrderTheyWereSet)
{
    Clock clock;
    std::vector<int> seen;
    std::vector<std::shared_ptr<engine::Timer>> timers;
    for (int i : {0, 1, 2, 3, 4})
        timers.push_back(clock.callLater(50, [&, i] { seen.push_back(i); }));
    // A repeating timer set after them, due at 50 too, comes last there.
    timers.push_back(clock.startTimer(25, 2, [&](engine::Timer&) { seen.push_back(int(clock.now())); }));
    // The repeating timer ticks at 25 and is then due again at 50, where it lines up behind the
    // five set before it.
    clock.advance(50);
    EXPECT_EQ(seen, (std::vector<int>{25, 0, 1, 2, 3, 4, 50}));
}

TEST(Clock, WorkPostedByATimerRunsWithinTheSameAdvanceBeforeTheNextTimer)
{
    Clock clock;
    std::vector<std::string> seen;
    auto first = clock.callLater(10, [&] {
        seen.push_back("first");
        clock.post([&] { seen.push_back("posted@" + std::to_string(int(clock.now()))); });
    });
    auto second = clock.callLater(20, [&] { seen.push_back("second"); });
    // The posted work sees 10, the time of the timer that posted it, and not 15, where this
    // advance ends.
    clock.advance(15);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "posted@10"}));
    EXPECT_EQ(clock.pendingPosted(), 0u);
    clock.advance(10);
    EXPECT_EQ(seen.back(), "second");
}

TEST(EventDispatcher, RemovedListenerIsNotCalledDuringDispatch)
{
    engine::EventDispatcher d;
    int first = 0, second = 0;
    // Declared ahead of the first listener, whose closure resets it by reference. By the time of
    // the dispatch it holds the second listener's subscription.
    engine::Subscription s2;
    auto s1 = d.addEventListener("E", [&](const std::any&) { ++first; s2.reset(); });
    s2 = d.addEventListener("E", [&](const std::any&) { ++second; });
    d.dispatchEvent("E", 5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    // The first listener is still subscribed, so the event name keeps a listener.
    EXPECT_TRUE(d.hasEventListener("E"));
}

TEST(EventDispatcher, SubscriptionOutlivingDispatcherIsHarmless)
{
    engine::Subscription s;
    int oldCalls = 0;
    {
        engine::EventDispatcher d;
        s = d.addEventListener("E", [&](const std::any&) { ++oldCalls; });
        d.dispatchEvent("E");
    }
    EXPECT_EQ(oldCalls, 1);
    // A dispatcher made afterwards (perhaps where the old one lay) is not touched by the
    // old subscription, and the old listener is never called again.
    engine::EventDispatcher later;
    int laterCalls = 0;
    auto kept = later.addEventListener("E", [&](const std::any&) { ++laterCalls; });
    // The dispatcher behind this subscription is gone, so the reset must neither reach into it nor
    // remove the listener of the later one, which uses the same event name.
    s.reset();
    EXPECT_FALSE(s.isConnected());
    later.dispatchEvent("E");
    EXPECT_EQ(laterCalls, 1);
    EXPECT_EQ(oldCalls, 1);
    EXPECT_TRUE(later.hasEventListener("E"));
    s.reset();  // a second reset does nothing either
    EXPECT_FALSE(s.isConnected());
}

TEST(Random, ScriptedValuesComeFirstAndStayBelowOne)
{
    // The scripted 1.0 lies outside the range next() promises, from 0 up to but not including 1,
    // so it has to come back smaller.
    engine::ScriptedRandom r({0.5, 1.0});
    EXPECT_EQ(r.next(), 0.5);
    EXPECT_LT(r.next(), 1.0);
    // The script is used up by now, and the values that follow must keep to the same range.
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
        // Queued before "same drain" yet run after it: work posted during a drain joins that
        // drain, while this waits for the following advance.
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
        // Each closure takes its own copy of i, while seen is shared and is filled by the main
        // thread during advance.
        for (int i = 0; i < 100; ++i)
            clock.postFromWorker([&seen, i] { seen.push_back(i); });
    });
    // Joining first means the 100 posts are complete and seen can be read here without a race.
    worker.join();
    EXPECT_TRUE(seen.empty()) << "ran on the worker";
    clock.advance(1);
    ASSERT_EQ(seen.size(), 100u);
    // Sorted numbers show that the work ran in the order the worker posted it.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}
