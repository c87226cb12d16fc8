// Pictures decode on the pool in any order; the queue still completes in its own order.
#include "engine/assets/AssetManager.h"
#include "engine/assets/PictureLoader.h"
#include "engine/core/Clock.h"
#include "engine/core/DecodePool.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "fixtures/display/FixtureArt.h"
#include "fixtures/display/OffscreenScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using engine::assets::AssetManager;
using engine::assets::PictureLoader;

namespace {

// An offscreen scene whose decoding waits for the test to run each job.
struct ManualDecoding : fixtures::OffscreenScene {
    // The pool, the loader and the logger are shared by the process. The pointer is read before
    // the move hands the pool over, and forget clears what an earlier test had loaded.
    ManualDecoding() : dir(fixtures::freshDir("load-order"))
    {
        auto manual = std::make_unique<engine::ManualDecodePool>();
        pool = manual.get();
        engine::DecodePool::install(std::move(manual));
        PictureLoader::instance().forget();
        AssetManager::setLogger([this](const std::string& line) { log.push_back(line); });
    }
    // Undoes the shared settings. The logger holds this scene and so must not outlive it, and the
    // upload budget is put back for tests that changed it.
    ~ManualDecoding()
    {
        AssetManager::setLogger(nullptr);
        PictureLoader::instance().forget();
        PictureLoader::instance().setFrameBudgetMs(-1);
        engine::DecodePool::install(nullptr);
    }
    // Writes an 8 by 4 picture of one colour. The returned name is relative to the directory,
    // which suits an AssetManager rooted there; callers of PictureLoader put the directory in
    // front.
    std::string picture(const std::string& name, uint32_t argb)
    {
        fixtures::writePng(dir + "/" + name + ".png", 8, 4, [argb](int, int) { return argb; });
        return name + ".png";
    }
    void advance() { engine::Clock::instance().advance(1); }

    std::string dir;
    engine::ManualDecodePool* pool = nullptr;
    std::vector<std::string> log;
};

}

TEST(LoadOrder, PicturesDecodedOutOfOrderCompleteInQueueOrder)
{
    ManualDecoding scene;
    AssetManager assets(scene.dir);
    assets.enqueueFile(scene.picture("first", 0xFFFF0000));
    fixtures::writeText(scene.dir + "/broken.png", "not a picture at all");
    assets.enqueueFile("broken.png");
    assets.enqueueFile(scene.picture("second", 0xFF00FF00));
    fixtures::writeAtlas(scene.dir, "controls", 16, 8, {{"controls/button", 0, 0, 8, 8, 0xFF0000FF}});
    assets.enqueueFile("controls.png");
    assets.enqueueFile("controls.xml", "controlsXml");

    std::vector<double> progress;
    assets.loadQueue([&](double r) { progress.push_back(r); });
    // The four are "first", "broken", "second" and the atlas sheet. The unreadable file counts
    // too, as its fault shows only when decoded; the XML is no decode job.
    ASSERT_EQ(scene.pool->pending(), 4u);  // every picture decoding from the start

    // The last three finish first: nothing may complete before the first one.
    for (int i = 0; i < 3; ++i) {
        // A job leaves the list when it runs, so the last index is worked out anew each time: 3,
        // 2, then 1. That finishes the sheet, "second" and "broken", and leaves "first" at index
        // 0.
        scene.pool->run(scene.pool->pending() - 1);
        scene.advance();
    }
    EXPECT_TRUE(progress.empty()) << "progress reported past a picture still decoding";
    EXPECT_EQ(assets.getTexture("second"), nullptr);

    // With the head of the queue decoded nothing holds the others back, and a single advance
    // completes them all.
    scene.pool->run(0);
    scene.advance();
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.0);
    EXPECT_EQ(std::count(progress.begin(), progress.end(), 1.0), 1) << "full progress reported more than once";
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // Five queued files and the atlas step make six. The broken picture is reported as progress as
    // well, otherwise the count would be five.
    EXPECT_EQ(progress.size(), 6u);  // one report a file, one for the atlases
    EXPECT_FALSE(assets.isLoading());

    EXPECT_NE(assets.getTexture("first"), nullptr);
    EXPECT_NE(assets.getTexture("second"), nullptr);
    EXPECT_NE(assets.getTexture("controls/button"), nullptr);
    ASSERT_EQ(assets.problems().size(), 1u);
    EXPECT_NE(assets.problems()[0].find("broken"), std::string::npos) << assets.problems()[0];
    EXPECT_EQ(scene.log.size(), 1u);

    // Later advances report nothing more.
    scene.advance();
    EXPECT_EQ(progress.size(), 6u);
}

