/*
 * Plays single exchanges with scripted dice to pin down how each battle effect alters the outcome
 * and when it is used up. A test starts the battle, adds effects, queues the draws and attacks,
 * then reads the resulting record. The draws are the hero's die, the monster's die and, unless
 * stone absorbed the hit, whether a die is thrown. An effect is charged only when it has actually
 * done something, and its wearing off is reported in the record's last messages.
 */
#include "src/model/battle/BattleFixture.h"

namespace battletest {

using BattleDice = BattleFixture;

TEST_F(BattleDice, IceDieForcesEveryPassOfATieAndWearsOffAfterTheExchange)
{
    start();
    addEffect(EffectTypes::IceDice, 2, 0);
    // Ice replaces the hero's face but his draw is still taken. The first pass, 1 against 2,
    // becomes a 2-2 tie and is rolled again; the second, 3 against 1, becomes 2 against 1. The
    // fifth value decides the throw.
    script({face(1), face(2), face(3), face(1), noThrow});
    attack();
    auto rec = last<MeleeActionResult>();
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->diceRolsHero, (std::vector<unsigned>{2, 2}));
    EXPECT_EQ(rec->diceRolsMonster, (std::vector<unsigned>{2, 1}));
    EXPECT_EQ(rec->beforeHitMessages, (std::vector<std::string>{"ice 2", "ice 2"}));
    EXPECT_EQ(rec->afterHitMessages, (std::vector<std::string>{"Ice wears off"}));
    // Ice carries duration 0 and lasts for one finished exchange, however many passes that took.
    EXPECT_EQ(battle->effectGet(EffectTypes::IceDice), nullptr);
}

TEST_F(BattleDice, StoneDieTakesTheDamageOfALostExchangeAndNoThrownDie)
{
    start();
    auto stone = addEffect(EffectTypes::StoneDice, 0, 2);
    // Two lost exchanges of two draws each. A third draw in the first would shift the dice of the
    // second.
    script({face(1), face(3), face(1), face(3)});
    attack();
    auto rec = last<MeleeActionResult>();
    EXPECT_TRUE(rec->ignoreDamage);
    EXPECT_DOUBLE_EQ(rec->damage, 0);
    EXPECT_EQ(rec->afterHitMessages, (std::vector<std::string>{"stone"}));
    EXPECT_EQ(player->hero()->health, 100u);
    // Each absorbed hit costs one: 2 to 1 here, and the next attack ends the effect.
    EXPECT_DOUBLE_EQ(stone->duration, 1);
    attack();
    EXPECT_EQ(last<MeleeActionResult>()->afterHitMessages, (std::vector<std::string>{"stone", "Stone wears off"}));
    EXPECT_EQ(random->remaining(), 0u); // no draw for a thrown die
    EXPECT_EQ(battle->randomEvents().eventRoundMonster(), -3);
}

TEST_F(BattleDice, StoneDieIsNotChargedByAWonExchange)
{
    start();
    auto stone = addEffect(EffectTypes::StoneDice, 0, 2);
    // The hero wins 3 to 1, so there is no damage to absorb and the charge is kept.
    script({face(3), face(1), noThrow});
    attack();
    EXPECT_FALSE(last<MeleeActionResult>()->ignoreDamage);
    EXPECT_DOUBLE_EQ(stone->duration, 2);
}

TEST_F(BattleDice, AcidDieMakesADoubleRollCriticalForThreeExchanges)
{
    start();
    addEffect(EffectTypes::AcidDice, 0, 3);
    for (int i = 0; i < 3; ++i) {
        // 2 is exactly twice 1, enough for acid to make the hit critical. The script is queued
        // anew for each exchange, and each costs one of the three charges.
        script({face(2), face(1), noThrow});
        attack();
        auto rec = last<MeleeActionResult>();
        EXPECT_TRUE(rec->isCritHit) << "exchange " << i;
        EXPECT_EQ(rec->beforeHitMessages, (std::vector<std::string>{"acid"}));
    }
    EXPECT_EQ(last<MeleeActionResult>()->afterHitMessages, (std::vector<std::string>{"Acid wears off"}));
    EXPECT_EQ(battle->effectGet(EffectTypes::AcidDice), nullptr);
}

TEST_F(BattleDice, AcidDieIsNotChargedBelowADoubleRoll)
{
    start();
    auto acid = addEffect(EffectTypes::AcidDice, 0, 3);
    // 3 against 2 wins but falls short of the 4 that double would need, so acid neither acts nor
    // loses a charge.
    script({face(3), face(2), noThrow});
    attack();
    EXPECT_FALSE(last<MeleeActionResult>()->isCritHit);
    EXPECT_DOUBLE_EQ(acid->duration, 3);
}

