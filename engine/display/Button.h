#pragma once
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "engine/display/Touch.h"

namespace engine::display {

// A pressable picture with an optional text on it. A touch that begins on it and ends
// on it without turning into a drag sends the bubbling event TRIGGERED once. While
// pressed it shrinks around its centre to `scaleWhenDown`; when disabled it ignores
// touches and is drawn at `alphaWhenDisabled`.
class Button : public DisplayObjectContainer {
public:
    explicit Button(std::shared_ptr<Texture> upState = nullptr, std::string text = "",
        std::shared_ptr<Texture> downState = nullptr);

    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);
    float scaleWhenDown() const { return _scaleWhenDown; }
    void setScaleWhenDown(float scale) { _scaleWhenDown = scale; }
    float alphaWhenDisabled() const { return _alphaWhenDisabled; }
    void setAlphaWhenDisabled(float alpha);
    bool isDown() const { return _isDown; }
    // The hand while it takes a press; a disabled button shows the arrow.
    bool showsHandCursor() const override { return _enabled; }

    const std::shared_ptr<Texture>& upState() const { return _upState; }
    void setDownState(std::shared_ptr<Texture> texture) { _downState = std::move(texture); }

    // The text, drawn centred over the picture in the text field (made on first use).
    std::string text() const { return _textField ? _textField->text() : std::string(); }
    void setText(const std::string& text);
    std::shared_ptr<TextField> textField();

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    std::shared_ptr<DisplayObject> hitTest(Point localPoint, bool forTouch = false) override;
    void dispose() override;

private:
    void onTouch(TouchEvent& event);
    void setDown(bool down);
    // Puts the picture and text into the tree; runs once the button is owned by a
    // shared pointer (a constructor cannot hand one out).
    void build() const;

    std::shared_ptr<Texture> _upState;
    std::shared_ptr<Texture> _downState;
    std::shared_ptr<Sprite> _contents;
    std::shared_ptr<Image> _image;
    std::shared_ptr<TextField> _textField;
    bool _enabled = true;
    bool _isDown = false;
    float _scaleWhenDown = 0.9f;
    float _alphaWhenDisabled = 0.5f;
    Subscription _touchListener;
    Subscription _addedListener;
};

}
