#include "objects/pause/ToggleButton.h"

#include "Game.h"

using namespace engine::display;

ToggleButton::ToggleButton(std::shared_ptr<Texture> onTexture, std::shared_ptr<Texture> offTexture)
{
    _onButton = makeButton(std::move(onTexture), "on");
    _offButton = makeButton(std::move(offTexture), "off");
    // Both buttons must exist by now, as setToggled uses them unchecked.
    setToggled(false);
    // Only this toggle's own buttons flip it; the event goes on up to the click sound.
    _flipListener = addEventListener(Event::TRIGGERED, [this](Event& e) {
        auto target = e.target();
        if (target == _onButton || target == _offButton)
            flip();
    });
}

void ToggleButton::onAddedToStage()
{
    // Made in the constructor, but a child can join its parent only once the parent
    // is owned.
    addChild(_onButton);
    addChild(_offButton);
}

// Sends no event, so code can set the starting state without setting off its own change handler.
void ToggleButton::setToggled(bool toggled)
{
    _isToggled = toggled;
    _onButton->setVisible(toggled);
    _offButton->setVisible(!toggled);
}

void ToggleButton::setScaleWhenDown(float scale)
{
    _scaleWhenDown = scale;
    _onButton->setScaleWhenDown(scale);
    _offButton->setScaleWhenDown(scale);
}

void ToggleButton::setAlphaWhenDisabled(float alpha)
{
    _alphaWhenDisabled = alpha;
    _onButton->setAlphaWhenDisabled(alpha);
    _offButton->setAlphaWhenDisabled(alpha);
}

std::shared_ptr<Button> ToggleButton::makeButton(std::shared_ptr<Texture> texture, const std::string& name)
{
    auto button = std::make_shared<Button>(std::move(texture));
    button->setName(name);
    button->setScaleWhenDown(_scaleWhenDown);
    button->setAlphaWhenDisabled(_alphaWhenDisabled);
    Game::addButton(button);
    return button;
}

void ToggleButton::flip()
{
    // The state changes before the event goes out, so listeners already read the new value.
    setToggled(!_isToggled);
    dispatchEventWith(EVENT_TOGGLE_CHANGED, true);
}
