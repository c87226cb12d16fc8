/*
 * Keeps the picture and text in an inner sprite, so that pressing and disabling change that
 * sprite's scale, position and alpha and leave the button's own placement alone. The sprite joins
 * the tree late: build() runs when the button is added, when the text field is made, and before
 * bounds or hit tests. Touches drive setDown(), whose flag decides at release whether TRIGGERED
 * goes out.
 */
#include "engine/display/Button.h"

#include "engine/display/Touch.h"

namespace engine::display {

Button::Button(std::shared_ptr<Texture> upState, std::string text, std::shared_ptr<Texture> downState)
    : _upState(std::move(upState)), _downState(std::move(downState))
{
    _contents = std::make_shared<Sprite>();
    _image = std::make_shared<Image>(_upState);
    _touchListener = addEventListener(Event::TOUCH, [this](Event& e) { onTouch(static_cast<TouchEvent&>(e)); });
    _addedListener = addEventListener(Event::ADDED, [this](Event& e) {
        if (e.target().get() == this)
            build();
    });
    // build() does nothing this early, so the text field is made here but attached later.
    if (!text.empty())
        setText(text);
}

std::shared_ptr<TextField> Button::textField()
{
    if (!_textField) {
        // Without an up texture the box starts at 0 x 0, and its size then serves as the press
        // area.
        const float w = _upState ? _upState->width() : 0, h = _upState ? _upState->height() : 0;
        _textField = std::make_shared<TextField>(w, h);
        build();
    }
    return _textField;
}

void Button::setText(const std::string& text)
{
    textField()->setText(text);
}

// Safe to repeat, since the parent checks skip whatever is already attached. The picture goes in
// before the text, which therefore lies on top.
void Button::build() const
{
    if (weak_from_this().expired())
        return;
    auto* self = const_cast<Button*>(this);
    if (!_contents->parent())
        self->addChild(_contents);
    if (!_image->parent())
        _contents->addChild(_image);
    if (_textField && !_textField->parent())
        _contents->addChild(_textField);
}

void Button::setEnabled(bool enabled)
{
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    // onTouch() ignores a disabled button, so a press still held would otherwise leave it
    // shrunken.
    if (!enabled)
        setDown(false);
    _contents->setAlpha(enabled ? 1 : _alphaWhenDisabled);
}

void Button::setAlphaWhenDisabled(float alpha)
{
    _alphaWhenDisabled = alpha;
    if (!_enabled)
        _contents->setAlpha(alpha);
}

void Button::setDown(bool down)
{
    if (_isDown == down)
        return;
    _isDown = down;
    _image->setTexture(down && _downState ? _downState : _upState);
    const float s = down ? _scaleWhenDown : 1.f;
    const float w = _upState ? _upState->width() : (_textField ? _textField->boxWidth() : 0);
    const float h = _upState ? _upState->height() : (_textField ? _textField->boxHeight() : 0);
    _contents->setScale(s);
    // Half the lost size on each side keeps the centre still: 100 wide at 0.9 moves by 5.
    _contents->setPosition((1 - s) * w / 2, (1 - s) * h / 2);
}

void Button::onTouch(TouchEvent& event)
{
    if (!_enabled)
        return;
    const auto touch = event.getTouch(*this);
    if (!touch)
        return;
    // Measured in the button's space, not the sprite's, so the press area does not shrink with the
    // picture.
    const Point local = touch->getLocation(*this);
    const float w = _upState ? _upState->width() : (_textField ? _textField->boxWidth() : 0);
    const float h = _upState ? _upState->height() : (_textField ? _textField->boxHeight() : 0);
    const bool inside = Rectangle{0, 0, w, h}.contains(local.x, local.y);
    switch (touch->phase) {
    case TouchPhase::Began:
        setDown(true);
        break;
    case TouchPhase::Moved:
        // Sliding off ends the press for good; coming back does not restore it, as _isDown is
        // already false.
        setDown(_isDown && inside && touch->tapCount > 0);
        break;
    case TouchPhase::Ended: {
        // Read before setDown(false) clears the flag; listeners then find the button up.
        const bool triggers = _isDown && inside && touch->tapCount > 0;
        setDown(false);
        if (triggers)
            dispatchEventWith(Event::TRIGGERED, true);
        break;
    }
    case TouchPhase::Stationary:
        break;
    }
}

Rectangle Button::getBounds(const DisplayObject* targetSpace) const
{
    build();
    return DisplayObjectContainer::getBounds(targetSpace);
}

std::shared_ptr<DisplayObject> Button::hitTest(Point p, bool forTouch)
{
    build();
    return DisplayObjectContainer::hitTest(p, forTouch);
}

void Button::dispose()
{
    _touchListener.reset();
    _addedListener.reset();
    _upState.reset();
    _downState.reset();
    DisplayObjectContainer::dispose();
    // An image never attached by build() is not reached by the container's dispose.
    if (_image)
        _image->dispose();
}

}
