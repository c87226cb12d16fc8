/*
 * Runs tweens on a clock moved by hand and checks the values at chosen moments. Tweens are handed
 * to the shared Juggler, and advancing the clock is all that drives them. Durations and delays are
 * in seconds, clock steps in milliseconds.
 */
#include "engine/display/Image.h"
#include "engine/display/Tween.h"
#include "fixtures/display/OffscreenScene.h"

#include <gtest/gtest.h>

using namespace engine::display;

TEST(Tween, ValuesFollowTheTransitionOverManualTime)
{
    struct Case {
        Transition transition;
        double at250, at500, at750;
    };
    // The easings are cubic. At a quarter of the time EaseIn gives 0.25^3 = 1.5625 %, EaseOut 1 -
    // 0.75^3 = 57.8125 % and EaseInOut 4 x 0.25^3 = 6.25 %.
    for (const Case& c : {Case{Transition::Linear, 25, 50, 75}, Case{Transition::EaseIn, 1.5625, 12.5, 42.1875},
             Case{Transition::EaseOut, 57.8125, 87.5, 98.4375}, Case{Transition::EaseInOut, 6.25, 50, 93.75}}) {
        fixtures::OffscreenScene scene;
        auto& clock = engine::Clock::instance();
        auto q = std::make_shared<Quad>(10, 10);
        Juggler::instance().tween(q, 1.0, {{"x", 100}}, c.transition);
        clock.advance(250);
        EXPECT_NEAR(q->x(), c.at250, 1e-3);
        clock.advance(250);
        EXPECT_NEAR(q->x(), c.at500, 1e-3);
        clock.advance(250);
        EXPECT_NEAR(q->x(), c.at750, 1e-3);
        clock.advance(250);
        EXPECT_FLOAT_EQ(q->x(), 100);
    }
}

TEST(Tween, DelayStartValuesAndCompletionOnce)
{
    fixtures::OffscreenScene scene;
    auto& clock = engine::Clock::instance();
    auto q = std::make_shared<Quad>(10, 10);
    int completions = 0;
    auto tween = std::make_shared<Tween>(q, 0.5, Transition::Linear);
    tween->animate("alpha", 0).animate("scaleX", 3).setDelay(0.2).onComplete([&] { ++completions; });
    Juggler::instance().add(tween);
    clock.advance(100);
    q->setScaleX(2);  // the start value is read when the delay ends
    clock.advance(100);
    EXPECT_FLOAT_EQ(q->alpha(), 1);
    clock.advance(250);
    EXPECT_NEAR(q->alpha(), 0.5, 1e-3);
    // Halfway from 2 to 3. A start value read when the tween was made would have been 1 and given
    // 2.
    EXPECT_NEAR(q->scaleX(), 2.5, 1e-3);
    // Runs 750 ms past the end: the values stop at their targets, completion is reported once and
    // the juggler lets the tween go.
    clock.advance(1000);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(q->alpha(), 0);
    EXPECT_EQ(Juggler::instance().size(), 0u);
}

TEST(Tween, RemovingAnObjectsTweensAndOutlivingTheObject)
{
    fixtures::OffscreenScene scene;
    auto& clock = engine::Clock::instance();
    auto a = std::make_shared<Quad>(10, 10);
    auto b = std::make_shared<Quad>(10, 10);
    bool bDone = false;
    Juggler::instance().tween(a, 1, {{"x", 100}});
    Juggler::instance().tween(a, 1, {{"y", 100}});
    Juggler::instance().tween(b, 1, {{"x", 100}}, Transition::Linear, [&] { bDone = true; });
    clock.advance(500);
    // Drops both of a's tweens at half time, so its x stays at 50 while b's tween runs on to its
    // end.
    Juggler::instance().removeTweens(a.get());
    EXPECT_FALSE(Juggler::instance().containsTweens(a.get()));
    clock.advance(1000);
    EXPECT_NEAR(a->x(), 50, 1e-3);
    EXPECT_TRUE(bDone);

    bool called = false;
    Juggler::instance().tween(b, 1, {{"x", 0}}, Transition::Linear, [&] { called = true; });
    // This was the last owner, so the quad is gone; its tween leaves the juggler without calling
    // back.
    b.reset();  // the tween holds it weakly
    clock.advance(2000);
    EXPECT_FALSE(called);
    EXPECT_EQ(Juggler::instance().size(), 0u);
}

TEST(Tween, AnyNumericPropertyThroughFunctions)
{
    fixtures::OffscreenScene scene;
    double volume = 1;
    auto tween = std::make_shared<Tween>(nullptr, 2.0);
    tween->animate([&] { return volume; }, [&](double v) { volume = v; }, 0);
    Juggler::instance().add(tween);
    engine::Clock::instance().advance(500);
    // A quarter of the 2 seconds takes a quarter off the volume, so the default transition is
    // linear.
    EXPECT_NEAR(volume, 0.75, 1e-6);
}
