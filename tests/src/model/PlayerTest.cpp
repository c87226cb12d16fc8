/*
 * Checks the player model from trading and equipment to usable items, passive powers, ranks and
 * the ageing of effects after a battle. Each test starts from a freshly created player and changes
 * it through the inventory, the item manager or its fields. Buying, selling and using an item
 * answer with std::nullopt on success and with a refusal text otherwise, so tests look at both the
 * answer and the state left behind. Random results are fixed by queuing draws with script() before
 * the call that takes them.
 */
#include "src/model/items/ItemsFixture.h"

#include "model/Effect.h"
#include "model/EffectTypes.h"
#include "model/InventoryModel.h"
#include "model/PassiveAbility.h"
#include "model/battle/BattleModel.h"
#include "model/characters/Monster.h"
#include "model/items/InventoryItem.h"
#include "model/items/components/Postfix.h"
#include "model/items/components/Vessel.h"

#include <algorithm>

using model::Effect;
using model::EffectTypes;
using model::items::Item;

class PlayerTest : public ItemsFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because create() works on the player the fixture
        // hands out. It gives that player the starting state which NewPlayer checks.
        ItemsFixture::SetUp();
        player().create();
    }

    // Keeps the order of lines while reducing each entry to what messageOf returns, so back() on
    // the result is the message of the last entry.
    std::vector<std::string> messages() const
    {
        std::vector<std::string> result;
        for (const auto& line : lines)
            result.push_back(messageOf(line));
        return result;
    }

    // Looks the stack up anew on each call. The pointer is empty once the last item of that name
    // is gone, so test it before reading count() or passing the item on.
    std::shared_ptr<model::items::InventoryItem> stack(const char* name)
    {
        return player().inventory->findStack(name);
    }
};

TEST_F(PlayerTest, NewPlayer)
{
    EXPECT_EQ(player().gold, 30u);
    EXPECT_EQ(player().activeQuests.size(), 1u);
    EXPECT_EQ(player().hero()->maxHealth, 62u);
    EXPECT_EQ(player().challengesRank(), "Vagabond");
}

TEST_F(PlayerTest, BuyingNeedsTheWholePrice)
{
    auto sword = manager().getItem("Svessel_longSword", "Smaterial_iron", "Sprefix_keen");
    sword->level = 2; // worth 90
    // One gold short of the value of 90. A refused purchase must leave both the purse and the
    // inventory as they were.
    player().gold = 89;
    EXPECT_EQ(player().buyItem(sword), "You do not have enough gold.");
    EXPECT_EQ(player().gold, 89u);
    EXPECT_TRUE(player().inventory->weaponItems.empty());

    // Exactly the price is enough: 90 - 90 leaves 0 and the sword arrives among the weapons.
    player().gold = 90;
    EXPECT_EQ(player().buyItem(sword), std::nullopt);
    EXPECT_EQ(player().gold, 0u);
    EXPECT_EQ(player().inventory->weaponItems.size(), 1u);
    EXPECT_EQ(messages().back(), "0::Buy::item=KEEN IRON LONGSWORD::gold=90::mainParam +3 strength");
}

TEST_F(PlayerTest, MerchantPriceIsPaidButTheLogShowsTheValue)
{
    auto sword = manager().getItem("Svessel_longSword", "Smaterial_iron", "Sprefix_keen");
    sword->level = 2;
    player().gold = 100;
    // The second argument replaces the item's value as the amount charged, so 100 - 45 leaves 55,
    // while the log line still carries the value of 90.
    EXPECT_EQ(player().buyItem(sword, 45), std::nullopt);
    EXPECT_EQ(player().gold, 55u);
    EXPECT_NE(messages().back().find("gold=90"), std::string::npos);
}

