/*
 * Starts the whole game shell and checks what it leaves behind for player and system: log lines,
 * mute state, the restore overlay, gold, pending messages and the exit. Each test begins with a
 * shell that SetUp has already started. Tests that need other files in storage or another ad
 * option drop that shell and the static ad layer, prepare the ground, and build a second shell on
 * the same app. frames() carries loading and screen switches forward, while the exit delay is
 * measured by advancing the clock directly.
 */
#include "ZarkwellMobile.h"

#include "Assets.h"
#include "GameStage.h"
#include "TestManager.h"
#include "common/Helper.h"
#include "common/sound/SoundManager.h"
#include "engine/app/App.h"
#include "engine/display/SceneProbe.h"
#include "engine/display/TextField.h"
#include "engine/io/Folders.h"
#include "engine/core/Error.h"
#include "engine/io/File.h"
#include "globals/SaveData.h"
#include "globals/StorageHealth.h"
#include "globals/Utils.h"
#include "model/Player.h"
#include "model/characters/Hero.h"
#include "monetize/AdMober.h"
#include "monetize/DesktopAdOverlay.h"
#include "monetize/IAdverisment.h"
#include "objects/popup/GamePopup.h"
#include "screens/PopupManager.h"
#include "screens/ScreenManager.h"
#include "src/RunningShellFixture.h"

#include <algorithm>

namespace {

class ZarkwellMobileTest : public RunningShellFixture {
protected:
    void SetUp() override
    {
        RunningShellFixture::SetUp();
        startShell();
    }
    void TearDown() override
    {
        stopShell();
        GameStage::advertisment.reset();
        TestManager::adStandIn = false;
        RunningShellFixture::TearDown();
    }

    // Part of a message is enough, and every line still held in `lines` is searched. A caller can
    // therefore rule out a whole family of messages, as the back key test does with "exit::", but
    // learns nothing about when or how often one was logged.
    bool logged(const std::string& message) const
    {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return messageOf(l).find(message) != std::string::npos; });
    }
};

}

TEST_F(ZarkwellMobileTest, FirstContextOnlyLogsAndTheRootMakesTheAdLayer)
{
    EXPECT_TRUE(logged("onContextCreated::count=0"));
    EXPECT_FALSE(shell->hasRestoreOverlay());
    ASSERT_TRUE(GameStage::advertisment);
    // The reward tests send their event through this dispatcher, so it has to exist as soon as the
    // shell has started.
    EXPECT_NE(GameStage::advertisment->eventDispatcher(), nullptr);
    EXPECT_FALSE(shell->archiveName());  // no expansion archive here: silent
}

TEST_F(ZarkwellMobileTest, DeactivationMutesAndActivationRestoresTheSettings)
{
    // Only the music is switched off, so the two managers must differ after activation: sound
    // comes back, music stays muted. Simply unmuting both would fail here.
    Game::userSettings->isMusicEnabled = false;
    app->deactivate();
    EXPECT_TRUE(logged("deactivate::IsInBattle=false"));
    EXPECT_TRUE(Assets::soundsManager->isMuted());
    EXPECT_TRUE(Assets::musicManager->isMuted());
    app->activate();
    EXPECT_TRUE(logged("activate"));
    EXPECT_FALSE(Assets::soundsManager->isMuted());
    EXPECT_TRUE(Assets::musicManager->isMuted());
    EXPECT_EQ(shell->contextCounter(), 1);  // no context came back yet
}

TEST_F(ZarkwellMobileTest, ContextLostAfterDeactivationShowsTheOverlayUntilTexturesReturn)
{
    frames(5);
    app->deactivate();
    app->activate();
    // The logged count is the value before the change. The start logged 0 and left the counter at
    // 1; this call logs 1 and leaves 0, and the texture restore below then logs 0.
    shell->onContextCreated();
    EXPECT_TRUE(logged("onContextCreated::count=1"));
    EXPECT_EQ(shell->contextCounter(), 0);
    EXPECT_TRUE(shell->hasRestoreOverlay());
    // The ad strip's visibility runs opposite to the overlay: hidden while the overlay is up,
    // visible again once the textures are back.
    EXPECT_FALSE(AdMober::service().isVisible());
    shell->onTextureRestored();
    EXPECT_TRUE(logged("onTextureRestored::count=0"));
    EXPECT_FALSE(shell->hasRestoreOverlay());
    EXPECT_TRUE(AdMober::service().isVisible());

    // A loss with no deactivation before it: nothing to take away, no crash.
    shell->onTextureRestored();
    EXPECT_FALSE(shell->hasRestoreOverlay());
}

