#pragma once
#include "base/SpriteAddedToStage.h"

#include <memory>
#include <string>

namespace model::quests {
class BaseQuest;
}

namespace objects::quests {

// One row of the quest journal: the quest's seal, its name with the progress, its
// description, and the info and cancel buttons (cancel only for a quest the player
// may give up). It decides nothing: its buttons send EVENT_INFO and EVENT_CANCEL up
// the tree with the quest, and the journal answers them. Both buttons go under the
// input lock.
class QuestItem : public SpriteAddedToStage {
public:
    static inline const std::string EVENT_INFO = "EVENT_INFO";
    static inline const std::string EVENT_CANCEL = "EVENT_CANCEL";
    static constexpr const char* BUTTON_INFO = "BUTTON_INFO";
    static constexpr const char* BUTTON_CANCEL = "BUTTON_CANCEL";

    // The row's size in design units; rows stand 142.5 apart.
    static constexpr float kWidth = 860;
    static constexpr float kHeight = 100;

    explicit QuestItem(std::shared_ptr<model::quests::BaseQuest> quest);

    void onAddedToStage() override;
    void dispose() override;

    const std::shared_ptr<model::quests::BaseQuest>& quest() const { return _quest; }
    const std::shared_ptr<engine::display::TextField>& nameText() const { return _name; }
    const std::shared_ptr<engine::display::TextField>& descriptionText() const { return _description; }
    const std::shared_ptr<engine::display::Button>& infoButton() const { return _info; }
    // None for a quest that cannot be cancelled.
    const std::shared_ptr<engine::display::Button>& cancelButton() const { return _cancel; }

private:
    std::shared_ptr<model::quests::BaseQuest> _quest;
    std::shared_ptr<engine::display::TextField> _name;
    std::shared_ptr<engine::display::TextField> _description;
    std::shared_ptr<engine::display::Button> _info;
    std::shared_ptr<engine::display::Button> _cancel;
    engine::Subscription _buttonListener;
};

}