TEST_F(PlayerTest, StacksAreBoughtAndSoldByCount)
{
    auto potion = manager().getUseItem("Sitem_potion_health1"); // 50, sells for 5
    player().gold = 100;
    // The whole count is priced before anything is bought: 3 x 50 = 150 exceeds 100 and is refused
    // outright, while 2 x 50 = 100 empties the purse.
    EXPECT_EQ(player().buyItems(potion, 3), "You do not have enough gold.");
    EXPECT_EQ(player().buyItems(potion, 2), std::nullopt);
    EXPECT_EQ(player().gold, 0u);
    EXPECT_EQ(stack("Sitem_potion_health1")->count(), 2u);
    // The count is appended to the name as x2, but the gold field holds the price of one potion,
    // not the 100 that was paid.
    EXPECT_EQ(messages().back(), "0::Buy::item=Small healing potionx2::gold=50::mainParam");

    // Asking for more than the stack holds sells nothing, rather than selling the two that are
    // there. The next sale therefore still finds both and brings 2 x 5 = 10 gold.
    EXPECT_EQ(player().sellItems(potion, 3), "The item was not found.");
    EXPECT_EQ(player().sellItems(potion, 2), std::nullopt);
    EXPECT_EQ(player().gold, 10u);
    EXPECT_FALSE(stack("Sitem_potion_health1"));
    EXPECT_TRUE(player().inventory->allItems.empty());
    EXPECT_EQ(player().sellItems(potion), "The item was not found.");
}

TEST_F(PlayerTest, SellingEquipment)
{
    auto sword = manager().getItem("Svessel_longSword", "Smaterial_iron", "Sprefix_keen");
    sword->level = 2;
    // The sword exists but is not in the inventory yet, so it cannot be sold.
    EXPECT_EQ(player().sellItem(sword), "The item was not found.");
    player().inventory->addItem(sword);
    player().inventory->equipItem(sword);
    // Five below the largest 32-bit unsigned value, so the sale would carry the sum past the
    // limit. A wrapped sum would leave the player with almost nothing.
    player().gold = 4294967290u;
    EXPECT_EQ(player().sellItem(sword), std::nullopt);
    EXPECT_EQ(player().gold, 4294967295u) << "gold stops instead of wrapping";
    EXPECT_TRUE(player().inventory->allItems.empty());
    // The sword was sold while equipped, so the sale must also take its bonuses off the hero, not
    // just remove it from the lists.
    EXPECT_TRUE(player().hero()->addedStats.empty());
}

TEST_F(PlayerTest, HeroBonusesFollowEquipmentAndEffects)
{
    auto shield = manager().getItem("Svessel_shield_knight", "Smaterial_steel"); // +120 health
    player().inventory->addItem(shield);
    player().inventory->equipItem(shield);
    auto& hero = *player().hero();
    // The base maximum of 62 plus the shield's 120.
    EXPECT_EQ(hero.actualMaxHealth(), 182u);
    hero.resetHealth();

    // Up then Down of one stat: the later one decides.
    player().effects.push_back(std::make_shared<Effect>(EffectTypes::HpUp, 2));
    // One point of magnitude is worth 12 health, so HpDown 5 takes 60 and 182 - 60 = 122. If both
    // effects counted, the 24 of HpUp 2 would make it 146.
    player().effects.push_back(std::make_shared<Effect>(EffectTypes::HpDown, 5, 3));
    EXPECT_EQ(player().hero()->actualMaxHealth(), 122u);
    EXPECT_EQ(player().hero()->health, 122u) << "health cut to the new maximum";

    // Without the shield the sum is 62 - 60 = 2, which is below the lowest maximum of 12. Current
    // health is cut down along with it.
    player().inventory->unEquipItem(shield);
    EXPECT_EQ(hero.health, 12u) << "the floor of maximum health";
    EXPECT_TRUE(player().hasDebuffs());
    // Only the HpDown entry goes; HpUp stays in the list, hence one effect left.
    player().clearDebuffs();
    EXPECT_FALSE(player().hasDebuffs());
    EXPECT_EQ(player().effects.size(), 1u);
}

