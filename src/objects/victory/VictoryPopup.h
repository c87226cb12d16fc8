#pragma once
#include "objects/victory/StripSheet.h"

#include <functional>
#include <memory>
#include <string>

namespace model::battle {
class BattleResult;
}

// The last sheet of a won battle or a finished dungeon run: experience with the
// levels gained, what the next level still needs, gold, and a strip of the items won.
// One instance is kept by the popup manager and filled anew at every show; its
// buttons stay out of the input lock.
class VictoryPopup : public StripSheet {
public:
    static constexpr const char* kSeparator = "---------------------------------";
    static constexpr const char* kLevelColour = "0xFF9900";

    VictoryPopup() = default;

    // Shown only through PopupManager::showVictoryPopup, which centres and locks.
    void init(const std::shared_ptr<model::battle::BattleResult>& result, std::function<void()> onClose = {});

    // The sheet's text for a result (already folded).
    static std::string textFor(const model::battle::BattleResult& result);


protected:
    void buildParts() override;
};
