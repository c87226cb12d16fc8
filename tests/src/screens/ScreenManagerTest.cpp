#include "ShellFixture.h"

#include "base/BaseScreen.h"
#include "common/Helper.h"
#include "engine/core/Random.h"
#include "model/DungeonModel.h"
#include "model/MainModel.h"
#include "objects/FadeInEffect.h"
#include "objects/Loading.h"
#include "objects/popup/GamePopup.h"
#include "objects/popup/GamePopupYesNo.h"

// Stand-ins named as the game's screens: the switch and the ad rule go by class name.
namespace shelltest {
// Counts how often a screen is put on the stage and disposed, so a test can tell a double build or
// a missed disposal. It draws nothing and doesn't pass onAddedToStage to the base; dispose does go
// on to the base.
class Built : public BaseScreen {
public:
    void onAddedToStage() override { ++builds; }
    void dispose() override
    {
        ++disposals;
        BaseScreen::dispose();
    }
    int builds = 0;
    int disposals = 0;
};
// These differ only in their type name, which Helper::getTypeName gives without the namespace, so
// each passes for the real screen of that name.
class MainMenuScreen : public Built {};
class MapScreen : public Built {};
class TownScreen : public Built {};
class BattleScreen : public Built {};
class DungeonScreen : public Built {};
}

class ScreenManagerTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        registerStandIns();
    }

    // New managers and ad layer over an emptied stage.
    void freshManager()
    {
        // Screens of the former manager would otherwise stay on the stage beneath those of the new
        // one.
        stage->removeChildren();
        makeShell();
        registerStandIns();
    }

    // The named screens go into this manager's table, while the battle's maker is a static of
    // ScreenManager and is shared by all managers. DungeonScreen is left as it is; the test that
    // needs it replaces it.
    void registerStandIns()
    {
        // Asset rows of the real screens would ask for files the test folder lacks.
        screens->registerScreen("MainMenuScreen", [] { return std::make_shared<shelltest::MainMenuScreen>(); });
        screens->registerScreen("MapScreen", [] { return std::make_shared<shelltest::MapScreen>(); });
        screens->registerScreen("TownScreen", [] { return std::make_shared<shelltest::TownScreen>(); });
        ScreenManager::makeBattleScreen = [](auto) { return std::make_shared<shelltest::BattleScreen>(); };
    }

    // Switches and lets the loading and the fade run out.
    void switchTo(const std::string& name)
    {
        if (name == "BattleScreen")
            screens->activateBattle(nullptr);
        else
            screens->activateScreen(name);
        // 30 frames of 1000/30 ms make one second: the fade takes 0.6 s of it, which leaves 0.4 s
        // for loading.
        frames(30);
    }

    // The screens on the stage (stand-ins and real ones alike).
    int screensOnStage() const
    {
        int n = 0;
        // Only direct children of the stage are looked at; the cast gives null for popups, the
        // fade and the loading overlay, which then add 0.
        for (std::size_t i = 0; i < stage->numChildren(); ++i)
            n += std::dynamic_pointer_cast<BaseScreen>(stage->getChildAt(i)) != nullptr;
        return n;
    }

    // The class of the screen that really stands, or "" when there is none. The manager's
    // activeScreenName() differs during a switch: it names the requested screen from the moment of
    // the request.
    std::string active() const { return screens->activeScreen() ? Helper::getTypeName(screens->activeScreen()) : ""; }
    void scriptRandom(const std::vector<double>& values)
    {
        // Replaces the global random source, so the values are drawn in the order given by
        // whatever asks next.
        engine::Random::install(std::make_unique<engine::ScriptedRandom>(std::deque<double>(values.begin(), values.end())));
    }
};

