// The battle's small widgets on the offscreen stage, driven by the manual clock: the
// dice, the health bars, the damage numbers, the effect icons and the battle log.
#include "src/screens/BattleDiceArmatures.h"
#include "src/screens/ShellFixture.h"

#include "common/scroll/MomentumScrolling.h"
#include "engine/anim/Bone.h"
#include "engine/display/BitmapFont.h"
#include "engine/display/Button.h"
#include "fixtures/display/FixtureArt.h"
#include "model/EffectTypes.h"
#include "objects/ScrollableTextField.h"
#include "objects/battle/Cubes.h"
#include "objects/battle/EffectsDisplay.h"
#include "objects/battle/Healthbar.h"
#include "objects/characters/HPBreak.h"
#include "objects/popup/GamePopup.h"

#include <gtest/gtest.h>

#include <algorithm>

using engine::display::BitmapFont;
using model::Effect;
using model::EffectTypes;

namespace {

class BattleWidgetsTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        installBattleMedia("battlewidgets");
    }

    // Returns the pointer it was given, so a test can build a widget, put it on the stage and keep
    // its own type in one expression.
    template <class T>
    std::shared_ptr<T> place(std::shared_ptr<T> widget)
    {
        stage->addChild(widget);
        return widget;
    }

    // Gives an empty string when the clip is no SimpleArmature or has no armature yet, so a
    // comparison with a movement name fails instead of crashing.
    static std::string movement(const std::shared_ptr<BaseDBMovieClip>& clip)
    {
        auto* armature = dynamic_cast<SimpleArmature*>(clip.get());
        return armature && armature->armature() ? armature->armature()->animation().currentMovement() : "";
    }

    // A die's face is the current movement of the armature nested in its "body" bone, "lbl6" for a
    // six. The cube's own armature and that bone must exist, as neither is checked.
    static std::string face(const std::shared_ptr<Cube>& cube)
    {
        auto faces = cube->armature()->getBone("body")->childArmature();
        return faces ? faces->animation().currentMovement() : "";
    }

    // Visibility in the order of the dice, so a whole side can be compared with one list.
    static std::vector<bool> shown(const std::vector<std::shared_ptr<Cube>>& side)
    {
        std::vector<bool> out;
        for (const auto& cube : side)
            out.push_back(cube->visible());
        return out;
    }

    std::vector<std::string> diceSounds() const
    {
        std::vector<std::string> out;
        // rfind with position 0 matches at the very start alone, which makes it a prefix test.
        // Other sounds the fixture recorded are dropped and the order of the dice sounds is kept.
        std::copy_if(effects.begin(), effects.end(), std::back_inserter(out),
            [](const std::string& id) { return id.rfind("battle_dice", 0) == 0; });
        return out;
    }
};

}

TEST_F(BattleWidgetsTest, DiceStandInTwoColumnsAtEachOuterEdgeAndStartHidden)
{
    auto cubes = place(std::make_shared<Cubes>());
    ASSERT_EQ(cubes->heroCubes().size(), 5u);
    ASSERT_EQ(cubes->enemyCubes().size(), 5u);
    EXPECT_EQ(shown(cubes->heroCubes()), std::vector<bool>(5, false));
    EXPECT_EQ(shown(cubes->enemyCubes()), std::vector<bool>(5, false));
    for (bool hero : {true, false}) {
        // Both sides share the same heights, and y falls going upwards. Die 1 is the foot of the
        // outer column and die 4 the foot of the inner one, so dice 1 and 4 are level, as are 2
        // and 5.
        const auto& side = hero ? cubes->heroCubes() : cubes->enemyCubes();
        // 1 to 3 up the outer column, 4 and 5 up the inner one, 100 apart.
        EXPECT_FLOAT_EQ(side[0]->x(), side[1]->x());
        EXPECT_FLOAT_EQ(side[0]->x(), side[2]->x());
        EXPECT_FLOAT_EQ(side[3]->x(), side[4]->x());
        EXPECT_FLOAT_EQ(side[1]->y(), side[0]->y() - 100);
        EXPECT_FLOAT_EQ(side[2]->y(), side[0]->y() - 200);
        EXPECT_FLOAT_EQ(side[3]->y(), side[0]->y());
        EXPECT_FLOAT_EQ(side[4]->y(), side[0]->y() - 100);
        // The sides mirror each other: the hero's inner column has the larger x, the enemy's does
        // not.
        EXPECT_EQ(side[3]->x() > side[0]->x(), hero) << "the inner column is towards the middle";
    }
}

