#pragma once
#include "base/SpriteAddedToStage.h"

#include <functional>
#include <memory>
#include <string>

namespace model::challenges {
class BaseChallenge;
}
class VictoryPopupScroll;

// Shows a challenge that has ended: a success with its gold and a strip of the items
// won, or a failure. One instance is kept by the popup manager; a success makes its
// own strip at every show and drops it on OK.
class ChallengeCompletePopup : public SpriteAddedToStage {
public:
    static constexpr const char* BUTTON_OK = "BUTTON_OK";
    static constexpr const char* BUTTON_FORWARD = "BUTTON_FORWARD";
    static constexpr const char* BUTTON_BACKWARD = "BUTTON_BACKWARD";
    static constexpr const char* kSeparator = "---------------------------------";

    ChallengeCompletePopup();

    void build();
    void onAddedToStage() override { build(); }

    // Shown only through PopupManager::showChallengeCompleted, which centres and locks.
    void init(const std::shared_ptr<model::challenges::BaseChallenge>& challenge, std::function<void()> onClose = {});

    // Any status but "success" reads as a failure.
    static std::string textFor(const model::challenges::BaseChallenge& challenge);

    const std::shared_ptr<engine::display::TextField>& textField() const { return _text; }
    const std::shared_ptr<VictoryPopupScroll>& strip() const { return _strip; }
    const std::shared_ptr<engine::display::Image>& victorySign() const { return _victorySign; }
    const std::shared_ptr<engine::display::Image>& failSign() const { return _failSign; }
    const std::shared_ptr<engine::display::Button>& okButton() const { return _ok; }
    const std::shared_ptr<engine::display::Button>& forwardButton() const { return _forward; }
    const std::shared_ptr<engine::display::Button>& backwardButton() const { return _backward; }

private:
    void onOk();
    void dropStrip();

    bool _built = false;
    std::shared_ptr<engine::display::Image> _victorySign;
    std::shared_ptr<engine::display::Image> _failSign;
    std::shared_ptr<engine::display::TextField> _text;
    std::shared_ptr<VictoryPopupScroll> _strip;
    std::shared_ptr<engine::display::Button> _ok;
    std::shared_ptr<engine::display::Button> _forward;
    std::shared_ptr<engine::display::Button> _backward;
    std::function<void()> _onClose;
    engine::Subscription _okListener;
    engine::Subscription _forwardListener;
    engine::Subscription _backwardListener;
};
