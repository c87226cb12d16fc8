/*
 * Tests the armature engine from data set to screen: loading and reporting in Factory, bones,
 * slots and nested armatures, movements and their events, the world clock, and hit tests. Each
 * test gets a factory that has already parsed figures.xml; tests about loading itself make a
 * Factory of their own. Time moves only when a test advances an armature or the shared Clock,
 * which keeps the results repeatable. The clocks are singletons, so the fixture resets or detaches
 * them around every test.
 */
#include "engine/anim/Armature.h"
#include "engine/anim/Factory.h"
#include "engine/anim/WorldClock.h"
#include "engine/assets/PictureLoader.h"
#include "engine/core/Clock.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace engine::anim;

namespace {

// A factory over the fixture set, on an offscreen renderer so its pictures load.
class ArmatureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Clock::instance().reset();
        renderer = engine::render::Renderer::createOffscreen(64, 64);
        factory.parseDataSet(ZW_FIXTURES_DIR "/anim/figures.xml");
        // Runs the work that parsing has posted, so a test body starts with it done.
        engine::Clock::instance().runPosted();
    }
    void TearDown() override
    {
        // The world clock is a singleton too; detached here, it doesn't stay tied to the clock
        // when the next test begins.
        WorldClock::instance().detach();
        engine::Clock::instance().reset();
    }

    // Declared before the factory and therefore destroyed after it, so the renderer outlives the
    // factory's pictures.
    std::unique_ptr<engine::render::Renderer> renderer;
    Factory factory;
};


}

// Readiness is announced through the clock, so a listener added after parseDataSet but before the
// next advance would still hear it. Two sets asked for before that advance share one event.
TEST_F(ArmatureTest, FactoryReportsReadyLaterNeverInsideTheCall)
{
    Factory later;
    int ready = 0;
    auto sub = later.addEventListener(Factory::EVENT_READY, [&](const std::any&) { ++ready; });
    later.parseDataSet(ZW_FIXTURES_DIR "/anim/figures.xml", "one");
    later.parseDataSet(ZW_FIXTURES_DIR "/anim/figures.xml", "two");
    EXPECT_TRUE(later.hasDataSet("one"));
    EXPECT_FALSE(later.isReady());
    EXPECT_EQ(ready, 0);
    // An advance of no time is enough to deliver posted work.
    engine::Clock::instance().advance(0);
    EXPECT_EQ(ready, 1);  // once, when both are ready
    EXPECT_TRUE(later.isReady());
    later.removeDataSet("one");
    EXPECT_FALSE(later.hasDataSet("one"));
    EXPECT_EQ(later.dataSetNames(), (std::vector<std::string>{"two"}));
}

// A failed load must still announce itself, or code waiting for the ready event would wait for
// ever; the failure is found in problems().
TEST_F(ArmatureTest, AMissingFileIsReportedAndStillAnnounced)
{
    Factory f;
    int ready = 0;
    auto sub = f.addEventListener(Factory::EVENT_READY, [&](const std::any&) { ++ready; });
    f.parseDataSet("/nonexistent/none.xml");
    engine::Clock::instance().runPosted();
    EXPECT_EQ(ready, 1);
    EXPECT_FALSE(f.problems().empty());
}

// The fixture gave its set no name, yet "figures" finds it: the name comes from the file,
// figures.xml. An unknown set or armature gives null rather than an exception.
TEST_F(ArmatureTest, BuildsByNameFromAnySetOrANamedOne)
{
    EXPECT_TRUE(factory.problems().empty()) << factory.problems().front();
    EXPECT_TRUE(factory.buildArmature("figure"));
    EXPECT_TRUE(factory.buildArmature("figure", "figures"));
    EXPECT_FALSE(factory.buildArmature("figure", "other"));
    EXPECT_FALSE(factory.buildArmature("nobody"));
}

