#pragma once
#include "base/SpriteAddedToStage.h"

#include <functional>
#include <memory>
#include <string>

// The message box: a text and OK. Built whole when made, so the popup manager centres
// it by its real size at the first show. Its button stays out of the input lock.
class GamePopup : public SpriteAddedToStage {
public:
    static constexpr const char* BUTTON_OK = "BUTTON_OK";

    GamePopup();

    // Makes the picture, texts and buttons; the popup manager calls it before the first
    // centring so the popup has its real size then. Later calls do nothing.
    void build();
    void onAddedToStage() override { build(); }

    void init(const std::string& text, std::function<void()> onClose = {});
    const std::shared_ptr<engine::display::TextField>& textField() const { return _text; }
    const std::shared_ptr<engine::display::Button>& okButton() const { return _ok; }

private:
    bool _built = false;
    void onOk();

    std::shared_ptr<engine::display::TextField> _text;
    std::shared_ptr<engine::display::Button> _ok;
    std::function<void()> _onClose;
    engine::Subscription _okListener;
};
