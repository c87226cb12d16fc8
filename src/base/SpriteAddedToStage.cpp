/*
 * Ties a sprite's display events to its hooks and places children from design coordinates. The
 * constructor sets up two listeners: one runs onAddedToStage at the first addition to the stage,
 * the other sounds the click. Touches use a third listener, which exists only while setHandleTouch
 * is on and leads through onTouch to onTouched. The layout helpers add the new child before
 * returning it, so a caller can go on adjusting it afterwards.
 */
#include "base/SpriteAddedToStage.h"

#include "Assets.h"
#include "Game.h"
#include "common/AssetNames.h"
#include "common/sound/SoundManager.h"
#include "engine/display/Touch.h"
#include "globals/Palette.h"
#include "globals/Utils.h"

#include <cmath>

using namespace engine::display;

static const AssetNames::Registration assetNames("SpriteAddedToStage", {{AssetKind::Sound, "click"}});

SpriteAddedToStage::SpriteAddedToStage()
{
    _addedListener = addEventListener(Event::ADDED_TO_STAGE, [this](Event&) {
        if (_isBuilt)
            return;
        // Set before the hook runs, so an addition to the stage caused by the building itself
        // cannot start a second build. A hook that throws is not run again by a later addition.
        _isBuilt = true;
        onAddedToStage();
    });
    // Nested sprites each ask; the effects player ignores a sound already playing,
    // so one click sounds.
    _triggeredListener = addEventListener(Event::TRIGGERED, [](Event&) {
        if (playEffect)
            playEffect("click");
        else if (Assets::soundsManager)
            Assets::soundsManager->playSound("click");
    });
}

std::shared_ptr<DisplayObject> SpriteAddedToStage::hitTest(engine::render::Point localPoint, bool forTouch)
{
    auto hit = Sprite::hitTest(localPoint, forTouch);
    // A miss stays a miss, and a test that is not for a touch still gets the exact child.
    if (isHitTestAsWhole && forTouch && hit)
        return shared_from_this();
    return hit;
}

void SpriteAddedToStage::buildOnce(bool& isBuilt, const std::function<void()>& steps)
{
    if (isBuilt)
        return;
    try {
        steps();
    } catch (...) {
        // This empties the sprite, including children added before the steps ran. The flag is
        // still false here, which is what lets a later call build again.
        removeChildren(true);
        throw;
    }
    isBuilt = true;
}

std::shared_ptr<Image> SpriteAddedToStage::addImage(const std::string& textureName, float x, float y, float scale)
{
    auto image = Assets::createImage(textureName);
    // The offset scales with the picture and is rounded up to a whole unit: x = 101 at scale 0.5
    // gives 50.5, so 51.
    image->setPosition(std::ceil(x * scale), std::ceil(y * scale));
    image->setScale(scale);
    addChild(image);
    return image;
}

std::shared_ptr<Button> SpriteAddedToStage::addButton(const std::string& textureName, float x, float y, float scale,
    const std::string& buttonName, bool registration, const std::string& text)
{
    auto button = std::make_shared<Button>(Assets::getTexture(textureName), text);
    button->setPosition(std::ceil(x * scale), std::ceil(y * scale));
    button->setScale(scale);
    button->setName(buttonName);
    button->setScaleWhenDown(0.95f);
    button->setAlphaWhenDisabled(1);  // a disabled button looks the same
    addChild(button);
    if (registration)
        Game::addButton(button);
    return button;
}

std::shared_ptr<TextField> SpriteAddedToStage::addLText(float x, float y, float width, float height,
    const std::string& key, uint32_t colour, float size)
{
    auto field = std::make_shared<TextField>(width, height, Utils::getLocalizedString(key), Assets::FontRumpelName,
        size, colour);
    field->setVAlign(VAlign::Top);
    field->setHAlign(HAlign::Center);
    field->setKerning(false);
    return addChildPos(field, x, y);
}

std::shared_ptr<TextField> SpriteAddedToStage::addLTextBlack(float x, float y, float width, float height,
    const std::string& key, float size, bool alignLeft)
{
    auto field = addLText(x, y, width, height, key, Palette::parchmentInk, size);
    // addLText has already centred the text, so only the left case needs a change.
    if (alignLeft)
        field->setHAlign(HAlign::Left);
    return field;
}

std::shared_ptr<Texture> SpriteAddedToStage::textureOrNone(const std::string& name)
{
    return Assets::getTexture(name);
}

void SpriteAddedToStage::setHandleTouch(bool on)
{
    // Asking for the current state again keeps the listener that is already there.
    if (on == _handleTouch)
        return;
    _handleTouch = on;
    if (on)
        _touchListener = addEventListener(Event::TOUCH, [this](Event& e) { onTouch(static_cast<TouchEvent&>(e)); });
    else
        _touchListener.reset();
}

void SpriteAddedToStage::onTouch(TouchEvent& event)
{
    // A tap: a touch that ends on the sprite without having strayed past the
    // press-and-drag tolerance. A drag that ends here, or a press dragged off, is none.
    for (const Touch& t : event.getTouches(*this, TouchPhase::Ended))
        if (t.isTap() && t.isOver(*this)) {
            // At most one call per event: when two fingers lift together, the first touch that
            // qualifies wins.
            onTouched(event.target());
            return;
        }
}
