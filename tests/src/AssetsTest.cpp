#include "base/DisplayFixture.h"

#include "base/IResourceFetcher.h"
#include "common/sound/SoundManager.h"
#include "engine/assets/PictureLoader.h"
#include "engine/core/DecodePool.h"
#include "engine/display/DisplayObjectContainer.h"
#include "globals/StartScenarioModel.h"
#include "globals/UserSettings.h"
#include "model/Player.h"

#include <algorithm>
#include <filesystem>
#include <functional>

namespace {

// Sound bytes by path: records every request, answers none (the players stay silent).
class RecordingFetcher : public IResourceFetcher {
public:
    std::optional<std::vector<uint8_t>> getBytes(const std::string& path) override
    {
        requested.push_back(path);
        return std::nullopt;
    }
    // An empty list ends the search of a folder without any sounds to load; the name is kept so
    // that a test can tell how often the folder was searched.
    std::vector<FileRecord> getFiles(const std::string& folder) override
    {
        folders.push_back(folder);
        return {};
    }
    std::vector<std::string> requested;
    std::vector<std::string> folders;
};

// Stand-ins named as the screens the tables list.
class MapScreen : public engine::display::Sprite {};
class DungeonScreen : public engine::display::Sprite {};
class TownScreen : public engine::display::Sprite {};
class InventoryScreen : public engine::display::Sprite {};
class ShopScreen : public engine::display::Sprite {};
class QuestsScreen : public engine::display::Sprite {};
class BattleScreen : public engine::display::Sprite, public IBattleScreenAssets {
public:
    BattleScreen(bool boss, bool dungeon) : _boss(boss), _dungeon(dungeon) {}
    bool isDungeonBattle() const override { return _dungeon; }
    bool isBossBattle() const override { return _boss; }
    unsigned bgNumber() const override { return 7; }
    unsigned musicNumber() const override { return 3; }

private:
    bool _boss, _dungeon;
};

// Runs `fn` after `rounds` further rounds of the later-events queue.
void postAfter(int rounds, std::function<void()> fn)
{
    // Each round posts the next from inside itself: postAfter(2, fn) posts a call of postAfter(1,
    // fn), which posts the one that runs `fn`. With 0 rounds `fn` runs at once, inside the call.
    if (rounds == 0)
        fn();
    else
        engine::Clock::instance().post([rounds, fn] { postAfter(rounds - 1, fn); });
}

}

// Puts the recording fetcher on both sound managers and installs the two data sets the screens may
// ask for. Installed does not mean loaded: hasDataSet stays false until a load brings the set in.
class AssetsTest : public DisplayFixture {
protected:
    void SetUp() override
    {
        // The base comes first, as the lines below use the managers and folders it prepares.
        DisplayFixture::SetUp();
        fetcher = std::make_shared<RecordingFetcher>();
        Assets::musicManager->soundFetcher = fetcher;
        Assets::soundsManager->soundFetcher = fetcher;
        installDataSet("monsters");
        installDataSet("Zarkwell1");
    }
    std::shared_ptr<RecordingFetcher> fetcher;
};

TEST_F(AssetsTest, TheFirstLoadCompletesWhenQueueAndFactoryAreBothDoneInEitherOrder)
{
    for (bool factoryLast : {false, true}) {
        // Each round sets Assets up anew, so the recorder is put on the sounds manager again. The
        // list of folders is emptied because each round expects exactly one search of "sounds".
        Assets::setup(appDir);
        Assets::soundsManager->soundFetcher = fetcher;
        fetcher->folders.clear();
        int done = 0;
        Assets::init([&] { ++done; });
        std::vector<std::string> order;
        // Shared, so that the function posted below can let go of the factory long after the line
        // that took hold of it.
        auto hold = std::make_shared<engine::Subscription>();
        if (factoryLast) {  // the factory stays busy until the queue is done
            *hold = Assets::factory->holdReady();
            // Twenty rounds leave the queue time to finish; the expectation inside checks that it
            // really has before the factory is released.
            postAfter(20, [hold] {
                EXPECT_FALSE(Assets::_assets->isLoading());
                hold->reset();
            });
        }
        // Notes, at the moment the factory reports ready, whether the queue was still loading. The
        // comparison with a list of one entry also shows that the event came once.
        auto ready = Assets::factory->addEventListener(engine::anim::Factory::EVENT_READY, [&](const std::any&) {
            order.push_back(Assets::_assets->isLoading() ? "factory first" : "factory last");
        });
        EXPECT_EQ(done, 0);  // never inside the call
        // One call is enough even for the twenty rounds, as it also runs what is posted while it
        // works.
        engine::Clock::instance().runPosted();
        EXPECT_EQ(done, 1) << factoryLast;
        EXPECT_EQ(order, (std::vector<std::string>{factoryLast ? "factory last" : "factory first"}));
        EXPECT_EQ(fetcher->folders, (std::vector<std::string>{"sounds"})) << factoryLast;
        EXPECT_TRUE(Assets::factory->hasDataSet("Zarkwell"));
    }
}

