#pragma once
#include "base/BaseScreen.h"

#include <memory>
#include <vector>

class ScenarioOverlay;
namespace model::quests {
class BaseQuest;
}
namespace objects::inventory {
class InventoryButton;
}
namespace objects::quests {
class ChallengeItem;
class QuestItem;
}

// The quest journal: the active quests with their progress, a description on request
// and cancelling, and, behind the challenges tab, the active challenges with the count
// of challenges won and the rank it earns. Opened from the map and the town, it goes
// back where it came from; it is also the screen of the tutorial's "quests1" stage.
// It keeps nothing: every show rebuilds it from the player.
class QuestsScreen : public BaseScreen {
public:
    static constexpr const char* BUTTON_BACK = "BUTTON_BACK";
    static constexpr const char* BUTTON_CHALLENGES = "BUTTON_CHALLENGES";
    static constexpr float kQuestStep = 142.5f;
    static constexpr float kChallengeStep = 88;

    QuestsScreen();
    void onAddedToStage() override;
    void onDispose() override;

    // --- state, for the tests and the tools ---
    bool challengesMode() const;
    const std::vector<std::shared_ptr<objects::quests::QuestItem>>& questRows() const { return _questRows; }
    const std::vector<std::shared_ptr<objects::quests::ChallengeItem>>& challengeRows() const { return _challengeRows; }
    const std::shared_ptr<engine::display::Sprite>& questsView() const { return _questsView; }
    const std::shared_ptr<engine::display::Sprite>& challengesView() const { return _challengesView; }
    const std::shared_ptr<engine::display::TextField>& heading() const { return _heading; }
    const std::shared_ptr<objects::inventory::InventoryButton>& challengesToggle() const { return _toggle; }
    const std::shared_ptr<ScenarioOverlay>& overlay() const { return _overlay; }
    // The heading of the challenges page: won count and rank, joined as they stand.
    static std::string headingText();

protected:
    void setChallengesMode(bool on);

private:
    void onButton(const std::string& name);
    void rebuildViews();
    void showInfo(const std::shared_ptr<model::quests::BaseQuest>& quest);
    void askCancel(const std::shared_ptr<model::quests::BaseQuest>& quest);
    void cancel(const std::shared_ptr<model::quests::BaseQuest>& quest);

    std::shared_ptr<engine::display::Image> _questsTitle;
    std::shared_ptr<engine::display::Image> _challengesTitle;
    std::shared_ptr<objects::inventory::InventoryButton> _toggle;
    std::shared_ptr<engine::display::Sprite> _questsView;
    std::shared_ptr<engine::display::Sprite> _challengesView;
    std::shared_ptr<engine::display::TextField> _heading;
    std::vector<std::shared_ptr<objects::quests::QuestItem>> _questRows;
    std::vector<std::shared_ptr<objects::quests::ChallengeItem>> _challengeRows;
    std::shared_ptr<ScenarioOverlay> _overlay;
};
