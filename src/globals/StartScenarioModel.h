#pragma once
#include "engine/core/EventDispatcher.h"

#include <string>
#include <vector>

namespace globals {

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

    static const std::vector<std::string>& stages();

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
