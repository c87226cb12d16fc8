// The tutorial overlay standing alone on the offscreen stage, over a stand-in screen
// with one button, driven by the real tracker.
#include "src/base/DisplayFixture.h"
#include "globals/InputLock.h"

#include "fixtures/display/FixtureArt.h"
#include "Game.h"
#include "GameStage.h"
#include "engine/display/SceneProbe.h"
#include "globals/StartScenarioModel.h"
#include "globals/Utils.h"
#include "monetize/IAdverisment.h"
#include "objects/helpScenarion/Arrow.h"
#include "objects/helpScenarion/ScenarioOverlay.h"

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

using engine::display::Button;
using engine::display::Event;
using engine::display::SceneProbe;

namespace {

// Stands in for the advertising layer and keeps every setSuspended argument in order, so
// suspended.back() is the state last asked for. The other calls do nothing or give empty answers;
// eventDispatcher() is null.
class SuspendRecordingAd : public IAdverisment {
public:
    void show() override {}
    void hide() override {}
    void setPositionCenter(bool) override {}
    void setSuspended(bool s) override { suspended.push_back(s); }
    void showVideoAd() override {}
    engine::EventDispatcher* eventDispatcher() override { return nullptr; }
    unsigned lastV4VCAmount() const override { return 0; }
    bool videoEnabled() const override { return false; }
    std::vector<bool> suspended;
};

// The stage holds a 480 by 320 quad that counts its taps, and showAt() lays an overlay above it,
// so screenTaps tells whether the overlay let a touch through. The clock is manual: a test that
// needs time to pass calls advance().
class ScenarioOverlayTest : public DisplayFixture {
protected:
    void SetUp() override
    {
        DisplayFixture::SetUp();
        // The strings are the game's own, copied into the test's app directory. copy_file makes no
        // directories, so they are created first, and the overwrite option lets a leftover copy be
        // replaced.
        std::filesystem::create_directories(appDir / "assets/strings/en_US");
        std::filesystem::copy_file(ZW_SOURCE_DIR "/assets/strings/en_US/names.xml",
            appDir / "assets/strings/en_US/names.xml", std::filesystem::copy_options::overwrite_existing);
        auto media = appDir / "assets/media";
        std::filesystem::create_directories(media / "anim");
        fixtures::writeAtlas(media.string(), "scenario", 320, 128,
            {{"scenario/help_fade", 0, 0, 64, 64, 0xFF000000},
                {"scenario/button_skip_tutorial_eng", 64, 0, 200, 80, 0xFF806040}});
        Assets::enqueueFile("scenario.png", "scenario");
        Assets::enqueueFile("scenario.xml", "scenarioXml");
        Assets::_assets->loadQueue([](double) {});
        installDataSet("figures");
        // The arrow borrows its picture from figures_atlas, so the "figures" set is installed
        // first. It rises 14 points in the first 0.45 s and is back by 0.9 s.
        fixtures::writeText((media / "anim/help_scenario.xml").string(),
            R"(<dataset name="help_scenario" atlas="figures_atlas">
  <armature name="help_arrow_container"><bone name="arrow"/>
    <slot name="arrow"><image name="parts/red" pivotX="8" pivotY="16"/></slot>
    <animation name="ARROW_TILT" duration="0.9" loop="0">
      <bone name="arrow"><key time="0" y="0"/><key time="0.45" y="-14"/><key time="0.9" y="0"/></bone>
    </animation>
  </armature>
</dataset>
)");
        Assets::factory->parseDataSet((media / "anim/help_scenario.xml").string());
        advance(100);

        ad = std::make_shared<SuspendRecordingAd>();
        GameStage::advertisment = ad;
        // Looks up GameStage::advertisment at each call instead of capturing `ad`, so a test may
        // take the ad layer away and put it back; while it is null the call is dropped.
        Game::hooks.setAdSuspended = [](bool s) {
            if (GameStage::advertisment)
                GameStage::advertisment->setSuspended(s);
        };
        screenButton = std::make_shared<engine::display::Quad>(480, 320);
        screenButton->setName("screen");
        triggered = screenButton->addEventListener(Event::TOUCH, [this](Event& e) {
            if (static_cast<engine::display::TouchEvent&>(e).getTouch(*screenButton, engine::display::TouchPhase::Ended))
                ++screenTaps;
        });
        stage->addChild(screenButton);
    }

