// Pictures let go by their owner (a screen's, once it is gone) are kept within a budget,
// so going back to the screen decodes nothing.
#include "engine/assets/AssetManager.h"
#include "engine/assets/PictureLoader.h"
#include "engine/display/Image.h"
#include "fixtures/display/FixtureArt.h"
#include "fixtures/display/OffscreenScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using engine::assets::AssetManager;
using engine::assets::PictureLoader;
using namespace engine::display;

namespace {

// 16 x 16 pictures: 1 KiB each once decoded.
constexpr std::size_t pictureBytes = 16 * 16 * 4;

// A made-up screen of one atlas and up to three lone pictures, loaded and freed by name as often
// as a test likes. The keep belongs to the shared PictureLoader, not to this scene's manager, so
// the scene empties it at both ends.
struct KeptScene : fixtures::OffscreenScene {
    KeptScene() : dir(fixtures::freshDir("kept")), assets(dir)
    {
        loader().forget();
        // Remembered before any test lowers it, and given back in the destructor, which runs even
        // when an ASSERT ends the test early.
        budget = loader().textureBudgetBytes();
        AssetManager::setLogger([this](const std::string& line) { log.push_back(line); });
        fixtures::writeAtlas(dir, "screen", 16, 16, {{"screen/button", 0, 0, 8, 8, 0xFFFF0000}});
        for (const char* name : {"a", "b", "c"})
            fixtures::writePng(dir + "/" + name + ".png", 16, 16, [](int, int) { return 0xFF0000FFu; });
    }
    ~KeptScene()
    {
        // The destructor's body runs before the members and the base are destroyed, so kept
        // textures are let go while the base's renderer still exists.
        loader().forget();
        loader().setTextureBudgetBytes(budget);
        AssetManager::setLogger(nullptr);
    }
    static PictureLoader& loader() { return PictureLoader::instance(); }
    std::string path(const std::string& name) const { return (std::filesystem::path(dir) / name).string(); }

    // Loads the screen's atlas and lone pictures; how many files were decoded for it.
    std::size_t loadScreen(const std::vector<std::string>& pictures = {"a"})
    {
        // The loader's list goes on growing, so it is cleared to make the count returned below
        // that of this load alone. The XML is no picture and does not count: the default screen
        // gives 2, its atlas and "a".
        loader().clearUploadedFiles();
        assets.enqueueFile("screen.png", "screen");
        assets.enqueueFile("screen.xml", "screenXml");
        for (const auto& name : pictures)
            assets.enqueueFile(name + ".png", name);
        bool done = false;
        assets.loadQueue([&](double r) { done = r >= 1; });
        engine::Clock::instance().advance(1);
        EXPECT_TRUE(done);
        return loader().uploadedFiles().size();
    }
    // Takes back what loadScreen added, so the list must be the one given there. The order matters
    // to the budget tests: the atlas is let go before the lone pictures.
    void freeScreen(const std::vector<std::string>& pictures = {"a"})
    {
        assets.removeTextureAtlas("screen");
        assets.removeTexture("screen");
        assets.removeXml("screenXml");
        for (const auto& name : pictures)
            assets.removeTexture(name);
    }
    // The screen drawn: its button red at the left, picture "a" blue beside it.
    void expectDrawn(const char* when)
    {
        // Images of an earlier call are taken off, so that they cannot stand in for pictures that
        // failed to come back.
        stage->removeChildren();
        auto button = assets.getTexture("screen/button");
        auto a = assets.getTexture("a");
        // A failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_TRUE(button && a) << when;
        stage->addChild(std::make_shared<Image>(button));
        stage->addChild(std::make_shared<Image>(a))->setPosition(100, 0);
        render();
        EXPECT_EQ(pixel(5, 5), 0xFF0000u) << when;
        EXPECT_EQ(pixel(205, 5), 0x0000FFu) << when;
    }

    std::string dir;
    AssetManager assets;
    std::vector<std::string> log;
    std::size_t budget = 0;
};

}

TEST(KeptPictures, GoingBackToAScreenDecodesNothing)
{
    KeptScene scene;
    ASSERT_EQ(scene.loadScreen(), 2u);
    // The same id after the return shows that the very same GPU texture is used again, not an
    // equal copy made anew.
    const uint64_t atlasTexture = scene.assets.getTexture("screen/button")->gpu().id();
    scene.freeScreen();
    EXPECT_EQ(scene.assets.getTexture("screen/button"), nullptr);
    // The atlas and "a", 1 KiB each.
    EXPECT_EQ(scene.loader().keptBytes(), 2 * pictureBytes);

    EXPECT_EQ(scene.loadScreen(), 0u) << "decoded again";
    EXPECT_EQ(scene.assets.getTexture("screen/button")->gpu().id(), atlasTexture);
    EXPECT_EQ(scene.loader().keptBytes(), 0u) << "taken back out of the keep";
    scene.expectDrawn("back on the screen");

    // A file written since it was kept is read afresh.
    scene.freeScreen();
    // Moving the file's time on by 5 seconds makes the kept picture out of date, though its
    // content is the same. The atlas is untouched and still comes from the keep, so one file is
    // decoded, not two.
    std::filesystem::last_write_time(scene.path("a.png"),
        std::filesystem::last_write_time(scene.path("a.png")) + std::chrono::seconds(5));
    EXPECT_EQ(scene.loadScreen(), 1u);
    EXPECT_TRUE(scene.log.empty()) << scene.log.front();
}

