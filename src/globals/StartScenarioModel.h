#pragma once
#include "engine/core/EventDispatcher.h"
#include "globals/ScenarioStage.h"

#include <string>
#include <vector>

namespace globals {

// The screen that shows a stage of the tutorial.
enum class StageScreen { Map, Quests, Inventory, Battle, Town };

// A setting of the map that a stage turns on or off as it is entered, or keeps as the
// stages before it on the same map left it.
enum class StageSwitch { Keep, On, Off };

// One stage of the tutorial and what the screens let the player do while it is current.
// The columns speak only of a running tutorial: with none, every control acts.
struct StageRow {
    const char* name;
    StageScreen screen;
    // The one button of `screen` that acts: null for every button, "" for none.
    const char* liveButton = nullptr;
    // The walk die and the map's shields take a tap; the die's tap ends the stage
    // before the throw.
    bool dieLive = false;
    // The end of a walk ends the stage, before the landing tile is resolved.
    bool endsWithWalk = false;
    // The face the walk die shows when thrown in this stage; 0 for a free throw.
    unsigned walkThrow = 0;
    // A tap on the monster's figure attacks.
    bool monsterLive = true;
    // The map as the stage is entered: the die shown, the road's drag on, the HUD's
    // buttons acting, and the view moved forward to the first stages' place.
    StageSwitch dieShown = StageSwitch::Keep;
    StageSwitch dragOn = StageSwitch::Keep;
    StageSwitch hudActs = StageSwitch::Keep;
    bool viewForward = false;
};

// The tutorial's whole state: whether it runs and which of its 28 stages is current.
// It shows nothing; screens ask it what is allowed and advance it, the overlay shows
// the stage. Nothing of it is saved, so a restarted program comes back without it.
// One instance lives in the registry as `scenario`.
class StartScenarioModel : public engine::EventDispatcher {
public:
    // Sent after every change of stage with no data, and once at the end with "abort".
    static inline const std::string EVENT = "StartScenarioModel_EVENT";
    static inline const std::string abortData = "abort";
    // The tile the first story quest asks the hero to reach, named by the end message.
    static constexpr unsigned firstQuestTile = 380;

    // The stages in their order, as rows and as names.
    static const std::vector<StageRow>& table();
    static const std::vector<std::string>& stages();
    static const StageRow* rowOf(const std::string& stage);

    // Asked of the registry's tracker; with no tracker, or the tutorial off, nothing is in
    // a stage, nothing advances and every control acts.
    static bool runs();
    static bool isIn(const std::string& stage);
    static void advanceFrom(const std::string& stage);
    // The running stage's row; null when the tutorial does not run.
    static const StageRow* current();
    // No tutorial, or the running stage has `column` set.
    static bool allows(bool StageRow::*column);
    // Advances when the running stage has `column` set.
    static void advanceWhere(bool StageRow::*column);
    // Whether the button named `button` of `screen` acts now.
    static bool buttonActs(StageScreen screen, const std::string& button);
    // The one button of `screen` that acts now; null when every one does.
    static const char* liveButton(StageScreen screen);

    bool isEnabled = false;
    // Unset until start; keeps the last stage after the tutorial ends.
    std::string stageName;

    // Begins at "map1" from any state; sends nothing.
    void start();
    // The next stage, or the end after the last (or from a stage not in the list).
    void advance();
    void advanceConditional(const std::string& stage);
    bool isInStage(const std::string& stage) const { return isEnabled && stageName == stage; }
    // Ends the tutorial: ads resumed, the first weapon worn, the game saved, the event,
    // and the closing message.
    void abort();
};

}
