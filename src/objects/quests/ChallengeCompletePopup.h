#pragma once
#include "objects/victory/StripSheet.h"

#include <functional>
#include <memory>
#include <string>

namespace model::challenges {
class BaseChallenge;
}

// Shows a challenge that has ended: a success with its gold and a strip of the items
// won, or a failure. One instance is kept by the popup manager; a success makes its
// own strip at every show and drops it on OK.
class ChallengeCompletePopup : public StripSheet {
public:
    static constexpr const char* kSeparator = "---------------------------------";

    ChallengeCompletePopup() = default;

    // Shown only through PopupManager::showChallengeCompleted, which centres and locks.
    void init(const std::shared_ptr<model::challenges::BaseChallenge>& challenge, std::function<void()> onClose = {});

    // Any status but "success" reads as a failure.
    static std::string textFor(const model::challenges::BaseChallenge& challenge);

    const std::shared_ptr<engine::display::Image>& victorySign() const { return _victorySign; }
    const std::shared_ptr<engine::display::Image>& failSign() const { return _failSign; }

protected:
    void buildParts() override;

private:
    std::shared_ptr<engine::display::Image> _victorySign;
    std::shared_ptr<engine::display::Image> _failSign;
};
