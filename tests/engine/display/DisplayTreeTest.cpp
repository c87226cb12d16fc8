/*
 * Runs the display tree through child order, reparenting, stage and frame events, bounds,
 * bubbling, disposal and lookup by name path. Tests that need a stage build an OffscreenScene and
 * hang their branches under scene.stage; the others work on detached sprites. Listeners write into
 * locals captured by reference, and the subscriptions they return are held beside those locals.
 * Resetting a subscription ends its delivery, which the bubbling and frame tests use to change the
 * set of listeners between two dispatches.
 */
#include "engine/core/Error.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/TextureAtlas.h"
#include "fixtures/display/FixtureArt.h"
#include "fixtures/display/OffscreenScene.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine::display;

namespace {

// The name serves as the identity that order() and getChildByName() check, so keep it unique
// within a container.
std::shared_ptr<Quad> quad(const std::string& name, float w = 10, float h = 10)
{
    auto q = std::make_shared<Quad>(w, h);
    q->setName(name);
    return q;
}

// Joins the names with no separator, first child first. One-letter names keep the result readable:
// "cab" means c is at index 0.
std::string order(const DisplayObjectContainer& c)
{
    std::string s;
    for (auto& child : c.children())
        s += child->name();
    return s;
}

}

TEST(DisplayTree, ChildrenKeepTheirOrderAndIndex)
{
    auto sprite = std::make_shared<Sprite>();
    sprite->addChild(quad("a"));
    sprite->addChild(quad("b"));
    // Inserting at 0 pushes a and b up by one, which gives c, a, b.
    sprite->addChildAt(quad("c"), 0);
    EXPECT_EQ(order(*sprite), "cab");
    // b goes from index 2 to index 0 and the other two shift up, so three children remain, not
    // four.
    sprite->addChildAt(sprite->getChildByName("b"), 0);  // moving within the container
    EXPECT_EQ(order(*sprite), "bca");
    // a stood at index 1 in "cab" and must now report 2: the index follows the current order.
    EXPECT_EQ(sprite->getChildIndex(*sprite->getChildByName("a")), 2);
    EXPECT_EQ(sprite->getChildByName("nothing"), nullptr);

    auto other = std::make_shared<Sprite>();
    // c leaves the middle of "bca", so the old container closes the gap to "ba" while the new one
    // becomes the parent.
    other->addChild(sprite->getChildByName("c"));  // adding elsewhere moves it
    EXPECT_EQ(order(*sprite), "ba");
    EXPECT_EQ(other->getChildByName("c")->parent(), other);
}

TEST(DisplayTree, RemovingWithDisposeDisposesTheWholeBranch)
{
    auto sprite = std::make_shared<Sprite>();
    auto inner = sprite->addChild(std::make_shared<Sprite>());
    auto leaf = inner->addChild(quad("leaf"));
    // Without the second argument the branch is only detached. It stays usable, which is why it
    // can be added again below.
    sprite->removeChild(inner);
    EXPECT_FALSE(inner->isDisposed());
    sprite->addChild(inner);
    // The test still holds inner and leaf, so the checks after this read live objects that were
    // disposed, not destroyed ones.
    sprite->removeChild(inner, true);
    EXPECT_TRUE(inner->isDisposed());
    EXPECT_TRUE(leaf->isDisposed());
    // Disposal also cuts the link upwards: leaf was never removed from inner by hand.
    EXPECT_EQ(leaf->parent(), nullptr);
}

TEST(DisplayTree, AddedToStageOncePerAddition)
{
    fixtures::OffscreenScene scene;
    auto screen = std::make_shared<Sprite>();
    auto child = screen->addChild(quad("child"));
    int screenAdded = 0, childAdded = 0, removed = 0;
    auto s1 = screen->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { ++screenAdded; });
    auto s2 = child->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { ++childAdded; });
    auto s3 = screen->addEventListener(Event::REMOVED_FROM_STAGE, [&](Event&) { ++removed; });

    auto holder = std::make_shared<Sprite>();
    // screen now has a parent, but the chain above it does not end at the stage, so no event is
    // due.
    holder->addChild(screen);  // not on the stage yet
    EXPECT_EQ(screenAdded, 0);
    // A single addition at the top must reach both levels below holder: screen and its child.
    scene.stage->addChild(holder);
    EXPECT_EQ(screenAdded, 1);
    EXPECT_EQ(childAdded, 1);
    // Off and on again makes a second addition: two added events for each object, with one removal
    // between them.
    scene.stage->removeChild(holder);
    scene.stage->addChild(holder);
    EXPECT_EQ(screenAdded, 2);
    EXPECT_EQ(childAdded, 2);
    EXPECT_EQ(removed, 1);
}

