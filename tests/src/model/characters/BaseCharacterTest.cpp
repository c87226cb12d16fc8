/*
 * Checks the arithmetic that a Hero gets for health, derived stats and starting values. Base
 * values, addedStats and effectsStats are set by hand, and the actual... getters combine them and
 * apply lower limits.
 */
#include "model/characters/Hero.h"

#include "model/battle/actions/EscapeAction.h"
#include "model/battle/actions/MeleeAction.h"

#include <gtest/gtest.h>

using model::characters::Hero;

TEST(BaseCharacter, HealthKeepsWholePointsAndReportsTheRealAmount)
{
    Hero hero;
    hero.maxHealth = 100;
    hero.health = 100;
    // 100 - 10.5 leaves 89.5, stored as 89, yet the full 10.5 is reported. The next hit reports
    // only the 89 points that were left.
    EXPECT_DOUBLE_EQ(hero.substractHealth(10.5), 10.5);
    EXPECT_EQ(hero.health, 89u);
    EXPECT_DOUBLE_EQ(hero.substractHealth(500), 89);
    EXPECT_EQ(hero.health, 0u);
    EXPECT_FALSE(hero.isAlive());

    EXPECT_DOUBLE_EQ(hero.addHealth(30.7), 30);
    EXPECT_EQ(hero.health, 30u);
    // From 30 only 70 points fit below the maximum of 100, so 70 is reported.
    EXPECT_DOUBLE_EQ(hero.addHealth(1000), 70);
    EXPECT_EQ(hero.health, 100u);
}

TEST(BaseCharacter, ActualStatsAddBonusesAndKeepTheirFloors)
{
    Hero hero;
    hero.addedStats = {{"maxHealth", 24}, {"strength", 2}, {"defense", 1}, {"diceMelee", 1}};
    hero.effectsStats = {{"maxHealth", -12}, {"strength", 1}, {"diceMelee", 5}};
    // 62 + 24 - 12 = 74; strength is 1 + 2 + 1 = 4.
    EXPECT_EQ(hero.actualMaxHealth(), 74u);
    EXPECT_EQ(hero.actualStrength(), 4);
    EXPECT_EQ(hero.actualDefense(), 1);
    EXPECT_EQ(hero.actualDiceMelee(), 4u) << "effects never change the die";

    // The added stats are still in place, but the penalties outweigh them, so each getter returns
    // its floor.
    hero.effectsStats = {{"maxHealth", -1000}, {"strength", -1000}, {"defense", -1000}, {"maxMana", -5}};
    EXPECT_EQ(hero.actualMaxHealth(), 12u);
    EXPECT_EQ(hero.actualStrength(), 1);
    EXPECT_EQ(hero.actualDefense(), 0);
    EXPECT_EQ(hero.actualMaxMana(), 0u);

    hero.addedStats = {{"defense", 2.5}};
    hero.effectsStats.clear();
    hero.resetDefenseHP();
    // 2.5 defense at 12 health points each.
    EXPECT_DOUBLE_EQ(hero.bonusHP, 30);
}

TEST(BaseCharacter, TheHeroStartsWithItsNewGameValuesAndTwoActions)
{
    Hero hero;
    EXPECT_EQ(hero.maxHealth, 62u);
    EXPECT_EQ(hero.health, 62u);
    EXPECT_EQ(hero.strength, 1);
    EXPECT_EQ(hero.defense, 0);
    EXPECT_EQ(hero.diceMelee, 3u);
    EXPECT_EQ(hero.diceMagic, 5u);
    EXPECT_EQ(hero.level, 1u);
    ASSERT_EQ(hero.actions().size(), 2u);
    ASSERT_TRUE(hero.meleeAction());
    ASSERT_TRUE(hero.escapeAction());
    EXPECT_EQ(hero.actions()[0], hero.meleeAction());
    EXPECT_EQ(hero.meleeAction()->character(), &hero);

    // create() must undo changed values as well as fill a new hero.
    hero.level = 7;
    hero.maxHealth = 500;
    hero.create();
    EXPECT_EQ(hero.level, 1u);
    EXPECT_EQ(hero.maxHealth, 62u);
}
