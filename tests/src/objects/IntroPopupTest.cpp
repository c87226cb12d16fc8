#include "../screens/MenuFixture.h"

#include "engine/anim/Bone.h"
#include "engine/core/Clock.h"
#include "objects/IntroPopup.h"
#include "screens/MainMenuScreen.h"

#include <map>
#include <vector>

// The intro on the stage with the shipped movie, frame by frame as the application
// runs it. A window put aside moves the clock with no frames at all.
class IntroPopupTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        MainMenuScreen menu;
        loadAssetsOf(menu);
    }
};

// Whatever the start does meanwhile, each of the four captions is on the screen for
// its whole three seconds of shown frames.
TEST_F(IntroPopupTest, EveryCaptionShowsForItsWholeTimeWhateverTheStartDoesMeanwhile)
{
    struct Case {
        const char* name;
        double atMs;        // of shown frames after the start
        double unshownMs;   // then the clock moves on without a frame
        double longFrameMs; // or one frame that long comes instead
    };
    const Case cases[] = {
        {"the window put aside a second in, for five seconds", 1000, 5000, 0},
        {"the window put aside in the second caption, for four seconds", 4000, 4000, 0},
        {"a quarter-second frame after another, from the start", 0, 0, 250},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto intro = std::make_shared<IntroPopup>(true);
        stage->addChild(intro);
        bool done = false;
        intro->playIntro([&] { done = true; });
        std::map<const engine::display::DisplayObject*, double> shownMs;
        std::vector<const engine::display::DisplayObject*> order;
        double shown = 0;
        bool asideDone = false;
        for (int i = 0; i < 2000 && !done; ++i) {
            if (!asideDone && shown >= c.atMs && c.unshownMs > 0) {
                engine::Clock::instance().advance(c.unshownMs);
                asideDone = true;
            }
            const double ms = c.longFrameMs > 0 ? c.longFrameMs : 1000.0 / 30;
            runFramesUntil([] { return false; }, ms, ms);
            shown += ms;
            auto caption = intro->getBone("caption")->display();
            if (!caption || done)
                continue;
            if (!shownMs.count(caption.get()))
                order.push_back(caption.get());
            shownMs[caption.get()] += ms;
        }
        EXPECT_TRUE(done) << "the movie did not end";
        EXPECT_EQ(order.size(), 4u) << "captions seen";
        for (std::size_t k = 0; k < order.size(); ++k)
            EXPECT_GE(shownMs[order[k]], 2900) << "caption " << k + 1;
        intro->removeFromParent();
        intro->dispose();
        advance(200);
    }
}
