/*
 * Checks the rules that overrule the dice: the tutorial's fixed rounds, the harder rolls of an
 * awaited reaper, the ice die, and the cut of a tie that would not end. The draws are scripted as
 * usual, and the tests compare them with the rolls the record finally shows. The scenario stage
 * and the reaperAwaits flag are global state that a test sets before it attacks. When two forced
 * rolls would tie again and again, the ice die is dropped after one pass and the rest decides.
 */
#include "src/model/battle/BattleFixture.h"

#include "model/MainModel.h"
#include "model/items/ItemTypes.h"

#include <deque>
#include <ostream>
#include <vector>

namespace battletest {

using model::items::ItemTypes;
using BattleRigged = BattleFixture;

TEST_F(BattleRigged, TutorialFirstExchangeIsLostAndBringsNoThrownDie)
{
    enterTutorialStage("battle4");
    start();
    // Drawn as a 3-1 win with an extra die; the rule swaps it for 1-3 and no second record
    // follows.
    script({face(3), face(1), doThrow});
    attack();
    ASSERT_EQ(records.size(), 1u);
    auto rec = last<MeleeActionResult>();
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->diceRolsHero, (std::vector<unsigned>{1}));
    EXPECT_EQ(rec->diceRolsMonster, (std::vector<unsigned>{3}));
    // max(round(2 x 3 x strength 1), 1).
    EXPECT_DOUBLE_EQ(rec->damage, 6);
    EXPECT_EQ(battle->randomEvents().eventRoundMonster(), 1); // the throw was drawn and dropped
}

TEST_F(BattleRigged, TutorialTurnsALossIntoAWinByOneOnceTheHeroIsHurt)
{
    enterTutorialStage("battle6");
    start();
    // The drawn 1-1 does not tie: the first round is set to 1-3, so one pair is enough.
    script({face(1), face(1), noThrow});
    attack(); // round 1: the rigged loss
    struct Case { unsigned health, h, m, heroRoll, monsterRoll; };
    // The rule starts at 60 of 100 health and not at 61. A loss becomes 2-1 whatever was drawn, so
    // 2-3 ends as 2-1 too, while a win such as 3-1 is left alone.
    for (const Case& c : {Case{60, 1, 3, 2, 1}, Case{60, 2, 3, 2, 1}, Case{61, 1, 3, 1, 3}, Case{60, 3, 1, 3, 1}}) {
        player->hero()->health = c.health;
        script({face(c.h), face(c.m), noThrow});
        attack();
        auto rec = last<MeleeActionResult>();
        EXPECT_EQ(rec->diceRolsHero.back(), c.heroRoll) << c.health << " " << c.h << "-" << c.m;
        EXPECT_EQ(rec->diceRolsMonster.back(), c.monsterRoll) << c.health << " " << c.h << "-" << c.m;
    }
}

TEST_F(BattleRigged, TutorialBattleSixAllowsTheThrownDie)
{
    enterTutorialStage("battle6");
    start();
    // The same draws as in the battle4 test, but here the throw stands and its record is the
    // newest.
    script({face(3), face(1), doThrow});
    attack();
    EXPECT_TRUE(last<RandomActionResult>());
}

TEST_F(BattleRigged, AwaitedReaperFightsHarderAsItWeakens)
{
    Game::mainModel->reaperAwaits = true;
    monster->specie = "reaper";
    monster->diceMelee = 6;
    start();
    struct Case { unsigned health, h, m, heroRoll, monsterRoll; };
    // Below half: a lost roll becomes the hero's roll + 1 (at most 6, a hero 6 drops to 5).
    // Below a third: always 6.
    for (const Case& c : {Case{49, 2, 1, 2, 3}, Case{50, 2, 1, 2, 1}, Case{33, 3, 1, 3, 6}, Case{49, 1, 4, 1, 4}}) {
        monster->health = c.health;
        script({face(c.h), face(c.m, 6), noThrow});
        attack();
        auto rec = last<MeleeActionResult>();
        EXPECT_EQ(rec->diceRolsHero.back(), c.heroRoll) << c.health;
        EXPECT_EQ(rec->diceRolsMonster.back(), c.monsterRoll) << c.health;
    }
}

TEST_F(BattleRigged, ReaperRulesNeedTheStoryToAwaitIt)
{
    monster->specie = "reaper";
    // Far below a third, where an awaited reaper would roll 6; with the flag not set here its 1
    // stands.
    monster->health = 10;
    start();
    script({face(3), face(1), noThrow});
    attack();
    EXPECT_EQ(last<MeleeActionResult>()->diceRolsMonster, (std::vector<unsigned>{1}));
}

// Forced rolls that would tie on every pass: the ice die gives way, the rest stands.
TEST_F(BattleRigged, IceDieGivesWayToTheTutorialsFirstRound)
{
    enterTutorialStage("battle4");
    start();
    addEffect(EffectTypes::IceDice, 3, 0);
    // First pass: the ice die makes the hero's 2 a 3, against the 3 the first round gives the
    // monster, a tie. Second pass: without ice the round's own 1-3 decides. Keeping the ice would
    // bring 3-3 every time.
    script({face(2), face(2), face(2), face(2), noThrow});
    attack();
    auto rec = last<MeleeActionResult>();
    EXPECT_EQ(rec->diceRolsHero, (std::vector<unsigned>{3, 1}));
    EXPECT_EQ(rec->diceRolsMonster, (std::vector<unsigned>{3, 3}));
    EXPECT_TRUE(rec->targetIsHero);
    EXPECT_EQ(rec->beforeHitMessages, (std::vector<std::string>{"ice 3"}));
    EXPECT_EQ(battle->effectGet(EffectTypes::IceDice), nullptr);
}

