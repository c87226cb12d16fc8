/*
 * Drives the settings popup in its two modes, opened from the main menu and opened during play,
 * through taps on named parts of the scene. Two copies of the settings matter: the live one in
 * `Game::userSettings`, which the sound players and labels follow, and the file in the storage
 * folder. Tests delete that file after opening the popup and look for it again to learn whether an
 * action wrote it. Language and switches are written at the tap, volumes when the popup closes.
 */
#include "../../screens/MenuFixture.h"

#include "common/sound/SoundManager.h"
#include "engine/display/TextField.h"
#include "globals/UserSettings.h"
#include "globals/Utils.h"
#include "objects/pause/ToggleButton.h"
#include "objects/pause/Trackbar.h"
#include "objects/popup/SettingsPopup.h"

class SettingsPopupTest : public MenuFixture {
protected:
    // Shows the popup and runs the clock until it is a child of the stage, so it need not be there
    // right after the call. If it never comes the result is null, which is why callers assert on
    // it. The close counter starts again from 0 at each opening.
    std::shared_ptr<SettingsPopup> open(bool fromMain)
    {
        closed = 0;
        GameStage::popupManager->showSettingsPopup(fromMain, [this] { ++closed; });
        std::shared_ptr<SettingsPopup> popup;
        runUntil([&] {
            for (std::size_t i = 0; i < stage->numChildren() && !popup; ++i)
                popup = std::dynamic_pointer_cast<SettingsPopup>(stage->getChildAt(i));
            return popup != nullptr;
        });
        EXPECT_TRUE(popup) << "the popup was not shown";
        return popup;
    }
    // The settings as a fresh read of the file would give them.
    UserSettings stored()
    {
        UserSettings settings;
        settings.load();
        return settings;
    }
    // Removing a file that is not there is no error, so this can be called in any state.
    void forgetFile() { std::filesystem::remove(storageDir / "userSettings.xml"); }
    bool fileWritten() { return inStorage("userSettings.xml"); }

    // How often the close callback ran since the last `open()`.
    int closed = 0;
};

TEST_F(SettingsPopupTest, EachModeHasItsOwnButtons)
{
    for (bool fromMain : {true, false}) {
        auto popup = open(fromMain);
        ASSERT_TRUE(popup);
        engine::display::SceneProbe probe(stage);
        EXPECT_EQ(probe.tryFind(SettingsPopup::BUTTON_BACK) != nullptr, fromMain);
        EXPECT_EQ(popup->label("Ssettings_desc") != nullptr, fromMain);
        for (const char* name : {SettingsPopup::BUTTON_CONTINUE, SettingsPopup::BUTTON_TO_TITLE,
                 SettingsPopup::BUTTON_EXIT_GAME}) {
            // Both language sets are in the tree during play and the probe finds hidden parts too,
            // so presence is checked here and visibility separately below.
            EXPECT_EQ(probe.tryFind(std::string("eng/") + name) != nullptr, !fromMain) << name;
            EXPECT_EQ(probe.tryFind(std::string("rus/") + name) != nullptr, !fromMain) << name;
        }
        if (!fromMain) {  // only the set of the language in use shows
            EXPECT_TRUE(probe.find("eng")->visible());
            EXPECT_FALSE(probe.find("rus")->visible());
        }
        // The next round's `open()` takes the first settings popup it meets on the stage, so this
        // one has to leave before that.
        GameStage::popupManager->closeSettingsPopup(popup);
    }
}

TEST_F(SettingsPopupTest, SwitchingToRussianRelabelsThePopupAndWritesTheFile)
{
    // By the Russian label and by the Russian radio, in both modes.
    for (bool byLabel : {true, false}) {
        for (bool fromMain : {true, false}) {
            // Each of the four rounds ends in Russian; without this the later ones would tap the
            // language already in use and nothing would be written.
            Game::userSettings->locale = "en-US";
            forgetFile();
            auto popup = open(fromMain);
            ASSERT_TRUE(popup);
            engine::display::SceneProbe probe(stage);
            if (byLabel)
                probe.tap("Ssettings_lang_rus");
            else
                probe.tap("russian/off");
            EXPECT_FALSE(Game::isEnglish());
            EXPECT_TRUE(popup->russianRadio()->isToggled());
            EXPECT_FALSE(popup->englishRadio()->isToggled());
            EXPECT_EQ(popup->label("Ssettings_sound_volume")->text(),
                Utils::getLocalizedString("Ssettings_sound_volume", "ru-RU"));
            // Guards the check above: if the Russian text were missing and both lookups gave the
            // same string, the first comparison alone would pass with no relabelling.
            EXPECT_NE(popup->label("Ssettings_sound_volume")->text(),
                Utils::getLocalizedString("Ssettings_sound_volume", "en-US"));
            ASSERT_TRUE(fileWritten());
            EXPECT_EQ(stored().locale, "ru-RU");
            if (!fromMain) {
                EXPECT_FALSE(probe.find("eng")->visible());
                EXPECT_TRUE(probe.find("rus")->visible());
            }
            GameStage::popupManager->closeSettingsPopup(popup);
        }
    }
}

