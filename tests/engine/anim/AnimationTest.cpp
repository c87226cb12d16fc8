/*
 * Checks how armature data is read from XML and how an Animation plays it, with time moved by hand
 * through advance(), so no clock or renderer takes part. The fixture is read once and shared,
 * while each test makes its own Animation over it and so starts with fresh playback state. Results
 * are read in two ways: from pose(), by bone or slot index, and from takeEvents(), turned into
 * short strings so that order and count are compared together.
 */
#include "engine/anim/Animation.h"
#include "engine/anim/DataSetReader.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine::anim;

namespace {

// The static set is read on the first call only. The returned pointer aliases it: it points at one
// armature but shares ownership of the whole set, so the armature cannot outlive the data around
// it.
std::shared_ptr<const ArmatureData> figure()
{
    static std::shared_ptr<DataSet> set = [] {
        std::vector<std::string> problems;
        auto s = std::make_shared<DataSet>(DataSetReader::readFile(ZW_FIXTURES_DIR "/anim/figures.xml", problems));
        EXPECT_TRUE(problems.empty()) << problems.front();
        return s;
    }();
    return std::shared_ptr<const ArmatureData>(set, set->armature("figure"));
}

std::vector<std::string> names(const std::vector<Animation::Event>& events)
{
    std::vector<std::string> out;
    for (const auto& e : events)
        out.push_back((e.kind == Animation::Event::Kind::Complete ? "complete:" : "label:") + e.name);
    return out;
}

// Bones and slots are numbered separately, so an index from one must not be used for the other;
// slotOfBone() leads across.
int bone(const char* name) { return figure()->boneIndex(name); }
int slot(const char* name) { return figure()->slotIndex(name); }

}

TEST(DataSetReader, ReadsTheFixture)
{
    auto data = figure();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->bones.size(), 5u);
    EXPECT_EQ(bone("Слой 2"), 4);
    EXPECT_EQ(data->bones[bone("arm")].parent, bone("body"));
    EXPECT_FLOAT_EQ(data->bones[bone("arm")].setup.rotation, 90);
    EXPECT_EQ(data->slotOfBone(bone("head")), slot("head"));
    // A display of -1 means that the slot shows nothing at set-up.
    EXPECT_EQ(data->slots[slot("Слой 2")].setup.display, -1);
    ASSERT_EQ(data->movements.size(), 3u);
    // The loop count is 0 for endless and otherwise the number of cycles, as the loop tests
    // further down play out.
    EXPECT_EQ(data->movements[1].loop, 0u);
    EXPECT_EQ(data->movements[2].loop, 2u);
}

TEST(DataSetReader, ReportsEveryProblemWithItsLineAndGoesOn)
{
    std::vector<std::string> problems;
    DataSet set = DataSetReader::readFile(ZW_FIXTURES_DIR "/anim/broken.xml", problems);
    // Asserted rather than expected, because the lines below index into the result and would read
    // past its end.
    ASSERT_EQ(set.armatures.size(), 1u);
    const ArmatureData& a = set.armatures[0];
    EXPECT_EQ(a.bones.size(), 1u);
    EXPECT_TRUE(a.slots.empty());
    ASSERT_EQ(a.movements.size(), 1u);
    EXPECT_EQ(a.movements[0].bones.at(0).keys.size(), 2u);  // the key out of order is skipped
    ASSERT_EQ(problems.size(), 6u);
    EXPECT_NE(problems[0].find("broken.xml:4:"), std::string::npos) << problems[0];
    EXPECT_NE(problems[5].find("bouncy"), std::string::npos) << problems[5];
}

TEST(DataSetReader, UnreadableTextIsOneProblem)
{
    std::vector<std::string> problems;
    DataSetReader::parse("<dataset", "x.xml", problems);
    ASSERT_EQ(problems.size(), 1u);
    DataSetReader::readFile("/nonexistent/anim.xml", problems);
    // Problems are added to the caller's list, which is not cleared: one from parse() and one from
    // readFile() make two.
    EXPECT_EQ(problems.size(), 2u);
}