// With no old screen to cover, a single frame is enough to bring the new one up, and the fade
// never gets onto the stage.
TEST_F(ScreenManagerTest, FirstSwitchShowsTheScreenWithoutFade)
{
    screens->activateScreen<MainMenuScreen>();
    EXPECT_TRUE(screens->isSwitching());
    EXPECT_TRUE(onStage(screens->loading()));
    frames(1);
    ASSERT_EQ(active(), "MainMenuScreen");
    EXPECT_FALSE(screens->isSwitching());
    EXPECT_FALSE(onStage(screens->fadeEffect()));
    EXPECT_FALSE(onStage(screens->loading()));
    EXPECT_TRUE(onStage(screens->activeScreen()));
    EXPECT_EQ(screens->previousScreenName(), "");
    // Centred while switching, uncentred after; no rule matches a first switch.
    EXPECT_EQ(ad->calls, (std::vector<std::string>{"centre", "uncentre"}));
}

TEST_F(ScreenManagerTest, LaterSwitchFadesAndDisposesTheOldScreen)
{
    switchTo("MainMenuScreen");
    // The pointer keeps the old screen alive after the switch drops it, so it can still be asked
    // whether it is on the stage.
    auto menu = screens->activeScreen();
    screens->activateScreen<MapScreen>();
    // The old screen goes at once; the new one only when the fade covers the stage.
    EXPECT_FALSE(onStage(menu));
    EXPECT_EQ(screens->activeScreenName(), "MapScreen");
    EXPECT_EQ(screens->previousScreenName(), "MainMenuScreen");
    // One frame is about 33 ms, well short of the 300 ms at which the fade covers the stage.
    frames(1);
    EXPECT_TRUE(onStage(screens->fadeEffect()));
    EXPECT_NE(active(), "MapScreen") << "not before the shroud";
    frames(30);
    ASSERT_EQ(active(), "MapScreen");
    EXPECT_FALSE(onStage(screens->fadeEffect()));
    EXPECT_FALSE(onStage(screens->loading()));
    // Index 0 leaves popups and overlays drawn above the screen.
    EXPECT_EQ(stage->getChildIndex(*screens->activeScreen()), 0) << "put at the bottom of the stage";
    EXPECT_EQ(std::static_pointer_cast<shelltest::Built>(screens->activeScreen())->builds, 1);
}

TEST_F(ScreenManagerTest, UnknownNameStaysWhereItIs)
{
    switchTo("MainMenuScreen");
    auto menu = screens->activeScreen();
    screens->activateScreen("NoSuchScreen");
    frames(30);
    EXPECT_EQ(screens->activeScreen(), menu);
    EXPECT_TRUE(onStage(menu));
    // The requested name must not replace the current one, or the next switch would take the wrong
    // screen as its previous one.
    EXPECT_EQ(screens->activeScreenName(), "MainMenuScreen");
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("NoSuchScreen"), std::string::npos);
    EXPECT_FALSE(popups->messagePopup()) << "a missing screen is logged, not an apology";
}

TEST_F(ScreenManagerTest, BattleAndBackMakesANewMapAndMovesTheBanner)
{
    switchTo("MainMenuScreen");
    switchTo("MapScreen");
    // Holding the old map keeps its address in use, so the later comparison of pointers can't mix
    // up an old and a new map.
    auto map = screens->activeScreen();
    screens->activateBattle(nullptr);
    EXPECT_TRUE(screens->IsInBattle()) << "as soon as the switch begins";
    frames(30);
    screens->activatePrevious();
    EXPECT_FALSE(screens->IsInBattle());
    frames(30);
    EXPECT_EQ(active(), "MapScreen");
    EXPECT_NE(screens->activeScreen(), map);
    // Show comes from menu to map, hide on entering the battle and show again on the way back.
    EXPECT_EQ(ad->adCalls(), (std::vector<std::string>{"show", "hide", "show"}));
}

