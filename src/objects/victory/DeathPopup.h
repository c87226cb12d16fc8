#pragma once
#include "base/SpriteAddedToStage.h"

#include <functional>
#include <memory>
#include <string>

// The sheet of a lost battle: the hero has fallen, wakes in town, and what death took
// of his gold. One instance is kept by the popup manager; its button stays out of the
// input lock.
class DeathPopup : public SpriteAddedToStage {
public:
    static constexpr const char* BUTTON_OK = "BUTTON_OK";
    static constexpr const char* kSeparator = "----------------------------------";

    DeathPopup();

    void build();
    void onAddedToStage() override { build(); }

    // Shown only through PopupManager::showDeath, which centres and locks.
    void init(double deathToll, std::function<void()> onClose = {});

    static std::string textFor(double deathToll);

    const std::shared_ptr<engine::display::TextField>& textField() const { return _text; }
    const std::shared_ptr<engine::display::Button>& okButton() const { return _ok; }

private:
    void onOk();

    bool _built = false;
    std::shared_ptr<engine::display::TextField> _text;
    std::shared_ptr<engine::display::Button> _ok;
    std::function<void()> _onClose;
    engine::Subscription _okListener;
};