TEST(Animation, MovementsInOrderWithDurations)
{
    Animation anim(figure());
    EXPECT_EQ(anim.movementNames(), (std::vector<std::string>{"WAVE", "LOOP", "TWICE"}));
    // The duration is that of one cycle: TWICE plays two of them and still reports 0.5. An unknown
    // name gives -1.
    EXPECT_FLOAT_EQ(anim.movementDuration("TWICE"), 0.5f);
    EXPECT_FLOAT_EQ(anim.movementDuration("NONE"), -1);
    EXPECT_FALSE(anim.play("NONE"));
    EXPECT_FALSE(anim.hasMovementRunning());
}

TEST(Animation, KeysWithEasing)
{
    // Worked through at 0.625: the arm turns evenly to 90 over one second, so 0.625 * 90 = 56.25,
    // and its alpha falls to 1 - 0.625 = 0.375. The body is a quarter of the way from the key at
    // 0.5 to the end; easing in and out gives 2 * 0.25 * 0.25 = 0.125, so x = 100 + 12.5.
    struct Case { float at; float armRotation; float bodyX; float armAlpha; };
    // body x: step 0 until 0.5, then inOut from 100 to 200; arm linear
    for (const Case& c : {Case{0, 0, 0, 1}, Case{0.25f, 22.5f, 0, 0.75f}, Case{0.5f, 45, 100, 0.5f},
             Case{0.75f, 67.5f, 150, 0.25f}, Case{0.625f, 56.25f, 112.5f, 0.375f}}) {
        // A new Animation for each case, so that every time is reached in a single step from zero.
        // At 0 the arm is at 0 and not at its set-up 90: keys give the rotation itself, not an
        // offset.
        Animation anim(figure());
        anim.play("WAVE");
        anim.advance(c.at);
        EXPECT_NEAR(anim.pose().bones[bone("arm")].rotation, c.armRotation, 1e-3) << c.at;
        EXPECT_NEAR(anim.pose().bones[bone("body")].x, c.bodyX, 1e-3) << c.at;
        EXPECT_NEAR(anim.pose().slots[slot("arm")].alpha, c.armAlpha, 1e-3) << c.at;
        // untouched attributes keep the set-up value
        EXPECT_FLOAT_EQ(anim.pose().bones[bone("body")].y, 20) << c.at;
    }
}

TEST(Animation, OnceCompletesAndHoldsTheLastPose)
{
    Animation anim(figure());
    anim.play("WAVE");
    anim.advance(0.4f);
    EXPECT_EQ(names(anim.takeEvents()), (std::vector<std::string>{"label:START"}));
    // The time now passes WAVE's one second by 0.1. The pose stays at the end, and START is
    // missing from the next list because takeEvents() empties the queue.
    anim.advance(0.7f);
    EXPECT_EQ(names(anim.takeEvents()), (std::vector<std::string>{"label:HIT", "complete:WAVE"}));
    EXPECT_TRUE(anim.isCompleted());
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_NEAR(anim.pose().bones[bone("arm")].rotation, 90, 1e-3);
    EXPECT_EQ(anim.pose().slots[slot("arm")].color, 0x000000u);
    anim.advance(1);
    EXPECT_TRUE(anim.takeEvents().empty());
}

TEST(Animation, LoopCountsAndLabelsPerCycle)
{
    Animation twice(figure());
    twice.play("TWICE");
    twice.advance(5);  // one big step still passes each cycle's label once
    EXPECT_EQ(names(twice.takeEvents()), (std::vector<std::string>{"label:HIT", "label:HIT", "complete:TWICE"}));

    Animation endless(figure());
    endless.play("LOOP");
    for (int i = 0; i < 12; ++i)
        endless.advance(0.25f);
    EXPECT_EQ(names(endless.takeEvents()), (std::vector<std::string>(3, "label:TICK")));
    EXPECT_TRUE(endless.isPlaying());
    EXPECT_NEAR(endless.pose().bones[bone("body")].y, 0, 1e-2);  // back at the cycle's start

    Animation overridden(figure());
    // The arguments after the name are the cross-fade time, a duration for one cycle (-1 keeps the
    // movement's own) and the loop count. Three cycles of one second are still running at 2.5 and
    // complete at 3.
    overridden.play("WAVE", 0, -1, 3);
    overridden.advance(2.5f);
    EXPECT_FALSE(overridden.isCompleted());
    overridden.advance(0.5f);
    EXPECT_TRUE(overridden.isCompleted());
}

