// A data set's atlas picture decodes on the pool; the set is ready only once it is in.
#include "engine/anim/Factory.h"
#include "engine/anim/WorldClock.h"
#include "engine/assets/PictureLoader.h"
#include "engine/core/Clock.h"
#include "engine/core/DecodePool.h"
#include "engine/display/Image.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine::anim;

namespace {

// Parsed without a name, this set answers to "figures", its file's base name. Tests that pass a
// name of their own look it up by that name instead.
const char* const figures = ZW_FIXTURES_DIR "/anim/figures.xml";

// The manual pool holds every decode back until a test calls runAll, so each test picks the moment
// a picture arrives. The clock, pool and picture loader are process-wide, which is why both SetUp
// and TearDown put them back.
class FactoryPictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Clock::instance().reset();
        renderer = engine::render::Renderer::createOffscreen(64, 64);
        auto manual = std::make_unique<engine::ManualDecodePool>();
        // The raw pointer is taken before the move below gives the pool away. It lets the tests
        // drive a pool they do not own.
        pool = manual.get();
        engine::DecodePool::install(std::move(manual));
        // A picture kept from an earlier test would be found again without decoding, and the
        // pending() checks would then see 0 instead of 1.
        engine::assets::PictureLoader::instance().forget();
    }
    void TearDown() override
    {
        // Done first, while the renderer still lives: the fixture's members are destroyed only
        // after TearDown returns.
        engine::assets::PictureLoader::instance().forget();
        // From here on the pool pointer must not be used, as its owner has let the pool go.
        engine::DecodePool::install(nullptr);
        WorldClock::instance().detach();
        engine::Clock::instance().reset();
    }
    // Listens only from this call on, then moves the clock one step so that a waiting announcement
    // is delivered. A ready event sent in an earlier step is not counted, so call it before any
    // other advance.
    int readyCount(Factory& factory)
    {
        int ready = 0;
        auto sub = factory.addEventListener(Factory::EVENT_READY, [&](const std::any&) { ++ready; });
        engine::Clock::instance().advance(1);
        return ready;
    }
    // Whether anything in the tree is a picture with a texture.
    static bool showsPictures(const std::shared_ptr<engine::display::DisplayObject>& object)
    {
        // An image settles the answer for itself. A container is searched depth first and stops at
        // the first textured picture, so true means at least one, not all.
        if (auto image = std::dynamic_pointer_cast<engine::display::Image>(object))
            return image->texture() != nullptr;
        if (auto container = std::dynamic_pointer_cast<engine::display::DisplayObjectContainer>(object))
            for (std::size_t i = 0; i < container->numChildren(); ++i)
                if (showsPictures(container->getChildAt(i)))
                    return true;
        return false;
    }

    std::unique_ptr<engine::render::Renderer> renderer;
    engine::ManualDecodePool* pool = nullptr;
};

}

TEST_F(FactoryPictures, ReadyWaitsForTheAtlasPicture)
{
    Factory factory;
    factory.parseDataSet(figures);
    ASSERT_EQ(pool->pending(), 1u);
    int ready = 0;
    auto sub = factory.addEventListener(Factory::EVENT_READY, [&](const std::any&) { ++ready; });
    engine::Clock::instance().advance(1);
    // The clock has moved but the pool has not run: time alone must not make the set ready.
    EXPECT_EQ(ready, 0) << "ready before its picture was decoded";
    EXPECT_FALSE(factory.hasPictures("figures"));
    pool->runAll();
    // Finishing the decode is not enough for the listener; the clock step after runAll delivers
    // the event.
    engine::Clock::instance().advance(1);
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(factory.hasPictures("figures"));
    EXPECT_TRUE(showsPictures(factory.buildArmature("figure")));
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(factory.problems().empty()) << factory.problems().front();
}

