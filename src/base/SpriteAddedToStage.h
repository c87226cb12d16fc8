#pragma once
#include "engine/core/Subscription.h"
#include "engine/display/Button.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/TextField.h"

#include <functional>
#include <memory>
#include <string>

// The base of every screen, popup and most widgets: a sprite that builds itself once,
// the first time it reaches the stage; sounds the click for any button pressed inside
// it; turns touches into taps when asked; and places pictures, buttons and texts from
// the 960 x 640 design grid.
class SpriteAddedToStage : public engine::display::Sprite {
public:
    using DisplayObject = engine::display::DisplayObject;

    SpriteAddedToStage();

    // A touch on any part answers the sprite itself.
    bool isHitTestAsWhole = false;
    // Never read here; the map's HUD sets and tests it.
    bool interactionSuspended = false;

    std::shared_ptr<DisplayObject> hitTest(engine::render::Point localPoint, bool forTouch = false) override;

    // Called once, at the first addition to the stage.
    virtual void onAddedToStage() {}

    // Layout helpers (design units)
    // Throws the missing-texture error of Assets.
    virtual std::shared_ptr<engine::display::Image> addImage(const std::string& textureName, float x = 0, float y = 0,
        float scale = 1);
    // A missing texture is no error: the button has no picture. Registered buttons go
    // under the game's input lock.
    virtual std::shared_ptr<engine::display::Button> addButton(const std::string& textureName, float x, float y,
        float scale = 1, const std::string& buttonName = "", bool registration = true, const std::string& text = "");
    // A two-picture on/off control (the settings popup's ToggleButton, made from its on
    // and off textures), placed by addChildPos, not under the input lock.
    template <class Toggle>
    std::shared_ptr<Toggle> addToggleButton(const std::string& onTexture, const std::string& offTexture, float x,
        float y, bool toggled = false)
    {
        auto toggle = std::make_shared<Toggle>(textureOrNone(onTexture), textureOrNone(offTexture));
        toggle->setScaleWhenDown(0.95f);
        toggle->setAlphaWhenDisabled(1);
        toggle->setToggled(toggled);
        return addChildPos(toggle, x, y);
    }
    // Places without scaling or rounding and adds on top.
    template <class T>
    std::shared_ptr<T> addChildPos(std::shared_ptr<T> object, float x = 0, float y = 0)
    {
        object->setPosition(x, y);
        addChild(object);
        return object;
    }
    virtual std::shared_ptr<engine::display::TextField> addLText(float x, float y, float width, float height,
        const std::string& key, uint32_t colour, float size);
    virtual std::shared_ptr<engine::display::TextField> addLTextBlack(float x, float y, float width, float height,
        const std::string& key, float size, bool alignLeft = false);

    // Taps: a touch that ends on the sprite, never having strayed past the
    // press-and-drag tolerance, calls onTouched with the object it began on.
    bool handleTouch() const { return _handleTouch; }
    virtual void setHandleTouch(bool on);
    virtual void onTouched(const std::shared_ptr<DisplayObject>& target) {}

    // What plays the button click; the game's effects player unless a test installs
    // its own.
    static inline std::function<void(const std::string& soundId)> playEffect;

protected:
    // Runs `steps` unless `isBuilt`; sets it only when they all succeed. A failure takes
    // off whatever the steps had added and passes the error on, so a later call builds
    // from the start (the popups kept by PopupManager build this way).
    void buildOnce(bool& isBuilt, const std::function<void()>& steps);

private:
    static std::shared_ptr<engine::display::Texture> textureOrNone(const std::string& name);
    void onTouch(engine::display::TouchEvent& event);

    bool _handleTouch = false;
    bool _isBuilt = false;
    engine::Subscription _touchListener;
    engine::Subscription _addedListener;
    engine::Subscription _triggeredListener;
};
