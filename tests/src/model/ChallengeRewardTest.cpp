#include "src/model/WorldFixture.h"

#include "model/challenges/EscapeChallenge.h"

// A challenge pays a fifth more than a monster of the hero's level: the sums a player
// sees on the challenge popup and in his purse.

namespace {
class ChallengeReward : public WorldFixture {};
}

TEST_F(ChallengeReward, AFifthMoreThanAMonsterOfTheHerosLevel)
{
    struct Case {
        unsigned level, gold;
    };
    // Monster gold 10, 18 and 323 at these levels, times 1.2, halves up.
    for (const Case& c : {Case{1, 12}, Case{2, 22}, Case{4, 388}}) {
        player().hero()->level = c.level;
        model::challenges::EscapeChallenge challenge;
        EXPECT_EQ(challenge.rewardGold(), c.gold) << "level " << c.level;
        challenge.currentCount = challenge.count - 1;
        const unsigned before = player().gold;
        auto fled = battle("goblin", 1, false, true);
        challenge.updateByEncounter(*fled);
        ASSERT_EQ(challenge.status, "success");
        EXPECT_EQ(player().gold, before + c.gold) << "level " << c.level;
    }
}
