#pragma once
#include <memory>
#include <string>

namespace model {
class Player;
}
namespace model::characters {
class Monster;
}

// The developers' test hooks: a loading test that keeps switching between four screens
// by itself, the battle win-ratio simulation, a long battle for the battle screen, and
// two calls of the generators. Nothing of the shipped game turns them on.
class TestManager {
public:
    TestManager() = delete;

    // --- the loading test ---
    // The developer's wish for this run (`zarkwell --test-loading`): the display root
    // copies it into testLoading at every start, so the shipped game, which never sets
    // it, always starts with the test off.
    static inline bool testLoadingRequested = false;
    static inline bool testLoading = false;
    static inline double testLoadingSwitchDelay = 1500;  // ms
    static inline unsigned testLoadingSwitchCount = 0;

    // Counts one switch, logging every tenth.
    static void testLoadingSwitch();
    // Every screen calls this once it is built (BaseScreen does): with the test on, the
    // next screen of the cycle follows after the switch delay.
    static void onScreenBuilt(const std::string& screenName);
    // The screen that follows `screenName` in the cycle; empty for one outside it.
    static std::string nextInCycle(const std::string& screenName);

    // --- the ad stand-ins ---
    // The desktop has no banner and no rewarded-video service, so the game shows neither.
    // A developer who tries the ad layer's calls asks for the stand-ins
    // (`zarkwell --ad-stand-in`): a strip where the banner would be, and a short
    // countdown for the video that pays its reward.
    static inline bool adStandIn = false;

    // --- the battle simulation and presets ---
    static double getWinRation(const std::shared_ptr<model::Player>& player,
        const std::shared_ptr<model::characters::Monster>& monster);
    static void testEncounter();
    static void testBattle();
    static void testItems();
    static void testMonster();
};
