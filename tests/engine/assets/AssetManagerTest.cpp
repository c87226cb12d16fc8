/*
 * Fills an AssetManager's queue with small files written for each test, and checks what can be
 * fetched by name afterwards. Loading is put off: loadQueue returns at once and the work, progress
 * reports included, happens when the shared clock is advanced. Failures reach the logger and do
 * not stop the load, so tests look at both the log and the pictures that still arrived. Some tests
 * also draw on the offscreen stage at two output pixels per stage point, to show that the right
 * pixels came in.
 */
#include "engine/assets/AssetManager.h"
#include "engine/assets/PictureLoader.h"
#include "engine/core/Error.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "fixtures/display/FixtureArt.h"
#include "fixtures/display/OffscreenScene.h"

#include <gtest/gtest.h>

using engine::assets::AssetManager;
using namespace engine::display;

namespace {

// Writes its own files into a fresh directory and collects what the manager logs. A line in the
// log means that some file failed, so an empty log is part of a good load.
struct AssetScene : fixtures::OffscreenScene {
    AssetScene() : dir(fixtures::freshDir("assets")), assets(dir)
    {
        AssetManager::setLogger([this](const std::string& line) { log.push_back(line); });
        // The trimmed region stores 10 by 10 pixels found at (20, 0) in the atlas. They stand for
        // a 30 by 20 picture in which they sit at offset (5, 3).
        fixtures::writeAtlas(dir, "controls", 64, 32,
            {{"controls/button_back", 0, 0, 20, 10, 0xFFFF0000},
                {"controls/trimmed", 20, 0, 10, 10, 0xFF00FF00, 5, 3, 30, 20}});
        fixtures::writePng(dir + "/credits_bg.png", 16, 8, [](int, int) { return 0xFF0000FFu; });
        fixtures::writeBoxFont(dir, "box");
    }
    // The logger is shared by all managers and refers to this scene, so it must be taken away
    // before the log is destroyed.
    ~AssetScene() { AssetManager::setLogger(nullptr); }

    void enqueueAll()
    {
        assets.enqueueFile("controls.png", "controls");
        assets.enqueueFile("controls.xml", "controlsXml");
        // With no name given, the file's base name is used: "credits_bg".
        assets.enqueueFile("credits_bg.png");
    }
    // Loads the queue and gives the progress reports.
    std::vector<double> load()
    {
        std::vector<double> progress;
        assets.loadQueue([&](double r) { progress.push_back(r); });
        // This one step has to finish the whole load, because the callback refers to a list local
        // to this function.
        engine::Clock::instance().advance(1);
        return progress;
    }

    // Declared before assets on purpose: members are initialised in this order, and assets is
    // built from dir.
    std::string dir;
    AssetManager assets;
    std::vector<std::string> log;
};

}

TEST(AssetManager, LoadsTheQueueLaterWithProgress)
{
    AssetScene scene;
    scene.enqueueAll();
    bool done = false;
    std::vector<double> progress;
    scene.assets.loadQueue([&](double r) {
        progress.push_back(r);
        // Compared exactly, so the last report must be 1.0 itself and not a rounded sum close to
        // it.
        done = r == 1.0;
    });
    EXPECT_TRUE(progress.empty());  // never inside the call
    EXPECT_TRUE(scene.assets.isLoading());
    engine::Clock::instance().advance(1);
    ASSERT_TRUE(done);
    // Callers take 1.0 as the end of the load, so it may come only once, and the ratio may never
    // go back.
    EXPECT_EQ(std::count(progress.begin(), progress.end(), 1.0), 1);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));

    // A lone picture, an atlas under its picture's name, regions with their frames.
    auto bg = scene.assets.getTexture("credits_bg");
    ASSERT_NE(bg, nullptr);
    EXPECT_FLOAT_EQ(bg->width(), 16);
    EXPECT_NE(scene.assets.getTextureAtlas("controls"), nullptr);
    auto trimmed = scene.assets.getTexture("controls/trimmed");
    ASSERT_NE(trimmed, nullptr);
    // The width is that of the untrimmed frame, 30, not the 10 pixels stored in the atlas.
    EXPECT_FLOAT_EQ(trimmed->width(), 30);
    EXPECT_FLOAT_EQ(trimmed->frameX(), 5);
    EXPECT_EQ(scene.assets.getTextureNames("controls/"),
        (std::vector<std::string>{"controls/button_back", "controls/trimmed"}));

    // Trimmed pixels sit inside their frame.
    auto image = scene.stage->addChild(std::make_shared<Image>(trimmed));
    // At two pixels a point, the offset (5, 3) puts the first green pixel at (10, 6). The two
    // samples lie just outside and just inside that corner.
    scene.render();
    EXPECT_EQ(scene.pixel(9, 5), 0x000000u);    // stage (4.5, 2.5): left of the picture
    EXPECT_EQ(scene.pixel(11, 7), 0x00FF00u);   // stage (5.5, 3.5)
    EXPECT_TRUE(scene.log.empty());
}

TEST(AssetManager, AMissingFileIsReportedOnceAndTheLoadGoesOn)
{
    AssetScene scene;
    // Put at the head of the queue, so everything after it shows that the load went on.
    scene.assets.enqueueFile("nothing.png", "fogOfWar");
    scene.enqueueAll();
    const auto progress = scene.load();
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.0);
    ASSERT_EQ(scene.log.size(), 1u);
    EXPECT_NE(scene.log[0].find("nothing.png"), std::string::npos);
    EXPECT_EQ(scene.assets.getTexture("fogOfWar"), nullptr);
    EXPECT_NE(scene.assets.getTexture("controls/button_back"), nullptr);
}