TEST_F(ArmatureTest, SlotsFollowTheirBonesInDrawOrder)
{
    auto figure = factory.buildArmature("figure");
    ASSERT_EQ(figure->numChildren(), 4u);
    auto arm = figure->getChildAt(1);
    EXPECT_EQ(arm->name(), "arm");
    EXPECT_NEAR(arm->x(), 15, 1e-4);  // body (10, 20) then arm (5, 0)
    EXPECT_NEAR(arm->y(), 20, 1e-4);
    EXPECT_NEAR(arm->rotation(), M_PI / 2, 1e-4);
    EXPECT_FALSE(figure->getChildAt(3)->visible());  // "Слой 2" shows nothing at set-up
    // A slot is a sprite with its picture as first child, so the image has to be fetched from
    // inside it.
    auto image = std::dynamic_pointer_cast<engine::display::Image>(
        std::static_pointer_cast<engine::display::Sprite>(arm)->getChildAt(0));
    ASSERT_TRUE(image && image->texture());
    EXPECT_FLOAT_EQ(image->texture()->width(), 16);

    figure->play("WAVE");
    // One second into WAVE the body stands at x 200, and the arm keeps its offset of 5 from it,
    // hence 205. The movement also fades the arm to alpha 0 and turns its picture's colour to
    // black.
    figure->advanceTime(1);  // arm turns to 90 inside a body at x 200
    EXPECT_NEAR(arm->x(), 205, 1e-3);
    EXPECT_NEAR(arm->rotation(), M_PI / 2, 1e-4);
    EXPECT_NEAR(arm->alpha(), 0, 1e-4);
    EXPECT_EQ(image->color(), 0x000000u);
}

TEST_F(ArmatureTest, BonesByNameAndByPathThroughChildArmatures)
{
    auto figure = factory.buildArmature("figure");
    EXPECT_TRUE(figure->getBone("Слой 2"));
    // Names must match in full: the beginning of "Слой 2" finds nothing.
    EXPECT_FALSE(figure->getBone("Слой"));
    auto head = figure->getBone("head");
    ASSERT_TRUE(head && head->childArmature());
    EXPECT_EQ(head->childArmature()->armatureName(), "head_part");
    // Each dot steps into the child armature of the bone before it: head holds head_part, whose
    // bone head_inner holds inner, whose bone is helmet_container. A step that is missing, or that
    // has no child armature, makes the whole path null.
    auto helmet = figure->getBoneByPath("head.head_inner.helmet_container");
    ASSERT_TRUE(helmet);
    EXPECT_EQ(helmet->armature()->armatureName(), "inner");
    EXPECT_FALSE(figure->getBoneByPath("head.nothing.helmet_container"));
    EXPECT_FALSE(figure->getBoneByPath("arm.x"));  // the arm shows a picture, no armature

    auto picture = std::make_shared<engine::display::Quad>(4, 4);
    picture->setScale(2);
    helmet->setDisplay(picture);
    EXPECT_EQ(helmet->display(), picture);
    EXPECT_FLOAT_EQ(picture->scaleX(), 2);  // keeps its own transform
    EXPECT_TRUE(picture->parent() && picture->parent()->visible());
    // A null display takes the picture off its parent as well, so it can be used elsewhere.
    helmet->setDisplay(nullptr);
    EXPECT_FALSE(helmet->display());
    EXPECT_FALSE(picture->parent());
}

TEST_F(ArmatureTest, ChildArmaturesPlayTheirStartMovementAndMoveWithTheParent)
{
    auto figure = factory.buildArmature("figure");
    auto inner = figure->getBoneByPath("head.head_inner")->childArmature();
    ASSERT_TRUE(inner);
    // Nobody called play(): the nested armature runs its own start movement from the moment it is
    // built. Advancing the outer figure by 0.25 seconds moves the inner one by the same time.
    EXPECT_EQ(inner->animation().currentMovement(), "SPIN");
    figure->advanceTime(0.25f);
    EXPECT_FLOAT_EQ(inner->animation().elapsed(), 0.25f);
}

TEST_F(ArmatureTest, EventsComeFromTheAdvanceNotFromPlay)
{
    auto figure = factory.buildArmature("figure");
    std::vector<engine::Subscription> keep;
    std::vector<std::string> log;
    // The type is captured by value because the loop variable is gone when the listener runs; the
    // log is captured by reference and must outlive the figure's last event. The subscriptions go
    // into a vector for the same reason, to last beyond the loop.
    for (const char* type : {Armature::EVENT_COMPLETE, Armature::EVENT_FRAME_LABEL})
        keep.push_back(figure->addEventListener(type, [type, &log](engine::display::Event& e) {
            log.push_back(std::string(type) + ":" + std::any_cast<std::string>(e.data()));
        }));
    figure->play("WAVE");
    EXPECT_TRUE(log.empty());
    // One step of 2 seconds passes both labels and the end, and the events still come singly and
    // in the order of the movement.
    figure->advanceTime(2);
    EXPECT_EQ(log, (std::vector<std::string>{"frameLabel:START", "frameLabel:HIT", "complete:WAVE"}));
}