TEST_F(ZarkwellMobileTest, RewardedViewPaysSavesAndLeavesTheMessage)
{
    Game::player->hero()->level = 3;
    const unsigned before = Game::player->gold;
    // With no save at the start, the one found afterwards must come from the reward.
    ASSERT_FALSE(Game::saveData->exists());
    GameStage::advertisment->eventDispatcher()->dispatchEvent(IAdverisment::V4VC_EVENT);
    EXPECT_EQ(Game::player->gold, before + 520);
    EXPECT_TRUE(Game::saveData->exists());
    // Only the amount is looked for, so the wording around it may change or be translated.
    EXPECT_NE(GameStage::screenManager->pendingMessage.find("520"), std::string::npos);
    EXPECT_TRUE(AdMober::service().isVisible());
}

TEST_F(ZarkwellMobileTest, ARewardedViewShowsItsGoldAtOnceOnTheScreensThatShowGold)
{
    ASSERT_TRUE(settledOn("MainMenuScreen"));
    Game::player->hero()->level = 3;
    struct Case {
        const char* screen;
        const char* goldField;
    };
    // Gold is not put back between the cases. Each pass pays on top of the last, which is why the
    // expected text is taken from the player's current gold and not from a fixed number.
    for (const Case& c : {Case{"MapScreen", "money"}, Case{"InventoryScreen", "value_gold"},
             Case{"ShopScreen", "value_gold"}}) {
        GameStage::screenManager->activateScreen(c.screen);
        ASSERT_TRUE(settledOn(c.screen));
        // The field is found once, before the payment, and read again after it with no frame in
        // between. The screen has to update this same object during the event itself.
        auto shown = std::dynamic_pointer_cast<engine::display::TextField>(
            engine::display::SceneProbe(app->stage()).find(c.goldField));
        ASSERT_TRUE(shown) << c.screen;
        const std::string before = shown->text();
        GameStage::advertisment->eventDispatcher()->dispatchEvent(IAdverisment::V4VC_EVENT);
        EXPECT_NE(shown->text(), before) << c.screen;
        EXPECT_EQ(shown->text(), Helper::formatNumber(Game::player->gold)) << c.screen;
    }
}

TEST_F(ZarkwellMobileTest, WindowCloseBeginsTheExitAndQuitsAfter700Ms)
{
    engine::app::CloseRequest request;
    app->dispatchEvent(engine::app::App::CLOSE_REQUEST, &request);
    // Cancelling the request keeps the app alive for the delayed quit. 600 ms is still short of
    // the 700, and 150 more makes 750, just past it. Once the app has stopped, a further request
    // goes through uncancelled.
    EXPECT_TRUE(request.isCancelled());
    EXPECT_TRUE(logged("exit::IsInBattle=false"));
    engine::Clock::instance().advance(600);
    EXPECT_TRUE(app->isRunning());
    engine::Clock::instance().advance(150);
    EXPECT_FALSE(app->isRunning());
    engine::app::CloseRequest again;
    app->dispatchEvent(engine::app::App::CLOSE_REQUEST, &again);
    EXPECT_FALSE(again.isCancelled());
}