TEST_F(AssetsTest, MonstersJoinOnTheFirstLoadAfterTheHeroTakesAMonsterLook)
{
    MapScreen map;
    int done = 0;
    Assets::loadAssets(map, [&] { ++done; });
    engine::Clock::instance().runPosted();
    EXPECT_EQ(done, 1);
    // No monster look has been taken yet, so the set stays out though it is installed.
    EXPECT_FALSE(Assets::factory->hasDataSet("monsters"));

    // A screen without the hero's figure goes without them.
    Game::player->skinName = "skeleton";
    DungeonScreen dungeon;
    Assets::loadAssets(dungeon, [&] { ++done; });
    EXPECT_FALSE(Assets::factory->hasDataSet("monsters"));
    // Counted without running the clock: with nothing to load the callback runs inside the call.
    EXPECT_EQ(done, 2);

    Assets::loadAssets(map, [&] { ++done; });
    // The set is there as soon as the call returns, while the callback still waits for the posted
    // events.
    EXPECT_TRUE(Assets::factory->hasDataSet("monsters"));
    engine::Clock::instance().runPosted();
    EXPECT_EQ(done, 3);
    Assets::loadAssets(map, [&] { ++done; });
    engine::Clock::instance().runPosted();
    EXPECT_EQ(done, 4);

    Assets::loadAssets(dungeon, [&] { ++done; });  // given once: kept, and at once again
    EXPECT_EQ(done, 5);
    EXPECT_TRUE(Assets::factory->hasDataSet("monsters"));
    // the hero is drawn from it, so a battle keeps it
    BattleScreen battle(false, false);
    // Unloading a battle drops this set when the hero does not need it, as the battle test below
    // shows; here the hero still wears the skeleton look.
    Assets::unLoadAssets(battle);
    EXPECT_TRUE(Assets::factory->hasDataSet("monsters"));
}

// Each screen that draws the hero's figure brings a monster look's figures with it, so
// the hero is drawn whichever of them comes first after the look is taken; the others
// go without them.
struct FigureCase {
    // Also becomes the last part of the test's name, so it may hold just letters, digits and
    // underscores, and has to be unique.
    const char* screen;
    // A function and not a finished screen, because the cases are built when the tests are
    // registered, before any SetUp has run.
    std::function<std::shared_ptr<engine::display::Sprite>()> make;
    bool drawsTheHero;
};

class AssetsFigureTest : public AssetsTest, public ::testing::WithParamInterface<FigureCase> {};

// The look is set before the first load, so a single load has to decide whether the set comes
// along.
TEST_P(AssetsFigureTest, AMonsterLookComesWithTheFirstScreenThatDrawsTheHero)
{
    Game::player->skinName = "skeleton";
    auto screen = GetParam().make();
    Assets::loadAssets(*screen, [] {});
    engine::Clock::instance().runPosted();
    EXPECT_EQ(Assets::factory->hasDataSet("monsters"), GetParam().drawsTheHero) << GetParam().screen;
}

// Turns a screen type into the function a FigureCase holds; each call makes a new screen.
template <class Screen>
std::function<std::shared_ptr<engine::display::Sprite>()> standIn()
{
    return [] { return std::make_shared<Screen>(); };
}

// The last argument names each test after its screen, so the first one ends in "/map" and not in
// "/0".
INSTANTIATE_TEST_SUITE_P(Screens, AssetsFigureTest,
    ::testing::Values(FigureCase{"map", standIn<MapScreen>(), true}, FigureCase{"town", standIn<TownScreen>(), true},
        FigureCase{"inventory", standIn<InventoryScreen>(), true},
        FigureCase{"dungeon", standIn<DungeonScreen>(), false}, FigureCase{"shop", standIn<ShopScreen>(), false},
        FigureCase{"journal", standIn<QuestsScreen>(), false}),
    [](const ::testing::TestParamInfo<FigureCase>& info) { return std::string(info.param.screen); });