TEST(Animation, ALoopCountOfZeroLoopsForEverOverAFiniteMovement)
{
    // TWICE plays two cycles on its own; a caller's 0 (playLoop's) means no end.
    Animation forever(figure());
    forever.play("TWICE", 0, -1, 0);
    for (int i = 0; i < 10; ++i)
        forever.advance(0.5f);  // one cycle of the fixture's TWICE
    const auto events = names(forever.takeEvents());
    EXPECT_EQ(std::count(events.begin(), events.end(), "label:HIT"), 10);
    EXPECT_EQ(std::count(events.begin(), events.end(), "complete:TWICE"), 0);
    EXPECT_TRUE(forever.isPlaying());
    EXPECT_FALSE(forever.isCompleted());
}

TEST(Animation, SlotDisplayAndVisibilitySwitchAtTheirKey)
{
    Animation anim(figure());
    anim.play("TWICE");
    // The switching key lies between 0.2 and 0.3 seconds. Display and visibility jump there, with
    // nothing in between.
    anim.advance(0.2f);
    EXPECT_EQ(anim.pose().slots[slot("arm")].display, 0);
    EXPECT_TRUE(anim.pose().slots[slot("arm")].visible);
    anim.advance(0.1f);
    EXPECT_EQ(anim.pose().slots[slot("arm")].display, 1);
    EXPECT_FALSE(anim.pose().slots[slot("arm")].visible);
}

TEST(Animation, DurationOverrideAndTimeScale)
{
    Animation slow(figure());
    slow.play("WAVE", 0, 2);  // one cycle stretched to 2 s: labels and keys follow
    slow.advance(1);
    EXPECT_NEAR(slow.pose().bones[bone("arm")].rotation, 45, 1e-3);
    EXPECT_EQ(names(slow.takeEvents()), (std::vector<std::string>{"label:START", "label:HIT"}));

    Animation fast(figure());
    fast.play("WAVE");
    // The scale multiplies the time passed in: one second at 0.5 moves WAVE by half a second, to
    // 45 degrees, and at 0 it stands still.
    fast.setTimeScale(0.5f);
    fast.advance(1);
    EXPECT_NEAR(fast.pose().bones[bone("arm")].rotation, 45, 1e-3);
    fast.setTimeScale(0);
    fast.advance(1);
    EXPECT_NEAR(fast.pose().bones[bone("arm")].rotation, 45, 1e-3);
}

TEST(Animation, CrossFadeBlendsFromTheShownPose)
{
    Animation anim(figure());
    anim.play("WAVE");
    anim.advance(1);                  // arm at 90, body x 200
    anim.play("LOOP", 0.5f);          // LOOP leaves the arm at its set-up 90, body x at 10
    // Right after play() the fade has no weight yet, so the old pose still shows; halfway through
    // it is (200 + 10) / 2 = 105.
    EXPECT_NEAR(anim.pose().bones[bone("body")].x, 200, 1e-3);
    anim.advance(0.25f);
    EXPECT_NEAR(anim.pose().bones[bone("body")].x, 105, 1e-3);
    anim.advance(0.25f);
    EXPECT_NEAR(anim.pose().bones[bone("body")].x, 10, 1e-3);
    // WAVE had faded the arm out. LOOP has no key for that, so the fade leads back to the set-up
    // alpha.
    EXPECT_NEAR(anim.pose().slots[slot("arm")].alpha, 1, 1e-3);
}

TEST(Animation, StopResumeAndGotoAndStop)
{
    Animation anim(figure());
    anim.play("WAVE");
    anim.advance(0.25f);
    anim.stop();
    // Time passed while stopped is lost, not caught up: after resume() the arm is at 0.25 + 0.25
    // seconds, which is 45 degrees.
    anim.advance(0.5f);
    EXPECT_NEAR(anim.pose().bones[bone("arm")].rotation, 22.5, 1e-3);
    anim.resume();
    anim.advance(0.25f);
    EXPECT_NEAR(anim.pose().bones[bone("arm")].rotation, 45, 1e-3);

    // The pose is set at once, without an advance(), and the following advance() does not move it.
    ASSERT_TRUE(anim.gotoAndStop("WAVE", 0.75f));
    EXPECT_NEAR(anim.pose().bones[bone("arm")].rotation, 67.5, 1e-3);
    anim.advance(1);
    EXPECT_NEAR(anim.pose().bones[bone("arm")].rotation, 67.5, 1e-3);
    EXPECT_FALSE(anim.gotoAndStop("NONE", 0));
}