TEST(DisplayTree, WhatAListenerToAddedAddsHearsItIsOnTheStageOnce)
{
    // Buttons build their parts this way, when they are first added.
    fixtures::OffscreenScene scene;
    auto widget = std::make_shared<Sprite>();
    auto part = std::make_shared<Quad>(1, 1);
    int heard = 0;
    // part joins while widget's own addition is still under way, so it could hear of the stage
    // twice, through its own addChild and through the walk over widget's branch, or be missed by
    // both. The count must be exactly 1.
    auto s1 = widget->addEventListener(Event::ADDED, [&](Event&) { widget->addChild(part); });
    auto s2 = part->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { ++heard; });
    scene.stage->addChild(widget);
    EXPECT_EQ(heard, 1);
}

TEST(DisplayTree, BoundsInAnySpace)
{
    auto outer = std::make_shared<Sprite>();
    outer->setPosition(100, 50);
    outer->setScale(0.5f);
    auto inner = outer->addChild(std::make_shared<Sprite>());
    inner->setPosition(20, 10);
    inner->setRotation(static_cast<float>(M_PI / 2));  // a quarter turn clockwise
    auto box = inner->addChild(std::make_shared<Quad>(40, 20));
    box->setPosition(10, 0);

    struct Case {
        // Null stands for the space above outer, the top of this detached tree, so outer's own
        // position and scale are applied as well.
        const DisplayObject* space;
        Rectangle expected;
    };
    // In inner: x 10..50, y 0..20. A quarter turn maps (x, y) to (-y, x): x -20..0, y 10..50,
    // then + (20, 10) in outer: x 0..20, y 20..60; at half scale + (100, 50): x 100..110, y 60..80.
    for (const Case& c : {Case{inner.get(), {10, 0, 40, 20}}, Case{outer.get(), {0, 20, 20, 40}},
             Case{nullptr, {100, 60, 10, 20}}, Case{box.get(), {0, 0, 40, 20}}}) {
        // The expected values are met only within a tolerance, since the cosine of a float quarter
        // turn is not exactly zero.
        const Rectangle b = box->getBounds(c.space);
        EXPECT_NEAR(b.x, c.expected.x, 1e-3);
        EXPECT_NEAR(b.y, c.expected.y, 1e-3);
        EXPECT_NEAR(b.width, c.expected.width, 1e-3);
        EXPECT_NEAR(b.height, c.expected.height, 1e-3);
    }
    // A container's bounds are its children's, cut by its clip.
    EXPECT_NEAR(outer->width(), 10, 1e-3);
    // The clip is given in inner's own coordinates: the box at x 10..50, y 0..20 is cut by 0..30
    // to x 10..30, y 0..20, hence 20 by 20.
    inner->setClipRect(Rectangle{0, 0, 30, 30});
    const Rectangle clipped = box->parent()->getBounds(inner.get());
    EXPECT_NEAR(clipped.width, 20, 1e-3);
    EXPECT_NEAR(clipped.height, 20, 1e-3);

    // The box's origin is (10, 0) in inner, (20, 20) in outer and (110, 60) globally; the way back
    // has to undo all three steps.
    const Point g = box->localToGlobal({0, 0});
    const Point back = box->globalToLocal(g);
    EXPECT_NEAR(back.x, 0, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);
}

