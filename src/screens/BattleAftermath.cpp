/*
 * Turns a battle's result into a queue of popups in which each step starts the next from its close
 * callback. install fills the popup hooks with calls to the popup manager; showVictory and
 * showDefeat only decide which steps there are and in what order.
 */
#include "screens/BattleAftermath.h"

#include "GameStage.h"
#include "common/Helper.h"
#include "model/battle/BattleResult.h"
#include "screens/PopupManager.h"
#include "screens/ScreenManager.h"

namespace {

using Callback = BattleAftermath::Callback;

// A step of a queue: shows its popup and goes on once it has closed, or at once when
// that popup is not installed.
template <class Show, class... Args>
Helper::AsyncStep popupStep(const Show& show, Args... args)
{
    // The hook is held by reference and tested when the step runs, so it must outlive the queue;
    // the arguments are copied into the step.
    return [&show, args...](Helper::Continuation next) {
        if (show)
            show(args..., next);
        else
            next();
    };
}

}

// Each hook looks the manager up at call time and, without one, calls onClose itself, since a
// queue step that never reports back would stop all the steps after it.
void BattleAftermath::install()
{
    popups.message = [](const std::string& message, Callback onClose) {
        if (auto manager = GameStage::popupManager)
            manager->showPopup(message, std::move(onClose));
        else if (onClose)
            onClose();
    };
    popups.questCompleted = [](const std::shared_ptr<model::quests::BaseQuest>& quest, Callback onClose) {
        if (auto manager = GameStage::popupManager)
            manager->showQuestCompletedPopup(quest, std::move(onClose));
        else if (onClose)
            onClose();
    };
    popups.challengeCompleted = [](const std::shared_ptr<model::challenges::BaseChallenge>& challenge,
                                    Callback onClose) {
        if (auto manager = GameStage::popupManager)
            manager->showChallengeCompleted(challenge, std::move(onClose));
        else if (onClose)
            onClose();
    };
    popups.victory = [](const ResultPtr& result, Callback onClose) {
        if (auto manager = GameStage::popupManager)
            manager->showVictoryPopup(result, std::move(onClose));
        else if (onClose)
            onClose();
    };
    popups.death = [](double deathToll, Callback onClose) {
        if (auto manager = GameStage::popupManager)
            manager->showDeath(deathToll, std::move(onClose));
        else if (onClose)
            onClose();
    };
}

void BattleAftermath::showVictory(ResultPtr result, Callback onDone)
{
    std::vector<Helper::AsyncStep> steps;
    // A null result leaves only the final step, so onDone still runs.
    if (result) {
        for (const auto& message : result->messages)
            steps.push_back(popupStep(popups.message, message));
        for (const auto& quest : result->completedQuests)
            steps.push_back(popupStep(popups.questCompleted, quest));
        for (const auto& challenge : result->completedChallenges)
            steps.push_back(popupStep(popups.challengeCompleted, challenge));
        // A fled battle keeps its messages, quests and challenges but gets no victory sheet. Two
        // messages and one quest of a won battle make five steps: three popups, the sheet and
        // onDone.
        if (!result->fledBattle)
            steps.push_back(popupStep(popups.victory, result));
    }
    // The continuation is ignored because nothing follows this step.
    steps.push_back([onDone](Helper::Continuation) {
        if (onDone)
            onDone();
    });
    Helper::asyncQueue(std::move(steps));
}

// Unlike showVictory this needs a non-null result. The earlier messages come before the result's
// own, and the death sheet stands ahead of the completed challenges.
void BattleAftermath::showDefeat(std::vector<std::string> earlier, const ResultPtr& result)
{
    auto& messages = earlier;
    messages.insert(messages.end(), result->messages.begin(), result->messages.end());
    std::vector<Helper::AsyncStep> steps;
    for (const auto& message : messages)
        steps.push_back(popupStep(popups.message, message));
    steps.push_back(popupStep(popups.death, result->deathToll));
    for (const auto& challenge : result->completedChallenges)
        steps.push_back(popupStep(popups.challengeCompleted, challenge));
    // Comes last so that the town screen is activated only after the final popup has closed.
    steps.push_back([](Helper::Continuation) {
        if (GameStage::screenManager)
            GameStage::screenManager->activateScreen<TownScreen>();
    });
    Helper::asyncQueue(std::move(steps));
}
