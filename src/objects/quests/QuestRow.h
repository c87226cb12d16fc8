#pragma once
#include "base/SpriteAddedToStage.h"

#include <memory>
#include <string>

namespace model::quests {
class BaseQuest;
}

namespace objects::quests {

// What a row of the quest journal and an offer on the town's quest board share: one
// quest, its seal, its name over its description, an info button, a second button for
// the row's own action, and a faint rule under the row. The row decides nothing: its
// buttons send EVENT_INFO and the action's event up the tree with the quest, and the
// screen answers them. Both buttons go under the input lock.
class QuestRow : public SpriteAddedToStage {
public:
    static inline const std::string EVENT_INFO = "EVENT_INFO";
    static constexpr const char* BUTTON_INFO = "BUTTON_INFO";

    void dispose() override;

    const std::shared_ptr<model::quests::BaseQuest>& quest() const { return _quest; }
    const std::shared_ptr<engine::display::TextField>& nameText() const { return _name; }
    const std::shared_ptr<engine::display::TextField>& descriptionText() const { return _description; }
    const std::shared_ptr<engine::display::Button>& infoButton() const { return _info; }

protected:
    // The row's pictures, texts and places, in design units inside the row.
    struct Parts {
        std::string icon;
        float iconY;
        std::string name;
        float textX, textWidth, nameY, nameHeight, descriptionY, descriptionHeight;
        std::string infoTexture;
        float infoX;
        // No texture: the row has no action button.
        std::string actionTexture;
        const char* actionButton;
        std::string actionEvent;
        float actionX, buttonY;
        float width, ruleY;
    };

    explicit QuestRow(std::shared_ptr<model::quests::BaseQuest> quest);

    // Builds the row in order (seal, name, description, info, action, rule) and
    // listens to its buttons.
    void build(const Parts& parts);
    const std::shared_ptr<engine::display::Button>& actionButton() const { return _action; }

private:
    std::shared_ptr<model::quests::BaseQuest> _quest;
    std::shared_ptr<engine::display::TextField> _name;
    std::shared_ptr<engine::display::TextField> _description;
    std::shared_ptr<engine::display::Button> _info;
    std::shared_ptr<engine::display::Button> _action;
    engine::Subscription _buttonListener;
};

}
