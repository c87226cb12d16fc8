/*
 * Checks how a clip plays movements, reports their ends and labels, and fills the slots of its
 * armature. The armature moves with the world clock, which the fixture ties to the manual clock,
 * so callbacks arrive while a test advances time. Most tests use a thin subclass that is handed a
 * ready armature; the last ones use SimpleArmature, which is given a name, to check disposal and
 * an unknown name.
 */
#include "DisplayFixture.h"

#include "base/SimpleArmature.h"
#include "engine/core/Error.h"
#include "engine/display/Image.h"

namespace {

// The clip around one fixture figure, as the figures use it.
class Figure : public BaseDBMovieClip {
public:
    explicit Figure(std::shared_ptr<engine::anim::Armature> armature)
    {
        _armature = std::move(armature);
        // Puts the armature on the world clock; without it advance() would not move the figure and
        // no movement would come to its end.
        engine::anim::WorldClock::instance().add(_armature);
    }
    const std::shared_ptr<engine::anim::Armature>& armature() { return _armature; }
};

}

class BaseDBMovieClipTest : public DisplayFixture {
protected:
    void SetUp() override
    {
        DisplayFixture::SetUp();
        installDataSet("figures");
        Assets::factory->parseDataSet((appDir / "assets/media/anim/figures.xml").string());
        // Runs the work posted so far, so that the parsed data set is ready before an armature is
        // built from it.
        engine::Clock::instance().runPosted();
        figure = std::make_shared<Figure>(Assets::factory->buildArmature("figure"));
    }
    void advance(double ms) { engine::Clock::instance().advance(ms); }

    std::shared_ptr<Figure> figure;
};

// The two calls treat a missing movement differently: play reports completion, so a caller waiting
// for it goes on, while playByLabels calls neither callback.
TEST_F(BaseDBMovieClipTest, MissingMovements)
{
    int completed = 0;
    figure->play("NONE", [&] { ++completed; });
    EXPECT_EQ(completed, 1);  // at once
    figure->playByLabels("NONE", [&](const std::string&) { ++completed; return true; }, [&] { ++completed; });
    advance(2000);
    EXPECT_EQ(completed, 1);  // nothing at all
}

TEST_F(BaseDBMovieClipTest, PendingCompletionRules)
{
    std::vector<std::string> log;
    figure->play("WAVE", [&] { log.push_back("A"); });
    figure->playByLabels("TWICE");  // without a callback: A's stays pending
    // TWICE has replaced WAVE and is still running at 600 ms. It ends by 1200 ms, and A is then
    // called for a movement it was not given with.
    advance(600);
    EXPECT_TRUE(log.empty());
    advance(600);
    EXPECT_EQ(log, (std::vector<std::string>{"A"}));

    figure->play("WAVE", [&] { log.push_back("B"); });
    figure->play("TWICE");  // play without a callback clears the pending one
    advance(2000);
    EXPECT_EQ(log.size(), 1u);

    figure->play("WAVE", [&] { log.push_back("C"); });
    advance(2000);
    figure->play("WAVE");
    advance(2000);
    EXPECT_EQ(log, (std::vector<std::string>{"A", "C"}));  // called once only
}

TEST_F(BaseDBMovieClipTest, LabelsReachTheCallbackUntilItAnswersTrue)
{
    std::vector<std::string> labels;
    int calls = 0;
    figure->playByLabels("TWICE", [&](const std::string& label) {
        labels.push_back(label);
        // False asks for further labels and true ends the delivery, so the first HIT is followed
        // by a second and the list stops at two.
        return ++calls == 1 ? false : true;
    });
    advance(2000);
    EXPECT_EQ(labels, (std::vector<std::string>{"HIT", "HIT"}));
    figure->playByLabels("TWICE", [&](const std::string& label) {
        labels.push_back("once");
        return true;
    });
    advance(2000);
    // TWICE has at least two HIT labels, as seen above, yet the immediate true lets one through: 2
    // + 1 = 3.
    EXPECT_EQ(labels.size(), 3u);
}

TEST_F(BaseDBMovieClipTest, SlotDisplaysAndBonesByDottedPaths)
{
    auto helmet = figure->getBone("head.head_inner.helmet_container");
    EXPECT_EQ(helmet->name(), "helmet_container");
    EXPECT_THROW(figure->getBone("head.nothing"), engine::Error);
    EXPECT_THROW(figure->setSlotDisplay("nothing"), engine::Error);

    // The slot disposes of the display it gives up, whether a new one takes its place or the slot
    // is emptied, so a replaced display can't be put to use again.
    auto first = std::make_shared<engine::display::Quad>(2, 2);
    figure->setSlotDisplay("head.head_inner.helmet_container", first);
    EXPECT_EQ(helmet->display(), first);
    auto second = std::make_shared<engine::display::Quad>(2, 2);
    figure->setSlotDisplay("head.head_inner.helmet_container", second);
    EXPECT_TRUE(first->isDisposed());
    EXPECT_EQ(helmet->display(), second);
    figure->setSlotDisplay("head.head_inner.helmet_container");
    EXPECT_TRUE(second->isDisposed());
    EXPECT_FALSE(helmet->display());

    // "Слой 2" holds a name with a space; its own armature loops again
    figure->armature()->gotoAndStop("WAVE", 0.5f);
    figure->setSlotDisplay("Слой 2", std::make_shared<engine::display::Quad>(1, 1));
    // gotoAndStop had halted the animation, so that it plays now comes from the slot change.
    EXPECT_TRUE(figure->armature()->animation().isPlaying());
}

TEST_F(BaseDBMovieClipTest, SimpleArmatureStopsWhenDisposedAndIsReleasedLater)
{
    // A weak pointer watches the armature without keeping it alive. The block below lets go of the
    // test's own strong pointers before the first check.
    std::weak_ptr<engine::anim::Armature> released;
    {
        auto clip = std::make_shared<SimpleArmature>("figure");
        ASSERT_TRUE(clip->armature());
        released = clip->armature();
        stage->addChild(clip);
        clip->playLoop("LOOP");
        advance(100);
        float before = clip->armature()->animation().elapsed();
        EXPECT_GT(before, 0);
        // Held so that the armature can still be looked at once the clip is disposed.
        auto armature = clip->armature();
        clip->dispose();
        EXPECT_FALSE(engine::anim::WorldClock::instance().contains(armature.get()));
        advance(50);
        EXPECT_FLOAT_EQ(armature->animation().elapsed(), before);
        EXPECT_FALSE(armature->isDisposed());
        clip->removeFromParent();
    }
    EXPECT_FALSE(released.expired());  // the delayed disposal keeps it
    // 50 + 60 = 110 ms after dispose() the armature is gone; at 50 ms it was still there, so the
    // delay lies between the two.
    advance(60);
    EXPECT_TRUE(released.expired());
}

TEST_F(BaseDBMovieClipTest, AnUnknownArmaturePlaysNothing)
{
    auto clip = std::make_shared<SimpleArmature>("nobody");
    int completed = 0;
    clip->play("WAVE", [&] { ++completed; });
    // Without an armature, play still reports completion, as it does for a missing movement.
    EXPECT_EQ(completed, 1);
    clip->dispose();
}