TEST(LoadOrder, MissingPictureIsNamedInItsTurn)
{
    ManualDecoding scene;
    AssetManager assets(scene.dir);
    assets.enqueueFile(scene.picture("here", 0xFF112233));
    assets.enqueueFile("gone.png", "gone");
    bool done = false;
    assets.loadQueue([&](double r) { done = r == 1.0; });
    EXPECT_EQ(scene.pool->pending(), 1u);  // nothing to decode for a missing file
    scene.pool->runAll();
    scene.advance();
    ASSERT_TRUE(done);
    ASSERT_EQ(assets.problems().size(), 1u);
    // The closing quote matters: it matches the name given to the queue and would not match the
    // file name "gone.png".
    EXPECT_NE(assets.problems()[0].find("\"gone\""), std::string::npos) << assets.problems()[0];
}

TEST(LoadOrder, UploadsKeepToTheFrameBudget)
{
    ManualDecoding scene;
    PictureLoader& loader = PictureLoader::instance();
    loader.setFrameBudgetMs(0);  // one upload an advance
    std::vector<std::string> arrived;
    for (const char* name : {"a", "b", "c"}) {
        const std::string path = scene.dir + "/" + scene.picture(name, 0xFF808080);
        loader.load(path, [&arrived, name](std::shared_ptr<engine::display::Texture> texture, const std::string&) {
            if (texture)
                arrived.push_back(name);
        });
    }
    // Decoded in the order c, a, b: they arrive in that order, one a frame.
    scene.pool->run(2);
    // After "c" is taken out the list is "a", "b", so index 0 is "a" now and "b" on the next line.
    scene.pool->run(0);
    scene.pool->run(0);
    EXPECT_TRUE(arrived.empty()) << "a picture arrived inside the call";
    scene.advance();
    EXPECT_EQ(arrived, (std::vector<std::string>{"c"}));
    scene.advance();
    scene.advance();
    EXPECT_EQ(arrived, (std::vector<std::string>{"c", "a", "b"}));
}

TEST(LoadOrder, AFileWrittenAgainIsDecodedAgain)
{
    ManualDecoding scene;
    PictureLoader& loader = PictureLoader::instance();
    const std::string path = scene.dir + "/" + scene.picture("twice", 0xFF0000FF);
    // Decodes ahead with no one waiting, so the 8 by 4 reading is already held when the file
    // changes underneath it.
    loader.prefetch(path);
    scene.pool->runAll();
    // Same name, new size: the early reading is out of date.
    fixtures::writePng(path, 20, 10, [](int, int) { return 0xFF00FF00u; });
    // Each outcome has its own value: 0 if the callback never ran, -1 if it came without a
    // texture, 8 for the outdated reading and 20 for the new one.
    float width = 0;
    loader.load(path, [&](std::shared_ptr<engine::display::Texture> texture, const std::string&) {
        width = texture ? texture->width() : -1;
    });
    scene.pool->runAll();
    scene.advance();
    EXPECT_FLOAT_EQ(width, 20);
}

TEST(LoadOrder, EarlyDecodingKeepsUnderItsLimitAndAskedForFilesGoFirst)
{
    ManualDecoding scene;
    PictureLoader& loader = PictureLoader::instance();
    // The limit is 8 wide by 4 high by 4 bytes, 128 in all. "a" uses it up, and "b" and "c" wait,
    // since either would bring the total to 256.
    loader.setPrefetchLimitBytes(8 * 4 * 4);  // one picture's pixels
    std::vector<std::string> paths;
    for (const char* name : {"a", "b", "c"})
        paths.push_back(scene.dir + "/" + scene.picture(name, 0xFF445566));
    for (const auto& path : paths)
        loader.prefetch(path);
    EXPECT_EQ(scene.pool->pending(), 1u) << "early decoding past its limit";

    std::vector<std::string> arrived;
    auto record = [&arrived](const std::string& name) {
        // The name is copied into the callback because record has returned, and its argument may
        // be gone, by the time the picture arrives.
        return [&arrived, name](std::shared_ptr<engine::display::Texture> texture, const std::string&) {
            if (texture)
                arrived.push_back(name);
        };
    };
    loader.load(paths[2], record("c"));  // asked for: it does not wait behind "b"
    // "a" is decoding early and "c" because it was asked for. A requested picture is not held back
    // by the early limit.
    EXPECT_EQ(scene.pool->pending(), 2u);
    scene.pool->runAll();
    scene.advance();
    EXPECT_EQ(arrived, (std::vector<std::string>{"c"}));
    EXPECT_EQ(scene.pool->pending(), 0u) << "\"a\" still holds the room early decoding has";

    // "a" was decoded earlier, so it arrives without the pool being run. Handing it over frees its
    // 128 bytes, and that lets "b" start.
    loader.load(paths[0], record("a"));
    scene.advance();
    EXPECT_EQ(scene.pool->pending(), 1u) << "\"b\" starts once \"a\" is taken";
    loader.load(paths[1], record("b"));
    scene.pool->runAll();
    scene.advance();
    EXPECT_EQ(arrived, (std::vector<std::string>{"c", "a", "b"}));
    // The limit belongs to the shared loader and the fixture does not reset it, so it is set back
    // here, to 32 times 1,048,576 bytes.
    loader.setPrefetchLimitBytes(32u << 20);
}