// Forced rolls against the awaited reaper: the ice die gives way to the reaper's six
// below a third of its health, and to the six of the cheat axe against it.
struct ReaperIceCase {
    const char* name;
    const char* weapon;  // "" for the hero's own
    // The face the ice die forces on the hero's first roll.
    double ice;
    std::deque<double> draws;
    std::vector<unsigned> heroRolls, monsterRolls;

    // Found by GoogleTest through the argument's type, so a failing case is printed by its name.
    friend void PrintTo(const ReaperIceCase& c, std::ostream* out) { *out << c.name; }
};
// Adds a parameter to the common fixture; the battle helpers work as in the other suites.
class BattleRiggedIce : public BattleFixture, public ::testing::WithParamInterface<ReaperIceCase> {};

TEST_P(BattleRiggedIce, IceDieGivesWayToTheReapersRule)
{
    const ReaperIceCase& c = GetParam();
    // Tests for an empty text by its first character, so the pointer itself must not be null.
    if (*c.weapon)
        equip(ItemTypes::Weapon, ItemTypes::RightHand, c.weapon);
    Game::mainModel->reaperAwaits = true;
    monster->specie = "reaper";
    monster->diceMelee = 6;
    // Below a third of 100, where the awaited reaper's roll is 6 whatever is drawn.
    monster->health = 30;
    start();
    addEffect(EffectTypes::IceDice, c.ice, 0);
    script(c.draws);
    attack();
    auto rec = last<MeleeActionResult>();
    EXPECT_EQ(rec->diceRolsHero, c.heroRolls) << c.name;
    EXPECT_EQ(rec->diceRolsMonster, c.monsterRolls) << c.name;
}

// ReapersSix: ice 6 ties with the reaper's 6, then the hero's drawn 2 loses to it.
// CheatAxeAgainstTheReaper: the axe turns the reaper's 6 into a 1, which ties with ice 1; without
// the ice the axe's own 6 wins against 1. The names become part of the test names, so they must
// differ and hold nothing but letters and digits.
INSTANTIATE_TEST_SUITE_P(BattleRigged, BattleRiggedIce,
    ::testing::Values(ReaperIceCase{"ReapersSix", "", 6, {face(1), face(1, 6), face(2), face(1, 6), noThrow}, {6, 2}, {6, 6}},
        ReaperIceCase{"CheatAxeAgainstTheReaper", "cheataxe", 1, {face(1), face(1, 6), face(1), face(1, 6), noThrow},
            {1, 6}, {1, 1}}),
    [](const ::testing::TestParamInfo<ReaperIceCase>& info) { return std::string(info.param.name); });

TEST_F(BattleRigged, IceDieGivesWayToAOneFacedMonsterInAFlight)
{
    monster->diceMelee = 1;
    start();
    addEffect(EffectTypes::IceDice, 1, 0);
    // A one-faced die shows 1 for whatever draw, so 0.5 is as good as another. Ice 1 ties with it
    // once, then the drawn 2 gets the hero away.
    script({face(1), 0.5, face(2), 0.5});
    flee();
    auto rec = last<EscapeActionResult>();
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->diceRolsHero, (std::vector<unsigned>{1, 2}));
    EXPECT_EQ(rec->diceRolsMonster, (std::vector<unsigned>{1, 1}));
    EXPECT_TRUE(rec->success);
}

TEST_F(BattleRigged, IceDieGivesWayToAOneFacedMonsterInAnExchange)
{
    monster->diceMelee = 1;
    start();
    addEffect(EffectTypes::IceDice, 1, 0);
    // The draws of the flight above plus one for the thrown die, which an exchange has and a
    // flight does not.
    script({face(1), 0.5, face(2), 0.5, noThrow});
    attack();
    auto rec = last<MeleeActionResult>();
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->diceRolsHero, (std::vector<unsigned>{1, 2}));
    EXPECT_EQ(rec->diceRolsMonster, (std::vector<unsigned>{1, 1}));
    EXPECT_FALSE(rec->targetIsHero);
    EXPECT_EQ(rec->beforeHitMessages.size(), 1u); // the ice line of the one forced pass
    EXPECT_FALSE(battle->effectGet(EffectTypes::IceDice));
}

TEST_F(BattleRigged, EndlessTieIsCutAndTheMonsterWinsByOne)
{
    player->hero()->diceMelee = 1;
    monster->diceMelee = 1;
    start();
    // No draws are needed to steer this: with one face on both sides each pair is 1-1. The tie is
    // broken by recording a 2 for the monster, though its die has no such face.
    script({});
    attack();
    auto rec = last<MeleeActionResult>();
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->diceRolsHero, (std::vector<unsigned>{1, 1, 1, 1, 1}));
    EXPECT_EQ(rec->diceRolsMonster, (std::vector<unsigned>{1, 1, 1, 1, 2}));
    EXPECT_TRUE(rec->targetIsHero);
    // The flight meets the same endless tie, and there too the monster comes out ahead.
    flee();
    EXPECT_FALSE(last<EscapeActionResult>()->success);
}

TEST_F(BattleRigged, EndlessTieOfSixesIsCutOnTheFacesOfTheDie)
{
    player->hero()->diceMelee = 6;
    monster->diceMelee = 6;
    start();
    script(std::deque<double>(1000, 0.999));  // every throw a six, on both sides
    attack();
    auto rec = last<MeleeActionResult>();
    ASSERT_TRUE(rec);
    ASSERT_EQ(rec->diceRolsHero.size(), 5u);
    // A monster's 7 would be off the die, so here the hero goes down to 5 instead of the monster
    // going up by one.
    EXPECT_EQ(rec->diceRolsHero.back(), 5u);
    EXPECT_EQ(rec->diceRolsMonster.back(), 6u);
    EXPECT_TRUE(rec->targetIsHero);
}

}