TEST_F(BattleWidgetsTest, FivePairsRollInTurnLandOnTheirFacesAndTheLoserGoes)
{
    auto cubes = place(std::make_shared<Cubes>());
    bool done = false;
    // The hero wins the first three pairs and has the higher total, 20 to 15, but loses the last
    // pair. A rule that went by the sum or by pairs won would remove the wrong side below.
    cubes->roll({6, 5, 4, 3, 2}, {1, 2, 3, 4, 5}, [&] { done = true; });

    // The first pair is up with its faces and its sound; the second waits for it.
    EXPECT_EQ(shown(cubes->heroCubes()), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(face(cubes->heroCubes()[0]), "lbl6");
    EXPECT_EQ(face(cubes->enemyCubes()[0]), "lbl1");
    EXPECT_EQ(movement(cubes->heroCubes()[0]), "ROLL");
    EXPECT_EQ(movement(cubes->enemyCubes()[0]), "ROLL");
    EXPECT_EQ(diceSounds(), (std::vector<std::string>{"battle_dice_throw1"}));

    // Sixteen frames are allowed for each roll. By then all five pairs are up, but the callback is
    // still to come.
    frames(5 * 16);  // five rolls of 0.5 s
    EXPECT_EQ(diceSounds(), (std::vector<std::string>{"battle_dice_throw1", "battle_dice_throw2",
                                "battle_dice_throw3", "battle_dice_throw4", "battle_dice_throw5"}));
    EXPECT_EQ(shown(cubes->heroCubes()), std::vector<bool>(5, true));
    EXPECT_EQ(face(cubes->heroCubes()[4]), "lbl2");
    EXPECT_EQ(face(cubes->enemyCubes()[4]), "lbl5");
    EXPECT_FALSE(done);

    EXPECT_EQ(diceSounds().back(), "battle_dice_throw5") << "a pause of 500 ms first";
    // These steps follow the end of the exchange in order: the removal sound after the pause, then
    // the losing dice hidden, and the callback last. Code that waits for the callback can
    // therefore count on the losers being gone.
    frames(12);
    EXPECT_EQ(diceSounds().back(), "battle_dice_remove");
    frames(8);
    // The hero's last roll (2) is below the monster's (5): the hero's dice go.
    EXPECT_EQ(shown(cubes->heroCubes()), std::vector<bool>(5, false));
    EXPECT_EQ(shown(cubes->enemyCubes()), std::vector<bool>(5, true));
    EXPECT_FALSE(done);
    frames(10);
    EXPECT_TRUE(done);
}

TEST_F(BattleWidgetsTest, StunnedExchangeShowsNoEnemyDieAndClearTakesTheHeroes)
{
    auto cubes = place(std::make_shared<Cubes>());
    bool done = false;
    // A zero stands for no die: the enemy's side stays hidden through both rolls, the hero's two
    // dice remain, and the callback still arrives.
    cubes->roll({3, 4}, {0, 0}, [&] { done = true; });
    frames(2 * 16 + 40);
    EXPECT_TRUE(done);
    EXPECT_EQ(shown(cubes->heroCubes()), (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(shown(cubes->enemyCubes()), std::vector<bool>(5, false));

    // The sounds of the rolls are forgotten here, so the next check sees just what clear() plays.
    effects.clear();
    cubes->clear();
    EXPECT_EQ(diceSounds(), (std::vector<std::string>{"battle_dice_remove"}));
    EXPECT_EQ(movement(cubes->heroCubes()[0]), "DICE_REMOVE");
    // The animated clear() leaves the dice visible while DICE_REMOVE plays; hiding them at once
    // would cut the animation off.
    EXPECT_TRUE(cubes->heroCubes()[0]->visible()) << "hidden when the removal ends";
    frames(12);
    EXPECT_EQ(shown(cubes->heroCubes()), std::vector<bool>(5, false));

    // The same widget rolls again after a clear, this time with no callback given. The hero's 5
    // beats the 2, so his die is still there to be cleared.
    cubes->roll({5}, {2});
    frames(16 + 40);
    EXPECT_TRUE(cubes->heroCubes()[0]->visible());
    // No frame runs between this call and the check, so the die must be hidden within the call
    // itself.
    cubes->clear(false);
    EXPECT_FALSE(cubes->heroCubes()[0]->visible()) << "at once without the animation";
}

TEST_F(BattleWidgetsTest, ThrownDieCallsBackBeforeItsHitAndThenHides)
{
    auto cubes = place(std::make_shared<Cubes>());
    // The hero has to win this roll, 4 against 2, so that his die is still standing when it is
    // thrown.
    cubes->roll({4}, {2});
    frames(16 + 40);
    bool hit = false;
    cubes->throwDice(false, [&] { hit = true; });
    auto die = cubes->heroCubes()[0];
    EXPECT_EQ(movement(die), "ROLL_INTO_ENEMY");
    // Fourteen frames take the die through its flight: the callback has run and the hit movement
    // has begun. Twelve more end the hit and hide the die.
    frames(14);
    EXPECT_TRUE(hit);
    EXPECT_EQ(movement(die), "STAKEHIT1");
    EXPECT_EQ(face(die), "lbl4") << "the thrown die keeps its face";
    frames(12);
    EXPECT_FALSE(die->visible());

    // The monster throws its own first die at the hero.
    cubes->throwDice(true);
    // No frame has run since the throw, so the die must be visible and moving as soon as throwDice
    // returns.
    EXPECT_TRUE(cubes->enemyCubes()[0]->visible());
    EXPECT_EQ(movement(cubes->enemyCubes()[0]), "ROLL_INTO_ENEMY");
}

TEST_F(BattleWidgetsTest, HealthBarsSlideTheirBarUnderTheClip)
{
    auto folder = appDir / "assets/media";
    // Four plain strips of 16 rows stand in for the bar pictures. The bars are 396 wide, and that
    // width sets the distances in the cases below.
    fixtures::writeAtlas(folder.string(), "bars", 400, 64,
        {{"battle/hero_healthbar_bar", 0, 0, 396, 16, 0xFFC02020}, {"battle/hero_healthbar_border", 0, 16, 398, 16, 0xFF000000},
            {"battle/enemy_healthbar_bar", 0, 32, 396, 16, 0xFF2020C0},
            {"battle/enemy_healthbar_border", 0, 48, 398, 16, 0xFF000000}});
    Assets::enqueueFile("bars.png", "bars");
    Assets::enqueueFile("bars.xml", "barsXml");
    Assets::_assets->loadQueue([](double) {});
    advance(100);

    // The bar slides out by the missing share of its width, to the left for the left bar and to
    // the right for the other. At a quarter of health that is 396 * 0.75 = 297, and at zero the
    // whole 396.
    struct Case {
        bool left;
        double ratio;
        float x;
    };
    for (const Case& c : {Case{true, 0.25, -297}, Case{false, 0.25, 297}, Case{true, 0, -396}, Case{false, 1, 0}}) {
        auto bar = place(std::make_shared<Healthbar>(c.left));
        ASSERT_TRUE(bar->bar());
        EXPECT_FLOAT_EQ(bar->bar()->x(), 0) << "full at first";
        ASSERT_TRUE(bar->clipRect());
        bar->setHealthRatio(c.ratio);
        EXPECT_DOUBLE_EQ(bar->healthRatio(), c.ratio);
        frames(4);
        // A full bar is already at its target of 0, so there is no slide to catch halfway.
        if (c.x != 0) {
            EXPECT_NE(bar->bar()->x(), c.x) << "still sliding";
        }
        // Eighteen frames after the change the slide is over and the bar stands exactly on its
        // target.
        frames(14);
        EXPECT_FLOAT_EQ(bar->bar()->x(), c.x) << c.left << " " << c.ratio;
        bar->removeFromParent(true);
    }
}

TEST_F(BattleWidgetsTest, HealthBarWithoutItsPicturesShowsNothingAndKeepsTheRatio)
{
    // No bar pictures are loaded in this test, so bar() is null. Setting the ratio must cope with
    // that and still store the value.
    auto bar = place(std::make_shared<Healthbar>(true));
    EXPECT_FALSE(bar->bar());
    bar->setHealthRatio(0.5);
    EXPECT_DOUBLE_EQ(bar->healthRatio(), 0.5);
}

TEST_F(BattleWidgetsTest, DamageNumberRidesItsBoneForOneMovement)
{
    for (bool hero : {true, false}) {
        auto number = place(std::make_shared<HPBreak>(hero));
        EXPECT_FALSE(number->visible()) << "hidden until first shown";
        // A counter, not a flag, so that a callback made twice would show up as 2.
        int done = 0;
        number->show(12, [&] { ++done; });
        EXPECT_TRUE(number->visible());
        EXPECT_EQ(number->shownText(), "-12");
        EXPECT_EQ(movement(number), hero ? "HERO_HP" : "ENEMY_HP");
        auto bone = number->armature()->getBone(HPBreak::NumberBone);
        ASSERT_TRUE(bone);
        // The number hangs on the bone as its display while the movement runs. It is taken off at
        // the end, although the clip itself stays visible, so visible() does not tell whether a
        // number is showing.
        ASSERT_TRUE(bone->display());
        EXPECT_NEAR(bone->display()->width(), 125, 0.5);
        EXPECT_NEAR(bone->display()->height(), 52, 0.5);
        frames(20);
        EXPECT_EQ(done, 0);
        frames(12);
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(bone->display()) << "emptied when the movement ends";
        EXPECT_TRUE(number->visible()) << "stays visible and empty";
        number->removeFromParent(true);
    }
    // Fractions stay; a million or more prints whole, never with an exponent.
    for (const auto& [amount, text] : std::vector<std::pair<double, std::string>>{
             {7.5, "-7.5"}, {12, "-12"}, {1234567, "-1234567"}, {1e9, "-1000000000"}})
        EXPECT_EQ(HPBreak::textFor(amount), text) << amount;
}

TEST_F(BattleWidgetsTest, EffectIconsGoLeftByListOrderAndStunsRight)
{
    auto display = place(std::make_shared<EffectsDisplay>());
    // An effect takes its kind, its strength and its duration, in that order. The strength ends
    // the texture name for ice dice and stuns, here 4 and 2.
    display->update({Effect(EffectTypes::IceDice, 4, 1), Effect(EffectTypes::Stun, 2, 2)});
    ASSERT_EQ(display->icons().size(), 2u);
    auto ice = display->icons()[0];
    auto stun = display->icons()[1];
    // An icon is named after its effect's index in the list, which ties the icon back to its
    // effect.
    EXPECT_EQ(ice->name(), "0");
    EXPECT_EQ(stun->name(), "1");
    EXPECT_EQ(EffectsDisplay::textureFor(display->effects()[0]), "consumables/effect_ice_dice4");
    EXPECT_EQ(EffectsDisplay::textureFor(display->effects()[1]), "consumables/effect_stun2");
    EXPECT_FLOAT_EQ(ice->x(), 0);
    EXPECT_FLOAT_EQ(ice->y(), 0);
    // The first stun stands one step in from the right edge and does not take a place in the
    // left-hand row.
    EXPECT_FLOAT_EQ(stun->x(), display->rightEdge - EffectsDisplay::IconStep);
    EXPECT_FLOAT_EQ(stun->y(), 0);

    // Seven buffs and dice: a row of five, then two; rebuilt whole.
    display->update({Effect(EffectTypes::HpUp, 1, 1), Effect(EffectTypes::HpDown, 1, 1),
        Effect(EffectTypes::StrengthUp, 1, 1), Effect(EffectTypes::StrengthDown, 1, 1),
        Effect(EffectTypes::DefenseUp, 1, 1), Effect(EffectTypes::DefenseDown, 1, 1),
        Effect(EffectTypes::AcidDice, 0, 1)});
    ASSERT_EQ(display->icons().size(), 7u);
    // Seven and not nine: update() replaces the two earlier icons instead of adding to them.
    EXPECT_EQ(display->numChildren(), 7u);
    // Icons fill rows of five: index 4 ends the first row at four steps, index 5 starts the second
    // at x 0 and one step down, and index 6 follows at one step.
    EXPECT_FLOAT_EQ(display->icons()[4]->x(), 4 * EffectsDisplay::IconStep);
    EXPECT_FLOAT_EQ(display->icons()[4]->y(), 0);
    EXPECT_FLOAT_EQ(display->icons()[5]->x(), 0);
    EXPECT_FLOAT_EQ(display->icons()[5]->y(), EffectsDisplay::IconStep);
    EXPECT_FLOAT_EQ(display->icons()[6]->x(), EffectsDisplay::IconStep);

    // Each kind is asked for with strength 3, yet none of these names ends in a number. Unlike ice
    // dice and stuns, these kinds have one picture for every strength.
    struct Case {
        std::string kind;
        std::string texture;
    };
    for (const Case& c : {Case{EffectTypes::AcidDice, "consumables/effect_acid_dice"},
             Case{EffectTypes::FlameDice, "consumables/effect_flame_dice"},
             Case{EffectTypes::StoneDice, "consumables/effect_stone_dice"}, Case{EffectTypes::HpUp, "effects/buff_hp"},
             Case{EffectTypes::HpDown, "effects/debuff_hp"}, Case{EffectTypes::StrengthUp, "effects/buff_strength"},
             Case{EffectTypes::StrengthDown, "effects/debuff_strength"},
             Case{EffectTypes::DefenseUp, "effects/buff_defense"},
             Case{EffectTypes::DefenseDown, "effects/debuff_defense"}})
        EXPECT_EQ(EffectsDisplay::textureFor(Effect(c.kind, 3, 1)), c.texture) << c.kind;
}

TEST_F(BattleWidgetsTest, TappedEffectIconTellsItsEffectInAPopup)
{
    auto display = place(std::make_shared<EffectsDisplay>());
    display->update({Effect(EffectTypes::HpUp, 4, 3), Effect(EffectTypes::IceDice, 5, 0)});
    // The test's application folder has no texts: each shows as its key.
    EXPECT_EQ(EffectsDisplay::describe(display->effects()[0]), "HpUp\nSeffect_hp48\nSeffect_duration3");
    // A duration of 0 still gets its line. The acid dice below have no strength line at all.
    EXPECT_EQ(EffectsDisplay::describe(display->effects()[1]), "IceDice\nSeffect_magnitude5\nSeffect_duration0");
    EXPECT_EQ(EffectsDisplay::describe(Effect(EffectTypes::AcidDice, 0, 2)), "AcidDice\nSeffect_duration2");

    // The event is sent straight to the second icon, so the popup must show the second effect's
    // text. Answering with the first effect would fail here.
    display->icons()[1]->dispatchEventWith(engine::display::Event::TRIGGERED, true);
    ASSERT_TRUE(popups->messagePopup());
    EXPECT_EQ(popups->messagePopup()->textField()->text(), "IceDice\nSeffect_magnitude5\nSeffect_duration0");
}

TEST_F(BattleWidgetsTest, LogWrapsColouredTextAndKeepsTheLastRounds)
{
    auto log = place(std::make_shared<ScrollableTextField>(300, 100, 20));
    log->append("You hit for ");
    // The colour is written into the markup as lower-case hex, and a blank is added after the
    // closing tag so that the next piece of text does not stick to it.
    log->append("12", 0xFF7920);
    EXPECT_EQ(log->text(), "You hit for <color='0xff7920'>12</color> ");
    // What follows with a blank of its own keeps one blank after the coloured text;
    // after plain text its blank stays.
    log->append(" (3 / 20)");
    EXPECT_EQ(log->text(), "You hit for <color='0xff7920'>12</color> (3 / 20)");
    log->append(" and more");
    EXPECT_EQ(log->text(), "You hit for <color='0xff7920'>12</color> (3 / 20) and more");
    log->newLine();
    EXPECT_EQ(log->text().back(), '\n');

    // Rounds 1 to 6: after the sixth header the log starts where round 2 begins.
    auto header = [](int n) { return "\n-------- ROUND " + std::to_string(n) + " --------\n"; };
    auto fresh = place(std::make_shared<ScrollableTextField>(300, 100, 20));
    // The cut happens as a header is appended: when round n begins, the log is made to start at
    // round n - 4, so five rounds are kept. Round 6 leaves rounds 2 to 6.
    for (int n = 1; n <= 6; ++n) {
        fresh->append(header(n));
        fresh->append("The hero strikes the rat.");
    }
    // The leading line break of the header is cut away too, so the log opens with the dashes.
    // Hence substr(1).
    EXPECT_EQ(fresh->text().rfind(header(2).substr(1), 0), 0u) << fresh->text();
    EXPECT_EQ(fresh->text().find("ROUND 1 "), std::string::npos);
    EXPECT_NE(fresh->text().find("ROUND 6"), std::string::npos);

    // The same in Russian, whose round word is longer in bytes than in letters.
    const std::string ru = "РАУНД";
    // The word has five letters but takes ten bytes in UTF-8. Finding the number after it by
    // counting letters would land inside the word.
    std::string logRu;
    for (int n = 1; n <= 6; ++n)
        logRu = ScrollableTextField::trimRounds(
            logRu + "\n-------- " + ru + " " + std::to_string(n) + " --------\nГерой бьёт крысу.",
            "\n-------- " + ru + " " + std::to_string(n) + " --------\n", ru);
    EXPECT_EQ(logRu.rfind("-------- " + ru + " 2", 0), 0u) << logRu;

    // A monster whose name holds a hyphen: the log still starts at round 2's header,
    // with the name whole.
    std::string logHyphen;
    // The hyphen in the name stands between the round headers, so a cut that took any hyphen for
    // the start of a header would begin in the middle of the name.
    for (int n = 1; n <= 6; ++n)
        logHyphen = ScrollableTextField::trimRounds(
            logHyphen + "\n-------- " + ru + " " + std::to_string(n) + " --------\nГерой бьёт: гоблин-громила теряет 5.",
            "\n-------- " + ru + " " + std::to_string(n) + " --------\n", ru);
    EXPECT_EQ(logHyphen.rfind("-------- " + ru + " 2 --------\nГерой бьёт: гоблин-громила", 0), 0u) << logHyphen;
    EXPECT_EQ(logHyphen.find(ru + " 1 "), std::string::npos);

    // A header at the very start, or no number, trims nothing.
    EXPECT_EQ(ScrollableTextField::trimRounds("abc", "ROUND 9 -", "ROUND"), "abc");
    // The header holds the round word but "x" is no number, so there is no round to count back
    // from and the text comes back unchanged.
    EXPECT_EQ(ScrollableTextField::trimRounds("abc", "-- ROUND x -", "ROUND"), "abc");

    // A log with rounds, but not the one to cut at (round 2 when round 7 begins), is
    // left whole, its opening line included.
    std::string gapped = "The rat attacks!";
    for (int n : {3, 4, 5, 6, 7})
        gapped += header(n) + "The hero strikes the rat.";
    // The round looked for is n - 5, here 7 - 5 = 2. As it is not in the log, nothing is cut,
    // although round 3, where the log would otherwise start, is there.
    EXPECT_EQ(ScrollableTextField::trimRounds(gapped, header(7), "ROUND"), gapped);
    // The same log with round 2 in it is cut: it starts where round 3 begins.
    const std::string withTwo = "The rat attacks!" + header(2) + "The hero strikes the rat." + gapped.substr(16);
    // The opening line is 16 characters long, so substr(16) above starts at the line break before
    // round 3, and substr(17) here drops that break as well, as the cut does.
    EXPECT_EQ(ScrollableTextField::trimRounds(withTwo, header(7), "ROUND"), gapped.substr(17));
}

TEST_F(BattleWidgetsTest, LogScrollsToItsBottomAfterEachAppend)
{
    auto log = place(std::make_shared<ScrollableTextField>(300, 100, 20));
    for (int i = 0; i < 10; ++i) {
        log->append("Line " + std::to_string(i));
        log->newLine();
    }
    // The appends themselves do not move the text; the scroll to the bottom takes the frames that
    // follow.
    EXPECT_FLOAT_EQ(log->holder()->y(), 0);
    frames(15);
    const double textHeight = log->field()->textBounds().height;
    // The text must be taller than the 100 shown, or there would be nothing to scroll.
    ASSERT_GT(textHeight, 100);
    EXPECT_DOUBLE_EQ(log->scroller()->lowerBoundY, -(textHeight - 100) - 10);
    // Ten lines and the empty one after the last break, 24 points each at size 20:
    // 264 high, less the 100 shown, less 10.
    EXPECT_EQ(log->field()->numLines(), 11u);
    EXPECT_DOUBLE_EQ(log->scroller()->lowerBoundY, -174);
    EXPECT_DOUBLE_EQ(log->scroller()->upperBoundY, 0);
    EXPECT_DOUBLE_EQ(log->scroller()->scaleFactor(), 2);
    // Scrolling down moves the holder up, to a negative y, so the bottom of the log is at the
    // lower bound and the top at 0.
    EXPECT_NEAR(log->holder()->y(), log->scroller()->lowerBoundY, 0.5);
    ASSERT_TRUE(log->clipRect());
    EXPECT_FLOAT_EQ(log->clipRect()->height, 100);
}
