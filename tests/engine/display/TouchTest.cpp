/*
 * Drives touches through the scene's probe and checks what comes out: the button's TRIGGERED
 * event, the phases of each touch and its tap count. The button tests share ButtonScene, whose
 * counters are filled by listeners on the button's ancestors, so they also prove bubbling. Probe
 * positions are stage points, while the button is laid out in a container at half scale. Time
 * passes through the shared engine Clock, which the tap tests advance by hand so that the gaps are
 * exact.
 */
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "fixtures/display/FixtureArt.h"
#include "fixtures/display/OffscreenScene.h"

#include <gtest/gtest.h>

using namespace engine::display;

namespace {

// Nests the button as stage, screen at scale 0.5, widget at (100, 100), button at (50, 50). Its
// left edge is thus (100 + 50) * 0.5 = 75 on the stage. The listeners capture this, so an instance
// must stay where it was built and not be copied.
struct ButtonScene : fixtures::OffscreenScene {
    ButtonScene()
    {
        const std::string dir = fixtures::freshDir("touch");
        // The picture's size becomes the button's: 100 by 40 here, 50 by 20 on the stage.
        fixtures::writePng(dir + "/button.png", 100, 40, [](int, int) { return 0xFF3366CCu; });
        screen = stage->addChild(std::make_shared<Sprite>());
        screen->setScale(0.5f);
        auto widget = screen->addChild(std::make_shared<Sprite>());
        widget->setPosition(100, 100);
        button = widget->addChild(std::make_shared<Button>(Texture::fromFile(dir + "/button.png")));
        button->setName("btnOk");
        button->setPosition(50, 50);  // design 150..250 x 150..190; stage 75..125 x 75..95
        onScreen = screen->addEventListener(Event::TRIGGERED, [this](Event& e) {
            ++screenTriggers;
            lastTarget = e.target();
        });
        onStage = stage->addEventListener(Event::TRIGGERED, [this](Event&) { ++stageTriggers; });
    }
    std::shared_ptr<Sprite> screen;
    std::shared_ptr<Button> button;
    int screenTriggers = 0, stageTriggers = 0;
    std::shared_ptr<DisplayObject> lastTarget;
    // Declared last and therefore destroyed first, so the listeners are let go before the counters
    // they write to.
    engine::Subscription onScreen, onStage;
};

}

TEST(Touch, TapOnAButtonByNameBubblesTriggeredOnce)
{
    ButtonScene scene;
    scene.probe.tap("btnOk");
    // One tap gives one event, counted once at each level it climbs through.
    EXPECT_EQ(scene.screenTriggers, 1);
    EXPECT_EQ(scene.stageTriggers, 1);
    // The target remains the button, though the listener that stored it sits on screen.
    EXPECT_EQ(scene.lastTarget, scene.button);
}

TEST(Touch, APressShrinksTheButtonAroundItsCentre)
{
    ButtonScene scene;
    // Measured in stage space, where the button is 50 wide with its centre at x 100.
    const Rectangle before = scene.button->getBounds(scene.stage.get());
    scene.probe.press({100, 85});
    EXPECT_TRUE(scene.button->isDown());
    const Rectangle pressed = scene.button->getBounds(scene.stage.get());
    // 50 * 0.9 = 45, so the pressed button spans x 77.5..122.5 and its centre stays at 100.
    EXPECT_NEAR(pressed.width, before.width * 0.9f, 1e-3);
    EXPECT_NEAR(pressed.x + pressed.width / 2, before.x + before.width / 2, 1e-3);
    // The trigger comes with the lift, not with the press.
    scene.probe.release({100, 85});
    EXPECT_FALSE(scene.button->isDown());
    EXPECT_EQ(scene.screenTriggers, 1);
}

