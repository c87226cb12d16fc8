/*
 * Lets the hero run from a fight with scripted dice and checks when the flight succeeds and what
 * it costs. flee() throws the same pair of dice as an attack, with ties thrown again, but has no
 * thrown die afterwards. The hero gets away by rolling higher, and the monster's hit is its whole
 * roll and not the difference of the two.
 */
#include "src/model/battle/BattleFixture.h"

namespace battletest {

using BattleFlight = BattleFixture;

TEST_F(BattleFlight, SuccessfulFlightEndsTheBattleAsAWinAndStillDrainsThePool)
{
    player->hero()->defense = 1;
    start();
    // The monster's 1 x strength 1 x 3 = 3 still strikes, but the pool of 12 takes it and drops to
    // 9, so no damage reaches the health.
    script({face(3), face(1)});
    flee();
    auto rec = last<EscapeActionResult>();
    ASSERT_TRUE(rec);
    EXPECT_TRUE(rec->success);
    EXPECT_TRUE(battle->fledBattle);
    EXPECT_TRUE(battle->isDone());
    EXPECT_TRUE(battle->isHeroWinner);
    EXPECT_DOUBLE_EQ(rec->blockedDamage, 3);
    EXPECT_DOUBLE_EQ(player->hero()->bonusHP, 9);
    EXPECT_DOUBLE_EQ(rec->monsterDamage, 0);
    EXPECT_FALSE(rec->targetIsHero);
    EXPECT_EQ(player->hero()->health, 100u);
    EXPECT_EQ(battle->round(), 2u);
}

TEST_F(BattleFlight, FailedFlightTakesTheMonstersRollAsDamage)
{
    start();
    // The 1-1 ties and is thrown again; 1-2 then fails. Counted by difference the hit would be 3,
    // but the full roll of 2 makes it 6.
    script({face(1), face(1), face(1), face(2)});
    flee();
    auto rec = last<EscapeActionResult>();
    EXPECT_FALSE(rec->success);
    EXPECT_TRUE(rec->targetIsHero);
    EXPECT_EQ(rec->diceRolsHero, (std::vector<unsigned>{1, 1}));
    EXPECT_EQ(rec->diceRolsMonster, (std::vector<unsigned>{1, 2}));
    // Monster roll 2 x strength 1 x 3.
    EXPECT_DOUBLE_EQ(rec->monsterDamage, 6);
    EXPECT_EQ(player->hero()->health, 94u);
    EXPECT_FALSE(battle->isDone());
    EXPECT_EQ(battle->round(), 2u);
    EXPECT_EQ(random->remaining(), 0u); // no thrown die in a flight
}

TEST_F(BattleFlight, StunnedMonsterCannotStopAFlight)
{
    start();
    addEffect(EffectTypes::Stun, 1, 1);
    // The stunned monster is recorded with a 0, so even a 1 gets the hero away. The flight uses up
    // the one round the stun had.
    script({face(1), face(3)});
    flee();
    auto rec = last<EscapeActionResult>();
    EXPECT_TRUE(rec->success);
    EXPECT_TRUE(rec->isStunned);
    EXPECT_EQ(rec->diceRolsMonster, (std::vector<unsigned>{0}));
    EXPECT_EQ(battle->effectGet(EffectTypes::Stun), nullptr);
}

TEST_F(BattleFlight, IceDieIsUsedByAFlight)
{
    start();
    addEffect(EffectTypes::IceDice, 3, 0);
    // The ice die of 3 replaces the hero's 1 and beats the 2. Unlike in an exchange, no ice
    // message is recorded, though the effect is spent all the same.
    script({face(1), face(2)});
    flee();
    EXPECT_TRUE(last<EscapeActionResult>()->success);
    EXPECT_TRUE(last<EscapeActionResult>()->beforeHitMessages.empty());
    EXPECT_EQ(battle->effectGet(EffectTypes::IceDice), nullptr);
}

}
