/*
 * Shows the title menu on a test stage and presses its buttons by path, the language set's name
 * followed by the button's. The tests follow what the presence of a save decides: whether Continue
 * works, and whether New Game asks before it plays the intro. The input lock ties the menu, its
 * popups and the intro together, so many checks read it or the buttons it disables. The music
 * tests build on the same fixture and put their sounds in place before the menu opens.
 */
#include "MenuFixture.h"
#include "globals/InputLock.h"

#include "../common/sound/SoundTestSupport.h"
#include "common/sound/SoundManager.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"

#include "engine/display/Button.h"
#include "engine/display/TextField.h"
#include "common/Helper.h"
#include "globals/SaveData.h"
#include "globals/StartScenarioModel.h"
#include "globals/UserSettings.h"
#include "globals/Utils.h"
#include "objects/IntroPopup.h"
#include "objects/popup/GamePopupYesNo.h"
#include "objects/popup/SettingsPopup.h"
#include "screens/MainMenuScreen.h"

using engine::display::Button;

class MainMenuScreenTest : public MenuFixture {
protected:
    std::shared_ptr<MainMenuScreen> showMenu()
    {
        GameStage::screenManager->activateScreen<MainMenuScreen>();
        // Waits for any active screen, so this works only with a screen manager that has none yet.
        // If the cast then fails, the result is null, and callers assert on it before going on.
        runUntil([] { return GameStage::screenManager->activeScreen() != nullptr; });
        auto menu = std::dynamic_pointer_cast<MainMenuScreen>(GameStage::screenManager->activeScreen());
        EXPECT_TRUE(menu) << "the title menu was not shown";
        return menu;
    }
    std::shared_ptr<Button> button(const std::string& set, const char* name)
    {
        // Both language sets are on the stage, also the hidden one, so the set's name is needed to
        // tell two buttons of the same name apart. Null when the path leads to no Button.
        return std::dynamic_pointer_cast<Button>(engine::display::SceneProbe(stage).find(set + "/" + name));
    }
};

TEST_F(MainMenuScreenTest, ContinueStaysDeadAndDimmedWithoutASaveWhateverTheLockDoes)
{
    auto menu = showMenu();
    ASSERT_TRUE(menu);
    for (const char* set : {"eng", "rus"}) {
        auto cont = button(set, MainMenuScreen::BUTTON_CONTINUE);
        EXPECT_FALSE(cont->enabled()) << set;
        EXPECT_FLOAT_EQ(cont->alphaWhenDisabled(), 0.3f);
        // A popup over the menu and its answer release the lock.
        InputLock::take().release();
        EXPECT_FALSE(cont->enabled()) << set << " after the lock's release";
        EXPECT_TRUE(button(set, MainMenuScreen::BUTTON_NEW_GAME)->enabled()) << set;
    }
    engine::display::SceneProbe(stage).tap("eng/" + std::string(MainMenuScreen::BUTTON_CONTINUE));
    // A second gives a wrongly accepted tap time to change the screen before the name is checked.
    advance(1000);
    EXPECT_EQ(GameStage::screenManager->activeScreenName(), "MainMenuScreen");
}

TEST_F(MainMenuScreenTest, ContinueFollowsTheLockWhenASaveExists)
{
    // The save is written before the menu is shown, so the menu finds it when it opens.
    makeSave();
    auto menu = showMenu();
    ASSERT_TRUE(menu);
    auto cont = button("eng", MainMenuScreen::BUTTON_CONTINUE);
    EXPECT_TRUE(cont->enabled());
    auto lock = InputLock::take();
    EXPECT_FALSE(cont->enabled());
    lock.release();
    EXPECT_TRUE(cont->enabled());
}