TEST_F(PlayerTest, BuffTilesByLevel)
{
    setHeroLevel(4);
    // The queued draw picks the kind of effect. The size comes from the hero's level: magnitude 4
    // at level 4, shown to the player as 4 x 12 = 48 health.
    script({0.0}); // HpUp
    EXPECT_EQ(player().placeRandomBuffDebuff(true), "A blessing! Your maximum health rises by 48 for 3 battles.");
    ASSERT_TRUE(player().effectGet(EffectTypes::HpUp));
    EXPECT_EQ(player().effectGet(EffectTypes::HpUp)->magnitude1, 4);
    EXPECT_EQ(player().effectGet(EffectTypes::HpUp)->duration, 3);

    script({0.4}); // StrengthUp
    player().placeRandomBuffDebuff(true);
    // Strength grows with the square of the level, 4 x 4 = 16, whereas HpUp above took the level
    // itself.
    EXPECT_EQ(player().effectGet(EffectTypes::StrengthUp)->magnitude1, 16);

    // The same debuff again renews it rather than stacking.
    setLocale("ru-RU");
    // Queued twice so that both calls below land on DefenseDown.
    script({0.99, 0.99});
    EXPECT_EQ(player().placeRandomBuffDebuff(false), "Проклятие! Защита упала на 16. Боёв: 3.");
    // Shortened by hand so that a renewal shows: the second call must bring it back to 3 without
    // adding another entry.
    player().effectGet(EffectTypes::DefenseDown)->duration = 1;
    player().placeRandomBuffDebuff(false);
    EXPECT_EQ(std::count_if(player().effects.begin(), player().effects.end(),
                  [](const auto& e) { return e->effectType == EffectTypes::DefenseDown; }),
        1);
    EXPECT_EQ(player().effectGet(EffectTypes::DefenseDown)->duration, 3);
}

TEST_F(PlayerTest, ElixirsOnTheMap)
{
    setHeroLevel(3);
    auto& inventory = *player().inventory;
    const auto elixir = manager().getUseItem("Selixir_strength");
    inventory.addItem(elixir);
    inventory.addItem(elixir);
    EXPECT_EQ(player().useItem(*stack("Selixir_strength")), std::nullopt);
    const auto effect = player().effectGet(EffectTypes::StrengthUp);
    ASSERT_TRUE(effect);
    // The hero's level squared, 3 x 3.
    EXPECT_EQ(effect->magnitude1, 9);
    EXPECT_EQ(effect->duration, 3);
    // Refused while the effect still has its full 3 battles, and a refusal must not use up the
    // elixir, so one is left.
    EXPECT_EQ(player().useItem(*stack("Selixir_strength")), "This effect is already on you.");
    EXPECT_EQ(stack("Selixir_strength")->count(), 1u);

    // Below full duration the same elixir is accepted. It renews the existing effect, which is why
    // the pointer taken earlier sees the 3 again, and it empties the stack.
    effect->duration = 2; // one battle later
    EXPECT_EQ(player().useItem(*stack("Selixir_strength")), std::nullopt);
    EXPECT_EQ(effect->duration, 3);
    EXPECT_FALSE(stack("Selixir_strength"));

    setHeroLevel(2);
    inventory.addItem(manager().getUseItem("Selixir_hp"));
    player().useItem(*stack("Selixir_hp"));
    EXPECT_EQ(player().effectGet(EffectTypes::HpUp)->magnitude1, 4);
    // Magnitude 4 at 12 health a point gives 48.
    EXPECT_EQ(player().hero()->effectsStats["maxHealth"], 48);
}

TEST_F(PlayerTest, IceScrollsFoodAndJunk)
{
    auto& inventory = *player().inventory;
    inventory.addItem(manager().getUseItem("Sitem_scroll_icedice5"));
    inventory.addItem(manager().getUseItem("Sitem_scroll_icedice2"));
    EXPECT_EQ(player().useItem(*stack("Sitem_scroll_icedice5")), std::nullopt);
    // Both scrolls make the same kind of effect, so the second is refused even though its number
    // differs, and the 5 stays. Once the effect is removed, the same scroll works.
    EXPECT_EQ(player().useItem(*stack("Sitem_scroll_icedice2")), "This effect is already on you.");
    EXPECT_EQ(player().effectGet(EffectTypes::IceDice)->magnitude1, 5);
    player().effectRemove(EffectTypes::IceDice);
    EXPECT_EQ(player().useItem(*stack("Sitem_scroll_icedice2")), std::nullopt);

    auto& hero = *player().hero();
    hero.health = 10;
    inventory.addItem(manager().getUseItem("Sitem_bread")); // 2 % of 62 is 1.24: at least 1
    player().useItem(*stack("Sitem_bread"));
    EXPECT_EQ(hero.health, 11u);
    // Restores 50 on top of 11, which stays just under the maximum of 62, so the full amount
    // shows.
    inventory.addItem(manager().getUseItem("Sitem_potion_health1"));
    player().useItem(*stack("Sitem_potion_health1"));
    EXPECT_EQ(hero.health, 61u);

    std::vector<std::string> shown;
    // Collects what the player would be shown. The lambda holds the local vector by reference, so
    // it is valid only within this test.
    Game::hooks.showMessage = [&](const std::string& message) { shown.push_back(message); };
    inventory.addItem(manager().getUseItem("Sitem_feather"));
    setLocale("ru-RU");
    // Junk counts as a successful use: its text is shown in the current language and the item is
    // consumed.
    EXPECT_EQ(player().useItem(*stack("Sitem_feather")), std::nullopt);
    EXPECT_EQ(shown, (std::vector<std::string>{"Вы щекочете себя пером. Больше ничего не происходит."}));
    EXPECT_FALSE(stack("Sitem_feather"));
}