TEST_F(ScreenManagerTest, AdRuleByPreviousAndNewScreen)
{
    // One walk through the screens: `randoms` are the draws on offer in order, and `expected`
    // lists the ad calls of the whole path without the centring hints.
    struct Case {
        std::vector<std::string> path;
        bool videoEnabled;
        std::vector<double> randoms;
        std::vector<std::string> expected;
    };
    // From town to map the draw decides: 0.51 plays a video and 0.5 does not, so it must lie above
    // one half. Menu to town and map to town ask for nothing, which is why the fourth path still
    // gives one video. In the last row ads are disabled, and even the banner that the first row
    // shows from menu to map stays away.
    const std::vector<Case> cases = {
        {{"MainMenuScreen", "MapScreen"}, true, {}, {"show"}},
        {{"MainMenuScreen", "TownScreen", "MapScreen"}, true, {0.51}, {"video"}},
        {{"MainMenuScreen", "TownScreen", "MapScreen"}, true, {0.5}, {}},
        {{"MainMenuScreen", "TownScreen", "MapScreen", "TownScreen"}, true, {0.9}, {"video"}},
        {{"MainMenuScreen", "TownScreen", "BattleScreen", "TownScreen"}, true, {}, {"hide", "show"}},
        {{"MainMenuScreen", "MapScreen", "BattleScreen", "MapScreen"}, false, {0.9}, {}},
    };
    for (const Case& c : cases) {
        // Each path needs its own manager and recorder, or the last screen and the calls of the
        // path before would count in this one.
        freshManager();
        // Set after freshManager, which replaces the ad layer with one that is enabled.
        ad->enabled = c.videoEnabled;
        scriptRandom(c.randoms);
        for (const auto& name : c.path)
            switchTo(name);
        std::string path;
        for (const auto& name : c.path)
            path += name + " ";
        EXPECT_EQ(ad->adCalls(), c.expected) << path;
    }
}

TEST_F(ScreenManagerTest, PendingMessageShowsOnceAfterTheNextSwitch)
{
    switchTo("MainMenuScreen");
    switchTo("MapScreen");
    screens->pendingMessage = "You got 520 gold";
    // Frames alone don't bring the message up; it waits for a switch to finish.
    frames(10);
    EXPECT_FALSE(popups->messagePopup());
    switchTo("TownScreen");
    ASSERT_TRUE(popups->messagePopup());
    EXPECT_TRUE(onStage(popups->messagePopup()));
    EXPECT_EQ(popups->messagePopup()->textField()->text(), "You got 520 gold");
    EXPECT_GT(stage->getChildIndex(*popups->messagePopup()), stage->getChildIndex(*screens->activeScreen()))
        << "over the new screen";
    // Emptied once shown, so that the switch to the map further down has nothing to show.
    EXPECT_TRUE(screens->pendingMessage.empty());
    EXPECT_TRUE(Game::isLocked());

    // Closing the message through its own button releases the lock that it took on opening.
    engine::display::SceneProbe(stage).tap("BUTTON_OK");
    EXPECT_FALSE(Game::isLocked());
    switchTo("MapScreen");
    EXPECT_FALSE(onStage(popups->messagePopup())) << "shown once";
}

TEST_F(ScreenManagerTest, ModelHooksReachTheManagers)
{
    bool answered = false;
    // The question goes through the hooks that the fixture's set-up installed, not straight to the
    // popup manager. Its callback must wait for an answer and not run on asking.
    Game::askYesNo("Leave?", [&] { answered = true; });
    ASSERT_TRUE(popups->yesNoPopup(false));
    EXPECT_TRUE(onStage(popups->yesNoPopup(false)));
    EXPECT_FALSE(answered);

    Helper::logError("test", "broken");
    ASSERT_TRUE(popups->messagePopup());
    // The player sees the fixed apology; the logged text "broken" does not reach the popup.
    EXPECT_EQ(popups->messagePopup()->textField()->text(), Helper::apologyText);

    switchTo("MainMenuScreen");
    screens->activateBattle(nullptr);
    // No frame has run since the request, so the hook already answers for the battle that is on
    // its way.
    EXPECT_TRUE(Game::hooks.isInBattle());
}