TEST(AssetManager, AMalformedAtlasIsAnErrorNamingTheFile)
{
    AssetScene scene;
    fixtures::writeText(scene.dir + "/broken.xml",
        "<atlas image=\"controls.png\"><region name=\"a\" x=\"0\" y=\"zero\" width=\"4\" height=\"4\"/></atlas>");
    // The picture itself is good. Only the description is broken, by the word given for y, so one
    // log line is expected and it must name the XML.
    scene.assets.enqueueFile("controls.png", "controls");
    scene.assets.enqueueFile("broken.xml", "brokenXml");
    scene.assets.enqueueFile("credits_bg.png");
    scene.load();
    ASSERT_EQ(scene.log.size(), 1u);
    EXPECT_NE(scene.log[0].find("broken.xml"), std::string::npos) << scene.log[0];
    EXPECT_EQ(scene.assets.getTexture("a"), nullptr);
    // Queued after the broken description, and still loaded.
    EXPECT_NE(scene.assets.getTexture("credits_bg"), nullptr);

    // Read directly, the same description throws with the file's name.
    EXPECT_THROW(TextureAtlas(nullptr, "<atlas><region name='x'/></atlas>", "broken.xml"), engine::Error);
}

TEST(AssetManager, RemovingPicturesAndAtlasesReleasesThemWhenNoneAreKept)
{
    AssetScene scene;
    auto& loader = engine::assets::PictureLoader::instance();
    const std::size_t budget = loader.textureBudgetBytes();
    // With no room to keep anything, a removed picture must be released at once. The loader is
    // shared, so the old budget is put back at the end.
    loader.setTextureBudgetBytes(0);
    scene.enqueueAll();
    scene.load();
    auto region = scene.assets.getTexture("controls/button_back");
    // A weak pointer watches the GPU texture without keeping it alive.
    std::weak_ptr<engine::render::GpuTexture> gpu = region->gpuShared();
    scene.assets.removeTextureAtlas("controls");
    EXPECT_EQ(scene.assets.getTexture("controls/button_back"), nullptr);
    // Removing the atlas disposes its regions even while someone still holds one.
    EXPECT_TRUE(region->isDisposed());
    // The last reference held by the test goes, so nothing may be left to keep the GPU texture.
    region.reset();
    EXPECT_TRUE(gpu.expired());
    scene.assets.removeTexture("credits_bg");
    EXPECT_EQ(scene.assets.getTexture("credits_bg"), nullptr);
    loader.setTextureBudgetBytes(budget);
}

TEST(AssetManager, FontsFromLoadedFiles)
{
    AssetScene scene;
    scene.assets.enqueueFile("box.png", "FontBox");
    scene.assets.enqueueFile("box.xml", "FontBoxXml");
    scene.load();
    scene.assets.registerBitmapFont("Box", "FontBox", "FontBoxXml");
    TextField text(100, 30, "ab", "Box", 20);
    EXPECT_EQ(text.numLines(), 1u);
    // Unlike a file that fails in the queue, asking for an XML that was not loaded throws.
    EXPECT_THROW(scene.assets.registerBitmapFont("X", "FontBox", "noSuchXml"), engine::Error);
    // Fonts are registered for the whole program, so this one would otherwise stay for later
    // tests.
    BitmapFont::unregisterFont("Box");
}

TEST(AssetManager, TexturesComeBackOnceAfterLostContexts)
{
    struct Case {
        const char* what;
        int losses;
        bool duringLoad;
    };
    // However often the context goes, and whether during or after the load, TEXTURES_RESTORED must
    // come exactly once. Each case gets a scene of its own.
    for (const Case& c : {Case{"one loss", 1, false}, Case{"two in a row", 2, false}, Case{"while loading", 1, true},
             Case{"twice while loading", 2, true}}) {
        AssetScene scene;
        scene.enqueueAll();
        int restored = 0;
        auto sub = scene.assets.addEventListener(AssetManager::TEXTURES_RESTORED, [&](const std::any&) { ++restored; });
        // Progress is reported several times in a load; this flag makes the loss happen at the
        // first report only.
        bool lost = false;
        auto loseContext = [&] {
            for (int i = 0; i < c.losses; ++i)
                scene.renderer->recreateTextures();
        };
        // While loading: the context goes after the first file, before the others.
        scene.assets.loadQueue([&](double) {
            if (c.duringLoad && !lost) {
                lost = true;
                loseContext();
            }
        });
        engine::Clock::instance().advance(1);
        if (!c.duringLoad) {
            loseContext();
            // The restore is put off to the clock, so losses that follow each other before this
            // step share one. In the loading cases the step above covers both the load and the
            // restore.
            engine::Clock::instance().advance(1);
        }
        EXPECT_EQ(restored, 1) << c.what;
        auto holder = scene.stage->addChild(std::make_shared<Sprite>());
        holder->addChild(std::make_shared<Image>(scene.assets.getTexture("controls/button_back")));
        holder->addChild(std::make_shared<Image>(scene.assets.getTexture("credits_bg")))->setPosition(100, 0);
        scene.render();
        EXPECT_EQ(scene.pixel(5, 5), 0xFF0000u) << c.what;
        // Output x = 205 is stage 102.5, inside the 16 point wide picture placed at 100.
        EXPECT_EQ(scene.pixel(205, 5), 0x0000FFu) << c.what;
        EXPECT_TRUE(scene.log.empty()) << c.what;
    }
}