TEST_F(AssetsTest, TheDungeonLoadsAtOnceAndTheTutorialAtlasJoins)
{
    DungeonScreen dungeon;
    int done = 0;
    Assets::loadAssets(dungeon, [&] { ++done; });
    // The dungeon alone has nothing to wait for, so its callback has already run when the call
    // returns.
    EXPECT_EQ(done, 1);

    Game::scenario->isEnabled = true;
    Assets::loadAssets(dungeon, [&] { ++done; });
    // With the scenario enabled there is something to load, and the callback waits for the posted
    // events: still 1 here, 2 after them.
    EXPECT_EQ(done, 1);
    engine::Clock::instance().runPosted();
    EXPECT_EQ(done, 2);
}

TEST_F(AssetsTest, BattleMusicAndBackgroundRows)
{
    struct Case { bool boss, dungeon; const char* music; const char* background; };
    // Music and background are chosen separately: a boss in a dungeon has the boss's music before
    // the dungeon's background.
    for (const Case& c : {Case{true, false, "battle/LOOP_BOSS1", "battle_bg7"},
             Case{false, false, "battle/LOOP_BATTLE3", "battle_bg7"},
             Case{true, true, "battle/LOOP_BOSS1", "battle_bg_dungeon"}}) {
        fetcher->requested.clear();
        BattleScreen battle(c.boss, c.dungeon);
        int done = 0;
        Assets::loadAssets(battle, [&] { ++done; });
        engine::Clock::instance().runPosted();
        EXPECT_EQ(done, 1);
        // Exactly one request, so the row's music was asked for once and no other track with it.
        // The table leaves out the ".wav" that is added to the name.
        EXPECT_EQ(fetcher->requested, (std::vector<std::string>{std::string(c.music) + ".wav"})) << c.music;
        EXPECT_TRUE(Assets::factory->hasDataSet("monsters"));
        EXPECT_TRUE(Assets::factory->hasDataSet("Zarkwell1"));
        // The background picture is not in the test's folder, so asking for it leaves a problem
        // that names it. That message is how the test learns which background was chosen.
        bool missingBackground = false;
        for (const auto& p : Assets::_assets->problems())
            missingBackground = missingBackground || p.find(c.background) != std::string::npos;
        EXPECT_TRUE(missingBackground) << c.background;
        // The hero has no monster look here, so both sets go with the battle.
        Assets::unLoadAssets(battle);
        EXPECT_FALSE(Assets::factory->hasDataSet("monsters"));
        EXPECT_FALSE(Assets::factory->hasDataSet("Zarkwell1"));
    }
}

TEST_F(AssetsTest, ALaterLoadReplacesTheCallbackOfOneNotYetDone)
{
    MapScreen map;
    std::vector<int> done;
    Assets::loadAssets(map, [&] { done.push_back(1); });
    // Starts before the clock has run, so the first load is still open. Its callback is dropped,
    // not called later: the list ends as {2}, not {1, 2}.
    Assets::loadAssets(map, [&] { done.push_back(2); });
    engine::Clock::instance().runPosted();
    EXPECT_EQ(done, (std::vector<int>{2}));
}

