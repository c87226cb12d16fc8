/*
 * Drives the static Game registry through start-up, language choice, input locking, quitting and a
 * new game. State lives in Game's statics, so the fixture resets it before each test, and a test
 * that needs files or a device identifier puts them in place before calling startUp. Lock tests
 * watch buttons through the callbacks they register, while exit and question tests move the clock
 * by hand to make delayed work run.
 */
#include "Game.h"
#include "globals/InputLock.h"
#include "src/RegistryFixture.h"
#include "common/GUID.h"
#include "globals/AppData.h"
#include "globals/UserSettings.h"

#include <gtest/gtest.h>

class GameRegistry : public RegistryFixture {};

// The start-up reads the shipped data files.
class GameStartUp : public RegistryFixture {
protected:
    void SetUp() override
    {
        // The base goes first because it creates the storage folder and sets the application
        // folder to an empty one. The next call then points to the shipped data and resets the
        // registry again, while storage stays temporary.
        RegistryFixture::SetUp();
        useShippedApplicationFolder();
    }
};

TEST_F(GameStartUp, FirstStartWritesTheInstallGuidAndLogsStart)
{
    Game::startUp();
    EXPECT_TRUE(GUID::isWellFormed(Game::sessionGuid));
    EXPECT_TRUE(GUID::isWellFormed(Game::appData->guid));
    EXPECT_NE(Game::sessionGuid, Game::appData->guid);
    EXPECT_EQ(Game::id, Game::appData->guid);  // no device identifier
    EXPECT_TRUE(inStorage("appData.xml"));
    EXPECT_FALSE(inStorage("userSettings.xml"));
    // An assertion rather than an expectation: indexing lines[0] below would be undefined if
    // nothing had been logged.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0],
        "Zarkwell::0::" + Game::appData->guid + "::" + Game::sessionGuid + "::0::start::version=" + ZW_VERSION
            + "::id=" + Game::id);
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("newGame"), std::string::npos);
        EXPECT_EQ(line.find("ctor"), std::string::npos) << line;  // the start-up went through
    }
}

TEST_F(GameStartUp, ADeviceIdentifierIsKept)
{
    // Set before startUp, which otherwise takes the install guid as the id.
    Game::id = "device-7";
    Game::startUp();
    EXPECT_EQ(Game::id, "device-7");
    EXPECT_NE(lines.at(0).find("::id=device-7"), std::string::npos);
}

TEST_F(GameStartUp, SecondStartKeepsTheInstallGuidButNotTheSessions)
{
    std::string install, session;
    {
        Game::startUp();
        install = Game::appData->guid;
        session = Game::sessionGuid;
    }
    // Resetting keeps the folders, so the second start finds the install guid that the first one
    // wrote to storage.
    resetRegistry();
    Game::startUp();
    EXPECT_EQ(Game::appData->guid, install);
    EXPECT_NE(Game::sessionGuid, session);
}

