#include "src/model/WorldFixture.h"

#include "globals/Utils.h"
#include "mechanics/ExpMechanics.h"
#include "model/Effect.h"
#include "model/EffectTypes.h"
#include "model/MapUpdateResult.h"
#include "model/items/InventoryItem.h"
#include "model/items/Item.h"
#include "model/items/UseItem.h"
#include "model/quests/BaseQuest.h"

#include <cmath>
#include <set>

// The outcomes of a step that a player reads off the screen: what a random event gave,
// what a merchant asks, how much an ambushed rest healed, what a town stocks.

namespace {

constexpr int32_t randomEvent = -10, merchant = -11;

class TurnOutcomes : public WorldFixture {
protected:
    static std::string text(const std::string& key) { return Utils::getLocalizedString(key); }
    static unsigned copiesOf(const std::string& name)
    {
        auto stack = player().inventory->findStack(name);
        return stack ? stack->count() : 0;
    }
};

}

TEST_F(TurnOutcomes, EachRandomEventGivesWhatItsMessageSays)
{
    // Outcomes in draw order: gold, item, junk, buff, debuff, then heal (only when hurt)
    // and hurt (only above 1 health). The first draw picks one of them.
    layRoad({{30, randomEvent}});
    auto hero = player().hero();
    struct Case {
        const char* name;
        bool wounded;
        std::deque<double> draws;
    };
    for (const Case& c : {Case{"gold", false, {0.0, 0.5}}, Case{"item", false, {0.2}},
             Case{"junk", false, {0.4, 0.99, 0.0, 0.0, 0.0, 0.0}}, Case{"buff", false, {0.55}},
             Case{"debuff", false, {0.7}}, Case{"hurt at full health", false, {0.85, 0.5}},
             Case{"heal", true, {0.8}}}) {
        SCOPED_TRACE(c.name);
        const std::string name = c.name;
        hero->resetHealth();
        if (c.wounded)
            hero->health = hero->actualMaxHealth() / 2;
        player().effects.clear();
        const unsigned gold = player().gold, health = hero->health;
        const std::size_t entries = player().inventory->allItems.size();
        const unsigned apples = copiesOf("Sitem_apple");
        script(c.draws, 7);
        auto result = stepAt(30);
        ASSERT_TRUE(result && result->message);
        EXPECT_TRUE(saveWritten());
        EXPECT_FALSE(result->type);
        if (name == "gold") {
            ASSERT_GT(player().gold, gold);
            EXPECT_EQ(*result->message, Utils::subtituteLocalized("Smodel_gold", player().gold - gold));
        } else if (name == "item") {
            ASSERT_EQ(player().inventory->allItems.size(), entries + 1);
            const auto& found = player().inventory->allItems.back()->item();
            EXPECT_NE(found->type(), "use");
            EXPECT_EQ(*result->message, Utils::subtituteLocalized("Smodel_item", found->fullName()));
        } else if (name == "junk") {
            // Four draws of the first loot name: one line for the four apples.
            const auto apple = Game::itemComponentsManager->getUseItem("Sitem_apple");
            EXPECT_EQ(copiesOf("Sitem_apple"), apples + 4);
            EXPECT_EQ(*result->message, text("Smodel_junk") + apple->fullName() + " \u00D74\n");
        } else if (name == "buff" || name == "debuff") {
            ASSERT_EQ(player().effects.size(), 1u);
            EXPECT_EQ(model::EffectTypes::isDebuff(player().effects[0]->effectType), name == "debuff");
            EXPECT_EQ(player().gold, gold);
        } else if (name == "heal") {
            EXPECT_EQ(*result->message, text("Smodel_heal"));
            EXPECT_EQ(hero->health, hero->actualMaxHealth());
        } else {
            EXPECT_EQ(*result->message, text("Smodel_hurt"));
            EXPECT_LT(hero->health, health);
            EXPECT_GE(hero->health, 1u);
        }
    }
}

