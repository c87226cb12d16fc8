#pragma once
#include "base/SpriteAddedToStage.h"

#include <functional>
#include <memory>
#include <string>

namespace model::battle {
class BattleResult;
}
class VictoryPopupScroll;

// The last sheet of a won battle or a finished dungeon run: experience with the
// levels gained, what the next level still needs, gold, and a strip of the items won.
// One instance is kept by the popup manager and filled anew at every show; its
// buttons stay out of the input lock.
class VictoryPopup : public SpriteAddedToStage {
public:
    static constexpr const char* BUTTON_OK = "BUTTON_OK";
    static constexpr const char* BUTTON_FORWARD = "BUTTON_FORWARD";
    static constexpr const char* BUTTON_BACKWARD = "BUTTON_BACKWARD";
    static constexpr const char* kSeparator = "---------------------------------";
    static constexpr const char* kLevelColour = "0xFF9900";

    VictoryPopup();

    // Makes the background, text and buttons once; the popup manager calls it before
    // the first centring.
    void build();
    void onAddedToStage() override { build(); }

    // Shown only through PopupManager::showVictoryPopup, which centres and locks.
    void init(const std::shared_ptr<model::battle::BattleResult>& result, std::function<void()> onClose = {});

    // The sheet's text for a result (already folded).
    static std::string textFor(const model::battle::BattleResult& result);

    const std::shared_ptr<engine::display::TextField>& textField() const { return _text; }
    const std::shared_ptr<VictoryPopupScroll>& strip() const { return _strip; }
    const std::shared_ptr<engine::display::Button>& okButton() const { return _ok; }
    const std::shared_ptr<engine::display::Button>& forwardButton() const { return _forward; }
    const std::shared_ptr<engine::display::Button>& backwardButton() const { return _backward; }

private:
    void onOk();
    void dropStrip();

    bool _built = false;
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
