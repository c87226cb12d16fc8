#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace model::battle {
class BattleResult;
}
namespace model::quests {
class BaseQuest;
}
namespace model::challenges {
class BaseChallenge;
}

// What follows a battle on screen: the queues of popups that show its aftermath one
// after another, each waiting for the one before to close. The battle screen runs
// them at its end, and the dungeon screen runs the victory queue to pay out a run.
class BattleAftermath {
public:
    using Callback = std::function<void()>;
    using ResultPtr = std::shared_ptr<model::battle::BattleResult>;

    // The popups of the aftermath, each calling back once it is closed. The message
    // popup is the shell's own; the sheets are the popup manager's. A popup that is not
    // installed is passed over.
    struct Popups {
        std::function<void(const std::string& text, Callback onClose)> message;
        std::function<void(const std::shared_ptr<model::quests::BaseQuest>&, Callback onClose)> questCompleted;
        std::function<void(const std::shared_ptr<model::challenges::BaseChallenge>&, Callback onClose)>
            challengeCompleted;
        std::function<void(const ResultPtr&, Callback onClose)> victory;
        std::function<void(double deathToll, Callback onClose)> death;
    };
    static inline Popups popups;

    // The popup manager's popups; without the popup manager nothing waits.
    static void install();

    // A won or fled battle: the result's messages, completed quests, completed
    // challenges, then the victory sheet unless the hero fled, then onDone.
    static void showVictory(ResultPtr result, Callback onDone);
    // A lost battle: the `earlier` messages and then the result's own, the death sheet
    // with the toll, the challenges the death ended, then the town.
    static void showDefeat(std::vector<std::string> earlier, const ResultPtr& result);
};
