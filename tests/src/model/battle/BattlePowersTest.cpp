/*
 * Checks the powers that equipped items bring into a fight: chance powers from postfixes, and the
 * fixed rules of artifacts. Items are equipped before start(), because the battle collects
 * heroAbilities when it is made. In the scripts a stun or absorb power draws right after the dice,
 * and a heal power after the draw for the thrown die. A power that has fired sets cooldownRounds,
 * which later exchanges count down.
 */
#include "src/model/battle/BattleFixture.h"

#include "model/items/ItemTypes.h"

namespace battletest {

using model::items::ItemTypes;
using model::items::components::Postfix;
using BattlePowers = BattleFixture;

TEST_F(BattlePowers, StunPowerFiresOnAWonExchangeAndCoolsDownForSixRounds)
{
    equip(ItemTypes::Weapon, ItemTypes::RightHand, "", Postfix::ChanceStun, 50, 2);
    start();
    // Third comes the stun power's draw, ahead of the one for the thrown die. The value 2 of the
    // postfix becomes both the magnitude and the duration of the stun.
    script({face(3), face(1), fires, noThrow});
    attack();
    auto rec = last<MeleeActionResult>();
    EXPECT_TRUE(rec->updateStunAfterHit);
    EXPECT_EQ(rec->afterHitMessages, (std::vector<std::string>{"was stunned"}));
    auto stun = battle->effectGet(EffectTypes::Stun);
    ASSERT_TRUE(stun);
    EXPECT_DOUBLE_EQ(stun->magnitude1, 2);
    EXPECT_DOUBLE_EQ(stun->duration, 2);
    EXPECT_EQ(battle->heroAbilities[0].cooldownRounds, 6u);

    // Stunned for two exchanges; the power draws but cannot fire meanwhile.
    script({face(3), face(1), fires, noThrow, face(3), face(1), fires, noThrow});
    attack();
    EXPECT_TRUE(last<MeleeActionResult>()->isStunned);
    EXPECT_FALSE(last<MeleeActionResult>()->updateStunAfterHit);
    attack();
    // The second exchange is still fought stunned and uses up the last round, so the effect is
    // gone only afterwards. The cooldown went 6, 5, 4 over the same two exchanges.
    EXPECT_TRUE(last<MeleeActionResult>()->isStunned);
    EXPECT_EQ(battle->effectGet(EffectTypes::Stun), nullptr);
    EXPECT_EQ(battle->heroAbilities[0].cooldownRounds, 4u);
    EXPECT_EQ(random->remaining(), 0u);
}

TEST_F(BattlePowers, StunPowerDoesNotFireOnALostExchangeOrAMissedDraw)
{
    equip(ItemTypes::Weapon, ItemTypes::RightHand, "", Postfix::ChanceStun, 50, 2);
    start();
    // The lost exchange has a draw for the power as well, and although it would fire, nothing
    // comes of it. The second exchange is won, but 0.99 misses the 50 percent.
    script({face(1), face(3), fires, noThrow, face(3), face(1), misses, noThrow});
    attack();
    attack();
    EXPECT_EQ(battle->effectGet(EffectTypes::Stun), nullptr);
    EXPECT_EQ(random->remaining(), 0u);
}

TEST_F(BattlePowers, AbsorbPowerIgnoresALostExchange)
{
    equip(ItemTypes::Shield, ItemTypes::LeftHand, "", Postfix::ChanceAbsorb, 50, 1);
    start();
    // Without the power the 1-3 would cost 6 health. The script ends with the power's draw and
    // holds none for the thrown die.
    script({face(1), face(3), fires});
    attack();
    auto rec = last<MeleeActionResult>();
    EXPECT_TRUE(rec->ignoreDamage);
    EXPECT_EQ(rec->afterHitMessages, (std::vector<std::string>{"absorbed"}));
    EXPECT_EQ(player->hero()->health, 100u);
    EXPECT_EQ(battle->heroAbilities[0].cooldownRounds, 5u);
    // A won exchange only counts the cooldown down, without a draw for the power.
    script({face(3), face(1), noThrow});
    attack();
    EXPECT_EQ(battle->heroAbilities[0].cooldownRounds, 4u);
    EXPECT_EQ(random->remaining(), 0u);
}

TEST_F(BattlePowers, HealPowerOnTheLastBlowKeepsTheHeroAlive)
{
    equip(ItemTypes::Weapon, ItemTypes::RightHand, "", Postfix::ChanceHeal, 50, 10);
    player->hero()->health = 5;
    monster->strength = 10;
    start();
    // The hit is 2 x strength 10 x 3 = 60, cut to the 5 health left. The heal then lifts the hero
    // from 0 to 10, so death has to be judged after the healing and not right after the blow.
    script({face(1), face(3), noThrow, fires});
    attack();
    auto rec = last<MeleeActionResult>();
    EXPECT_DOUBLE_EQ(rec->damage, 5);
    EXPECT_DOUBLE_EQ(rec->heroHealed, 10);
    EXPECT_EQ(player->hero()->health, 10u);
    EXPECT_FALSE(battle->isDone());
}

TEST_F(BattlePowers, HealIsCutToTheMissingHealthAndOnlyOnePowerHealsAnExchange)
{
    equip(ItemTypes::Weapon, ItemTypes::RightHand, "", Postfix::ChanceHeal, 50, 50);
    equip(ItemTypes::Shield, ItemTypes::LeftHand, "", Postfix::ChanceHeal, 50, 50);
    start();
    // The hero drops to 94, so 6 of the 50 points can be used. There is one heal draw for two
    // powers: after the first has healed, the second neither draws nor starts its cooldown.
    script({face(1), face(3), noThrow, fires});
    attack();
    EXPECT_DOUBLE_EQ(last<MeleeActionResult>()->heroHealed, 6);
    EXPECT_EQ(player->hero()->health, 100u);
    EXPECT_EQ(battle->heroAbilities[1].cooldownRounds, 0u);
    EXPECT_EQ(random->remaining(), 0u);
}

TEST_F(BattlePowers, HealWorksUnderTheStoneDie)
{
    equip(ItemTypes::Weapon, ItemTypes::RightHand, "", Postfix::ChanceHeal, 50, 10);
    // Below the maximum, so the heal has room for its full 10; at 100 health it would be cut to
    // nothing, as no damage comes in.
    player->hero()->health = 50;
    start();
    addEffect(EffectTypes::StoneDice, 0, 2);
    // The stone die makes the exchange harmless, and the script goes from the dice straight to the
    // heal's draw.
    script({face(1), face(3), fires});
    attack();
    EXPECT_TRUE(last<MeleeActionResult>()->ignoreDamage);
    EXPECT_DOUBLE_EQ(last<MeleeActionResult>()->heroHealed, 10);
}

TEST_F(BattlePowers, ThornShieldSendsHalfTheHitBack)
{
    equip(ItemTypes::Shield, ItemTypes::LeftHand, "thornield");
    start();
    script({face(1), face(3), noThrow});
    attack();
    auto rec = last<MeleeActionResult>();
    EXPECT_DOUBLE_EQ(rec->damage, 6);
    EXPECT_DOUBLE_EQ(rec->attackerBackDamage, 3);
    EXPECT_EQ(rec->afterHitMessages, (std::vector<std::string>{"thorns"}));
    EXPECT_EQ(monster->health, 97u);
    // The monster lives on with 97, so there is no end to put off.
    EXPECT_FALSE(rec->deferEnd);
}

TEST_F(BattlePowers, ThornsThatKillTheMonsterComeInTheSameRecord)
{
    equip(ItemTypes::Shield, ItemTypes::LeftHand, "thornield");
    monster->health = 2;
    start();
    // Half of the hit of 6 is 3, cut to the monster's last 2. The hero loses the exchange and wins
    // the battle by it, with the blow and its return in one record.
    script({face(1), face(3), noThrow});
    attack();
    ASSERT_EQ(records.size(), 1u);
    auto rec = last<MeleeActionResult>();
    EXPECT_DOUBLE_EQ(rec->attackerBackDamage, 2);
    EXPECT_TRUE(rec->deferEnd);
    EXPECT_TRUE(battle->isDone());
    EXPECT_TRUE(battle->isHeroWinner);
}

TEST_F(BattlePowers, CheatAxeAlwaysRollsSixAndTurnsHighMonsterRollsToOne)
{
    equip(ItemTypes::Weapon, ItemTypes::RightHand, "cheataxe");
    monster->diceMelee = 5;
    start();
    // The monster's draws are made for the five faces set above: 0.9 for the 5 and 0.5 for the 3.
    // The 5 is turned into a 1, the 3 of the second exchange stays, and the hero's drawn 1 counts
    // as a 6 both times.
    script({face(1), face(5, 5), noThrow, face(1), face(3, 5), noThrow});
    attack();
    EXPECT_EQ(last<MeleeActionResult>()->diceRolsHero, (std::vector<unsigned>{6}));
    EXPECT_EQ(last<MeleeActionResult>()->diceRolsMonster, (std::vector<unsigned>{1}));
    monster->health = 100000;
    attack();
    EXPECT_EQ(last<MeleeActionResult>()->diceRolsMonster, (std::vector<unsigned>{3}));
}

TEST_F(BattlePowers, HammerOfWeaknessSometimesLowersTheMonsterRoll)
{
    equip(ItemTypes::Weapon, ItemTypes::RightHand, "hammerWeakness");
    monster->health = 1000000;
    start();
    // A draw of at most 0.1 lowers a roll above 1; a roll of 1 draws nothing.
    script({face(2), face(3), 0.1, face(3), face(3), 0.11, face(3), face(2), 0.5, noThrow, face(2), face(1), noThrow});
    attack();
    EXPECT_EQ(last<MeleeActionResult>()->diceRolsHero, (std::vector<unsigned>{2, 3, 3}));
    EXPECT_EQ(last<MeleeActionResult>()->diceRolsMonster, (std::vector<unsigned>{2, 3, 2}));
    attack();
    EXPECT_EQ(last<MeleeActionResult>()->diceRolsMonster, (std::vector<unsigned>{1}));
    EXPECT_EQ(random->remaining(), 0u);
}

TEST_F(BattlePowers, GemmedAxeWinsTakeUpToFiveMillion)
{
    equip(ItemTypes::Weapon, ItemTypes::RightHand, "gemmedAxe");
    // The health is above the cap, so the cap shows: an ordinary 2-1 would deal 6, this one
    // 5000000, leaving 1000000.
    monster->maxHealth = 6000000;
    monster->health = 6000000;
    start();
    script({face(2), face(1), noThrow});
    attack();
    EXPECT_DOUBLE_EQ(last<MeleeActionResult>()->damage, 5000000);
    EXPECT_EQ(monster->health, 1000000u);
}

TEST_F(BattlePowers, AxeOfDiceGivesTheHeroAFourthFace)
{
    equip(ItemTypes::Weapon, ItemTypes::RightHand, "axeOfDice");
    start();
    // The hero's own die still has three faces, yet the draw is read on four: 3.5 / 4 = 0.875
    // shows a 4. On three faces it would be a 3 and tie with the monster.
    script({face(4, 4), face(3), noThrow});
    attack();
    EXPECT_EQ(last<MeleeActionResult>()->diceRolsHero, (std::vector<unsigned>{4}));
}

TEST_F(BattlePowers, ArtifactsBringTheirFixedPowers)
{
    // An empty `power` marks an artifact without a chance power.
    struct Case { std::string artifact, type, slot, power; };
    for (const Case& c : {Case{"artDagger1", ItemTypes::Weapon, ItemTypes::RightHand, Postfix::ChanceHeal},
             Case{"gemmedAxe", ItemTypes::Weapon, ItemTypes::RightHand, Postfix::ChanceAbsorb},
             Case{"hammerWeakness", ItemTypes::Weapon, ItemTypes::RightHand, Postfix::ChanceHeal},
             Case{"swordShame", ItemTypes::Weapon, ItemTypes::RightHand, Postfix::ChanceHeal},
             Case{"shieldGreed", ItemTypes::Shield, ItemTypes::LeftHand, Postfix::ChanceStun},
             Case{"shieldBashier", ItemTypes::Shield, ItemTypes::LeftHand, Postfix::ChanceStun},
             Case{"shieldVoider", ItemTypes::Shield, ItemTypes::LeftHand, Postfix::ChanceStun},
             Case{"shieldLuck", ItemTypes::Shield, ItemTypes::LeftHand, ""},
             Case{"shieldSkull", ItemTypes::Shield, ItemTypes::LeftHand, ""},
             Case{"skeletonKey", ItemTypes::Weapon, ItemTypes::RightHand, ""}}) {
        auto item = equip(c.type, c.slot, c.artifact);
        start();
        // The artifact has an entry of its own, placed last; a fixed power adds a second entry in
        // front of it.
        ASSERT_EQ(battle->heroAbilities.size(), c.power.empty() ? 1u : 2u) << c.artifact;
        if (!c.power.empty()) {
            EXPECT_EQ(battle->heroAbilities[0].postfix->type, c.power) << c.artifact;
        }
        EXPECT_EQ(battle->heroAbilities.back().artifact, c.artifact);
        // Taken off again, so that the next case counts the abilities of its own item alone.
        player->inventory->unEquipItem(item);
    }
}

TEST_F(BattlePowers, ShieldOfTheVoidStunsForThreeRounds)
{
    equip(ItemTypes::Shield, ItemTypes::LeftHand, "shieldVoider");
    start();
    // equip() was given no postfix here; the artifact itself brings the power that answers the
    // third draw, and its stun of 3 rounds.
    script({face(3), face(1), fires, noThrow});
    attack();
    auto stun = battle->effectGet(EffectTypes::Stun);
    ASSERT_TRUE(stun);
    EXPECT_DOUBLE_EQ(stun->duration, 3);
}

}