TEST_F(MainMenuScreenTest, ShowsTheButtonSetAndVersionOfTheLanguage)
{
    struct Case {
        const char* locale;
        bool english;
        const char* versionPrefix;
    };
    for (const Case& c : {Case{"en-US", true, "VERSION "}, Case{"ru-RU", false, "ВЕРСИЯ "}}) {
        Game::userSettings->locale = c.locale;
        auto menu = showMenu();
        ASSERT_TRUE(menu);
        engine::display::SceneProbe probe(stage);
        EXPECT_EQ(probe.find("eng")->visible(), c.english) << c.locale;
        EXPECT_EQ(probe.find("rus")->visible(), !c.english) << c.locale;
        auto version = std::dynamic_pointer_cast<engine::display::TextField>(probe.find("version"));
        EXPECT_EQ(version->text(), c.versionPrefix + Helper::getAppVersion());
        // The other language chosen in the options popup shows after its close callback.
        Game::userSettings->locale = c.english ? "ru-RU" : "en-US";
        menu->refreshLanguage();
        EXPECT_EQ(probe.find("eng")->visible(), !c.english) << c.locale;
        // The next pass calls showMenu again, which needs managers without an active screen. The
        // old menu is cleared from the stage so that find cannot reach its nodes.
        makeManagers();
        stage->removeChildren();
    }
}

TEST_F(MainMenuScreenTest, NewGameWithoutASavePlaysTheIntroOfTheLanguageAtOnce)
{
    Game::userSettings->locale = "ru-RU";
    auto menu = showMenu();
    ASSERT_TRUE(menu);
    engine::display::SceneProbe(stage).tap("rus/" + std::string(MainMenuScreen::BUTTON_NEW_GAME));
    // The argument picks the language: false is the Russian intro, true the English one, which
    // must stay still.
    EXPECT_TRUE(menu->intro(false)->isPlaying());
    EXPECT_TRUE(menu->intro(false)->visible());
    EXPECT_FALSE(menu->intro(true)->isPlaying());
    EXPECT_TRUE(Game::isLocked());
    // No question box exists, because without a save there is nothing to overwrite.
    EXPECT_FALSE(GameStage::popupManager->yesNoPopup(false));
}

TEST_F(MainMenuScreenTest, NewGameOverASaveAsksFirstAndNoChangesNothing)
{
    makeSave();
    auto menu = showMenu();
    ASSERT_TRUE(menu);
    engine::display::SceneProbe probe(stage);
    probe.tap("eng/" + std::string(MainMenuScreen::BUTTON_NEW_GAME));
    auto question = GameStage::popupManager->yesNoPopup(false);
    ASSERT_TRUE(question) << "no small question box";
    EXPECT_EQ(question->textField()->text(), Utils::getLocalizedString("Smsg_newGame"));
    EXPECT_FALSE(menu->intro(true)->isPlaying());
    probe.tap(GamePopupYesNo::BUTTON_NO);
    advance(100);
    EXPECT_FALSE(menu->intro(true)->isPlaying());
    // The answer No must release the lock and leave the save and Continue as they were.
    EXPECT_FALSE(Game::isLocked());
    EXPECT_TRUE(Game::saveData->exists());
    EXPECT_TRUE(button("eng", MainMenuScreen::BUTTON_CONTINUE)->enabled());
}

TEST_F(MainMenuScreenTest, ATapEndsTheIntroOnceAndStartsTheGame)
{
    auto menu = showMenu();
    ASSERT_TRUE(menu);
    auto intro = menu->intro(true);
    int done = 0;
    // The intro is started directly with a counting callback, so the test sees how often its end
    // is reported.
    intro->playIntro([&] { ++done; });
    advance(2000);
    EXPECT_EQ(done, 0);
    engine::display::SceneProbe(stage).tapAt({240, 160});
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(intro->visible());
    // A tap must also cancel the movie's natural end; otherwise the callback would run a second
    // time here.
    advance(15000);  // well past the movie's own end
    EXPECT_EQ(done, 1);
}