TEST_F(ScreenManagerTest, SettingsPopupLocksAtOnceAndOpensOnce)
{
    int made = 0;
    bool closed = false;
    // Takes the place of the real popup's maker and calls `onClose` at once, which shows that the
    // caller's callback is handed through along with `fromMain`.
    PopupManager::makeSettingsPopup = [&](bool fromMain, std::function<void()> onClose) {
        ++made;
        EXPECT_TRUE(fromMain);
        onClose();
        // Something that builds itself only on the stage, like the real popup.
        struct Settings : SpriteAddedToStage {
            void onAddedToStage() override { addImage("controls/popup_bg"); }
        };
        return std::static_pointer_cast<SpriteAddedToStage>(std::make_shared<Settings>());
    };
    popups->showSettingsPopup(true, [&] { closed = true; });
    EXPECT_TRUE(Game::isLocked()) << "before its assets are in";
    // Comes before any frame has run, so it meets a popup that is still opening and must be
    // dropped.
    popups->showSettingsPopup(true, [&] {});
    frames(2);
    EXPECT_EQ(made, 1) << "a double tap opens one popup";
    EXPECT_TRUE(closed);
    // The popup was added last, so it is the top child of the stage.
    std::shared_ptr<engine::display::DisplayObject> popup = stage->getChildAt(stage->numChildren() - 1);
    // Centred by its real size, which it has only once built on the stage.
    EXPECT_FLOAT_EQ(popup->x(), 240 - 360);
    // Half the stage less half the background picture: the fixture's popup_bg is 720 by 500, which
    // gives 240 - 360 = -120 across and 160 - 250 = -90 down. Measured before the picture was
    // added, the popup would have no size and its corner would land at the centre.
    EXPECT_FLOAT_EQ(popup->y(), 160 - 250);

    popups->closeSettingsPopup(popup);
    EXPECT_FALSE(Game::isLocked());
    EXPECT_FALSE(onStage(popup));
    popups->showSettingsPopup(true, [&] {});
    // No frame runs between the call and this check, so the second popup is made within the call
    // itself.
    EXPECT_EQ(made, 2) << "opens again after closing";
}

TEST_F(ScreenManagerTest, AnswerOverTheSettingsPopupKeepsTheScreenBelowLocked)
{
    // The Back key's question over the open settings: answering it must not wake the
    // title menu's buttons that the settings popup leaves uncovered, nor leave the
    // settings popup's own buttons dead.
    auto screen = std::make_shared<SpriteAddedToStage>();
    stage->addChild(screen);
    auto below = screen->addButton("controls/button_shop", 0, 0, 1, "screenButton");
    std::shared_ptr<engine::display::Button> own;
    // Builds itself on the stage, like the real popup, so after the lock.
    struct Settings : SpriteAddedToStage {
        // The button exists only once the popup is on the stage, so the popup writes it through
        // this reference to the test's own pointer.
        explicit Settings(std::shared_ptr<engine::display::Button>& own) : own(own) {}
        void onAddedToStage() override { own = addButton("controls/button_ok", 0, 0, 1, "settingsButton"); }
        std::shared_ptr<engine::display::Button>& own;
    };
    PopupManager::makeSettingsPopup = [&own](bool, std::function<void()>) {
        return std::static_pointer_cast<SpriteAddedToStage>(std::make_shared<Settings>(own));
    };
    popups->showSettingsPopup(true);
    frames(2);
    ASSERT_TRUE(popups->isSettingsPopupOpen());
    ASSERT_TRUE(own);
    // The lock turned off the buttons that stood when it was taken; the popup's own button was
    // added afterwards and stays live.
    EXPECT_FALSE(below->enabled());
    EXPECT_TRUE(own->enabled());

    engine::display::SceneProbe probe(stage);
    popups->showPopupYesNo("Leave?", [](bool) {});
    EXPECT_FALSE(own->enabled()) << "the question is modal";
    probe.tap("BUTTON_NO");
    // Answering goes back one level, to the state under the open settings, and not all the way to
    // unlocked.
    EXPECT_TRUE(Game::isLocked());
    EXPECT_FALSE(below->enabled());
    EXPECT_TRUE(own->enabled());
    // A plain message has to give back the same state as a question does.
    popups->showPopup("Saved");
    probe.tap("BUTTON_OK");
    EXPECT_FALSE(below->enabled());
    EXPECT_TRUE(own->enabled());

    // Question and message are both gone by now, which leaves the settings popup as the top child
    // again.
    std::shared_ptr<engine::display::DisplayObject> settings = stage->getChildAt(stage->numChildren() - 1);
    popups->closeSettingsPopup(settings);
    EXPECT_FALSE(Game::isLocked());
    EXPECT_TRUE(below->enabled());
    popups->showPopupYesNo("Leave?", [](bool) {});
    probe.tap("BUTTON_NO");
    EXPECT_FALSE(Game::isLocked()) << "without the settings the answer unlocks";
    EXPECT_TRUE(below->enabled());
}

