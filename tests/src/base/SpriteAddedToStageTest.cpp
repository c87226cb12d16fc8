/*
 * Checks the sprite base class that gives its subclasses a one-time build, pictures, buttons, tap
 * detection and a place in the input lock. Each test puts sprites on the fixture's stage,
 * registers plain squares as textures where size or touch matters, and drives the pointer through
 * SceneProbe. Names such as "t/none" are deliberately never registered, to show how a missing
 * picture is handled.
 */
#include "DisplayFixture.h"
#include "globals/InputLock.h"

#include "engine/core/Error.h"
#include "engine/display/SceneProbe.h"
#include "engine/display/Texture.h"

#include <SDL.h>

namespace {

// Records what the base class reports through its two hooks. `taps` keeps its targets alive, so a
// sprite that is its own target holds itself until the list is cleared.
class Counting : public SpriteAddedToStage {
public:
    void onAddedToStage() override { ++built; }
    void onTouched(const std::shared_ptr<DisplayObject>& target) override { taps.push_back(target); }
    int built = 0;
    std::vector<std::shared_ptr<DisplayObject>> taps;
};

// An opaque white square. Its side length decides which points hit it, and the tests choose their
// coordinates to match.
std::shared_ptr<engine::display::Texture> square(int size)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, 0xFFFFFFFF);
    auto texture = engine::display::Texture::fromSurface(surface);
    SDL_FreeSurface(surface);
    return texture;
}

}

class SpriteAddedToStageTest : public DisplayFixture {};

TEST_F(SpriteAddedToStageTest, BuildsOnceHoweverOftenItIsShown)
{
    auto sprite = std::make_shared<Counting>();
    stage->addChild(sprite);
    sprite->removeFromParent();
    stage->addChild(sprite);
    EXPECT_EQ(sprite->built, 1);
}

TEST_F(SpriteAddedToStageTest, NestedButtonsSoundOneClick)
{
    // The effects player ignores a sound that still plays; each nesting level asks.
    std::set<std::string> playing;
    int started = 0;
    // Replaces the fixture's recorder with one that also acts like the player: insert() succeeds
    // only for an id not yet playing. Widget and screen each ask for "click", giving two requests
    // but one sound started.
    SpriteAddedToStage::playEffect = [&](const std::string& id) {
        effects.push_back(id);
        if (playing.insert(id).second)
            ++started;
    };
    Assets::_assets->addTexture("t/button", square(20));
    auto screen = std::make_shared<SpriteAddedToStage>();
    auto widget = std::make_shared<SpriteAddedToStage>();
    screen->addChild(widget);
    stage->addChild(screen);
    auto button = widget->addButton("t/button", 10, 10, 1, "b");
    engine::display::SceneProbe probe(stage);
    probe.tap("b");
    EXPECT_EQ(effects, (std::vector<std::string>{"click", "click"}));
    EXPECT_EQ(started, 1);
}

TEST_F(SpriteAddedToStageTest, HitTestAsWholeAnswersTheSprite)
{
    Assets::_assets->addTexture("t/pic", square(20));
    auto sprite = std::make_shared<Counting>();
    stage->addChild(sprite);
    sprite->addImage("t/pic", 40, 40);
    sprite->setHandleTouch(true);
    // The picture covers 40 to 60 on both axes, so (50, 50) hits it and (5, 5) misses. Until the
    // flag is set, the answer is something other than the sprite itself.
    EXPECT_NE(sprite->hitTest({50, 50}, true), sprite);
    sprite->isHitTestAsWhole = true;
    EXPECT_EQ(sprite->hitTest({50, 50}, true), sprite);
    EXPECT_EQ(sprite->hitTest({5, 5}, true), nullptr);
    EXPECT_NE(sprite->hitTest({50, 50}, false), sprite);  // only touch hit tests
    engine::display::SceneProbe probe(stage);
    probe.tapAt({50, 50});
    ASSERT_EQ(sprite->taps.size(), 1u);
    EXPECT_EQ(sprite->taps[0], sprite);
    sprite->taps.clear();  // it holds the sprite itself
}

