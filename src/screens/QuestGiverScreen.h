#pragma once
#include "base/BaseScreen.h"

#include <memory>
#include <vector>

namespace model::quests {
class BaseQuest;
}
namespace objects::questGiver {
class QuestItem;
}

// The town's quest board: the quests this town offers, each with a description on
// request and an accept button, up to the limit of quests a hero may hold. The offers
// live in the main model; the board rebuilds its rows from them on every show and
// after every accept.
class QuestGiverScreen : public BaseScreen {
public:
    static constexpr const char* BUTTON_BACK = "BUTTON_BACK";
    static constexpr float kRowStep = 142.5f;
    // A hero holds at most this many quests, the story's included.
    static constexpr std::size_t kQuestLimit = 3;

    QuestGiverScreen();
    void onAddedToStage() override;
    void onDispose() override;

    const std::vector<std::shared_ptr<objects::questGiver::QuestItem>>& rows() const { return _rows; }

private:
    void onButton(const std::string& name);
    void rebuildRows();
    void showMessage(const std::string& text);
    void accept(const std::shared_ptr<model::quests::BaseQuest>& quest);

    std::shared_ptr<engine::display::Sprite> _list;
    std::vector<std::shared_ptr<objects::questGiver::QuestItem>> _rows;
};