TEST_F(ScreenManagerTest, DungeonSwitchHandsOverTheRun)
{
    switchTo("MainMenuScreen");
    auto run = std::make_shared<model::DungeonModel>(12, 3);
    // The game's own dungeon screen is in the table; a stand-in takes its place here so
    // that the switch alone is seen.
    EXPECT_TRUE(screens->hasScreen("DungeonScreen"));
    // Registering under a listed name replaces its maker, so this has to come before the switch.
    screens->registerScreen("DungeonScreen", [] { return std::make_shared<shelltest::DungeonScreen>(); });
    screens->activateDungeon(run);
    frames(30);
    EXPECT_EQ(active(), "DungeonScreen");
    ASSERT_TRUE(Game::mainModel);
    // The very same run object must arrive in the model, not a copy of it.
    EXPECT_EQ(Game::mainModel->dungeonModel, run);
}

namespace shelltest {
// A screen with two buttons, each leading elsewhere from inside its own handler.
class Leaving : public Built {
public:
    void onAddedToStage() override
    {
        // Keeps the build count going, as this override hides the one in Built.
        Built::onAddedToStage();
        auto toMap = addButton("controls/button_ok", 0, 0, 1, "toMap");
        // At the fixture's picture sizes the first button spans 0 to 220 and this one 400 to 520,
        // so a tap on one can't hit the other.
        auto toTown = addButton("controls/button_yes", 400, 0, 1, "toTown");
        _toMap = toMap->addEventListener(engine::display::Event::TRIGGERED, [this](engine::display::Event&) {
            leave("MapScreen");
        });
        _toTown = toTown->addEventListener(engine::display::Event::TRIGGERED, [this](engine::display::Event&) {
            leave("TownScreen");
        });
    }
    // Asks for the switch while the button's event is still being handled, then notes whether a
    // disposal already happened inside that call. The flag stays set once raised, so a later tap
    // can't hide it.
    void leave(const std::string& name)
    {
        ++taps;
        GameStage::screenManager->activateScreen(name);
        disposedInHandler = disposedInHandler || disposals > 0;
    }
    // Handled taps of both buttons together, so a touch that slips through on either one shows up.
    int taps = 0;
    bool disposedInHandler = false;

private:
    engine::Subscription _toMap, _toTown;
};
}

TEST_F(ScreenManagerTest, AScreenLeavingFromItsOwnHandlerIsDisposedAfterIt)
{
    // Only the table's name is taken over: the screen's own class is still Leaving, so active()
    // would not return "MainMenuScreen" here.
    screens->registerScreen("MainMenuScreen", [] { return std::make_shared<shelltest::Leaving>(); });
    switchTo("MainMenuScreen");
    // The test's own pointer keeps the screen and its counters readable after the manager has let
    // go of it.
    auto menu = std::static_pointer_cast<shelltest::Leaving>(screens->activeScreen());
    engine::display::SceneProbe(stage).tap("toMap");
    EXPECT_EQ(menu->taps, 1);
    EXPECT_FALSE(menu->disposedInHandler);
    EXPECT_EQ(menu->disposals, 0) << "not before the next frame";
    EXPECT_FALSE(onStage(menu)) << "but off the stage at once";
    frames(30);
    EXPECT_EQ(menu->disposals, 1);
    EXPECT_EQ(active(), "MapScreen");
    EXPECT_EQ(screensOnStage(), 1);
}

