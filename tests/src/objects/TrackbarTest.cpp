/*
 * Checks small shell widgets: two trackbars that turn a value into a knob position, a fade that
 * runs a callback midway, and the loading sign, which joins and leaves the stage by itself.
 */
#include "src/screens/ShellFixture.h"

#include "objects/FadeInEffect.h"
#include "objects/Loading.h"
#include "objects/pause/Trackbar.h"
#include "objects/shop/Trackbar.h"

class TrackbarTest : public ShellFixture {};

TEST_F(TrackbarTest, ReportsOnlyOnceShown)
{
    std::vector<double> changes;
    auto volume = std::make_shared<objects::pause::Trackbar>([&](double v) { changes.push_back(v); });
    volume->setValue(0.5);
    volume->setValue(0.25);
    EXPECT_TRUE(changes.empty()) << "nothing before the first show";
    stage->addChild(volume);
    EXPECT_EQ(changes, std::vector<double>{0.25});
    // The knob runs in a straight line from -5 at value 0 to 302.2 at 1, so 0.25 gives 71.8, and
    // the fill ends 20 further on.
    EXPECT_FLOAT_EQ(volume->knob()->x(), 0.75f * -5 + 0.25f * 302.2f);
    EXPECT_FLOAT_EQ(volume->fillClipWidth(), volume->knob()->x() + 20);
    // Setting the value it already has reports nothing, so only the step to 1 is added.
    volume->setValue(0.25);
    volume->setValue(1);
    EXPECT_EQ(changes, (std::vector<double>{0.25, 1}));
    EXPECT_FLOAT_EQ(volume->knob()->x(), 302.2f);

    auto amount = std::make_shared<objects::shop::Trackbar>();
    EXPECT_DOUBLE_EQ(amount->value(), 0);
    EXPECT_FLOAT_EQ(amount->knobPosition(1), 277.5f);
}

TEST_F(TrackbarTest, FadeRunsItsCallbackAtTheShroudAndLoadingLeavesTheStage)
{
    auto fade = std::make_shared<FadeInEffect>();
    stage->addChild(fade);
    int shrouded = 0;
    fade->fade([&] { ++shrouded; });
    frames(5);  // 0.17 s: before the shroud at 0.3 s
    EXPECT_EQ(shrouded, 0);
    frames(20);
    EXPECT_EQ(shrouded, 1);
    EXPECT_TRUE(onStage(fade)) << "the caller places and removes it";

    auto loading = std::make_shared<Loading>();
    loading->stop();  // not on the stage: nothing happens
    // The sign needs its stage before show(), which puts it on top of the other children.
    loading->stage = stage;
    loading->show();
    EXPECT_EQ(stage->getChildAt(stage->numChildren() - 1), loading);
    EXPECT_FLOAT_EQ(loading->scaleX(), 0.5f);
    loading->stop();
    EXPECT_FALSE(onStage(loading));
}