TEST_F(GameStartUp, ADamagedExploredLevelFileStillLoadsTheSettings)
{
    // Both the number and the markup are broken here, and the settings beside it must still load.
    writeStorage("save/mapTilesLevel.xml", "<mapTilesLevelData exploredIndex=\"x\"><tiles>");
    writeStorage("userSettings.xml", "<userSettings><locale>ru-RU</locale></userSettings>");
    Game::startUp();
    EXPECT_EQ(Game::userSettings->locale, "ru-RU");
    bool logged = false;
    for (const std::string& line : lines)
        logged = logged || line.find("Game.ctor_outer") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(GameStartUp, SettingsAreLoadedAtStart)
{
    writeStorage("userSettings.xml", "<userSettings><locale>ru-RU</locale><soundVolume>0.3</soundVolume></userSettings>");
    Game::startUp();
    EXPECT_EQ(Game::userSettings->locale, "ru-RU");
    EXPECT_DOUBLE_EQ(Game::userSettings->soundVolume, 0.3);
    EXPECT_FALSE(Game::isEnglish());
}

TEST_F(GameRegistry, LanguageGetters)
{
    struct Case { const char* locale; bool english; const char* postfix; };
    // German shows the fallback: a locale that is neither English nor Russian still gets "_rus".
    for (const Case& c : {Case{"en-US", true, "_eng"}, Case{"ru-RU", false, "_rus"}, Case{"de-DE", false, "_rus"}}) {
        Game::userSettings->locale = c.locale;
        EXPECT_EQ(Game::isEnglish(), c.english) << c.locale;
        EXPECT_EQ(Game::localePostfix(), c.postfix) << c.locale;
    }
}

namespace {

// A button as a screen would keep it: enabled only when neither the lock nor its
// screen holds it off.
struct FakeButton {
    // Two separate flags, so that releasing the lock can't overwrite what the screen decided.
    bool lockAllows = true;
    bool screenAllows = true;
    bool enabled() const { return lockAllows && screenAllows; }
};

}

TEST_F(GameRegistry, TheLockSwitchesRegisteredButtonsOnly)
{
    std::vector<std::shared_ptr<FakeButton>> screen;
    for (int i = 0; i < 3; ++i) {
        auto b = std::make_shared<FakeButton>();
        // The callback captures a raw pointer because a captured shared_ptr would keep the button
        // alive through its own registration.
        Game::addButton(b, [raw = b.get()](bool on) { raw->lockAllows = on; });
        screen.push_back(b);
    }
    screen[2]->screenAllows = false;  // kept off by its screen (no save to continue)
    auto popupOwn = std::make_shared<FakeButton>();  // never registered

    // The returned object is the hold itself, so it has to be kept in a variable; destroying it
    // releases the lock.
    auto popup = InputLock::take();
    EXPECT_TRUE(Game::isLocked());
    for (auto& b : screen)
        EXPECT_FALSE(b->enabled());
    EXPECT_TRUE(popupOwn->enabled());

    popup.release();
    EXPECT_TRUE(screen[0]->enabled());
    EXPECT_TRUE(screen[1]->enabled());
    // The lock allows this button again, but its screen still doesn't.
    EXPECT_FALSE(screen[2]->enabled());
}

TEST_F(GameRegistry, TheLockCountsItsHolders)
{
    auto screenButton = std::make_shared<FakeButton>();
    Game::addButton(screenButton, [raw = screenButton.get()](bool on) { raw->lockAllows = on; });

    // A question over a queue of popups: answering the question leaves the screen dead.
    auto queued = InputLock::take();
    // Two holders now; releasing the question leaves one, so the screen stays off.
    auto question = InputLock::take();
    question.release();
    EXPECT_TRUE(Game::isLocked());
    EXPECT_FALSE(screenButton->enabled());
    // Were this counted again, the holders would drop from one to none and the screen would open
    // under the queued popup.
    question.release();  // twice is once
    EXPECT_TRUE(Game::isLocked());

    // A lock moved on is held once; a lock assigned over drops the old one.
    InputLock moved = std::move(queued);
    // Reading the moved-from lock is intended: it must report that it holds nothing.
    EXPECT_FALSE(queued.isHeld());
    // The old value was the last holder, so assigning an empty lock over it opens the screen.
    moved = InputLock();
    EXPECT_FALSE(Game::isLocked());
    EXPECT_TRUE(screenButton->enabled());

    // Dying drops it too, and a lock that outlives the registry finds nothing to drop.
    { auto scoped = InputLock::take(); EXPECT_FALSE(screenButton->enabled()); }
    EXPECT_TRUE(screenButton->enabled());
    auto stale = InputLock::take();
    // The stale lock belongs to the registry before this reset. Its release must not take away the
    // hold that the fresh lock has on the new one.
    resetRegistry();
    auto fresh = InputLock::take();
    stale.release();
    EXPECT_TRUE(Game::isLocked());
}

TEST_F(GameRegistry, ButtonsMadeUnderALockBelongToItsHolder)
{
    // The settings popup builds its buttons after taking its lock: a message over it
    // takes them, and its answer gives them back while the screen stays dead.
    auto below = std::make_shared<FakeButton>();
    Game::addButton(below, [raw = below.get()](bool on) { raw->lockAllows = on; });
    auto settings = InputLock::take();
    auto own = std::make_shared<FakeButton>();
    // Registered while the settings lock is held, yet it stays enabled; only a lock taken later
    // switches it off.
    Game::addButton(own, [raw = own.get()](bool on) { raw->lockAllows = on; });
    {
        auto message = InputLock::take();
        EXPECT_FALSE(own->enabled());
        EXPECT_FALSE(below->enabled());
    }
    EXPECT_TRUE(own->enabled());
    EXPECT_FALSE(below->enabled());
    settings.release();
    EXPECT_TRUE(below->enabled());
}

TEST_F(GameRegistry, TheLockNeverTouchesADestroyedButton)
{
    int calls = 0;
    {
        // Any shared object can stand for the button's lifetime; here a plain int does.
        auto gone = std::make_shared<int>(0);
        Game::addButton(gone, [&calls](bool) { ++calls; });
    }
    auto lock = InputLock::take();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(Game::buttons().empty());
}

namespace {

// A widget with its own switch, as the display's buttons and tabs have.
struct Switchable {
    void setEnabled(bool on) { enabled = on; }
    bool enabled = true;
    bool hasSave = false;
};

}

TEST_F(GameRegistry, AWidgetRegisteredWholeIsSwitchedThroughItsOwnSetEnabledAndHeldWeakly)
{
    auto plain = std::make_shared<Switchable>();
    Game::addButton(plain);
    // A rule of its own on top of the lock: no save, no continue.
    auto ruled = std::make_shared<Switchable>();
    // The rule is handed the widget by reference, so it needs no pointer of its own.
    Game::addButton(ruled, [](Switchable& w, bool on) { w.setEnabled(on && w.hasSave); });
    std::weak_ptr<Switchable> gone;
    {
        auto shortLived = std::make_shared<Switchable>();
        Game::addButton(shortLived);
        gone = shortLived;
    }
    EXPECT_TRUE(gone.expired()) << "the lock must not keep a widget alive";

    auto lock = InputLock::take();
    EXPECT_FALSE(plain->enabled);
    EXPECT_FALSE(ruled->enabled);
    lock.release();
    EXPECT_TRUE(plain->enabled);
    EXPECT_FALSE(ruled->enabled);
    ruled->hasSave = true;
    // Changing hasSave alone switches nothing. A take and release runs the rule again, this time
    // with both the lock and the save allowing it.
    InputLock::take().release();
    EXPECT_TRUE(ruled->enabled);
    // The two living widgets remain; the short-lived one is no longer listed.
    EXPECT_EQ(Game::buttons().size(), 2u);
}

TEST_F(GameRegistry, ExitLogsEachCallAndQuitsOnce)
{
    int quits = 0;
    Game::hooks.quit = [&] { ++quits; };
    Game::hooks.isInBattle = [] { return true; };
    Game::exit();
    EXPECT_TRUE(Game::isClosing());
    engine::Clock::instance().advance(300);
    Game::exit();
    ASSERT_EQ(lines.size(), 2u);
    // messageOf drops the four leading fields, leaving the road position, the event and its
    // details.
    EXPECT_EQ(messageOf(lines[0]), "0::exit::IsInBattle=true");
    EXPECT_EQ(messageOf(lines[1]), "0::exit::IsInBattle=true");
    // The clock goes from 300 to 699 with no quit yet; the next millisecond reaches 700 and brings
    // the single quit for both calls.
    engine::Clock::instance().advance(399);
    EXPECT_EQ(quits, 0);
    engine::Clock::instance().advance(1);
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(Game::hasQuit());
    engine::Clock::instance().advance(1000);
    EXPECT_EQ(quits, 1);
}

TEST_F(GameRegistry, PromptForExitAsksWithTheCloseText)
{
    std::string asked;
    std::function<void()> yes;
    Game::hooks.askYesNo = [&](const std::string& m, std::function<void()> onYes, std::function<void()>) {
        asked = m;
        // The answer is stored rather than given at once, so the test can choose when to say yes.
        yes = onYes;
    };
    Game::promtForExit();
    // With no text to look up, the key itself is shown.
    EXPECT_EQ(asked, "Smsg_close");  // no texts file in this application folder
    ASSERT_TRUE(yes);
    yes();
    EXPECT_TRUE(Game::isClosing());
}

TEST_F(GameRegistry, WithoutAPopupTheAnswerIsNo)
{
    bool yes = false, no = false;
    Game::askYesNo("Enter the lair?", [&] { yes = true; }, [&] { no = true; });
    EXPECT_FALSE(no);  // answered later, like a popup
    // Advancing by zero is enough to run work that is already due.
    engine::Clock::instance().advance(0);
    EXPECT_FALSE(yes);
    EXPECT_TRUE(no);
    // This question is answered no as well, so even a full second later nothing is closing.
    Game::promtForExit();
    engine::Clock::instance().advance(1000);
    EXPECT_FALSE(Game::isClosing());
}

TEST_F(GameStartUp, NewGameLogsItsEvent)
{
    Game::startUp();
    // Drops the start-up lines so that lines[0] is the first one newGame writes.
    lines.clear();
    // Read before newGame, because the line carries the position the hero had when the call was
    // made.
    const unsigned position = Game::heroRoadPosition();
    Game::newGame();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(messageOf(lines[0]), std::to_string(position) + "::newGame");
}
