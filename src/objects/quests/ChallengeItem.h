#pragma once
#include "base/SpriteAddedToStage.h"

#include <memory>

namespace model::challenges {
class BaseChallenge;
}

namespace objects::quests {

// One row of the journal's challenges page: the challenge's name with its progress
// over its description. No buttons: a challenge cannot be given up.
class ChallengeItem : public SpriteAddedToStage {
public:
    // The row's size in design units; rows stand 88 apart.
    static constexpr float kWidth = 580;
    static constexpr float kHeight = 82;

    explicit ChallengeItem(std::shared_ptr<model::challenges::BaseChallenge> challenge);

    void onAddedToStage() override;

    const std::shared_ptr<model::challenges::BaseChallenge>& challenge() const { return _challenge; }
    const std::shared_ptr<engine::display::TextField>& nameText() const { return _name; }
    const std::shared_ptr<engine::display::TextField>& descriptionText() const { return _description; }

private:
    std::shared_ptr<model::challenges::BaseChallenge> _challenge;
    std::shared_ptr<engine::display::TextField> _name;
    std::shared_ptr<engine::display::TextField> _description;
};

}
