#include "objects/inventory/InventoryButton.h"

#include "Assets.h"

using namespace engine::display;

namespace objects::inventory {

InventoryButton::InventoryButton(const std::string& textureName) : Button(Assets::getTexture(textureName))
{
    setScaleWhenDown(0.95f);
    setAlphaWhenDisabled(1);
    if (auto highlight = Assets::getTexture("controls/button_highlight"))
        _image_highlight = std::make_shared<Image>(highlight);
    if (_image_highlight) {
        _image_highlight->setBlendMode(BlendMode::Additive);
        _image_highlight->setVisible(false);
        _image_highlight->setTouchable(false);
    }
    // A constructor cannot hand out the button as a parent: the picture joins once
    // the button is owned.
    _addedListener = addEventListener(Event::ADDED, [this](Event& e) {
        if (e.target().get() == this)
            attachHighlight();
    });
}

void InventoryButton::attachHighlight()
{
    // Only once the button is in a tree: then its own picture is in place, and the
    // highlight goes over it (addChild keeps it on top when it is there already).
    if (_image_highlight && parent())
        addChild(_image_highlight);
}

void InventoryButton::setIsHighlighted(bool on)
{
    _isHighlighted = on;
    attachHighlight();
    if (_image_highlight)
        _image_highlight->setVisible(on);
}

void InventoryButton::setImage_highlight(std::shared_ptr<Image> image)
{
    if (_image_highlight)
        _image_highlight->removeFromParent();
    _image_highlight = std::move(image);
    if (!_image_highlight)
        return;
    _image_highlight->setBlendMode(BlendMode::Additive);
    _image_highlight->setTouchable(false);
    _image_highlight->setVisible(_isHighlighted);
    attachHighlight();
}

}