TEST(Touch, NoTriggerWhenTheTouchLeavesDragsOrTheButtonIsDisabled)
{
    ButtonScene scene;
    // Both ends lie on the button, but they are 40 apart, which is beyond the drag tolerance.
    scene.probe.drag({80, 85}, {120, 85});  // a drag across the button, ending on it
    scene.probe.press({100, 85});
    scene.probe.release({200, 200});  // ends off the button
    scene.probe.press({100, 85});
    // Cancelling lets the button up without counting as a lift on it.
    scene.stage->touchProcessor().cancelAll();  // the window lost focus
    EXPECT_FALSE(scene.button->isDown());
    scene.button->setEnabled(false);
    scene.probe.tap("btnOk");
    // One check covers all four attempts above: the drag, the lift outside, the cancelled press
    // and the disabled tap.
    EXPECT_EQ(scene.screenTriggers, 0);
    // A disabled button is dimmed through its first child, not through its own alpha.
    EXPECT_NEAR(scene.button->getChildAt(0)->alpha(), 0.5f, 1e-6);
    // The tap that works again shows that the zero above was not caused by a broken scene.
    scene.button->setEnabled(true);
    scene.probe.tap("btnOk");
    EXPECT_EQ(scene.screenTriggers, 1);
}

TEST(Touch, APressFiresOnlyWhenItEndsOnTheButtonWithinTheDragTolerance)
{
    // The button spans stage 75..125 x 75..95; every press begins at its middle.
    struct Case {
        const char* story;
        std::vector<Point> path;  // the moves, the last one where the finger lifts
        bool fires;
    };
    // The moves are derived from the constant so that they follow it. The edge case has fixed
    // points 8 apart, so it tests the edge only while the tolerance is at least 8.
    const float tolerance = pressDragTolerance;
    const Case cases[] = {
        {"a still press", {{100, 85}}, true},
        {"a wobble within the tolerance", {{103, 87}, {100 + tolerance - 1, 85}}, true},
        {"a slide past the tolerance, lifted on the button", {{100 + tolerance + 1, 85}}, false},
        {"dragged off and back", {{100, 120}, {100, 85}}, false},
        {"a list's drag upward from the button", {{100, 80}, {100, 40}, {100, 10}}, false},
        {"within the tolerance but lifted off its edge", {{124, 85}, {130, 85}}, false},
    };
    for (const Case& c : cases) {
        // A fresh scene for each case starts the counter at 0 and leaves no press behind.
        ButtonScene scene;
        // The edge case starts at x 122: lifted at 130 it has moved 8. From the middle it would be
        // 30, and the distance alone would decide.
        const Point start = c.path.front().x == 124 ? Point{122, 85} : Point{100, 85};
        scene.probe.press(start);
        for (const Point& p : c.path)
            scene.probe.move(p);
        // Lifts exactly where the last move ended, so the release adds no motion of its own.
        scene.probe.release(c.path.back());
        EXPECT_EQ(scene.screenTriggers, c.fires ? 1 : 0) << c.story;
        EXPECT_FALSE(scene.button->isDown()) << c.story;
    }
}

// Some pointers report no motion before they lift (a touch screen's finger that jumps, a
// pen): the lift alone must decide, by where it is and how far it is from the press.
TEST(Touch, ALiftWithNoMoveBeforeItFiresOnlyOnTheButtonWithinTheDragTolerance)
{
    struct Case {
        const char* story;
        Point press, lift;
        bool fires;
    };
    // The third case needs 100 + tolerance + 4 to stay left of the edge at 125, so it tests
    // distance alone only while the tolerance is below 21.
    const float tolerance = pressDragTolerance;
    for (const Case& c : {Case{"lifted where pressed", {100, 85}, {100, 85}, true},
             Case{"lifted a little aside, on the button", {100, 85}, {100 + tolerance - 1, 85}, true},
             Case{"lifted past the tolerance, still on the button", {100, 85}, {100 + tolerance + 4, 85}, false},
             Case{"lifted within the tolerance but past its edge", {122, 85}, {127, 85}, false}}) {
        ButtonScene scene;
        scene.probe.press(c.press);
        // No move is sent in between, so the button first learns the new position from the lift
        // itself.
        scene.probe.release(c.lift);
        EXPECT_EQ(scene.screenTriggers, c.fires ? 1 : 0) << c.story;
        EXPECT_FALSE(scene.button->isDown()) << c.story;
    }
}