TEST_F(ScreenManagerTest, TouchesDuringASwitchAreSwallowed)
{
    screens->registerScreen("MainMenuScreen", [] { return std::make_shared<shelltest::Leaving>(); });
    switchTo("MainMenuScreen");
    auto menu = std::static_pointer_cast<shelltest::Leaving>(screens->activeScreen());
    engine::display::SceneProbe probe(stage);
    // Worked out while the menu still stands, since it leaves the stage with the first tap.
    auto toTown = probe.centreOf(*menu->getChildByName("toTown"));
    // A second finger already down on the other button when the first one switches.
    probe.press(toTown, 2);
    probe.tap("toMap");
    // Lifting this finger over its button would normally trigger it, which would send the game to
    // the town.
    probe.release(toTown, 2);
    // And a second tap at once, and another while the fade plays.
    probe.tapAt(toTown);
    frames(3);
    probe.tapAt(toTown);
    // One handled tap out of four touches; a second would also have replaced the map as the
    // requested screen.
    EXPECT_EQ(menu->taps, 1);
    frames(30);
    EXPECT_EQ(active(), "MapScreen");
    EXPECT_FALSE(stage->touchProcessor().isBlocked()) << "touches come back with the new screen";
}

TEST_F(ScreenManagerTest, NoTouchReachesAScreenUntilItsFadeInHasEnded)
{
    screens->registerScreen("TownScreen", [] { return std::make_shared<shelltest::Leaving>(); });
    switchTo("MainMenuScreen");
    screens->activateScreen<TownScreen>();
    engine::display::SceneProbe probe(stage);
    // The finger taps on, frame after frame, where the new screen's button will be.
    std::shared_ptr<shelltest::Leaving> town;
    int tapsWhileFading = 0, framesFading = 0;
    // Runs until the town stands and the fade has left the stage; the limit of 30 frames ends it
    // if that never happens.
    for (int i = 0; i < 30 && (!town || onStage(screens->fadeEffect())); ++i) {
        frames(1);
        if (!town)
            town = std::dynamic_pointer_cast<shelltest::Leaving>(screens->activeScreen());
        // Only frames with both the town and the fade count: before them there is no button to aim
        // at, and after them a tap is allowed.
        if (!town || !onStage(screens->fadeEffect()))
            continue;
        ++framesFading;
        EXPECT_TRUE(screens->isFadingIn());
        probe.tapAt(probe.centreOf(*town->getChildByName("toMap")));
        // The screen's count only grows, so the last value holds all taps that got through during
        // the fade.
        tapsWhileFading = town->taps;
    }
    ASSERT_TRUE(town);
    // Without at least one such frame the check for zero taps would prove nothing.
    EXPECT_GT(framesFading, 0) << "the new screen is shown under the fade";
    EXPECT_EQ(tapsWhileFading, 0) << "a tap reached the screen while it faded in";
    EXPECT_FALSE(onStage(screens->fadeEffect()));
    EXPECT_FALSE(screens->isFadingIn());
    EXPECT_FALSE(stage->touchProcessor().isBlocked());
    probe.tap("toMap");
    EXPECT_EQ(town->taps, 1) << "the faded-in screen takes taps";
}

TEST_F(ScreenManagerTest, TheLastRequestWinsWithOneScreenOnTheStage)
{
    std::vector<std::shared_ptr<shelltest::Built>> made;
    // Keeps a pointer to each map made, so one that loses its place can still be examined.
    screens->registerScreen("MapScreen", [&made] {
        made.push_back(std::make_shared<shelltest::MapScreen>());
        return made.back();
    });
    // The second request comes before the first is applied, while its assets load,
    // during the fade before and after the stage is covered, and as the fade ends.
    for (int framesBetween : {0, 1, 3, 6, 12, 18}) {
        switchTo("MainMenuScreen");
        // Drops the map of the round before, so that the size below counts this round alone.
        made.clear();
        screens->activateScreen<MapScreen>();
        frames(framesBetween);
        screens->activateScreen<TownScreen>();
        frames(40);
        EXPECT_EQ(active(), "TownScreen") << framesBetween;
        EXPECT_EQ(screensOnStage(), 1) << framesBetween;
        EXPECT_FALSE(screens->isSwitching()) << framesBetween;
        // Holds with 0 frames between the requests too, so the map is made within activateScreen
        // and not when the switch is applied. A request that loses therefore still leaves a screen
        // to dispose, exactly once.
        ASSERT_EQ(made.size(), 1u);
        EXPECT_FALSE(onStage(made[0])) << framesBetween;
        EXPECT_EQ(made[0]->disposals, 1) << "the map that lost is disposed, " << framesBetween;
    }
}