TEST(KeptPictures, TheLeastRecentlyKeptGoFirstWhenTheBudgetIsFull)
{
    KeptScene scene;
    auto& loader = scene.loader();
    scene.loadScreen({"a", "b", "c"});
    // The budget is for every texture, shown or kept: here half a picture less than
    // what is shown now.
    const std::size_t shown = scene.renderer->textureBytes();
    // The atlas and three lone pictures: 4096 bytes.
    ASSERT_EQ(shown, 4 * pictureBytes);
    // 4096 - 512 = 3584 bytes leaves room for three whole pictures (3072) but not for four.
    loader.setTextureBudgetBytes(shown - pictureBytes / 2);
    // Holding the textures here lets the test ask later whether each was disposed; it does not
    // protect them from being let go.
    std::map<std::string, std::shared_ptr<Texture>> textures;
    for (const char* name : {"a", "b", "c"})
        textures[name] = scene.assets.getTexture(name);
    for (const char* name : {"a", "b", "c"})
        scene.assets.removeTexture(name);
    // When "a" is removed, all four still take 4096 bytes, so it goes at once. The remaining 3072
    // fit, and "b" and "c" can be kept.
    EXPECT_TRUE(textures["a"]->isDisposed()) << "the first kept is let go";
    EXPECT_FALSE(loader.isKept(scene.path("a.png")));
    EXPECT_TRUE(loader.isKept(scene.path("b.png")) && loader.isKept(scene.path("c.png")));
    EXPECT_FALSE(textures["b"]->isDisposed() || textures["c"]->isDisposed());
    EXPECT_EQ(loader.keptBytes(), 2 * pictureBytes);

    // A picture shown anew pushes out the oldest kept; the atlas, kept last, stays.
    scene.freeScreen({});
    // Before this load, "b", "c" and the atlas are kept, in that order. The atlas is taken back
    // and "a" is decoded, which makes 4096 bytes again, so "b", now the oldest kept, has to go.
    EXPECT_EQ(scene.loadScreen({"a"}), 1u);
    EXPECT_TRUE(textures["b"]->isDisposed());
    EXPECT_FALSE(textures["c"]->isDisposed());
    EXPECT_LE(scene.renderer->textureBytes(), loader.textureBudgetBytes());
    // A smaller budget lets the next ones go, down to nothing kept.
    scene.freeScreen({"a"});
    // Setting the budget acts at once, without waiting for the next picture. "c", the atlas and
    // "a" are kept, 3072 bytes; dropping "c" brings that down to 2048.
    loader.setTextureBudgetBytes(2 * pictureBytes);
    EXPECT_TRUE(textures["c"]->isDisposed());
    EXPECT_TRUE(loader.isKept(scene.path("screen.png")) && loader.isKept(scene.path("a.png")));
    loader.setTextureBudgetBytes(0);
    EXPECT_EQ(loader.keptBytes(), 0u);
    // Nothing is shown any more, so no texture memory may remain, even though the map above still
    // holds disposed textures.
    EXPECT_EQ(scene.renderer->textureBytes(), 0u);
}

TEST(KeptPictures, ALostContextStillRestoresWhatIsShownAndLetsTheKeptOnesGo)
{
    struct Case {
        const char* what;
        bool lostWhileKept;
    };
    // Kept pictures have no owner to restore them for, so a loss simply empties the keep. Pictures
    // taken back from it are shown again and must be restored like any others.
    for (const Case& c : {Case{"lost while the screen is gone", true}, Case{"lost once back on it", false}}) {
        KeptScene scene;
        scene.loadScreen();
        scene.freeScreen();
        if (c.lostWhileKept) {
            // No clock step is needed here: the keep is empty as soon as the textures are
            // recreated.
            scene.renderer->recreateTextures();
            EXPECT_EQ(scene.loader().keptBytes(), 0u) << c.what;
            EXPECT_EQ(scene.loadScreen(), 2u) << c.what << ": read from the files again";
        } else {
            // Zero shows that these pictures came from the keep. Otherwise this case would test
            // only the restore of freshly read ones.
            ASSERT_EQ(scene.loadScreen(), 0u) << c.what;
            scene.renderer->recreateTextures();
            engine::Clock::instance().advance(1);  // the restore runs later
        }
        scene.expectDrawn(c.what);
        EXPECT_TRUE(scene.log.empty()) << c.what << ": " << scene.log.front();
    }
}