TEST_F(ZarkwellMobileTest, BackKeyAsksBeforeLeaving)
{
    // Past the studio intro, until the common atlases are in.
    for (int i = 0; i < 900 && !Assets::getTexture("controls/popup_bg_small"); ++i)
        frames(1);
    // The wait above is capped at 900 frames, so a load that never finishes ends in this failure
    // and not in an endless loop.
    ASSERT_TRUE(Assets::getTexture("controls/popup_bg_small"));
    app->dispatchEvent(engine::app::App::BACK);
    frames(2);
    EXPECT_TRUE(Game::isLocked());  // the question is up
    EXPECT_FALSE(Game::isClosing());
    // Far longer than the 700 ms exit delay, so an exit begun without an answer would show as a
    // stopped app.
    engine::Clock::instance().advance(2000);
    EXPECT_TRUE(app->isRunning());

    // No leaves the game as it was.
    engine::display::SceneProbe probe(app->stage());
    probe.tap("BUTTON_NO");
    frames(2);
    EXPECT_FALSE(Game::isLocked());
    EXPECT_FALSE(probe.tryFind("BUTTON_NO"));
    EXPECT_FALSE(logged("exit::"));
    engine::Clock::instance().advance(2000);
    EXPECT_TRUE(app->isRunning());

    // Asked again, yes logs the exit and quits 700 ms later.
    app->dispatchEvent(engine::app::App::BACK);
    frames(2);
    probe.tap("BUTTON_YES");
    EXPECT_TRUE(logged("exit::IsInBattle=false"));
    // 650 ms is before the quit, and the next 100 bring it to 750, after it.
    engine::Clock::instance().advance(650);
    EXPECT_TRUE(app->isRunning());
    engine::Clock::instance().advance(100);
    EXPECT_FALSE(app->isRunning());
}

TEST_F(ZarkwellMobileTest, BackKeyDuringTheStudioIntroLeavesTheGameUsable)
{
    frames(2);
    app->dispatchEvent(engine::app::App::BACK);  // the popups' pictures are not loaded yet
    for (int i = 0; i < 900 && !(GameStage::screenManager->activeScreenName() == "MainMenuScreen"
                                   && !GameStage::screenManager->isSwitching()); ++i)
        frames(1);
    EXPECT_EQ(GameStage::screenManager->activeScreenName(), "MainMenuScreen");
    // Whatever became of the question asked during the intro, it must not leave the input lock
    // held once the title menu is up.
    EXPECT_FALSE(Game::isLocked());
    EXPECT_FALSE(Game::isClosing());
}

TEST_F(ZarkwellMobileTest, ServiceKeysNeverReachTheLogButTheVideoZoneMay)
{
    // The running shell goes first, so that the one built below starts with the settings file
    // already in place.
    shell.reset();
    GameStage::advertisment.reset();
    engine::io::writeFileAtomic(storageDir / "services.xml",
        "<services>"
        "<setting name=\"attributionKey\" value=\"KEYATTRIBUTION0000001\"/>"
        "<setting name=\"analyticsSecretKey\" value=\"SECRETSECRETSECRETSECRETSECRETSECRET0001\"/>"
        "<setting name=\"analyticsGameKey\" value=\"GAMEKEYGAMEKEYGAMEKEYGAMEKEY0001\"/>"
        "<setting name=\"videoZoneId\" value=\"zone-for-the-log\"/>"
        "</services>");
    // Drops what the first shell logged; the search below covers the second shell alone.
    lines.clear();
    shell = std::make_unique<ZarkwellMobile>(*app);
    frames(90);
    for (int i = 0; i < 3; ++i) {
        GameStage::advertisment->showVideoAd();
        frames(30);
    }
    GameStage::advertisment->eventDispatcher()->dispatchEvent(IAdverisment::V4VC_EVENT);
    // Without any line the loop below would pass having checked nothing.
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        // Only the beginning of each key is searched for, so a key cut short in the log is caught
        // as well. The video zone is left out of this list on purpose, since it may be logged.
        for (const char* key : {"KEYATTRIBUTION", "SECRETSECRET", "GAMEKEYGAMEKEY"})
            EXPECT_EQ(line.find(key), std::string::npos) << line;
    }
}