TEST_F(MainMenuScreenTest, TheMovieEndsByItselfAndStartsANewGame)
{
    auto menu = showMenu();
    ASSERT_TRUE(menu);
    engine::display::SceneProbe(stage).tap("eng/" + std::string(MainMenuScreen::BUTTON_NEW_GAME));
    // The movie moves with the frames the player sees.
    runFramesUntil([] { return !Game::isLocked(); }, 20000);
    EXPECT_FALSE(Game::isLocked());
    EXPECT_TRUE(Game::scenario->isEnabled) << "the new game starts the tutorial";
}

TEST_F(MainMenuScreenTest, ADoubleTapOnOptionsOpensOnePopup)
{
    auto menu = showMenu();
    ASSERT_TRUE(menu);
    engine::display::SceneProbe probe(stage);
    probe.tap("eng/" + std::string(MainMenuScreen::BUTTON_OPTIONS));
    // The second tap comes with no frame asked for in between, so the first must already block it.
    probe.tap("eng/" + std::string(MainMenuScreen::BUTTON_OPTIONS));
    advance(500);
    int popups = 0;
    // Each stage child that is a SettingsPopup adds 1 and any other adds 0.
    for (std::size_t i = 0; i < stage->numChildren(); ++i)
        popups += std::dynamic_pointer_cast<SettingsPopup>(stage->getChildAt(i)) != nullptr;
    EXPECT_EQ(popups, 1);
    EXPECT_TRUE(Game::isLocked());
}

// The menu's loop and the intro's tune, played from memory.
class MainMenuMusicTest : public MainMenuScreenTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, and the sounds are in place before a test opens the menu.
        MainMenuScreenTest::SetUp();
        fetcher = musicFrom({{"music/LOOP_MAIN_MENU.wav", soundtest::wav(4000)},
            {"music/Dice_intro_mp3.mp3", soundtest::mp3(400)}});
    }
    bool menuMusicPlays() { return Assets::musicManager->isSoundPlaying("music/LOOP_MAIN_MENU"); }
    std::shared_ptr<soundtest::MemoryFetcher> fetcher;
};

TEST_F(MainMenuMusicTest, HelpAndCreditsKeepTheMenuMusicAndContinueStopsIt)
{
    makeSave();
    ASSERT_TRUE(showMenu());
    EXPECT_TRUE(menuMusicPlays());
    for (const char* other : {"HelpScreen", "CreditsScreen"}) {
        GameStage::screenManager->activateScreen(other);
        // The music is checked once the switch has ended, so a stop made while leaving the menu
        // would be noticed.
        runUntil([] { return !GameStage::screenManager->isSwitching(); });
        EXPECT_TRUE(menuMusicPlays()) << other;
        GameStage::screenManager->activatePrevious();
        runUntil([] { return !GameStage::screenManager->isSwitching(); });
        EXPECT_TRUE(menuMusicPlays()) << "back from " << other;
    }
    advance(6000);  // longer than one pass of the loop
    EXPECT_TRUE(menuMusicPlays());
    // No time passes between this tap and the check, so Continue must stop the music at once and
    // not when the next screen appears.
    engine::display::SceneProbe(stage).tap("eng/" + std::string(MainMenuScreen::BUTTON_CONTINUE));
    EXPECT_FALSE(menuMusicPlays());
}

TEST_F(MainMenuMusicTest, TheIntroPlaysItsOwnMusicAndStopsItAtTheEnd)
{
    auto menu = showMenu();
    ASSERT_TRUE(menu);
    engine::display::SceneProbe(stage).tap("eng/" + std::string(MainMenuScreen::BUTTON_NEW_GAME));
    // The menu's loop has to be silent as soon as the intro starts, so the two tunes never
    // overlap.
    EXPECT_FALSE(menuMusicPlays());
    EXPECT_TRUE(Assets::musicManager->isSoundPlaying("music/Dice_intro_mp3"));
    engine::display::SceneProbe(stage).tapAt({240, 160});
    EXPECT_FALSE(Assets::musicManager->isSoundPlaying("music/Dice_intro_mp3"));
}
