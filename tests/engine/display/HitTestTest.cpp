#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "fixtures/display/OffscreenScene.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine::display;

namespace {

// A round button: only the disc inside its square is hit.
class Disc : public Quad {
public:
    Disc() : Quad(20, 20) {}
    std::shared_ptr<DisplayObject> hitTest(Point p, bool forTouch) override
    {
        if (!isHitVisible(forTouch))
            return nullptr;
        return std::hypot(p.x - 10, p.y - 10) <= 10 ? shared_from_this() : nullptr;
    }
};

}

TEST(HitTest, ThroughNestedScaledRotatedAndClippedContainers)
{
    fixtures::OffscreenScene scene;
    auto screen = scene.stage->addChild(std::make_shared<Sprite>());
    screen->setName("screen");
    screen->setScale(0.5f);  // built on the 960 x 640 grid
    auto panel = screen->addChild(std::make_shared<Sprite>());
    panel->setPosition(200, 100);
    panel->setName("panel");
    auto big = panel->addChild(std::make_shared<Quad>(100, 100));
    big->setName("big");

    auto turned = screen->addChild(std::make_shared<Sprite>());
    turned->setPosition(600, 100);
    turned->setRotation(static_cast<float>(M_PI / 2));
    auto bar = turned->addChild(std::make_shared<Quad>(200, 40));  // after the turn: x 560..600, y 100..300
    bar->setName("bar");

    auto list = screen->addChild(std::make_shared<Sprite>());
    list->setPosition(0, 400);
    list->setClipRect(Rectangle{0, 0, 200, 100});
    auto row = list->addChild(std::make_shared<Quad>(200, 300));
    row->setName("row");

    auto hidden = screen->addChild(std::make_shared<Quad>(50, 50));
    hidden->setPosition(800, 0);
    hidden->setVisible(false);
    auto inert = screen->addChild(std::make_shared<Quad>(50, 50));
    inert->setPosition(800, 100);
    inert->setTouchable(false);
    auto disc = screen->addChild(std::make_shared<Disc>());
    disc->setName("disc");
    disc->setPosition(800, 400);

    struct Case {
        float x, y;  // stage points
        std::string expected;
    };
    for (const Case& c : {
             Case{120, 60, "big"},     // design (240, 120)
             Case{99, 49, "stage"},    // just outside the panel
             Case{290, 100, "bar"},    // design (580, 200), inside the turned bar
             Case{305, 100, "stage"},  // right of where the unturned bar would start
             Case{50, 240, "row"},     // inside the clip
             Case{50, 300, "stage"},   // the row goes on, but the clip ends at 250
             Case{410, 10, "stage"},   // invisible
             Case{410, 60, "stage"},   // not touchable
             Case{405, 205, "disc"},   // the disc's centre
             Case{401, 201, "stage"},  // the disc's square corner, outside the disc
         }) {
        auto hit = scene.stage->hitTest({c.x, c.y}, true);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit == scene.stage ? std::string("stage") : hit->name(), c.expected) << c.x << "," << c.y;
    }
    // A hit test that is not for a touch still finds what is hidden from touches.
    EXPECT_EQ(scene.stage->hitTest({410, 60}, false), inert);
}