TEST(Touch, ADesktopDragIsNoTap)
{
    fixtures::OffscreenScene scene;
    auto area = scene.stage->addChild(std::make_shared<Quad>(200, 200));
    std::vector<Touch> ended;
    bool moved = false;
    auto s = area->addEventListener(Event::TOUCH, [&](Event& e) {
        auto& te = static_cast<TouchEvent&>(e);
        // getTouch yields nothing when no touch on area is in that phase, so each event can be
        // asked for both phases.
        if (te.getTouch(*area, TouchPhase::Moved))
            moved = true;
        // The touch is copied out, because it is examined after the event is over.
        if (auto t = te.getTouch(*area, TouchPhase::Ended))
            ended.push_back(*t);
    });
    scene.probe.drag({10, 10}, {60, 10});
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_TRUE(moved);
    // 50 points of travel make it a drag, which is reported as zero taps.
    EXPECT_EQ(ended[0].tapCount, 0);
    // A tiny wobble is still a tap.
    engine::Clock::instance().advance(1000);
    // This wobble covers about 3.2 points. The pause before it rules out that it joins an earlier
    // touch as a second tap.
    scene.probe.drag({10, 10}, {13, 11});
    EXPECT_EQ(ended.back().tapCount, 1);
    // area lies at the stage's origin, so the local x equals the stage x of the lift.
    const Point at = ended.back().getLocation(*area);
    EXPECT_FLOAT_EQ(at.x, 13);
}

TEST(Touch, DoubleTapsCountWithinTimeAndDistance)
{
    fixtures::OffscreenScene scene;
    auto area = scene.stage->addChild(std::make_shared<Quad>(480, 320));
    std::vector<int> counts;
    auto s = area->addEventListener(Event::TOUCH, [&](Event& e) {
        if (auto t = static_cast<TouchEvent&>(e).getTouch(*area, TouchPhase::Ended))
            counts.push_back(t->tapCount);
    });
    auto& clock = engine::Clock::instance();
    scene.probe.tapAt({100, 100});
    clock.advance(200);
    // 200 ms and 5 points after the first tap, so it raises the count to 2.
    scene.probe.tapAt({105, 100});  // a double tap
    clock.advance(200);
    scene.probe.tapAt({105, 100});  // a triple tap
    clock.advance(400);
    scene.probe.tapAt({105, 100});  // too late
    clock.advance(100);
    scene.probe.tapAt({300, 100});  // too far
    // The fourth tap starts over at 1 after 400 ms; the fifth is quick enough but 195 points away,
    // so it is 1 again.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 1, 1}));
}

TEST(Touch, TheMultiTapWindowIncludesItsLastMillisecondAndNoMore)
{
    fixtures::OffscreenScene scene;
    auto area = scene.stage->addChild(std::make_shared<Quad>(480, 320));
    std::vector<int> counts;
    auto s = area->addEventListener(Event::TOUCH, [&](Event& e) {
        if (auto t = static_cast<TouchEvent&>(e).getTouch(*area, TouchPhase::Ended))
            counts.push_back(t->tapCount);
    });
    auto& clock = engine::Clock::instance();
    const double window = 300;  // the processor's multi-tap time
    // A gap of 300 still gives 1, 2; a gap of 301 gives 1, 1.
    for (double gap : {window, window + 1}) {
        scene.probe.tapAt({100, 100});  // the tap ends now; the next begins `gap` later
        clock.advance(gap);
        scene.probe.tapAt({100, 100});
        // Far longer than the window, so the next round's first tap does not continue this one.
        clock.advance(1000);
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 1, 1}));
}

TEST(Touch, SeveralFingersAndListenersOnTheStage)
{
    fixtures::OffscreenScene scene;
    auto left = scene.stage->addChild(std::make_shared<Quad>(100, 100));
    left->setName("left");
    std::vector<std::pair<int, TouchPhase>> seenByStage;
    // touches() lists every finger that is down, not just the one that changed.
    auto s = scene.stage->addEventListener(Event::TOUCH, [&](Event& e) {
        for (const Touch& t : static_cast<TouchEvent&>(e).touches())
            seenByStage.emplace_back(t.id, t.phase);
    });
    scene.probe.press({50, 50}, 1);   // on the quad: bubbles to the stage
    scene.probe.press({300, 50}, 2);  // on the bare stage
    scene.probe.release({300, 50}, 2);
    scene.probe.release({50, 50}, 1);
    using P = TouchPhase;
    // Each step adds one group: finger 1 alone, then 1 resting while 2 begins, 1 resting while 2
    // ends, then 1 alone. Although the fingers have different targets, the stage hears each step
    // once, and finger 2 is gone after its end.
    EXPECT_EQ(seenByStage, (std::vector<std::pair<int, TouchPhase>>{{1, P::Began}, {1, P::Stationary}, {2, P::Began},
                               {1, P::Stationary}, {2, P::Ended}, {1, P::Ended}}));
}
