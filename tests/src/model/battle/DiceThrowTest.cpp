/*
 * Runs DiceThrow::untilDecided with callbacks that stand in for the dice and checks which rolls it
 * keeps and which pass it returns. The first test replays fixed rolls through ties and the pass
 * limit. The second works out each roll from the pass it is handed, to see when the ice die stops
 * forcing.
 */
#include "model/battle/DiceThrow.h"

#include <gtest/gtest.h>

#include <vector>

using model::battle::DiceThrow;

namespace {

struct Scripted {
    std::vector<unsigned> hero, monster;
};

}

TEST(DiceThrow, ThrowsUntilTheRollsDifferAndKeepsTheFirstFourPairsAndTheLast)
{
    struct Case {
        const char* what;
        Scripted rolls;
        // At this limit a tie is broken by changing the last pair: 6 and 6 become 5 and 6, but 1
        // and 1 become 1 and 2, so the hero's die stays at one or more.
        unsigned maxPasses;
        std::vector<unsigned> keptHero, keptMonster;
        unsigned passes;
    };
    const Case cases[] = {
        {"decided at once", {{5}, {2}}, 100, {5}, {2}, 1},
        {"two ties first", {{3, 4, 6}, {3, 4, 1}}, 100, {3, 4, 6}, {3, 4, 1}, 3},
        {"six ties: the fifth and sixth pairs are dropped", {{1, 2, 3, 4, 5, 6, 2}, {1, 2, 3, 4, 5, 6, 1}}, 100,
            {1, 2, 3, 4, 2}, {1, 2, 3, 4, 1}, 7},
        {"an endless tie ends with the monster one up", {{6, 6, 6}, {6, 6, 6}}, 3, {6, 6, 5}, {6, 6, 6}, 3},
        {"a tie of ones ends with the monster at two", {{1, 1}, {1, 1}}, 2, {1, 1}, {1, 2}, 2},
    };
    for (const Case& c : cases) {
        std::vector<unsigned> hero, monster;
        std::size_t next = 0;
        const DiceThrow::Pass decided = DiceThrow::untilDecided(c.maxPasses, false, hero, monster,
            [&](DiceThrow::Pass& pass) {
                // at() throws once the script is used up, so a pass too many fails the case
                // instead of reading past the end.
                pass.h = c.rolls.hero.at(next);
                pass.m = c.rolls.monster.at(next);
                ++next;
            },
            [](const DiceThrow::Pass&) {});
        EXPECT_EQ(hero, c.keptHero) << c.what;
        EXPECT_EQ(monster, c.keptMonster) << c.what;
        EXPECT_EQ(decided.number, c.passes) << c.what;
        EXPECT_NE(decided.h, decided.m) << c.what;
    }
}

TEST(DiceThrow, TheIceDieLetsGoOnlyAfterTyingARollThatCannotChange)
{
    // The ice die forces 3; the monster's fixed 3 would tie for ever, so the second
    // pass throws freely. A monster roll that may change keeps the ice die forcing.
    for (bool fixed : {true, false}) {
        std::vector<unsigned> hero, monster;
        std::vector<bool> forcedOnPass;
        DiceThrow::untilDecided(100, true, hero, monster,
            [&](DiceThrow::Pass& pass) {
                forcedOnPass.push_back(pass.iceForces);
                pass.m = fixed ? 3 : (pass.number == 1 ? 3 : 5);
                pass.monsterFixed = fixed;
                pass.h = pass.iceForces ? 3 : 6;
            },
            [](const DiceThrow::Pass&) {});
        // Two entries mean that the second pass decided: 6 against 3 when fixed, 3 against 5
        // otherwise.
        EXPECT_EQ(forcedOnPass, (std::vector<bool>{true, !fixed})) << "fixed " << fixed;
    }
}
