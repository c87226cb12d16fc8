#include "engine/display/Button.h"
#include "fixtures/display/FixtureArt.h"
#include "fixtures/display/OffscreenScene.h"

#include <gtest/gtest.h>

// A button switched off and on while a finger holds it: what the player sees (pressed
// or not, dimmed or not) and whether the held touch may still fire it.

using namespace engine::display;

namespace {

struct HeldButton : fixtures::OffscreenScene {
    HeldButton()
    {
        const std::string dir = fixtures::freshDir("button-enable");
        fixtures::writePng(dir + "/up.png", 80, 40, [](int, int) { return 0xFF33AA55u; });
        fixtures::writePng(dir + "/down.png", 80, 40, [](int, int) { return 0xFF115522u; });
        up = Texture::fromFile(dir + "/up.png");
        down = Texture::fromFile(dir + "/down.png");
        button = stage->addChild(std::make_shared<Button>(up, "", down));
        button->setPosition(100, 100); // 100..180 x 100..140 on the stage
        onTrigger = button->addEventListener(Event::TRIGGERED, [this](Event&) { ++triggers; });
    }
    // The picture shown and the box it fills on the stage.
    std::shared_ptr<Texture> shown() const
    {
        return std::static_pointer_cast<Image>(
            std::static_pointer_cast<DisplayObjectContainer>(button->getChildAt(0))->getChildAt(0))->texture();
    }
    Rectangle box() const { return button->getBounds(stage.get()); }

    static constexpr Point centre{140, 120};
    std::shared_ptr<Texture> up, down;
    std::shared_ptr<Button> button;
    int triggers = 0;
    engine::Subscription onTrigger;
};

}

TEST(ButtonEnable, DisablingAPressedButtonLiftsIt)
{
    HeldButton scene;
    const Rectangle upBox = scene.box();
    scene.probe.press(HeldButton::centre);
    ASSERT_TRUE(scene.button->isDown());
    ASSERT_EQ(scene.shown(), scene.down);

    scene.button->setEnabled(false);
    EXPECT_FALSE(scene.button->isDown());
    EXPECT_EQ(scene.shown(), scene.up);
    const Rectangle lifted = scene.box();
    EXPECT_NEAR(lifted.x, upBox.x, 1e-3);
    EXPECT_NEAR(lifted.y, upBox.y, 1e-3);
    EXPECT_NEAR(lifted.width, upBox.width, 1e-3);
    EXPECT_NEAR(lifted.height, upBox.height, 1e-3);
    EXPECT_NEAR(scene.button->getChildAt(0)->alpha(), scene.button->alphaWhenDisabled(), 1e-6);

    // The finger lifts while the button is off: nothing fires.
    scene.probe.release(HeldButton::centre);
    EXPECT_EQ(scene.triggers, 0);
}

TEST(ButtonEnable, AHeldTouchNeverFiresAfterTheButtonIsEnabledAgain)
{
    struct Case {
        const char* name;
        bool moveWhileOff; // the finger slides a little over the button while it is off
    };
    for (const Case& c : {Case{"still finger", false}, Case{"sliding finger", true}}) {
        SCOPED_TRACE(c.name);
        HeldButton scene;
        scene.probe.press(HeldButton::centre);
        scene.button->setEnabled(false);
        if (c.moveWhileOff)
            scene.probe.move({HeldButton::centre.x + 1, HeldButton::centre.y});
        scene.button->setEnabled(true);
        EXPECT_FALSE(scene.button->isDown());
        EXPECT_NEAR(scene.button->getChildAt(0)->alpha(), 1.f, 1e-6);
        scene.probe.move({HeldButton::centre.x + 2, HeldButton::centre.y});
        EXPECT_FALSE(scene.button->isDown()); // the old touch does not press it again
        scene.probe.release(HeldButton::centre);
        EXPECT_EQ(scene.triggers, 0);

        // A fresh tap after that works as ever.
        scene.probe.tapAt(HeldButton::centre);
        EXPECT_EQ(scene.triggers, 1);
    }
}

TEST(ButtonEnable, SwitchingTheDimmedAlphaWhileOffShowsAtOnce)
{
    HeldButton scene;
    scene.button->setEnabled(false);
    scene.button->setAlphaWhenDisabled(0.25f);
    EXPECT_NEAR(scene.button->getChildAt(0)->alpha(), 0.25f, 1e-6);
    scene.button->setEnabled(false); // again: no change
    EXPECT_NEAR(scene.button->getChildAt(0)->alpha(), 0.25f, 1e-6);
    scene.button->setEnabled(true);
    scene.button->setAlphaWhenDisabled(0.75f); // while on, only remembered
    EXPECT_NEAR(scene.button->getChildAt(0)->alpha(), 1.f, 1e-6);
    scene.probe.tapAt(HeldButton::centre);
    EXPECT_EQ(scene.triggers, 1);
    scene.button->setEnabled(false);
    EXPECT_NEAR(scene.button->getChildAt(0)->alpha(), 0.75f, 1e-6);
    scene.probe.tapAt(HeldButton::centre);
    EXPECT_EQ(scene.triggers, 1);
}

TEST(ButtonEnable, ABlockForgetsTheHeldTouchSoItNeverFires)
{
    HeldButton scene;
    scene.probe.press(HeldButton::centre);
    scene.stage->touchProcessor().setBlocked(true);
    EXPECT_FALSE(scene.stage->touchProcessor().isDown(0));
    scene.probe.tapAt(HeldButton::centre); // dropped while blocked
    scene.stage->touchProcessor().setBlocked(false);
    scene.probe.release(HeldButton::centre); // the end of the forgotten touch
    EXPECT_EQ(scene.triggers, 0);
    scene.probe.tapAt(HeldButton::centre);
    EXPECT_EQ(scene.triggers, 1);
}
