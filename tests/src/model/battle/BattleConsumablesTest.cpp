/*
 * Uses consumables inside a battle and checks the record sent, the effect made and the item limit
 * of a round. A test builds the item with consumable(), calls start(), then hands the item to the
 * battle and reads the newest record with last(). Using an item leaves the round number alone but
 * blocks another until an attack has been played out. Dice and stun effects stay with the battle,
 * while an elixir's effect is also given to the player.
 */
#include "src/model/battle/BattleFixture.h"

#include "globals/StrConsts.h"
#include "model/items/InventoryItem.h"

namespace battletest {

using globals::StrConsts;
using BattleConsumables = BattleFixture;

TEST_F(BattleConsumables, PotionKeepsTheRoundAndBlocksASecondUseUntilTheNextExchange)
{
    player->hero()->health = 80;
    // Worth 50 health, two in the stack. Only 20 points are missing from 100, so the record shows
    // 20, the amount really healed.
    auto potion = consumable(StrConsts::useItemRestoreHealth, 50, 2);
    start();
    EXPECT_TRUE(battle->canUseItem());
    battle->useItem(potion);
    auto rec = last<UseActionResult>();
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->type, StrConsts::useItemRestoreHealth);
    EXPECT_DOUBLE_EQ(rec->value1, 20);
    EXPECT_EQ(rec->itemName, "Potion");
    EXPECT_EQ(rec->round, 1u);
    EXPECT_EQ(player->hero()->health, 100u);
    EXPECT_EQ(battle->round(), 1u);
    EXPECT_FALSE(battle->canUseItem());
    EXPECT_EQ(battle->usedItems, 1u);
    EXPECT_EQ(player->inventory->findStack("Sitem_potion")->count(), 1u);
    // Draws are taken in this order: hero's die, monster's die, then whether a die is thrown.
    // Finishing the exchange lifts the block on items.
    script({face(3), face(1), noThrow});
    attack();
    EXPECT_TRUE(battle->canUseItem());
}

TEST_F(BattleConsumables, PercentPotionHealsAtLeastOne)
{
    player->hero()->health = 50;
    // The value is a percentage, not a fraction: 0.1 % of 100 is 0.1, which is raised to 1.
    auto potion = consumable(StrConsts::useItemRestoreHealthPercent, 0.1);
    start();
    battle->useItem(potion);
    EXPECT_DOUBLE_EQ(last<UseActionResult>()->value1, 1);
    EXPECT_EQ(player->hero()->health, 51u);
}

TEST_F(BattleConsumables, ScrollsMakeTheirBattleEffects)
{
    struct Case { std::string kind; double value1, magnitude, duration; };
    // Acid, flame and stone have fixed durations and ignore the value. Ice takes the value as its
    // magnitude and has duration 0; stun takes it as both.
    for (const Case& c : {Case{EffectTypes::AcidDice, 0, 0, 3}, Case{EffectTypes::FlameDice, 0, 0, 3},
             Case{EffectTypes::StoneDice, 0, 0, 2}, Case{EffectTypes::IceDice, 4, 4, 0},
             Case{EffectTypes::Stun, 2, 2, 2}}) {
        auto scroll = consumable(c.kind, c.value1);
        start();
        battle->useItem(scroll);
        auto effect = battle->effectGet(c.kind);
        ASSERT_TRUE(effect) << c.kind;
        EXPECT_DOUBLE_EQ(effect->magnitude1, c.magnitude) << c.kind;
        EXPECT_DOUBLE_EQ(effect->duration, c.duration) << c.kind;
        EXPECT_DOUBLE_EQ(last<UseActionResult>()->value1, c.value1) << c.kind;
        EXPECT_TRUE(player->effects.empty()) << c.kind;
    }
}

TEST_F(BattleConsumables, ElixirActsOnlyOnceThePlayersHeroIsReadAgain)
{
    player->hero()->level = 3;
    // Here the value is the duration, while the magnitude is the hero's level squared, 3 x 3 = 9.
    auto elixir = consumable(EffectTypes::StrengthUp, 2);
    start();
    double strength = battle->hero()->actualStrength();
    battle->useItem(elixir);
    auto effect = battle->effectGet(EffectTypes::StrengthUp);
    ASSERT_TRUE(effect);
    EXPECT_DOUBLE_EQ(effect->magnitude1, 9);
    EXPECT_DOUBLE_EQ(effect->duration, 2);
    ASSERT_EQ(player->effects.size(), 1u);
    // Compares pointers: battle and player share one effect object, so a change made through
    // either is seen by both.
    EXPECT_EQ(player->effects[0], effect);
    EXPECT_DOUBLE_EQ(battle->hero()->actualStrength(), strength); // not in this battle's stats yet
}

TEST_F(BattleConsumables, UnknownKindIsLoggedAndSendsNothing)
{
    auto odd = consumable("Bogus", 1);
    start();
    // An unknown kind still counts as a used item, blocks the next one and leaves the stack at 1,
    // but no record goes out.
    battle->useItem(odd);
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(battle->usedItems, 1u);
    EXPECT_EQ(battle->round(), 1u);
    EXPECT_FALSE(battle->canUseItem());
    EXPECT_EQ(player->inventory->findStack("Sitem_potion")->count(), 1u);
    EXPECT_TRUE(logged("BattleModel.makeHeroMove::Unknown useItem.type Bogus"));
}

TEST_F(BattleConsumables, CheckUseRefusesAnActiveKindAndJunk)
{
    auto ice = consumable(EffectTypes::IceDice, 2);
    auto junk = consumable(StrConsts::useItemMessage, 0);
    junk->textKey = "Sitem_junk_text";
    auto potion = consumable(StrConsts::useItemRestoreHealth, 10);
    start();
    EXPECT_EQ(battle->checkUse(*ice), std::nullopt);
    battle->useItem(ice);
    EXPECT_EQ(battle->checkUse(*ice), std::optional<std::string>("already active"));
    EXPECT_EQ(battle->checkUse(*junk), std::optional<std::string>("Just junk"));
    // An item has already been used this round, yet the potion passes: checkUse judges the item
    // itself, and the limit per round is the business of canUseItem.
    EXPECT_EQ(battle->checkUse(*potion), std::nullopt);
}

}