TEST(DisplayTree, CustomEventsBubbleWithTheirData)
{
    auto root = std::make_shared<Sprite>();
    auto middle = root->addChild(std::make_shared<Sprite>());
    auto leaf = middle->addChild(quad("leaf"));
    std::vector<std::string> heard;
    // any_cast matches the exact type, so the senders below wrap their text in std::string; a bare
    // literal would be held as a const char pointer and the cast would throw.
    auto a = root->addEventListener("EVENT_TOGGLE_CHANGED", [&](Event& e) {
        heard.push_back("root:" + std::any_cast<std::string>(e.data()) + ":" + e.target()->name());
    });
    // currentTarget moves up with the event, while target stays the leaf that sent it, as root's
    // entry shows.
    auto b = middle->addEventListener("EVENT_TOGGLE_CHANGED", [&](Event& e) {
        heard.push_back("middle");
        EXPECT_EQ(e.currentTarget(), middle);
    });
    leaf->dispatchEventWith("EVENT_TOGGLE_CHANGED", true, std::string("on"));
    // The event climbs from the leaf, so middle hears it before root.
    EXPECT_EQ(heard, (std::vector<std::string>{"middle", "root:on:leaf"}));

    heard.clear();
    // leaf has no listener of its own, so an event that stays on it leaves the list empty.
    leaf->dispatchEventWith("EVENT_TOGGLE_CHANGED", false, std::string("off"));  // does not bubble
    EXPECT_TRUE(heard.empty());

    // Stopping here keeps the event from root, while b, added earlier on the same object, still
    // records it.
    auto stop = middle->addEventListener("EVENT_TOGGLE_CHANGED", [](Event& e) { e.stopPropagation(); });
    leaf->dispatchEventWith("EVENT_TOGGLE_CHANGED", true, std::string("x"));
    EXPECT_EQ(heard, (std::vector<std::string>{"middle"}));

    heard.clear();
    // With both listeners gone from middle, the event passes through it and reaches root again.
    b.reset();
    stop.reset();
    leaf->dispatchEventWith("EVENT_TOGGLE_CHANGED", true, std::string("y"));
    EXPECT_EQ(heard, (std::vector<std::string>{"root:y:leaf"}));
}

TEST(DisplayTree, EnterFrameReachesListenersOnTheStageWithTheElapsedTime)
{
    fixtures::OffscreenScene scene;
    auto onStage = scene.stage->addChild(std::make_shared<Sprite>());
    auto offStage = std::make_shared<Sprite>();
    double passed = 0;
    int offFrames = 0;
    // The cast relies on frame events being sent as EnterFrameEvent, the type that carries the
    // elapsed time.
    auto s1 = onStage->addEventListener(Event::ENTER_FRAME,
        [&](Event& e) { passed += static_cast<EnterFrameEvent&>(e).passedTime(); });
    // offStage never gets a parent, so its count shows that a listener alone is not enough to
    // receive frames.
    auto s2 = offStage->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++offFrames; });
    scene.stage->advanceFrame(1.0 / 30);
    scene.stage->advanceFrame(1.0 / 30);
    EXPECT_NEAR(passed, 2.0 / 30, 1e-9);
    EXPECT_EQ(offFrames, 0);
}

TEST(DisplayTree, AFrameListenerMayReshapeTheTreeWhileTheFrameIsSent)
{
    // Nested branches whose first leaf, hearing the frame, disposes its later siblings,
    // adds a new branch and takes its parent's neighbour off the stage: what was there
    // when the frame began hears it once (the disposed leaf no more), what came during
    // it waits for the next frame.
    fixtures::OffscreenScene scene;
    std::vector<std::string> heard;
    std::vector<engine::Subscription> subscriptions;
    // The name is captured by value because the parameter ends with this call, long before the
    // first frame is sent.
    auto listen = [&](const std::shared_ptr<DisplayObject>& object, std::string name) {
        object->setName(name);
        subscriptions.push_back(object->addEventListener(Event::ENTER_FRAME, [&heard, name](Event&) { heard.push_back(name); }));
    };
    auto left = scene.stage->addChild(std::make_shared<Sprite>());
    auto right = scene.stage->addChild(std::make_shared<Sprite>());
    listen(left, "left");
    listen(right, "right");
    std::vector<std::shared_ptr<Sprite>> leaves;
    for (int i = 0; i < 3; ++i) {
        leaves.push_back(left->addChild(std::make_shared<Sprite>()));
        listen(leaves.back(), "leaf" + std::to_string(i));
        for (int k = 0; k < 40; ++k)  // enough to move the walk's buffer
            leaves.back()->addChild(std::make_shared<Sprite>());
    }
    // This is leaf0's second listener, so "leaf0" is already recorded when the tree changes.
    auto reshape = leaves[0]->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        leaves[1]->removeFromParent(true);
        // Drops the test's own reference too, so the test no longer keeps leaf1 alive while the
        // walk goes on.
        leaves[1].reset();
        auto late = left->addChild(std::make_shared<Sprite>());
        listen(late, "late");
        right->removeFromParent();
    });
    scene.stage->advanceFrame(1.0 / 30);
    // right is still heard although it left the stage in mid-frame; leaf1 was disposed before its
    // turn and stays silent.
    EXPECT_EQ(heard, (std::vector<std::string>{"left", "leaf0", "leaf2", "right"}));
    heard.clear();
    // The reshaping must not run twice: leaves[1] is null by now and the listener would
    // dereference it.
    reshape.reset();
    scene.stage->advanceFrame(1.0 / 30);
    // The second frame starts from the new tree: late has joined and right is gone.
    EXPECT_EQ(heard, (std::vector<std::string>{"left", "leaf0", "leaf2", "late"}));
}

