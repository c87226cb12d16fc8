/*
 * Feeds hand-made melee results to a RandomEventsManager and checks when a random throw follows
 * and what it contains. Scripted draws decide whether a possible throw happens, so the number of
 * draws left shows whether the manager drew at all.
 */
#include "src/model/battle/BattleFixture.h"

namespace battletest {

class RandomEvents : public BattleFixture {
protected:
    // The loser of the exchange is the target and the winner the source, so heroLost also selects
    // whose throw count applies.
    std::shared_ptr<RandomActionResult> exchange(unsigned round, bool heroLost)
    {
        MeleeActionResult rec;
        rec.round = round;
        rec.targetIsHero = heroLost;
        rec.target = heroLost ? static_cast<model::characters::BaseCharacter*>(player->hero().get()) : monster.get();
        rec.source = heroLost ? static_cast<model::characters::BaseCharacter*>(monster.get()) : player->hero().get();
        return manager->getEvent(rec);
    }

    std::unique_ptr<model::battle::RandomEventsManager> manager
        = std::make_unique<model::battle::RandomEventsManager>(nullptr);
};

TEST_F(RandomEvents, EachSideThrowsAtMostOnceInFourRounds)
{
    // The hero throws in round 2, so rounds 3 and 5 use no draw and round 6, four rounds later,
    // takes the last one.
    script({noThrow, doThrow, doThrow, doThrow});
    EXPECT_FALSE(exchange(1, false)); // possible from round 1: drawn, missed
    EXPECT_TRUE(exchange(2, false));
    EXPECT_FALSE(exchange(3, false)); // too soon: no draw
    EXPECT_FALSE(exchange(5, false));
    EXPECT_TRUE(exchange(3, true));   // the monster keeps its own count
    EXPECT_EQ(random->remaining(), 1u);
    auto throwAgain = exchange(6, false);
    ASSERT_TRUE(throwAgain);
    EXPECT_EQ(manager->eventRoundHero(), 6);
    EXPECT_EQ(manager->eventRoundMonster(), 3);
    EXPECT_EQ(random->remaining(), 0u);
}

TEST_F(RandomEvents, ThrowCopiesTheExchangeAndHitsForATenth)
{
    // A tenth of 155 is 15.5, which shows that the damage is rounded up to 16 here, not cut to 15.
    player->hero()->maxHealth = 155;
    script({doThrow});
    auto thrown = exchange(4, true);
    ASSERT_TRUE(thrown);
    EXPECT_EQ(thrown->type, "encounterRandomActionThrow");
    EXPECT_DOUBLE_EQ(thrown->damage, 16); // round(15.5)
    EXPECT_TRUE(thrown->targetIsHero);
    EXPECT_EQ(thrown->round, 4u);
    EXPECT_EQ(thrown->target, player->hero().get());
    EXPECT_EQ(thrown->source, monster.get());
}

}
