/*
 * Plays single melee exchanges with scripted dice and checks the record the battle sends, the
 * damage, the defence pools, the round count and how a battle ends. A test adjusts the hero or the
 * monster, makes the battle with start(), queues draws with script() and calls attack(), then
 * reads the record back through last(). The draws go hero die, monster die, repeated while the two
 * tie, and then one for the thrown die.
 */
#include "src/model/battle/BattleFixture.h"

namespace battletest {

using BattleExchange = BattleFixture;

TEST_F(BattleExchange, WonExchangeHitsTheMonsterAndSendsOneRecordBeforeReturning)
{
    start();
    // The draw 0.833 shows a 3 and 0.167 a 1; 0.99 lies above the 0.3 below which the extra die is
    // thrown.
    script({face(3), face(1), noThrow});
    attack();
    ASSERT_EQ(records.size(), 1u);
    auto rec = last<MeleeActionResult>();
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->round, 1u);
    EXPECT_FALSE(rec->targetIsHero);
    EXPECT_EQ(rec->target, monster.get());
    EXPECT_EQ(rec->source, player->hero().get());
    EXPECT_EQ(rec->diceRolsHero, (std::vector<unsigned>{3}));
    EXPECT_EQ(rec->diceRolsMonster, (std::vector<unsigned>{1}));
    // 2 points of difference x strength 2 x 12 / 4.
    EXPECT_DOUBLE_EQ(rec->damage, 12);
    EXPECT_DOUBLE_EQ(rec->blockedDamage, 0);
    EXPECT_TRUE(rec->isCritHit);
    EXPECT_EQ(monster->health, 88u);
    EXPECT_EQ(battle->round(), 2u);
    EXPECT_EQ(random->remaining(), 0u);
}

TEST_F(BattleExchange, CriticalLabelFollowsTheRatioOfTheRolls)
{
    struct Case { unsigned h, m; bool crit; };
    // A ratio of 3 is critical whichever side wins; 2 to 1 and 3 to 2 are plain hits.
    for (const Case& c : {Case{3, 1, true}, Case{2, 1, false}, Case{1, 3, true}, Case{2, 3, false}}) {
        // start() does not empty the list, so without this last() could fall back on the record of
        // the case before.
        records.clear();
        start();
        script({face(c.h), face(c.m), noThrow});
        attack();
        ASSERT_TRUE(last<MeleeActionResult>());
        EXPECT_EQ(last<MeleeActionResult>()->isCritHit, c.crit) << c.h << " against " << c.m;
    }
}

TEST_F(BattleExchange, LostExchangeHitsTheHeroWithTheMonstersStrength)
{
    start();
    script({face(1), face(3), noThrow});
    attack();
    auto rec = last<MeleeActionResult>();
    ASSERT_TRUE(rec);
    EXPECT_TRUE(rec->targetIsHero);
    EXPECT_EQ(rec->target, player->hero().get());
    // Difference 2 x strength 1 x 3: the monster's strength counts here, not the hero's 2.
    EXPECT_DOUBLE_EQ(rec->damage, 6);
    EXPECT_EQ(player->hero()->health, 94u);
}

TEST_F(BattleExchange, TiesAreThrownAgainAndTheRecordKeepsFirstFourAndDecidingPair)
{
    start();
    // Six tied pairs (1-1, 2-2, 3-3, twice over) and then 3-1. The record leaves out the fifth and
    // sixth pair, which is why five entries stand for seven throws.
    script({face(1), face(1), face(2), face(2), face(3), face(3), face(1), face(1), face(2), face(2), face(3),
        face(3), face(3), face(1), noThrow});
    attack();
    auto rec = last<MeleeActionResult>();
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->diceRolsHero, (std::vector<unsigned>{1, 2, 3, 1, 3}));
    EXPECT_EQ(rec->diceRolsMonster, (std::vector<unsigned>{1, 2, 3, 1, 1}));
    EXPECT_EQ(records.size(), 1u);
    EXPECT_EQ(random->remaining(), 0u);
}