TEST_F(SpriteAddedToStageTest, OnlyATouchThatEndsOnItWithinTheDragToleranceIsATap)
{
    Assets::_assets->addTexture("t/pic", square(100));
    struct Case {
        const char* story;
        engine::display::Point from, to;
        bool taps;
    };
    // The wobble moves 5 and 6 units, about 7.8 in all, and still counts. The slide moves only 7,
    // but it ends at x = 103, outside the 100 wide picture, so distance alone does not decide.
    const Case cases[] = {
        {"a tap", {20, 20}, {20, 20}, true},
        {"a wobble within the tolerance", {20, 20}, {25, 26}, true},
        {"a drag that ends on it", {10, 10}, {60, 60}, false},
        {"a drag that comes back to where it began", {20, 20}, {20, 20}, false},
        {"a short slide off its edge", {96, 50}, {103, 50}, false},
    };
    // Desktop and device alike: a drag is never a tap.
    for (bool mobile : {false, true})
        for (const Case& c : cases) {
            Game::isMobile = mobile;
            auto sprite = std::make_shared<Counting>();
            stage->addChild(sprite);
            sprite->addImage("t/pic");
            sprite->setHandleTouch(true);
            sprite->setHandleTouch(true);  // again: no second subscription
            engine::display::SceneProbe probe(stage);
            probe.press(c.from);
            // This drag starts and ends at the same point as the plain tap, so only the detour of
            // 30 units tells them apart. The detour is chosen by the words in the story; rewording
            // that case would drop it.
            if (std::string(c.story).find("comes back") != std::string::npos)
                probe.move({c.from.x + 30, c.from.y});
            probe.move(c.to);
            probe.release(c.to);
            EXPECT_EQ(sprite->taps.size(), c.taps ? 1u : 0u) << c.story << (mobile ? " on the device" : "");
            // The next tap counts whatever came before.
            engine::Clock::instance().advance(1000);
            probe.tapAt({20, 20});
            // One more than the case itself gave: a rejected drag must not spoil the tap after it.
            EXPECT_EQ(sprite->taps.size(), c.taps ? 2u : 1u) << c.story;
            // Switching touch off has to undo both calls above, so the following tap leaves the
            // count unchanged.
            sprite->setHandleTouch(false);
            probe.tapAt({20, 20});
            EXPECT_EQ(sprite->taps.size(), c.taps ? 2u : 1u) << c.story;
            // Takes the sprite off the stage, so the next case's touches meet only its own.
            sprite->removeFromParent(true);
        }
    Game::isMobile = false;
}

TEST_F(SpriteAddedToStageTest, AddImagePlacesByScaleRoundingUp)
{
    Assets::_assets->addTexture("t/pic", square(8));
    auto sprite = std::make_shared<SpriteAddedToStage>();
    // The position is scaled and then rounded up: 101 * 0.5 = 50.5 gives 51, and 51 * 0.5 = 25.5
    // gives 26.
    auto image = sprite->addImage("t/pic", 101, 51, 0.5f);
    EXPECT_FLOAT_EQ(image->x(), 51);
    EXPECT_FLOAT_EQ(image->y(), 26);
    EXPECT_FLOAT_EQ(image->scaleX(), 0.5f);
    try {
        // A missing picture is an error for an image, and the message names the texture. FAIL()
        // catches the case where nothing is thrown.
        sprite->addImage("t/none");
        FAIL();
    } catch (const engine::Error& e) {
        EXPECT_STREQ(e.what(), "Не удается найти текстуру: t/none");
    }
    auto button = sprite->addButton("t/none", 10, 10);  // no picture, no error
    EXPECT_FLOAT_EQ(button->scaleWhenDown(), 0.95f);
    EXPECT_FLOAT_EQ(button->alphaWhenDisabled(), 1);
}

TEST_F(SpriteAddedToStageTest, TheLockSwitchesOnlyRegisteredLiveButtons)
{
    auto sprite = std::make_shared<SpriteAddedToStage>();
    auto registered = sprite->addButton("t/none", 0, 0);
    // The last argument keeps this button out of the register, so the lock leaves it enabled.
    auto popupOwn = sprite->addButton("t/none", 0, 0, 1, "", false);
    auto gone = sprite->addButton("t/none", 0, 0);
    sprite->removeChild(gone);
    // Gives up the test's own reference after the button has left its parent, so the lock meets a
    // registered button that is gone and has to pass over it.
    gone.reset();
    auto lock = InputLock::take();
    EXPECT_FALSE(registered->enabled());
    EXPECT_TRUE(popupOwn->enabled());
    lock.release();
    EXPECT_TRUE(registered->enabled());
}

namespace {
// The shape the settings popup's toggle has.
class FakeToggle : public engine::display::Button {
public:
    // addToggleButton is a template: it builds the given type from two textures and passes the
    // initial state to setToggled, so the fake offers both.
    FakeToggle(std::shared_ptr<engine::display::Texture> on, std::shared_ptr<engine::display::Texture> off)
        : Button(on), off(std::move(off))
    {
    }
    void setToggled(bool t) { toggled = t; }
    std::shared_ptr<engine::display::Texture> off;
    bool toggled = false;
};
}

TEST_F(SpriteAddedToStageTest, AddToggleButtonPlacesWithoutScaling)
{
    auto sprite = std::make_shared<SpriteAddedToStage>();
    auto toggle = sprite->addToggleButton<FakeToggle>("t/on", "t/off", 10.5f, 20.25f, true);
    // The fractions survive, unlike in addImage, which rounds up.
    EXPECT_FLOAT_EQ(toggle->x(), 10.5f);
    EXPECT_FLOAT_EQ(toggle->y(), 20.25f);
    EXPECT_TRUE(toggle->toggled);
    EXPECT_FLOAT_EQ(toggle->scaleWhenDown(), 0.95f);
    // The toggle does not enter the register of buttons that the input lock switches.
    EXPECT_EQ(Game::buttons().size(), 0u);
}
