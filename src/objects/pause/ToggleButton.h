#pragma once
#include "base/SpriteAddedToStage.h"

#include <memory>

// An on/off control of two pictures at one place: the settings popup's checkboxes and
// language radios. A tap flips it and sends EVENT_TOGGLE_CHANGED, which bubbles up to
// the popup; setting the state from code sends nothing. Both of its buttons are under
// the game's input lock.
class ToggleButton : public SpriteAddedToStage {
public:
    static constexpr const char* EVENT_TOGGLE_CHANGED = "EVENT_TOGGLE_CHANGED";

    ToggleButton(std::shared_ptr<engine::display::Texture> onTexture,
        std::shared_ptr<engine::display::Texture> offTexture);

    void onAddedToStage() override;

    bool isToggled() const { return _isToggled; }
    // Shows the matching picture; sends nothing.
    void setToggled(bool toggled);

    // Passed to both buttons.
    float scaleWhenDown() const { return _scaleWhenDown; }
    void setScaleWhenDown(float scale);
    float alphaWhenDisabled() const { return _alphaWhenDisabled; }
    void setAlphaWhenDisabled(float alpha);

    const std::shared_ptr<engine::display::Button>& onButton() const { return _onButton; }
    const std::shared_ptr<engine::display::Button>& offButton() const { return _offButton; }

private:
    std::shared_ptr<engine::display::Button> makeButton(std::shared_ptr<engine::display::Texture> texture,
        const std::string& name);
    void flip();

    bool _isToggled = false;
    float _scaleWhenDown = 0.95f;
    float _alphaWhenDisabled = 1;
    std::shared_ptr<engine::display::Button> _onButton;
    std::shared_ptr<engine::display::Button> _offButton;
    engine::Subscription _flipListener;
};