TEST(DisplayTree, DisposingReleasesTextures)
{
    fixtures::OffscreenScene scene;
    const std::string dir = fixtures::freshDir("dispose");
    fixtures::writePng(dir + "/pic.png", 8, 8, [](int, int) { return 0xFFFF0000u; });
    auto texture = Texture::fromFile(dir + "/pic.png");
    // A weak pointer watches the GPU texture without keeping it alive.
    std::weak_ptr<engine::render::GpuTexture> gpu = texture->gpuShared();
    auto screen = scene.stage->addChild(std::make_shared<Sprite>());
    screen->addChild(std::make_shared<Image>(texture));
    screen->addChild(std::make_shared<Image>(texture));
    // From here only the two images can keep the texture; the check that follows shows that they
    // do.
    texture.reset();
    EXPECT_FALSE(gpu.expired());
    // screen is still held by this test, so the texture has to go through disposal, not because
    // the sprites are destroyed.
    screen->removeFromParent(true);
    EXPECT_TRUE(gpu.expired());
}

TEST(DisplayTree, TheProbeFindsByPathAndDumpsTheTree)
{
    fixtures::OffscreenScene scene;
    auto screen = scene.stage->addChild(std::make_shared<Sprite>());
    screen->setName("MapScreen");
    screen->setScale(0.5f);
    auto hud = screen->addChild(std::make_shared<Sprite>());
    hud->setName("hud");
    hud->setPosition(10, 20.5f);
    auto gold = hud->addChild(std::make_shared<Quad>(5, 5));
    gold->setName("gold");
    gold->setAlpha(0.5f);
    gold->setVisible(false);
    EXPECT_EQ(scene.probe.find("MapScreen/hud/gold"), gold);
    // A single name is found at any depth, not just directly under the stage.
    EXPECT_EQ(scene.probe.find("gold"), gold);
    // All three names exist, but hud is not below gold: a path has to follow the nesting.
    EXPECT_EQ(scene.probe.tryFind("MapScreen/gold/hud"), nullptr);
    // find throws when nothing matches, where tryFind returns null.
    EXPECT_THROW(scene.probe.find("nothing"), engine::Error);
    // Two spaces per level; scale, alpha and hidden appear only where they differ from the
    // default, so hud shows no scale.
    EXPECT_EQ(scene.probe.dump(),
        "Stage (0, 0)\n"
        "  Sprite \"MapScreen\" (0, 0) scale 0.5,0.5\n"
        "    Sprite \"hud\" (10, 20.5)\n"
        "      Quad \"gold\" (0, 0) alpha 0.5 hidden\n");
}

TEST(DisplayTree, ADisposedObjectNoLongerHoldsItsListenersClosures)
{
    // The sprite's own subscription holds a closure that holds the sprite: disposing it
    // must break the cycle even though the subscription is still held.
    std::weak_ptr<Sprite> watchSprite;
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watchHeld = held;
    engine::Subscription kept;
    {
        auto sprite = std::make_shared<Sprite>();
        watchSprite = sprite;
        // The closure owns the sprite and, after the reset below, is the sole owner of the int, so
        // both outlive the block unless dispose() drops it.
        kept = sprite->addEventListener("E", [sprite, held](Event&) {});
        held.reset();
        sprite->dispose();
    }
    EXPECT_TRUE(watchSprite.expired());
    EXPECT_TRUE(watchHeld.expired());
    // The subscription has outlived its sprite; letting go of it must still work.
    kept.reset();
}

TEST(DisplayTree, AListenerMayDisposeItsOwnObjectWhileTheEventRuns)
{
    auto sprite = std::make_shared<Sprite>();
    auto token = std::make_shared<std::string>("still here");
    std::string seen;
    int second = 0;
    std::weak_ptr<Sprite> weak = sprite;
    // The closure captures token by value and is its only owner once the test resets its copy.
    // Reading it after dispose() works only if the running closure is kept alive until it returns.
    auto s1 = sprite->addEventListener("E", [weak, token, &seen](Event&) {
        if (auto self = weak.lock())
            self->dispose();
        seen = *token;
    });
    // Registered before the dispatch, yet its turn comes after the disposal, so it must not run.
    auto s2 = sprite->addEventListener("E", [&second](Event&) { ++second; });
    token.reset();
    sprite->dispatchEventWith("E");
    EXPECT_EQ(seen, "still here");
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(sprite->hasEventListener("E"));
}
