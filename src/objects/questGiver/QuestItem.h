#pragma once
#include "objects/quests/QuestRow.h"

#include <memory>
#include <string>

namespace objects::questGiver {

// One offer on the town's quest board: the notice's seal, the quest's name and
// description, and the info and accept buttons. The board answers EVENT_INFO and
// EVENT_ACCEPT.
class QuestItem : public objects::quests::QuestRow {
public:
    static inline const std::string EVENT_ACCEPT = "EVENT_ACCEPT";
    static constexpr const char* BUTTON_ACCEPT = "BUTTON_ACCEPT";

    // The row's size in design units; rows stand 142.5 apart.
    static constexpr float kWidth = 800;
    static constexpr float kHeight = 112;

    explicit QuestItem(std::shared_ptr<model::quests::BaseQuest> quest);

    void onAddedToStage() override;

    const std::shared_ptr<engine::display::Button>& acceptButton() const { return actionButton(); }
};

}
