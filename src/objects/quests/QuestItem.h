#pragma once
#include "objects/quests/QuestRow.h"

#include <memory>
#include <string>

namespace objects::quests {

// One row of the quest journal: the quest's seal (the story's own for the first story
// quest), its name with the progress, its description, and the info and cancel
// buttons (cancel only for a quest the player may give up). The journal answers
// EVENT_INFO and EVENT_CANCEL.
class QuestItem : public QuestRow {
public:
    static inline const std::string EVENT_CANCEL = "EVENT_CANCEL";
    static constexpr const char* BUTTON_CANCEL = "BUTTON_CANCEL";

    // The row's size in design units; rows stand 142.5 apart.
    static constexpr float kWidth = 860;
    static constexpr float kHeight = 100;

    explicit QuestItem(std::shared_ptr<model::quests::BaseQuest> quest);

    void onAddedToStage() override;

    // None for a quest that cannot be cancelled.
    const std::shared_ptr<engine::display::Button>& cancelButton() const { return actionButton(); }
};

}