TEST_F(ZarkwellMobileTest, AStorageThatTakesNoWritesIsToldOnceAfterTheNextSwitch)
{
    StorageHealth::noteWriteFailure("SaveData.save", engine::Error("read-only file system"));
    EXPECT_EQ(GameStage::screenManager->pendingMessage, Utils::getLocalizedString("Smsg_cannotSave"));
    // Emptied by hand, so that a second notice for the same failure could not hide behind the
    // first.
    GameStage::screenManager->pendingMessage.clear();
    StorageHealth::noteWriteFailure("SaveData.save", engine::Error("read-only file system"));
    EXPECT_TRUE(GameStage::screenManager->pendingMessage.empty());
}

TEST_F(ZarkwellMobileTest, ASaveThatCannotBeReadIsToldOnTheTitleMenuInThePlayersLanguage)
{
    // The order matters: the old shell ends, the registry is reset, the folders are set, and both
    // files are written before the new shell starts and reads them.
    shell.reset();
    GameStage::advertisment.reset();
    resetRegistry();
    engine::io::Folders::instance().set(appDir, storageDir, root / "external");
    writeStorage(globals::SaveData::fileName, "damaged bytes");
    writeStorage("userSettings.xml", "<userSettings><locale>ru-RU</locale></userSettings>");
    shell = std::make_unique<ZarkwellMobile>(*app);
    for (int i = 0; i < 900 && !(GameStage::screenManager->activeScreenName() == "MainMenuScreen"
                                   && !GameStage::screenManager->isSwitching()); ++i)
        frames(1);
    ASSERT_EQ(GameStage::screenManager->activeScreenName(), "MainMenuScreen");
    auto popup = GameStage::popupManager->messagePopup();
    // A popup that exists but is not on the stage would not be seen, so both are required.
    ASSERT_TRUE(popup && popup->stage());
    EXPECT_EQ(popup->textField()->text(), Utils::getLocalizedString(StorageHealth::damagedGameKey));
    // The comparison above would hold in any language. This one pins the Russian text; rfind with
    // position 0 matches only at the very start.
    EXPECT_EQ(popup->textField()->text().rfind("Не удалось прочитать сохранённую игру", 0), 0u) << popup->textField()->text();
}

// The desktop has neither ad service: a plain run draws no strip and no countdown, offers
// no video and pays nothing, whatever the screen switches ask of the layer. Only the
// developer's option brings the stand-ins, which then show and pay as the layer asks.
TEST_F(ZarkwellMobileTest, OnlyTheDevelopersOptionShowsAStripOrACountdownOrPaysForAVideo)
{
    struct Case {
        bool standIn;
        unsigned paid;
    };
    for (const Case& c : {Case{false, 0}, Case{true, 100}}) {
        SCOPED_TRACE(c.standIn ? "with the stand-ins" : "a plain run");
        shell.reset();
        GameStage::advertisment.reset();
        AdMober::reset();
        // Set before the shell is built, because the ad layer is made during its start.
        TestManager::adStandIn = c.standIn;
        shell = std::make_unique<ZarkwellMobile>(*app);
        frames(5);
        auto ads = GameStage::advertisment;
        ASSERT_TRUE(ads);
        Game::player->hero()->level = 1;
        const unsigned before = Game::player->gold;

        // The overlay is searched for among the stage's direct children. It stays null in a plain
        // run, and the checks on banner and countdown are then skipped.
        std::shared_ptr<DesktopAdOverlay> painted;
        for (std::size_t i = 0; i < app->stage()->numChildren(); ++i)
            if (auto overlay = std::dynamic_pointer_cast<DesktopAdOverlay>(app->stage()->getChildAt(i)))
                painted = overlay;
        EXPECT_EQ(painted != nullptr, c.standIn);
        EXPECT_EQ(ads->videoEnabled(), c.standIn);

        ads->show();
        if (painted)
            EXPECT_TRUE(painted->isBannerShown());
        // Asked for in both passes: the plain run must take the same calls and still pay nothing.
        ads->showVideoAd();
        frames(15);
        if (painted)
            EXPECT_TRUE(painted->isVideoShown()) << "the countdown runs";
        // 15 frames leave the countdown running; these 120 more let it finish, and only then is
        // the gold compared.
        frames(120);
        EXPECT_EQ(Game::player->gold, before + c.paid);
    }
}