TEST_F(AssetsTest, TheStudioIntroThenTheFirstLoad)
{
    auto folder = appDir / "assets/media/anim";
    // One small animation file stands in for both sets, copied under the two names the intro looks
    // for.
    for (const char* set : {"loading", "logo_studio_move"})
        std::filesystem::copy_file(ZW_FIXTURES_DIR "/anim/intro.xml", folder / (std::string(set) + ".xml"));
    auto& clock = engine::Clock::instance();
    int done = 0;
    Assets::initWithLoading([&] { ++done; });
    clock.runPosted();
    ASSERT_EQ(stage->numChildren(), 1u);
    // Held here so that the logo can still be asked whether it was disposed of after it has left
    // the stage.
    auto logo = stage->getChildAt(0);
    EXPECT_EQ(stage->color(), 0xFFFFFFu);
    EXPECT_FLOAT_EQ(logo->scaleX(), 0.5f);
    // The first request is the logo's sound; later ones are not looked at.
    EXPECT_EQ(fetcher->requested.front(), "sounds/tolvane_appearing.wav");

    clock.advance(1000);  // the logo moves ...
    EXPECT_EQ(stage->getChildAt(0), logo);
    // After 1000 the logo is still on the stage, after 1600 in all it is gone, so the movement
    // ends in between.
    clock.advance(600);  // ... and when it is done the overlay covers the dark stage
    EXPECT_EQ(stage->color(), 0x231C17u);
    ASSERT_EQ(stage->numChildren(), 1u);
    EXPECT_NE(stage->getChildAt(0), logo);
    EXPECT_TRUE(logo->isDisposed());

    clock.advance(1000);  // the first load
    clock.runPosted();
    EXPECT_EQ(done, 1);
    // The overlay has to take itself off the stage when the first load is done.
    EXPECT_EQ(stage->numChildren(), 0u);
    EXPECT_TRUE(Assets::factory->hasDataSet("Zarkwell"));
    EXPECT_EQ(fetcher->folders, (std::vector<std::string>{"sounds"}));
}

TEST_F(AssetsTest, ALogoStillMovingAtQuitIsFreedWithTheStage)
{
    auto folder = appDir / "assets/media/anim";
    for (const char* set : {"loading", "logo_studio_move"})
        std::filesystem::copy_file(ZW_FIXTURES_DIR "/anim/intro.xml", folder / (std::string(set) + ".xml"));
    auto& clock = engine::Clock::instance();
    Assets::initWithLoading([] {});
    clock.runPosted();
    ASSERT_EQ(stage->numChildren(), 1u);
    // A weak pointer, so that the test itself does not keep the logo alive. The shared one
    // returned by getChildAt is gone at the end of this statement.
    std::weak_ptr<engine::display::DisplayObject> logo = stage->getChildAt(0);
    // 1100 lies between the 1000 and 1600 of the test before, so the logo is still on its way.
    clock.advance(1100);  // the logo is in the middle of its movement ...
    // Checked first, because the next line follows the pointer that lock returns.
    ASSERT_FALSE(logo.expired());
    EXPECT_FALSE(logo.lock()->isDisposed());
    stage->removeChildren();  // ... when the game quits and the stage lets go of it
    EXPECT_TRUE(logo.expired()) << "its own completion must not keep the logo alive";
}

TEST_F(AssetsTest, TheTitleDecodesAheadOnlyThePicturesOfThePlayersLanguage)
{
    // The title's sets: the English one also holds the decoration both languages show.
    struct Case {
        const char* locale;
        std::vector<std::string> pictures;
    };
    const Case cases[] = {
        {"en-US", {"mult_DB_atlas.png"}},
        {"ru-RU", {"mult_DB_atlas.png", "mult_DB_rus_atlas.png"}},
    };
    auto& loader = engine::assets::PictureLoader::instance();
    for (const Case& c : cases) {
        // Paths stay in the loader's pending list while nothing decodes them, so they can be read
        // from it below.
        auto pool = std::make_unique<engine::ManualDecodePool>();  // nothing decodes: the files are only asked for
        engine::DecodePool::install(std::move(pool));
        Assets::setup(ZW_APP_DIR);
        Game::userSettings->locale = "en-US";  // the default until the settings are read
        Assets::prefetchFirstAssets();
        // The player's language is set between the two calls, as when the settings are read after
        // the first pictures were asked for. The second call has to go by the new value.
        Game::userSettings->locale = c.locale;
        Assets::prefetchLanguageAssets();
        std::vector<std::string> asked;
        // Other pictures are waiting as well, so only the title's are picked out; sorting makes
        // the comparison independent of the order in which they were asked for.
        for (const auto& path : loader.pendingPaths())
            if (path.find("/anim/mult_DB") != std::string::npos)
                asked.push_back(std::filesystem::path(path).filename().string());
        std::sort(asked.begin(), asked.end());
        EXPECT_EQ(asked, c.pictures) << c.locale;
        // Empties the pending list, or the next language would find the paths of this one in it.
        loader.forget();
        engine::DecodePool::install(nullptr);
    }
    // Back to the test's own folder, as the loop pointed Assets at the game's real one.
    Assets::setup(appDir);
}
