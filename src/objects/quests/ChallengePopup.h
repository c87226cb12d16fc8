#pragma once
#include "base/SpriteAddedToStage.h"

#include <functional>
#include <memory>

namespace model::challenges {
class BaseChallenge;
}

// Announces the challenge a challenge tile hands out. The player cannot refuse: the
// one button accepts. Kept by the popup manager until the map's assets are freed; its
// heading is taken in the language of the moment it is made.
class ChallengePopup : public SpriteAddedToStage {
public:
    static constexpr const char* BUTTON_YES = "BUTTON_YES";

    ChallengePopup();

    void build();
    void onAddedToStage() override { build(); }

    // Shown only through PopupManager::showChallengePopup, which centres and locks.
    void init(const std::shared_ptr<model::challenges::BaseChallenge>& challenge, std::function<void()> onClose = {});

    const std::shared_ptr<engine::display::TextField>& headingField() const { return _heading; }
    const std::shared_ptr<engine::display::TextField>& descriptionField() const { return _description; }
    const std::shared_ptr<engine::display::Button>& yesButton() const { return _yes; }

private:
    void onYes();

    bool _built = false;
    std::shared_ptr<engine::display::TextField> _heading;
    std::shared_ptr<engine::display::TextField> _description;
    std::shared_ptr<engine::display::Button> _yes;
    std::function<void()> _onClose;
    engine::Subscription _yesListener;
};