TEST_F(ArmatureTest, WorldClockMovesArmaturesFromTheOneClockAndHoldsThemWeakly)
{
    auto& world = WorldClock::instance();
    auto& clock = engine::Clock::instance();
    world.attach(clock);
    auto kept = factory.buildArmature("figure");
    auto dropped = factory.buildArmature("figure");
    auto disposed = factory.buildArmature("figure");
    // The braces copy the three pointers, but the copies end with the loop. So the reset below
    // frees the last owner of its armature, which the weak hold depends on.
    for (auto& a : {kept, dropped, disposed}) {
        world.add(a);
        a->play("LOOP");
    }
    EXPECT_EQ(world.size(), 3u);
    dropped.reset();
    disposed->dispose();
    EXPECT_FALSE(world.contains(disposed.get()));
    // The clock counts milliseconds and animations count seconds, so 100 becomes 0.1. This advance
    // also drops the entry whose armature has died, leaving kept alone.
    clock.advance(100);
    EXPECT_NEAR(kept->animation().elapsed(), 0.1, 1e-3);
    EXPECT_FLOAT_EQ(disposed->animation().elapsed(), 0);
    EXPECT_EQ(world.size(), 1u);

    // a listener that disposes another armature during the advance
    auto victim = factory.buildArmature("figure");
    world.add(victim);
    victim->play("LOOP");
    auto killer = factory.buildArmature("figure");
    world.remove(kept.get());
    world.add(killer);
    world.add(victim);
    killer->play("WAVE");
    auto sub = killer->addEventListener(Armature::EVENT_COMPLETE, [&](engine::display::Event&) { victim->dispose(); });
    // 1100 ms carry WAVE past its end, so the listener fires while the world clock is going
    // through its armatures. Disposing one of them at that point must not upset the pass.
    // Afterwards just killer is left: kept was removed above and victim left by its disposal.
    clock.advance(1100);
    EXPECT_TRUE(victim->isDisposed());
    EXPECT_EQ(world.size(), 1u);
}

TEST_F(ArmatureTest, DisposedArmatureIgnoresEverything)
{
    auto figure = factory.buildArmature("figure");
    // Fetched before the disposal, to show that a bone still held by a caller takes a new display
    // without harm and without giving the figure a child.
    auto helmet = figure->getBoneByPath("head.head_inner.helmet_container");
    figure->dispose();
    EXPECT_FALSE(figure->play("WAVE"));
    figure->advanceTime(1);
    helmet->setDisplay(std::make_shared<engine::display::Quad>(1, 1));
    EXPECT_EQ(figure->numChildren(), 0u);
}

TEST_F(ArmatureTest, RemovingASetDisposesItsAtlasWhenNoPicturesAreKept)
{
    auto& loader = engine::assets::PictureLoader::instance();
    const std::size_t budget = loader.textureBudgetBytes();
    // The loader is shared by all tests, so its budget is saved and put back at the end. With a
    // budget of 0 it keeps no unused pictures, and removing the set disposes the atlas at once.
    loader.setTextureBudgetBytes(0);
    auto figure = factory.buildArmature("figure");
    auto arm = std::static_pointer_cast<engine::display::Sprite>(figure->getChildAt(1));
    auto image = std::dynamic_pointer_cast<engine::display::Image>(arm->getChildAt(0));
    ASSERT_TRUE(image->texture());
    factory.removeDataSet("figures");
    // The image still holds its texture object; what has changed is that the texture is disposed.
    EXPECT_TRUE(image->texture()->isDisposed());
    EXPECT_FALSE(factory.buildArmature("figure"));
    loader.setTextureBudgetBytes(budget);
}

