/*
 * Checks how long listener closures live and when wrapped callbacks stop running. A closure may
 * own things, even its own dispatcher's owner, so ending a subscription or clearing a list must
 * destroy it, though not while it is still running. Weak pointers watch from outside whether the
 * captured objects were freed. The LifeGuard tests call wrapped functions before and after their
 * guard is revoked or destroyed.
 */
#include "engine/core/EventDispatcher.h"
#include "engine/core/LifeGuard.h"
#include "engine/core/ListenerList.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// An owner that listens to its own dispatcher through a closure holding itself: the
// cycle that leaks unless clearing the list releases the closure.
struct SelfListener {
    // Members are destroyed in reverse order, so the subscription goes before the dispatcher it
    // belongs to.
    engine::EventDispatcher dispatcher;
    engine::Subscription subscription;
};

}

TEST(ListenerList, EndingOrClearingReleasesTheClosure)
{
    struct Case {
        const char* name;
        std::function<void(engine::ListenerList<int>&, engine::Subscription&)> end;
    };
    // Both ways of ending take the same two arguments, so one loop can run them; each leaves the
    // one it doesn't need unnamed.
    const Case cases[] = {
        {"subscription reset", [](auto&, engine::Subscription& s) { s.reset(); }},
        {"list cleared", [](engine::ListenerList<int>& list, auto&) { list.clear(); }},
    };
    for (const Case& c : cases) {
        engine::ListenerList<int> list;
        auto held = std::make_shared<int>(0);
        std::weak_ptr<int> watch = held;
        auto s = list.add("E", [held](int) {});
        // From here the closure in the list holds the sole strong reference, so watch expires
        // exactly when that closure is destroyed.
        held.reset();
        ASSERT_FALSE(watch.expired()) << c.name;
        c.end(list, s);
        EXPECT_TRUE(watch.expired()) << c.name << ": the closure outlived its listener";
        EXPECT_FALSE(list.has("E")) << c.name;
        s.reset();  // a second end is harmless
    }
}

TEST(ListenerList, AListenerMayClearItsListAndEndItsOwnClosureWhileRunning)
{
    engine::ListenerList<int> list;
    int seen = 0, later = 0;
    auto token = std::make_shared<int>(7);
    // The listener reads its own copy of token after clearing the list, so the list must keep a
    // running closure alive until it returns. The result is 1 + 7 = 8.
    auto s1 = list.add("E", [&list, token, &seen](int v) {
        list.clear();
        seen = v + *token;  // the closure's captures are still alive here
    });
    auto s2 = list.add("E", [&later](int) { ++later; });
    // The visitor returns true for each listener, so it is the clear, not the visitor, that keeps
    // the second one from being called.
    list.forEach("E", [](auto& listener) {
        listener(1);
        return true;
    });
    EXPECT_EQ(seen, 8);
    EXPECT_EQ(later, 0) << "a listener removed during the event was still called";
}

TEST(ListenerList, ASelfHoldingOwnerIsFreedOnceItsDispatcherDropsItsListeners)
{
    std::weak_ptr<SelfListener> watch;
    {
        auto owner = std::make_shared<SelfListener>();
        // Closes the ring: the owner holds the dispatcher, the dispatcher the closure, and the
        // closure the owner.
        owner->subscription = owner->dispatcher.addEventListener("E", [owner](const std::any&) {});
        watch = owner;
        // Breaks the ring. Without it the closure's reference would keep the owner alive after the
        // block ends.
        owner->dispatcher.removeAllListeners();
    }
    EXPECT_TRUE(watch.expired());
}

TEST(LifeGuard, WrappedCallbacksRunOnlyWhileTheGuardLivesAndIsNotRevoked)
{
    int calls = 0;
    // Declared outside the block so that they can be called after both guards are gone.
    std::function<void(int)> early, late, fromCopy;
    {
        engine::LifeGuard guard;
        const engine::LifeGuard copy = guard;  // a copy guards its own owner
        fromCopy = copy.wrap([&calls](int n) { calls += n; });
        early = guard.wrap([&calls](int n) { calls += n; });
        const auto watch = guard.watch();
        early(1);
        EXPECT_FALSE(watch.expired());
        // Revoking ends this guard's wrapped calls and its watch while the guard object still
        // exists; the copy's callback goes on working.
        guard.revoke();
        EXPECT_TRUE(guard.isRevoked());
        EXPECT_TRUE(watch.expired());
        early(10);
        late = guard.wrap([&calls](int n) { calls += n; });
        late(100);  // revoked for good
        fromCopy(1000);
    }
    early(10000);
    late(10000);
    fromCopy(10000);
    // The calls add different amounts, so the total names those that ran: 1 before the revoke and
    // 1000 through the copy. The 10, the 100 and the three late 10000s were dropped.
    EXPECT_EQ(calls, 1001);
}

TEST(LifeGuard, AGoneGuardHandsALateCallToItsReleaser)
{
    std::vector<int> done, released;
    std::function<void(int)> call;
    {
        engine::LifeGuard guard;
        // The second function receives the argument when the guard has gone, so a value handed
        // over late can still be released.
        call = guard.wrap([&done](int n) { done.push_back(n); }, [&released](int n) { released.push_back(n); });
        call(1);
    }
    call(2);
    EXPECT_EQ(done, std::vector<int>{1});
    EXPECT_EQ(released, std::vector<int>{2});
}