// On the software renderer a picture is decoded straight into its texture's memory.
// Whatever happens to the file or the device while its worker has not run yet, the
// worker writes nothing into memory that is gone, and what arrives has its pixels.
TEST(LoadOrder, PicturesDecodedIntoTheirTexturesSurviveWhatHappensBeforeTheWorkerRuns)
{
    enum class Meanwhile { Nothing, AskedForAtOnce, Forgotten, DeviceRebuilt };
    struct Case {
        const char* name;
        Meanwhile meanwhile;
        bool arrives;
    };
    // Each case puts one event between the request and the worker's run. Only forgetting the
    // request cancels the callback; the others must deliver exactly once.
    for (const Case& c : {Case{"nothing", Meanwhile::Nothing, true}, Case{"asked for at once", Meanwhile::AskedForAtOnce, true},
             Case{"forgotten", Meanwhile::Forgotten, false}, Case{"device rebuilt", Meanwhile::DeviceRebuilt, true}}) {
        SCOPED_TRACE(c.name);
        ManualDecoding scene;
        // Guards the premise: if the renderer lent no memory, the cases below would pass without
        // touching the path they are about.
        ASSERT_TRUE(scene.renderer->lendTexture(1, 1)) << "the offscreen renderer lends its textures' memory";
        PictureLoader& loader = PictureLoader::instance();
        const std::string path = scene.dir + "/" + scene.picture("lent", 0xFF2040C0);
        std::shared_ptr<engine::display::Texture> arrived;
        int calls = 0;
        loader.load(path, [&](std::shared_ptr<engine::display::Texture> texture, const std::string& error) {
            ++calls;
            arrived = texture;
            EXPECT_TRUE(error.empty()) << error;
        });
        ASSERT_EQ(scene.pool->pending(), 1u);
        switch (c.meanwhile) {
        case Meanwhile::Nothing: break;
        // This completes the picture before the pool is run by hand, so the later runAll must not
        // lead to a second callback.
        case Meanwhile::AskedForAtOnce: loader.finishNow(path); break;
        case Meanwhile::Forgotten: loader.forget(); break;
        case Meanwhile::DeviceRebuilt: scene.renderer->recreateTextures(); break;
        }
        scene.pool->runAll();
        scene.advance();
        // The extra advance gives a repeated delivery the chance to show up as a count of 2.
        scene.advance();
        EXPECT_EQ(calls, c.arrives ? 1 : 0);
        if (!c.arrives)
            continue;
        ASSERT_TRUE(arrived);
        EXPECT_FLOAT_EQ(arrived->width(), 8);
        auto image = std::make_shared<engine::display::Image>(arrived);
        scene.stage->addChild(image);
        scene.render();
        // At scale 2 the picture covers 16 by 8 output pixels, so (4, 4) lies inside. Its red,
        // green and blue all differ, so swapped channels would be noticed.
        EXPECT_EQ(scene.pixel(4, 4), 0x2040C0u);
    }
}

TEST(LoadOrder, APictureThatFailsInsideItsTextureIsNamed)
{
    ManualDecoding scene;
    // An intact header and a cut body: the size is known, so the texture is lent, and
    // then the decoding fails half-way.
    const std::string path = scene.dir + "/" + scene.picture("cut", 0xFF336699);
    // The closing chunk of a PNG takes 12 bytes, so cutting 20 also removes the last 8 bytes of
    // the chunk before it, which is picture data and its checksum.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 20);
    std::string failure;
    // Starts as true so that a callback that never comes fails the check below instead of passing
    // unnoticed.
    bool textureCame = true;
    PictureLoader::instance().load(path, [&](std::shared_ptr<engine::display::Texture> texture, const std::string& error) {
        textureCame = texture != nullptr;
        failure = error;
    });
    scene.pool->runAll();
    scene.advance();
    EXPECT_FALSE(textureCame);
    EXPECT_NE(failure.find("cut.png"), std::string::npos) << failure;
}
