#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "LastSeen.h"

namespace engine::app {
class App;
}
namespace engine::display {
class Button;
class DisplayObject;
}
class InventoryScreen;
class ZarkwellMobile;

namespace dev {

class MapPlayer;

// Plays the whole game as a player's fingers would, on the real program (the device
// shell, the studio logo, the title menu) with the manual clock, touching only the
// stage's touch layer: New Game and the intro, the tutorial from its first stage to its
// last, then the road with its battles, rests, towns, the healer, the shop, the
// inventory, the quest giver and the journal, dungeons and teleports, one death on
// purpose, the pause popup with a change of language, and at the end the exit, a new
// start of the program over the same storage folder and Continue, with the state
// before the exit and after Continue compared.
//
// The game's draws come from a seeded engine::Random, the player's choices from a
// generator of the same seed, so a run repeats exactly.
class GamePlayer {
public:
    struct Options {
        uint64_t seed = 9;
        unsigned turns = 300;
        std::filesystem::path appDir;
        std::filesystem::path storageDir;
        std::filesystem::path screenshotDir;  // empty: no pictures
        // Resident memory is sampled at the title, at the end of the tutorial and every
        // so many turns (0: never), and told here with when it was taken ("title",
        // "tutorial", "turn=250").
        unsigned memoryEvery = 0;
        std::function<void(const std::string& when, double residentMib)> onMemorySample;
        // Over a storage folder that holds a game already: the program starts, and the
        // play goes from Continue straight onto the road (no new game, no tutorial).
        bool resume = false;
        // Now and then the inventory's use button of a consumable the road allows.
        bool useConsumables = false;
        // Told when the title menu is first quiet (the saved game just read), and each
        // time a screen of the road is quiet for the fingers: what it shows is the
        // result of everything done before.
        std::function<void()> onTitle;
        std::function<void(const std::string& screen)> onQuiet;
        // A clumsy player's fingers: double and triple taps, taps while a screen fades in
        // and while the hero walks, drags that begin on the control to be tapped, and
        // Escape at random moments, its question answered no.
        bool clumsy = false;
    };
    struct Tally {
        unsigned screens = 0, turns = 0, battles = 0, deaths = 0, shops = 0, dungeons = 0, teleports = 0;
        unsigned errors = 0, mismatches = 0, faults = 0;
        // Times the player stood on one screen with no live control for more than ten
        // seconds of game time; drags that fired a control (both clumsy play only).
        unsigned stranded = 0, misfires = 0;
        bool clumsy = false;
        bool tutorialDone = false;
    };

    explicit GamePlayer(Options options);
    ~GamePlayer();

    Tally run();
    // The line the command ends with.
    static std::string summary(const Tally& tally);
    // The first difference of a mismatch, for the report.
    const std::string& firstMismatch() const { return _firstMismatch; }
    // The resident memory now, or its peak so far, in MiB (the kernel's own count).
    static double residentMib(bool peak = false);
    // The peak up to the exit: the play itself, before the new start for Continue.
    double playPeakMib() const { return _playPeakMib; }

private:
    // --- the program ---
    void startProgram();
    void stopProgram();
    bool frames(int n);
    bool waitFor(const std::function<bool()>& done, int limitFrames);
    bool atScreen(const std::string& name) const;
    // At the screen, unlocked, and no switch's fade or loading overlay over it: a tap
    // now reaches the screen.
    bool isQuiet(const std::string& name) const;

    // --- the parts of the play ---
    bool openTitle();
    bool startNewGame();
    bool continueGame();
    bool playTutorial();
    bool playTutorialStage(const std::string& stage);
    void playRoad();
    bool exitAndContinue();
    bool visitTitleMenu();

    // --- on the road: the player's own visits ---
    bool beforeThrow();
    bool onOtherScreen();
    bool answerPopups();
    bool inTown();
    bool inShop();
    bool inInventory();
    bool useConsumable(InventoryScreen& screen);
    bool inQuestGiver();
    bool inTeleport();
    bool inJournal();
    bool inBattle();
    bool pauseAndSwitchLanguage();
    bool lookAtTile();
    void countBattles();

    // --- fingers ---
    bool tapButton(const std::string& exactName);
    bool tapOverlay();
    void tap(const std::shared_ptr<engine::display::DisplayObject>& object);
    // --- the clumsy player ---
    // Before a tap on `object`, now and then a drag that begins on it; false when the
    // control is out of the finger's reach afterwards (the caller tries again later).
    bool clumsyDragFrom(const std::shared_ptr<engine::display::DisplayObject>& object);
    // The extra taps of a double or triple tap at the same point.
    void clumsyRepeat(float x, float y);
    // Every frame: taps while a screen fades in or the hero walks, Escape now and then,
    // and the watch for a screen with nothing left to tap.
    void clumsyFrame();
    bool hasLiveControl() const;
    bool isBusy() const;
    bool clumsyChance(double p);
    bool reach(const std::shared_ptr<engine::display::DisplayObject>& object);
    void reachAndTap(const std::shared_ptr<engine::display::Button>& button);
    bool chance(double p);
    void fault(const std::string& what);
    void sampleMemory(const std::string& when);

    // --- what the player sees, and its pictures ---
    struct View {
        std::string key;   // one picture each: the screen or popup's class, a help page
        std::string kind;  // counted once each: the class
        std::string file;  // the picture's name: the popup over its screen
    };
    std::vector<View> views() const;
    void look();
    // A view seen for the first time holds the fingers until its picture is taken.
    bool holding() const { return !_pending.empty(); }

    Options _options;
    Tally _tally;
    std::mt19937_64 _choices;
    std::unique_ptr<engine::app::App> _app;
    std::unique_ptr<ZarkwellMobile> _shell;
    std::unique_ptr<MapPlayer> _road;
    unsigned _roadTurns = 0;      // turns of the map players before the current one
    unsigned _errorsBefore = 0;   // error lines counted by the map players before it
    std::set<std::string> _seen;       // views pictured (or seen, without pictures)
    std::set<std::string> _kinds;      // screen and popup classes passed
    std::map<std::string, int> _pending;  // views not pictured yet: frames seen still
    std::string _firstMismatch;
    double _playPeakMib = 0;

    // The clumsy player: its own draws, so that the plain player's stay as they are.
    std::mt19937_64 _clumsyDraws;
    bool _escapes = false;         // Escape may come (on the road and in the tutorial)
    float _lastTapX = 240, _lastTapY = 160;
    double _deadMs = 0;            // game time since a live control was last seen
    bool _strandedNow = false;     // the current stretch has been counted
    unsigned _frameCount = 0;

    // What the current visit has done, by place.
    int _townTile = -1;
    unsigned _townSteps = 0;
    bool _shopDone = false, _inventoryDone = false, _giverDone = false, _teleportTried = false;
    bool _languageSwitched = false, _reckless = false;
    unsigned _lastSample = 0;
    dev::LastSeen _visit;  // the screen of the current visit
    unsigned _visitStep = 0;
    unsigned _reachTries = 0;
    unsigned _teleportFrom = 0;
    dev::LastSeen _lastBattle;
    dev::LastSeen _lastDungeon;
    dev::LastSeen _itemBattle;  // the battle an item may be used in, once
    bool _battleItemUsed = false;
    bool _lastBattleCounted = false;
};

}