TEST_F(TurnOutcomes, AMerchantNeedsMoreThanATenthOfTheValueToOffer)
{
    layRoad({{30, merchant}});
    player().hero()->level = 10;
    // A seed whose item is worth a whole multiple of 10, so a tenth of it is a whole gold sum.
    uint64_t chosen = 0;
    double value = 0;
    for (uint64_t s = 1; s < 200 && !chosen; ++s) {
        player().gold = 0;
        seed(s);
        value = stepAt(30)->item->fullGoldValue();
        if (value >= 100 && std::fmod(value, 10) == 0)
            chosen = s;
    }
    ASSERT_NE(chosen, 0u);
    struct Case {
        unsigned gold;
        bool offers;
    };
    for (const Case& c : {Case{unsigned(value / 10) - 1, false}, Case{unsigned(value / 10), false},
             Case{unsigned(value / 10) + 1, true}}) {
        player().gold = c.gold;
        seed(chosen);
        auto result = stepAt(30);
        ASSERT_EQ(result->item->fullGoldValue(), value);
        EXPECT_EQ(result->type == std::optional<std::string>("merchant"), c.offers) << c.gold;
        EXPECT_EQ(saveWritten(), !c.offers) << c.gold;
        if (c.offers) {
            EXPECT_FALSE(result->message) << c.gold;
            EXPECT_LE(result->itemPrice, c.gold); // all he has, when it is less than the price
        } else {
            EXPECT_EQ(*result->message, text("Smodel_merchant")) << c.gold;
        }
        EXPECT_EQ(player().gold, c.gold);
    }
}

TEST_F(TurnOutcomes, AnAmbushCutsTheRestShort)
{
    layRoad({});
    auto hero = player().hero();
    unsigned shortRests = 0;
    for (uint64_t s = 1; s <= 8; ++s) {
        player().globalPosition = 30;
        hero->resetHealth();
        hero->health = 10;
        script({0.01}, s); // the 5% of danger 0: a monster comes
        auto ambush = mainModel().restOnTile();
        ASSERT_TRUE(ambush->battleModel);
        EXPECT_GE(hero->health, 10u);
        EXPECT_LE(hero->health, hero->actualMaxHealth());
        shortRests += hero->health < hero->actualMaxHealth();
    }
    // The heal is the tile's full rest times a draw below 1: most rests end short of it.
    EXPECT_GE(shortRests, 4u);
}

TEST_F(TurnOutcomes, ATownStocksItemsFromItsLowestTryLevelUp)
{
    layRoad({});
    struct Case {
        unsigned level, lowest;
    };
    for (const Case& c : {Case{3, 3}, Case{5, 3}, Case{6, 3}, Case{9, 6}}) {
        seed(c.level);
        mainModel().createShopItems(c.level);
        std::set<unsigned> levels;
        for (const auto& item : mainModel().shopItems)
            if (item->type() != "use")
                levels.insert(item->level);
        ASSERT_FALSE(levels.empty()) << c.level;
        EXPECT_EQ(*levels.begin(), c.lowest) << c.level;
        EXPECT_EQ(*levels.rbegin(), c.level + 4) << c.level;
    }
    mainModel().createAvaibleQuests();
    ASSERT_FALSE(mainModel().avaibleQuests.empty());
    EXPECT_EQ(mainModel().avaibleQuests[0]->questType(), "KillAnyMonstersQuest");
    EXPECT_EQ(mainModel().avaibleQuests[0]->description(),
        Utils::subtituteLocalized("Squest_description_killAnyMonsters", 8));
}

TEST_F(TurnOutcomes, OnlyTheTutorialsBattleStageResolvesAStep)
{
    layRoad({});
    Game::scenario->isEnabled = true;
    struct Case {
        const char* stage;
        bool battle;
    };
    for (const Case& c : {Case{"map10", false}, Case{"map11", true}, Case{"map12", false}}) {
        Game::scenario->stageName = c.stage;
        script({0.99}, 3); // no monster by the danger roll: only the stage brings one
        auto result = stepAt(30);
        EXPECT_EQ(result != nullptr, c.battle) << c.stage;
        if (result) {
            EXPECT_TRUE(result->battleModel) << c.stage;
        }
        EXPECT_FALSE(saveWritten()) << c.stage;
    }
}
