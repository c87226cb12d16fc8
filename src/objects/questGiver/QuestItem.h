#pragma once
#include "base/SpriteAddedToStage.h"

#include <memory>
#include <string>

namespace model::quests {
class BaseQuest;
}

namespace objects::questGiver {

// One offer on the town's quest board: the notice's seal, the quest's name and
// description, and the info and accept buttons. Its buttons send EVENT_INFO and
// EVENT_ACCEPT up the tree with the quest; the board answers them. Both buttons go
// under the input lock.
class QuestItem : public SpriteAddedToStage {
public:
    static inline const std::string EVENT_INFO = "EVENT_INFO";
    static inline const std::string EVENT_ACCEPT = "EVENT_ACCEPT";
    static constexpr const char* BUTTON_INFO = "BUTTON_INFO";
    static constexpr const char* BUTTON_ACCEPT = "BUTTON_ACCEPT";

    // The row's size in design units; rows stand 142.5 apart.
    static constexpr float kWidth = 800;
    static constexpr float kHeight = 112;

    explicit QuestItem(std::shared_ptr<model::quests::BaseQuest> quest);

    void onAddedToStage() override;
    void dispose() override;

    const std::shared_ptr<model::quests::BaseQuest>& quest() const { return _quest; }
    const std::shared_ptr<engine::display::TextField>& nameText() const { return _name; }
    const std::shared_ptr<engine::display::TextField>& descriptionText() const { return _description; }
    const std::shared_ptr<engine::display::Button>& infoButton() const { return _info; }
    const std::shared_ptr<engine::display::Button>& acceptButton() const { return _accept; }

private:
    std::shared_ptr<model::quests::BaseQuest> _quest;
    std::shared_ptr<engine::display::TextField> _name;
    std::shared_ptr<engine::display::TextField> _description;
    std::shared_ptr<engine::display::Button> _info;
    std::shared_ptr<engine::display::Button> _accept;
    engine::Subscription _buttonListener;
};

}