TEST_F(PlayerTest, BattlePowersOfEquippedItems)
{
    auto& inventory = *player().inventory;
    auto dagger = manager().getItem("Svessel_art_dagger1", "Smaterial_iron");  // heal postfix + artifact
    // The last argument is the chance of the postfix and is read back below as 12, which tells the
    // shield's postfix from the dagger's.
    auto shield = manager().getItem("Svessel_shield_knight", "Smaterial_iron", "", "Spostfix_heal", 20, 12);
    auto key = manager().getItem("Svessel_art_dagger2", "Smaterial_iron");
    inventory.addItems({dagger, shield, key});
    inventory.equipItem(dagger);
    inventory.equipItem(shield);
    const auto abilities = player().getPassiveAbilities();
    // Two entries come from the dagger, its postfix before its artifact, and one from the shield.
    // The second dagger is carried but not equipped and adds none. The size is asserted because
    // the lines below index into the list.
    ASSERT_EQ(abilities.size(), 3u);
    EXPECT_EQ(abilities[0].postfix, dagger->postfix);
    EXPECT_EQ(abilities[1].artifact, "artDagger1");
    EXPECT_EQ(abilities[2].postfix->chance, 12);
    EXPECT_TRUE(player().getArtifactAbility("artDagger1"));
    EXPECT_FALSE(player().getArtifactAbility("skeletonKey")) << "owned but not equipped";
}

TEST_F(PlayerTest, ChallengeRanks)
{
    struct Case {
        unsigned completed;
        const char* rank;
    };
    // Each rank is tried at the count where it begins; 19 and 99 show that one challenge less
    // still gives the rank below.
    for (const Case& c : {Case{19, "Vagabond"}, Case{20, "Patrician"}, Case{40, "Noble"}, Case{60, "Baron"},
             Case{80, "Count"}, Case{99, "Count"}, Case{100, "Prince"}}) {
        player().challengesCompleted = c.completed;
        EXPECT_EQ(player().challengesRank(), c.rank) << c.completed;
    }
}

TEST_F(PlayerTest, StatEffectsCountBattlesAndIceWaitsForTheWalkDie)
{
    player().effects = {std::make_shared<Effect>(EffectTypes::StrengthUp, 4, 1),
        std::make_shared<Effect>(EffectTypes::DefenseDown, 2, 3), std::make_shared<Effect>(EffectTypes::IceDice, 5)};
    // In place before the monster and the battle are built. Without an overwrite option copy_file
    // throws if the target exists, so the fixture must not have put this file there already.
    std::filesystem::copy_file(std::filesystem::path(ZW_SOURCE_DIR) / "assets/monsterPrefixes.xml",
        appDir / "assets/monsterPrefixes.xml");
    auto monster = std::make_shared<model::characters::Monster>();
    monster->maxHealth = monster->health = 12;
    const auto battle = std::make_shared<model::battle::BattleModel>(Game::player, monster);

    player().updateAfterBattle(*battle);
    EXPECT_FALSE(player().effectGet(EffectTypes::StrengthUp)) << "duration 1: gone after the next battle";
    EXPECT_EQ(player().effectGet(EffectTypes::DefenseDown)->duration, 2);
    // DefenseDown goes from 2 to 1 here and is still active; the third call takes it to 0 and
    // removes it. IceDice outlasts all three calls because battles do not count it down.
    player().updateAfterBattle(*battle);
    EXPECT_TRUE(player().effectGet(EffectTypes::DefenseDown));
    player().updateAfterBattle(*battle);
    EXPECT_FALSE(player().effectGet(EffectTypes::DefenseDown)) << "duration 3: gone after the third";
    EXPECT_TRUE(player().effectGet(EffectTypes::IceDice));
}