    void TearDown() override
    {
        // The listener captures `this`, so it is let go before the base fixture is taken down.
        triggered.reset();
        DisplayFixture::TearDown();
    }

    void advance(double ms) { engine::Clock::instance().advance(ms); }
    globals::StartScenarioModel& scenario() { return *Game::scenario; }

    // The tutorial at `stage`, reached in order, and a new overlay laid over the screen.
    std::shared_ptr<ScenarioOverlay> showAt(const std::string& stageName)
    {
        // If no stage has the given name, the loop ends when the tutorial does, which is why the
        // test of every stage asserts the name it reached. The overlay is made after the walk, so
        // it has to show the current stage without having heard the change to it.
        scenario().start();
        while (scenario().isEnabled && scenario().stageName != stageName)
            scenario().advance();
        auto overlay = std::make_shared<ScenarioOverlay>();
        stage->addChild(overlay);
        advance(50);
        return overlay;
    }

    std::string text(const ScenarioOverlay& overlay)
    {
        auto field = const_cast<ScenarioOverlay&>(overlay).getChildByName<engine::display::TextField>(
            ScenarioOverlay::TEXT);
        return field ? field->text() : "";
    }

    std::shared_ptr<SuspendRecordingAd> ad;
    std::shared_ptr<engine::display::Quad> screenButton;
    int screenTaps = 0;
    engine::Subscription triggered;
};

TEST_F(ScenarioOverlayTest, JoinsKeysWithTheirBreaks)
{
    // A key alone gives just its string. Between keys the number of slashes is the number of line
    // breaks, and the spaces around them are dropped: " /// " becomes three breaks.
    EXPECT_EQ(ScenarioOverlay::joinTexts("Sscenario_s1"), "Welcome to the endless road, traveller!");
    const std::string tap = Utils::getLocalizedString("Sscenario_tap");
    const std::string a = Utils::getLocalizedString("Sscenario_s17_1");
    EXPECT_EQ(ScenarioOverlay::joinTexts("Sscenario_s17_1 /// Sscenario_tap"), a + "\n\n\n" + tap);
    EXPECT_EQ(ScenarioOverlay::joinTexts("Sscenario_s17_1 / Sscenario_tap"), a + "\n" + tap);
    EXPECT_EQ(ScenarioOverlay::joinTexts("Sscenario_s17_1 // Sscenario_tap"), a + "\n\n" + tap);
}

// Each stage shown on a new overlay: its text, its pointers, whether it blocks.
TEST_F(ScenarioOverlayTest, EveryStageShowsItsTextsAndPointers)
{
    // `pointer` is the main pointer's visibility, `extras` the number of others added for the
    // stage. For a row with `shown` false only the overlay's own visibility is compared.
    struct Case {
        const char* stage;
        bool shown;
        const char* firstKey;
        bool pointer;
        size_t extras;
        bool blocker;
        bool skip;
    };
    // The two kinds of pointer are independent: quests1 has the main one and one extra, map2 three
    // extras alone, map5 none. Of the shown stages without a blocker, quests1 is the single one
    // that is not exempt from the advancing tap.
    const Case cases[] = {
        {"map1", true, "Sscenario_s1", true, 0, true, true},
        {"map2", true, "Sscenario_s2_1", false, 3, true, true},
        {"map3", true, "Sscenario_s3_1", false, 2, true, true},
        {"map4", true, "Sscenario_s4_1", true, 0, false, true},
        {"map5", true, "Sscenario_s5_1", false, 0, true, true},
        {"map6", true, "Sscenario_s6_1", false, 3, true, true},
        {"map7", true, "Sscenario_s7_1", true, 0, true, true},
        {"map8", true, "Sscenario_s8_1", true, 0, false, true},
        {"quests1", true, "Sscenario_s9_1", true, 1, false, true},
        {"map9", true, "Sscenario_s10_1", true, 0, false, true},
        {"inventory1", true, "Sscenario_s11_1", false, 0, true, true},
        {"inventory2", true, "Sscenario_s12_1", false, 4, true, true},
        {"inventory3", true, "Sscenario_s13_1", true, 0, true, true},
        {"inventory4", true, "Sscenario_s14_1", true, 0, false, true},
        {"inventory5", true, "Sscenario_s15_1", true, 0, false, true},
        {"map10", true, "Sscenario_s16_1", true, 0, false, true},
        {"map11", false, "", false, 0, false, false},
        {"battle1", true, "Sscenario_s17_1", false, 4, true, true},
        {"battle2", true, "Sscenario_s18_1", true, 0, false, true},
        {"battle3", true, "Sscenario_s19_1", true, 0, false, true},
        {"battle4", true, "Sscenario_s20_1", true, 0, false, true},
        // A skip button under the blocker could not skip: it is not shown there.
        {"battle5", true, "Sscenario_s21_1", false, 2, true, false},
        {"battle6", false, "", false, 0, false, false},
        {"map12", true, "Sscenario_s22_1", true, 0, false, true},
        {"map13", true, "Sscenario_s23_1", false, 0, false, true},
        {"map14", false, "", false, 0, false, false},
        {"map15", true, "Sscenario_s24_1", true, 0, false, true},
        {"town1", true, "Sscenario_s25_1", false, 3, true, false},
    };
    ASSERT_EQ(std::size(cases), globals::StartScenarioModel::stages().size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        auto overlay = showAt(c.stage);
        ASSERT_EQ(scenario().stageName, c.stage);
        EXPECT_EQ(overlay->visible(), c.shown);
        if (c.shown) {
            const std::string first = Utils::getLocalizedString(c.firstKey);
            // Only the beginning is compared, because a stage's text may be several strings
            // joined. The check after it catches a missing string that would come back as its own
            // key and match.
            EXPECT_EQ(text(*overlay).substr(0, first.size()), first);
            EXPECT_NE(first, c.firstKey);
            EXPECT_EQ(overlay->getChildByName(ScenarioOverlay::POINTER)->visible(), c.pointer);
            EXPECT_EQ(overlay->extras().size(), c.extras);
            EXPECT_EQ(overlay->isBlockerPresent(), c.blocker);
            EXPECT_EQ(overlay->getChildByName(ScenarioOverlay::SKIP)->visible(), c.skip);
        }
        // The second argument disposes of the overlay too, so it does not follow the tutorial when
        // the next case restarts it.
        stage->removeChild(overlay, true);
    }
}

TEST_F(ScenarioOverlayTest, PointersAreScaledToTheirWidthAndTilt)
{
    auto overlay = showAt("map1");
    auto pointer = overlay->getChildByName(ScenarioOverlay::POINTER);
    ASSERT_TRUE(pointer);
    EXPECT_NEAR(pointer->width(), Arrow::WIDTH, 0.5);
    // A further 450 ms is half of the arrow's 900 ms swing, so the second reading differs from
    // this one. advance() takes milliseconds and advanceFrame() seconds.
    const float y0 = pointer->getBounds(overlay.get()).y;
    advance(450);
    stage->advanceFrame(0.45);
    EXPECT_NE(pointer->getBounds(overlay.get()).y, y0);
}

TEST_F(ScenarioOverlayTest, SuspendsTheAdsWhenFirstShown)
{
    showAt("map1");
    ASSERT_FALSE(ad->suspended.empty());
    EXPECT_TRUE(ad->suspended.back());
}

TEST_F(ScenarioOverlayTest, BlockerKeepsTouchesFromTheScreenAndATapAdvances)
{
    auto overlay = showAt("map1");
    SceneProbe probe(stage);
    // One overlay is kept for the whole walk, so the taps also prove that it redraws for the next
    // stage. map1 to map3 have a blocker that takes the tap; map4 has none.
    probe.tapAt({100, 100});
    EXPECT_EQ(screenTaps, 0);
    EXPECT_EQ(scenario().stageName, "map2");
    EXPECT_EQ(text(*overlay).rfind(Utils::getLocalizedString("Sscenario_s2_1"), 0), 0u);
    EXPECT_EQ(overlay->extras().size(), 3u);
    probe.tapAt({100, 100});
    EXPECT_EQ(scenario().stageName, "map3");
    probe.tapAt({100, 100});
    EXPECT_EQ(scenario().stageName, "map4");
    // The blocker is gone: the screen takes the touch and the stage stays.
    probe.tapAt({100, 100});
    EXPECT_EQ(screenTaps, 1);
    EXPECT_EQ(scenario().stageName, "map4");
}

TEST_F(ScenarioOverlayTest, ATapOnAPointerInAnExemptStageDoesNothing)
{
    for (const char* name : {"map4", "map8", "battle2", "map15"}) {
        SCOPED_TRACE(name);
        auto overlay = showAt(name);
        SceneProbe probe(stage);
        // These four stages show a main pointer and wait for the screen, so hitting the pointer
        // itself must not count as the tap that advances.
        probe.tap(std::string("ScenarioOverlay/") + ScenarioOverlay::POINTER);
        EXPECT_EQ(scenario().stageName, name);
        stage->removeChild(overlay, true);
    }
    // quests1 is not exempt: a tap on its extra pointer advances over the journal.
    auto overlay = showAt("quests1");
    SceneProbe(stage).tap(std::string("ScenarioOverlay/") + ScenarioOverlay::EXTRA_POINTER);
    EXPECT_EQ(scenario().stageName, "map9");
    EXPECT_TRUE(overlay->visible());
    EXPECT_EQ(text(*overlay).rfind(Utils::getLocalizedString("Sscenario_s10_1"), 0), 0u);
}

// The twelve stages that the screens below advance, and no other of the 28.
TEST_F(ScenarioOverlayTest, ExactlyTheTwelveScreenStagesIgnoreTheTap)
{
    const std::set<std::string> byTheScreen = {"map4", "map8", "map9", "inventory4", "inventory5", "map10",
        "battle2", "battle3", "battle4", "map12", "map13", "map15"};
    // Compares in both directions: an exempt stage missing from the set fails as much as a listed
    // one that is not exempt. An unknown name is simply not exempt.
    for (const std::string& name : globals::StartScenarioModel::stages())
        EXPECT_EQ(ScenarioOverlay::isTapExempt(name), byTheScreen.count(name) == 1) << name;
    EXPECT_FALSE(ScenarioOverlay::isTapExempt("no such stage"));
}

TEST_F(ScenarioOverlayTest, SkipEndsTheTutorialAndResumesTheBanner)
{
    auto overlay = showAt("map2");
    SceneProbe probe(stage);
    // The same tap is made twice, under the lock and after its release, so the lock alone explains
    // the difference.
    auto lock = InputLock::take();
    probe.tap(std::string("ScenarioOverlay/") + ScenarioOverlay::SKIP);
    EXPECT_TRUE(scenario().isEnabled);
    EXPECT_EQ(scenario().stageName, "map2");

    lock.release();
    probe.tap(std::string("ScenarioOverlay/") + ScenarioOverlay::SKIP);
    EXPECT_FALSE(scenario().isEnabled);
    // Skipping switches the tutorial off but leaves the stage name where it was.
    EXPECT_EQ(scenario().stageName, "map2");
    EXPECT_FALSE(overlay->visible());
    ASSERT_FALSE(ad->suspended.empty());
    EXPECT_FALSE(ad->suspended.back());
    // Hidden, it takes no touches: the screen below does.
    probe.tapAt({100, 100});
    EXPECT_EQ(screenTaps, 1);
}

// An overlay laid over a screen while a popup is up has its skip button live (buttons
// made under a lock belong to the popup's layer): its tap must still wait for the answer.
TEST_F(ScenarioOverlayTest, SkipMadeUnderAPopupWaitsForTheAnswer)
{
    // Here the lock comes before the overlay, the reverse of the test above, so the skip button is
    // built while input is locked.
    auto lock = InputLock::take();
    auto overlay = showAt("map2");
    SceneProbe probe(stage);
    probe.tap(std::string("ScenarioOverlay/") + ScenarioOverlay::SKIP);
    EXPECT_TRUE(scenario().isEnabled);
    EXPECT_TRUE(overlay->visible());
    lock.release();
    probe.tap(std::string("ScenarioOverlay/") + ScenarioOverlay::SKIP);
    EXPECT_FALSE(scenario().isEnabled);
}

// The tutorial begun before the ad layer existed: the overlay itself keeps the banner away.
TEST_F(ScenarioOverlayTest, AnAdLayerMadeAfterTheTutorialBeganIsSuspendedByTheOverlay)
{
    GameStage::advertisment = nullptr;
    // With no ad layer the hook drops any suspension asked for at the start. The overlay is then
    // added by hand, because showAt() would start the tutorial again with the layer in place and
    // hide what the overlay does itself.
    scenario().start();
    GameStage::advertisment = ad;
    ASSERT_TRUE(ad->suspended.empty());
    stage->addChild(std::make_shared<ScenarioOverlay>());
    advance(50);
    ASSERT_FALSE(ad->suspended.empty());
    EXPECT_TRUE(ad->suspended.back());
}

// Built without the tutorial's pictures the overlay still works: a plain fade and a
// plain skip button that takes taps.
TEST_F(ScenarioOverlayTest, WithoutItsPicturesSkipStillWorks)
{
    // Has to happen before showAt(), which builds the overlay; the assertion makes sure that the
    // fade picture can no longer be found.
    Assets::_assets->removeTextureAtlas("scenario");
    ASSERT_FALSE(Assets::getTexture("scenario/help_fade"));
    showAt("map1");
    SceneProbe(stage).tap(std::string("ScenarioOverlay/") + ScenarioOverlay::SKIP);
    EXPECT_FALSE(scenario().isEnabled);
}

TEST_F(ScenarioOverlayTest, InTheLastBattleStageTheBlockerCoversSkip)
{
    auto overlay = showAt("battle5");
    auto skip = overlay->getChildByName(ScenarioOverlay::SKIP);
    auto bounds = skip->getBounds(nullptr);
    // The tap goes to the centre of the button by coordinates, since battle5 hides it. The blocker
    // takes the tap, and the tutorial moves on to battle6, a stage with no visible overlay,
    // instead of ending.
    SceneProbe(stage).tapAt({bounds.x + bounds.width / 2, bounds.y + bounds.height / 2});
    EXPECT_TRUE(scenario().isEnabled);
    EXPECT_EQ(scenario().stageName, "battle6");
    EXPECT_FALSE(overlay->visible());
}

TEST_F(ScenarioOverlayTest, ADisposedOverlayHearsNoLaterStage)
{
    auto gone = showAt("map1");
    // The overlay and its text field are held here so that they can still be read after the
    // disposal.
    auto goneText = gone->getChildByName<engine::display::TextField>(ScenarioOverlay::TEXT);
    stage->removeChild(gone, true);
    auto live = showAt("map1");
    scenario().advance();
    // The step to map2 would have changed this text and added three extras if the disposed overlay
    // still listened.
    EXPECT_EQ(goneText->text(), Utils::getLocalizedString("Sscenario_s1"));
    EXPECT_TRUE(gone->extras().empty());
    EXPECT_EQ(text(*live).rfind(Utils::getLocalizedString("Sscenario_s2_1"), 0), 0u);
    scenario().abort();
    EXPECT_FALSE(live->visible());
}

}