TEST_F(BattleExchange, DefencePoolAbsorbsHitsUntilDrained)
{
    player->hero()->strength = 3;
    monster->defense = 2.5; // a pool of 30
    start();
    EXPECT_DOUBLE_EQ(monster->bonusHP, 30);
    // Each hit is worth 2 x strength 3 x 3 = 18. The first leaves 30 - 18 = 12 in the pool; the
    // second spends those 12 and passes the other 6 on to the health, 100 to 94.
    script({face(3), face(1), noThrow, face(3), face(1), noThrow});
    attack();
    auto first = last<MeleeActionResult>();
    EXPECT_DOUBLE_EQ(first->blockedDamage, 18);
    EXPECT_DOUBLE_EQ(first->damage, 0);
    EXPECT_DOUBLE_EQ(monster->bonusHP, 12);
    attack();
    auto second = last<MeleeActionResult>();
    EXPECT_DOUBLE_EQ(second->blockedDamage, 12);
    EXPECT_DOUBLE_EQ(second->damage, 6);
    EXPECT_DOUBLE_EQ(monster->bonusHP, 0);
    EXPECT_EQ(monster->health, 94u);
}

TEST_F(BattleExchange, ConstructionFillsPoolsAndTakesOnlyStatEffects)
{
    player->hero()->defense = 2;
    monster->defense = 1;
    auto strength = std::make_shared<Effect>(EffectTypes::StrengthUp, 4, 2);
    auto ice = std::make_shared<Effect>(EffectTypes::IceDice, 5, 0);
    // Ice stands first in the list, so the single effect found in the battle was chosen by its
    // kind and not by its place.
    player->effects = {ice, strength};
    start();
    EXPECT_DOUBLE_EQ(player->hero()->bonusHP, 24);
    EXPECT_DOUBLE_EQ(monster->bonusHP, 12);
    ASSERT_EQ(battle->heroEffects.size(), 1u);
    EXPECT_EQ(battle->heroEffects[0], strength); // the very same object
    EXPECT_EQ(battle->effectGet(EffectTypes::IceDice), nullptr);
}

TEST_F(BattleExchange, KillingBlowEndsTheBattleWithTheWinnerSetForCallbackAndListener)
{
    monster->health = 5;
    bool winnerSeenByCallback = false;
    // Captures this rather than the battle, because start() assigns the battle after the lambda is
    // made; it is read when the fight ends. The flag is held by reference and has to outlive the
    // attack.
    start([this, &winnerSeenByCallback] { winnerSeenByCallback = battle->isHeroWinner; });
    bool winnerSeenByListener = false;
    auto subscription = battle->addEventListener(BattleModel::EVENT_ACTION_DONE,
        [this, &winnerSeenByListener](const std::any&) { winnerSeenByListener = battle->isHeroWinner; });
    script({face(3), face(1), noThrow});
    attack();
    EXPECT_TRUE(battle->isDone());
    EXPECT_TRUE(battle->isHeroWinner);
    EXPECT_TRUE(winnerSeenByCallback);
    EXPECT_TRUE(winnerSeenByListener);
    EXPECT_DOUBLE_EQ(last<MeleeActionResult>()->damage, 5); // cut to the health left
}

TEST_F(BattleExchange, DeathOfTheHeroIsALoss)
{
    // The lost 1-3 is worth 6, more than the 3 health left.
    player->hero()->health = 3;
    int calls = 0;
    start([&calls] { ++calls; });
    script({face(1), face(3), noThrow});
    attack();
    EXPECT_TRUE(battle->isDone());
    EXPECT_FALSE(battle->isHeroWinner);
    EXPECT_EQ(calls, 1);
}

TEST_F(BattleExchange, ActionAfterADeathIsRefusedWithoutRecordOrRound)
{
    // A battle can still be made with a dead monster; it is the first move that is refused. Both
    // attack() and flee() go through makeHeroMove(), so one log text covers the two.
    monster->health = 0;
    start();
    attack();
    flee();
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(battle->round(), 1u);
    EXPECT_TRUE(logged("BattleModel.makeHeroMove::Invalid encounter state"));
}

TEST_F(BattleExchange, AutomaticBattleRunsToTheEndWithoutListeners)
{
    // A won exchange now deals at least 1 x 100 x 3 = 300 against 100 health, so one win is enough
    // to end the fight.
    player->hero()->strength = 100;
    // Made directly and not with start(), so no listener is attached and there is no end callback
    // either. startAuto() has played the fight out by the time it returns.
    battle = std::make_shared<BattleModel>(player, monster, nullptr, true);
    script({});
    battle->startAuto();
    EXPECT_TRUE(battle->isDone());
    EXPECT_FALSE(monster->isAlive());
    EXPECT_TRUE(battle->isHeroWinner);
    EXPECT_GT(battle->round(), 1u);
}

}