TEST_F(FactoryPictures, DeferredPicturesAreReadAtTheFirstPlay)
{
    Factory factory;
    // The last argument defers the pictures: the set becomes ready without them, and armatures can
    // be built but stay blank.
    factory.parseDataSet(figures, "other_language", true);
    EXPECT_EQ(pool->pending(), 0u);  // nothing decoded for it
    EXPECT_EQ(readyCount(factory), 1);
    EXPECT_TRUE(factory.hasDataSet("other_language"));
    auto built = factory.buildArmature("figure", "other_language");
    auto second = factory.buildArmature("figure", "other_language");
    ASSERT_TRUE(built && second);
    EXPECT_FALSE(factory.hasPictures("other_language"));
    EXPECT_FALSE(showsPictures(built));
    // Neither the pool nor the clock is touched between this call and the checks, so play itself
    // must bring the pictures in before it returns.
    built->play("WAVE");
    EXPECT_TRUE(factory.hasPictures("other_language"));
    EXPECT_TRUE(showsPictures(built));
    // This armature was never played. It must fill in because another one of the same set was.
    EXPECT_TRUE(showsPictures(second)) << "an armature built before the pictures came stays empty";
    EXPECT_TRUE(showsPictures(factory.buildArmature("figure", "other_language")));
}

TEST_F(FactoryPictures, ASetRemovedWhileDecodingIsStillAnnounced)
{
    Factory factory;
    factory.parseDataSet(figures, "gone");
    // Removed with its decode still pending. Whoever waits for the ready event must still get it,
    // once, or would wait for ever, and the late picture must not bring the set back.
    factory.removeDataSet("gone");
    pool->runAll();
    EXPECT_EQ(readyCount(factory), 1);
    EXPECT_FALSE(factory.hasDataSet("gone"));
}

TEST_F(FactoryPictures, TheAtlasPictureIsFoundWithoutReadingTheSet)
{
    EXPECT_EQ(std::filesystem::path(Factory::atlasPictureOf(figures)).filename(), "figures_atlas.png");
    // A set that cannot be found gives an empty path, not an exception.
    EXPECT_EQ(Factory::atlasPictureOf("/nonexistent/none.xml"), "");
}

TEST_F(FactoryPictures, AnArmatureBuiltBeforeItsSetIsReadyStillGetsItsPictures)
{
    Factory factory;
    factory.parseDataSet(figures);
    ASSERT_EQ(pool->pending(), 1u);  // still with its worker
    // Building needs the picture now, so it cannot wait for the worker. The pool is never run in
    // this test, yet the picture shows and ready is still announced exactly once.
    auto early = factory.buildArmature("figure");
    EXPECT_TRUE(showsPictures(early));
    EXPECT_TRUE(factory.hasPictures("figures"));
    EXPECT_EQ(readyCount(factory), 1);
}

TEST_F(FactoryPictures, ASetGivenAgainFindsItsAtlasPictureKept)
{
    auto& loader = engine::assets::PictureLoader::instance();
    Factory factory;
    factory.parseDataSet(figures);
    pool->runAll();
    EXPECT_EQ(readyCount(factory), 1);
    ASSERT_TRUE(factory.hasPictures("figures"));
    factory.removeDataSet("figures");
    // The loader knows a kept picture by its full path, here the atlas file beside the XML.
    EXPECT_TRUE(loader.isKept((std::filesystem::path(figures).parent_path() / "figures_atlas.png").string()));

    // Given again, it is ready with no decoding.
    loader.clearUploadedFiles();
    factory.parseDataSet(figures);
    EXPECT_EQ(pool->pending(), 0u) << "decoded again";
    EXPECT_EQ(readyCount(factory), 1);
    EXPECT_TRUE(showsPictures(factory.buildArmature("figure")));

    // Built at once, before the kept picture is handed over, an armature has its pictures.
    factory.removeDataSet("figures");
    // Unlike the round above, no clock step comes between parsing and building.
    factory.parseDataSet(figures);
    EXPECT_TRUE(showsPictures(factory.buildArmature("figure")));
    EXPECT_EQ(pool->pending(), 0u);
    // The list was last cleared before the second parse, so this covers both later rounds.
    EXPECT_TRUE(loader.uploadedFiles().empty());
    EXPECT_TRUE(factory.problems().empty()) << factory.problems().front();
}
