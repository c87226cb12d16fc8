/*
 * Checks the arithmetic of one exchange of blows: two rolls and two fighters go in, and the damage
 * comes out after the loser's bonusHP has soaked up its part. The fighters are changed in the
 * process, so each case builds new ones. A second test checks how a random number becomes a die
 * face.
 */
#include "mechanics/EncounterMechanics.h"

#include "engine/core/Random.h"
#include "model/characters/Hero.h"

#include <gtest/gtest.h>

#include <memory>

using mechanics::EncounterMechanics;

TEST(EncounterMechanicsDamage, WinnerStrengthTimesDifferenceLessTheLosersPool)
{
    struct Case { double roll1, roll2, strength1, strength2, pool1, pool2, damage, blocked, poolLeft1, poolLeft2; };
    for (const Case& c : {
             // The full blow is strength times roll difference times 3, here 3 * 2 * 3 = 18. A
             // pool of 30 blocks it and keeps 12; in the next case a pool of 12 blocks 12 and lets
             // 6 through.
             Case{3, 1, 3, 1, 0, 30, 0, 18, 0, 12},  // the pool takes it all
             Case{3, 1, 3, 1, 0, 12, 6, 12, 0, 0},   // the pool runs dry
             Case{1, 3, 5, 2, 0, 0, 12, 0, 0, 0},    // the second wins: its strength counts
             Case{0, 0, 5, 0.2, 0, 0, 1, 0, 0, 0},   // at least 1; a tie counts for the second
             Case{2, 1, 1.5, 1, 0, 0, 5, 0, 0, 0},   // 4.5 rounds up
             Case{2, 1, 0.5, 1, 0, 0, 3, 0, 0, 0},   // strength never counts below 1
         }) {
        model::characters::Hero first;
        model::characters::Hero second;
        first.strength = c.strength1;
        second.strength = c.strength2;
        first.bonusHP = c.pool1;
        second.bonusHP = c.pool2;
        mechanics::CalcResult result = EncounterMechanics::calcDamage(c.roll1, c.roll2, first, second);
        EXPECT_DOUBLE_EQ(result.damage, c.damage) << c.roll1 << "-" << c.roll2;
        EXPECT_DOUBLE_EQ(result.blockedDamage, c.blocked) << c.roll1 << "-" << c.roll2;
        EXPECT_DOUBLE_EQ(first.bonusHP, c.poolLeft1);
        EXPECT_DOUBLE_EQ(second.bonusHP, c.poolLeft2);
    }
}

TEST(EncounterMechanicsDamage, MeleeRollCoversEveryFaceOfTheActualDie)
{
    model::characters::Hero hero;
    hero.diceMelee = 3;
    hero.addedStats["diceMelee"] = 1;
    // The die has 3 + 1 = 4 faces, so each covers a quarter of the range from 0 to 1. 0.2499 still
    // gives 1, 0.25 already gives 2, and 0.9999 gives 4. The numbers are used up in this order.
    engine::Random::install(std::make_unique<engine::ScriptedRandom>(std::deque<double>{0, 0.2499, 0.25, 0.9999}));
    EXPECT_EQ(EncounterMechanics::rollMeleeDict(hero), 1u);
    EXPECT_EQ(EncounterMechanics::rollMeleeDict(hero), 1u);
    EXPECT_EQ(EncounterMechanics::rollMeleeDict(hero), 2u);
    EXPECT_EQ(EncounterMechanics::rollMeleeDict(hero), 4u);
}