TEST_F(BattleDice, StunnedMonsterRollsZeroAndItsThrownDieRoundIsStillKept)
{
    start();
    addEffect(EffectTypes::Stun, 1, 1);
    auto acid = addEffect(EffectTypes::AcidDice, 0, 3);
    // The monster's 3 is drawn but counts as 0, so the hero's 2 is more than double and acid
    // fires. Despite doThrow the melee record stands: a stunned monster suppresses the thrown die,
    // though its round is still noted.
    script({face(2), face(3), doThrow});
    attack();
    ASSERT_EQ(records.size(), 1u);
    auto rec = last<MeleeActionResult>();
    ASSERT_TRUE(rec);
    EXPECT_TRUE(rec->isStunned);
    EXPECT_EQ(rec->diceRolsHero, (std::vector<unsigned>{2}));
    EXPECT_EQ(rec->diceRolsMonster, (std::vector<unsigned>{0}));
    EXPECT_TRUE(rec->isCritHit);
    EXPECT_EQ(rec->beforeHitMessages, (std::vector<std::string>{"stunned", "acid"}));
    EXPECT_EQ(rec->afterHitMessages, (std::vector<std::string>{"Stun wears off"}));
    EXPECT_DOUBLE_EQ(acid->duration, 2);
    EXPECT_EQ(battle->randomEvents().eventRoundHero(), 1);
}

TEST_F(BattleDice, StunnedMonsterAgainstAHeroRollOfOneIsNoCritical)
{
    start();
    addEffect(EffectTypes::Stun, 2, 2);
    // The hero's 1 beats the stunned monster's 0 and hits it, but a win over zero is not critical
    // by itself.
    script({face(1), face(3), noThrow});
    attack();
    EXPECT_FALSE(last<MeleeActionResult>()->isCritHit);
    EXPECT_FALSE(last<MeleeActionResult>()->targetIsHero);
    EXPECT_TRUE(battle->effectGet(EffectTypes::Stun)); // two rounds: one left
}

TEST_F(BattleDice, HerosThrownDieWithFlameReplacesTheExchange)
{
    start();
    auto flame = addEffect(EffectTypes::FlameDice, 0, 3);
    // The winner of the exchange throws. The hero wins 3 to 1, so the die flies at the monster,
    // and a single record replaces the melee one.
    script({face(3), face(1), doThrow});
    attack();
    ASSERT_EQ(records.size(), 1u);
    auto thrown = last<RandomActionResult>();
    ASSERT_TRUE(thrown);
    EXPECT_EQ(thrown->type, "encounterRandomActionThrow");
    EXPECT_DOUBLE_EQ(thrown->damage, 10);
    EXPECT_EQ(thrown->target, monster.get());
    EXPECT_FALSE(thrown->targetIsHero);
    EXPECT_EQ(thrown->round, 1u);
    EXPECT_EQ(thrown->afterHitMessages, (std::vector<std::string>{"flame 10"}));
    // The die's 10 and the flame's 10; the exchange's own hit is dropped.
    EXPECT_EQ(monster->health, 80u);
    EXPECT_DOUBLE_EQ(flame->duration, 2);
    // The throw belongs to round 1 and still completes it, so the battle moves on.
    EXPECT_EQ(battle->round(), 2u);
}

TEST_F(BattleDice, FlameWearsOffOnItsLastThrow)
{
    start();
    addEffect(EffectTypes::FlameDice, 0, 1);
    // The last charge still burns before it goes, so the flame message precedes the one about
    // wearing off.
    script({face(3), face(1), doThrow});
    attack();
    EXPECT_EQ(last<RandomActionResult>()->afterHitMessages, (std::vector<std::string>{"flame 10", "Flame wears off"}));
    EXPECT_EQ(battle->effectGet(EffectTypes::FlameDice), nullptr);
}

TEST_F(BattleDice, MonstersThrownDieHitsTheHeroAndKeepsTheIceForLater)
{
    start();
    addEffect(EffectTypes::FlameDice, 0, 3);
    auto ice = addEffect(EffectTypes::IceDice, 1, 0);
    // The hero loses with or without the ice, so the monster throws and its die costs him 10. The
    // melee exchange is dropped, and with it the moment at which ice would wear off.
    script({face(2), face(3), doThrow});
    attack();
    auto thrown = last<RandomActionResult>();
    ASSERT_TRUE(thrown);
    EXPECT_TRUE(thrown->targetIsHero);
    EXPECT_TRUE(thrown->afterHitMessages.empty()); // flame only burns the monster
    EXPECT_EQ(player->hero()->health, 90u);
    EXPECT_EQ(battle->effectGet(EffectTypes::IceDice), ice);
}

TEST_F(BattleDice, ThrownDieDamageIsAtLeastFive)
{
    // Against 100 health the die did 10. With 20 the damage drops to the floor of 5.
    monster->maxHealth = 20;
    monster->health = 20;
    start();
    script({face(3), face(1), doThrow});
    attack();
    EXPECT_DOUBLE_EQ(last<RandomActionResult>()->damage, 5);
}

}