TEST_F(SettingsPopupTest, TappingTheRadioOfTheLanguageInUseChangesNothing)
{
    auto popup = open(true);
    ASSERT_TRUE(popup);
    // Removed after the opening, so that a file found later can only come from the taps.
    forgetFile();
    engine::display::SceneProbe probe(stage);
    probe.tap("english/on");
    EXPECT_FALSE(fileWritten()) << "by the radio";
    // The label is the second way to pick a language and must be just as idle when that language
    // is already set.
    probe.tap("Ssettings_lang_eng");
    EXPECT_TRUE(popup->englishRadio()->isToggled());
    EXPECT_FALSE(popup->russianRadio()->isToggled());
    EXPECT_TRUE(Game::isEnglish());
    EXPECT_FALSE(fileWritten());
}

// The file is read after each tap while the popup is still up, so a switch does not wait for the
// close. The third tap looks for "sound/off" because the first one turned that box over.
TEST_F(SettingsPopupTest, SwitchesMuteThePlayersAtOnceAndAreWritten)
{
    auto popup = open(false);
    ASSERT_TRUE(popup);
    engine::display::SceneProbe probe(stage);
    probe.tap("sound/on");
    EXPECT_TRUE(Assets::soundsManager->isMuted());
    EXPECT_FALSE(stored().isSoundEnabled);
    probe.tap("music/on");
    EXPECT_TRUE(Assets::musicManager->isMuted());
    EXPECT_FALSE(stored().isMusicEnabled);
    probe.tap("sound/off");
    EXPECT_FALSE(Assets::soundsManager->isMuted());
    EXPECT_TRUE(stored().isSoundEnabled);
    EXPECT_TRUE(popup->soundCheckbox()->isToggled());
}

TEST_F(SettingsPopupTest, AVolumeIsHeardAtOnceAndWrittenAtTheClose)
{
    auto popup = open(false);
    ASSERT_TRUE(popup);
    popup->musicVolume()->setValue(0.5);
    EXPECT_DOUBLE_EQ(Game::userSettings->musicVolume, 0.5);
    EXPECT_DOUBLE_EQ(Assets::musicManager->masterVolume(), 0.5);
    // The file still holds the old full volume: dragging a slider passes through many values, and
    // none of them is written before the close.
    EXPECT_DOUBLE_EQ(stored().musicVolume, 1);
    engine::display::SceneProbe(stage).tap("eng/" + std::string(SettingsPopup::BUTTON_CONTINUE));
    EXPECT_DOUBLE_EQ(stored().musicVolume, 0.5);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(popup->parent());
    EXPECT_FALSE(Game::isLocked());
}

// This exit has its own destination, the main menu, so the callback meant for going on with the
// game must not run; the count stays 0.
TEST_F(SettingsPopupTest, ToTitleSavesClosesAndSwitchesWithoutTheCloseCallback)
{
    auto popup = open(false);
    ASSERT_TRUE(popup);
    forgetFile();
    engine::display::SceneProbe(stage).tap("eng/" + std::string(SettingsPopup::BUTTON_TO_TITLE));
    EXPECT_TRUE(fileWritten());
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(popup->parent());
    EXPECT_EQ(GameStage::screenManager->activeScreenName(), "MainMenuScreen");
}

// Quitting has two stages. The tap writes the file and marks the game as closing, and the quit
// itself comes within the next 800 ms, so the settings are on disk before anything ends.
TEST_F(SettingsPopupTest, ExitGameSavesBeforeTheGameQuits)
{
    auto popup = open(false);
    ASSERT_TRUE(popup);
    forgetFile();
    engine::display::SceneProbe(stage).tap("eng/" + std::string(SettingsPopup::BUTTON_EXIT_GAME));
    EXPECT_TRUE(fileWritten());
    EXPECT_TRUE(Game::isClosing());
    EXPECT_FALSE(Game::hasQuit());
    EXPECT_TRUE(popup->parent()) << "the popup stays up until the game quits";
    advance(800);
    EXPECT_TRUE(Game::hasQuit());
}