TEST_F(ArmatureTest, AnArmatureIsHitTestedAndMirroredLikeAnySprite)
{
    auto figure = factory.buildArmature("figure");
    // the body's picture covers (10, 20) to (26, 36) with its pivot at its corner; the
    // arm's, turned a quarter round at (15, 20), covers x -1 to 15 over it
    auto hit = figure->hitTest({24, 34}, true);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->parent()->name(), "body");
    EXPECT_EQ(figure->hitTest({12, 22}, true)->parent()->name(), "arm");
    EXPECT_FALSE(figure->hitTest({-12, 22}, true));
    figure->setScaleX(-1);
    auto bounds = figure->getBounds(nullptr);
    // Unmirrored, arm and body reach left to -1 at most; mirrored, the body spans x -26 to -10, so
    // a left edge below -9 proves the flip.
    EXPECT_LT(bounds.x, -9);
    EXPECT_TRUE(figure->hitTest({24, 34}, true));  // local space: unchanged
    // With the body hidden nothing else lies under the point, so hidden slots don't take hits.
    figure->getChildAt(0)->setVisible(false);
    EXPECT_FALSE(figure->hitTest({24, 34}, true));
}

TEST_F(ArmatureTest, ANestingCycleOrAMissingChildIsReportedNotBuilt)
{
    Factory f;
    f.parseDataSet(ZW_FIXTURES_DIR "/anim/cycle.xml");
    auto a = f.buildArmature("a");
    ASSERT_TRUE(a);
    auto b = a->getBone("x")->childArmature();
    ASSERT_TRUE(b);
    // Nesting stops here: a gets its child b, but the bone inside b stays without one, since going
    // on would never end.
    EXPECT_FALSE(b->getBone("x")->childArmature());
    std::size_t cycles = 0;
    for (const auto& p : f.problems())
        cycles += p.find("holds itself") != std::string::npos;
    EXPECT_EQ(cycles, 2u);
}

TEST_F(ArmatureTest, AMissingSetAskedForByNameIsReportedOnceByThatName)
{
    Factory f;
    int ready = 0;
    auto sub = f.addEventListener(Factory::EVENT_READY, [&](const std::any&) { ++ready; });
    for (int i = 0; i < 3; ++i) {
        f.parseDataSet("/nonexistent/anim/monsters.xml", "monsters");
        // Run inside the loop, so each request is announced by itself; three requests before a
        // single run would share one event. The problem, by contrast, is noted once for all three.
        engine::Clock::instance().runPosted();
    }
    EXPECT_EQ(ready, 3);
    ASSERT_EQ(f.problems().size(), 1u);
    EXPECT_NE(f.problems()[0].find("data set 'monsters'"), std::string::npos) << f.problems()[0];
    // These two checks catch a message or path put together from an empty name.
    EXPECT_EQ(f.problems()[0].find("''"), std::string::npos) << f.problems()[0];
    EXPECT_EQ(f.problems()[0].find("/.xml"), std::string::npos) << f.problems()[0];
    EXPECT_TRUE(f.hasDataSet("monsters"));  // registered empty, so it is not asked for again
    EXPECT_FALSE(f.buildArmature("rat", "monsters"));
}

// A figure built at once, while its set's atlas is still being decoded, gets its pictures
// when the atlas arrives (the battle and the figure scenes build that early).
TEST_F(ArmatureTest, AnArmatureBuiltBeforeItsAtlasArrivesGetsItsPictures)
{
    Factory early;
    early.parseDataSet(ZW_FIXTURES_DIR "/anim/figures.xml", "early");
    auto figure = early.buildArmature("figure", "early");
    ASSERT_TRUE(figure);
    auto countTextured = [](const std::shared_ptr<engine::display::DisplayObject>& root) {
        int textured = 0;
        // A std::function, because the visitor has to call itself for the children and a plain
        // lambda can't name itself.
        std::function<void(const engine::display::DisplayObject&)> visit = [&](const engine::display::DisplayObject& o) {
            if (auto image = dynamic_cast<const engine::display::Image*>(&o); image && image->texture())
                ++textured;
            if (auto container = dynamic_cast<const engine::display::DisplayObjectContainer*>(&o))
                for (std::size_t i = 0; i < container->numChildren(); ++i)
                    visit(*container->getChildAt(i));
        };
        visit(*root);
        return textured;
    };
    // Decoding takes a varying number of steps, so the loop polls. The limit of 500 makes a set
    // that never gets ready fail at the assertion below instead of hanging the run.
    for (int k = 0; k < 500 && !early.isReady(); ++k)
        engine::Clock::instance().advance(1);
    ASSERT_TRUE(early.isReady());
    EXPECT_GT(countTextured(figure), 0);
    // The second figure is built after the atlas has come, so equal counts mean that the early one
    // lacks no picture. The check above rules out that both are merely 0.
    EXPECT_EQ(countTextured(figure), countTextured(early.buildArmature("figure", "early")));
}
