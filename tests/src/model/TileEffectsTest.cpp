/*
 * Steps a hero onto one tile of each kind and compares gold, health, place, effects, challenges
 * and bag with a snapshot taken just before the step. The first test is driven by a table that
 * pairs a kind with its own check, and the fixture's helpers serve those checks. The second
 * scripts zero draws to see which kinds keep monsters away. Each test lays its road once and walks
 * it tile by tile, so state in the global game carries over from step to step; the first test
 * therefore resets what its checks read before each step.
 */
#include "src/model/WorldFixture.h"

#include "common/Helper.h"
#include "globals/Utils.h"
#include "model/Effect.h"
#include "model/EffectTypes.h"
#include "model/MapUpdateResult.h"
#include "model/challenges/BaseChallenge.h"
#include "model/items/InventoryItem.h"
#include "model/items/Item.h"

#include <cmath>
#include <functional>

// Each kind of tile does to the hero what its message says: the table steps a wounded
// hero onto one tile of every kind and checks the change the player would see.

namespace {

// These numbers go to layRoad as they are, so they have to match the kinds the game's map uses; 0
// stands for an ordinary tile further down.
constexpr int32_t town = -1, chest = -2, well = -3, teleportLeft = -6, teleportRight = -7, buff = -8,
                  debuff = -9, merchant = -11, daynight = -12, scroll = -13, guard = -14, challenge = -15;

// What the hero had before the step.
struct Before {
    // Filled by position in the first test, so a change of field order here must be made there
    // too: swapped unsigned fields would still compile.
    unsigned gold, health, position;
    std::size_t effects, challenges, items;
};

class TileEffects : public WorldFixture {
protected:
    static std::string text(const std::string& key) { return Utils::getLocalizedString(key); }
    // Matches by full name and adds up the stacks, so it finds an item even when the bag's entry
    // holds another object. Zero means the bag has none.
    static unsigned copiesOf(const model::items::Item& item)
    {
        unsigned copies = 0;
        for (const auto& entry : player().inventory->allItems)
            if (entry->item()->fullName() == item.fullName())
                copies += entry->count();
        return copies;
    }
    // The effect the tile placed moves its stat the right way, for 3 battles, by the
    // amount its message gives.
    static void checkEffect(const model::MapUpdateResult& result, const Before& before, int sign)
    {
        // A failed ASSERT returns from this helper only, which is why it must return void. The
        // size check also keeps back() off an empty list.
        ASSERT_EQ(player().effects.size(), before.effects + 1);
        const auto& placed = *player().effects.back();
        EXPECT_EQ(model::EffectTypes::isDebuff(placed.effectType), sign < 0) << placed.effectType;
        EXPECT_EQ(placed.duration, 3);
        // Both directions of a stat share one key: StrengthDown is read from strength, where it
        // shows as a negative bonus.
        static const std::map<std::string, std::string> stats{{"HpUp", "maxHealth"}, {"HpDown", "maxHealth"},
            {"StrengthUp", "strength"}, {"StrengthDown", "strength"}, {"DefenseUp", "defense"},
            {"DefenseDown", "defense"}};
        // Checked before stats.at below, which would throw on an effect type the table lacks; here
        // the failure names the type.
        ASSERT_TRUE(stats.count(placed.effectType)) << placed.effectType;
        const double bonus = player().hero()->effectsStats[stats.at(placed.effectType)];
        // One test serves both signs: a debuff of -4 with sign -1 gives 4, which is above 0. The
        // message then shows the amount without its sign.
        EXPECT_GT(bonus * sign, 0) << placed.effectType;
        ASSERT_TRUE(result.message);
        EXPECT_EQ(*result.message,
            Utils::subtituteLocalized("Smodel_effect_" + placed.effectType, Helper::formatNumber(std::abs(bonus)), 3));
    }
    // Counts copies and not entries, so an item that joins an existing stack still raises the
    // total by one.
    static std::size_t itemCount()
    {
        std::size_t count = 0;
        for (const auto& entry : player().inventory->allItems)
            count += entry->count();
        return count;
    }
};

using Check = std::function<void(const model::MapUpdateResult&, const Before&)>;

}

TEST_F(TileEffects, EachKindChangesWhatItsMessageSays)
{
    struct Case {
        const char* name;
        int32_t kind;
        Check check;
    };
    auto hero = [] { return Game::player->hero(); };
    const std::vector<Case> cases{
        {"town", town, [&](const auto& r, const Before& b) {
             EXPECT_EQ(hero()->health, b.health); // a town heals only at the healer
             EXPECT_EQ(player().gold, b.gold);
             // The loop empties the stock before the step, so anything found here was put there by
             // entering the town.
             EXPECT_FALSE(mainModel().shopItems.empty());
             EXPECT_FALSE(r.message);
         }},
        {"chest", chest, [&](const auto& r, const Before& b) {
             // Asserted before the subtraction in the next line, as the unsigned difference would
             // wrap if gold had fallen.
             ASSERT_GT(player().gold, b.gold);
             EXPECT_EQ(*r.message, Utils::subtituteLocalized("Smodel_chest", player().gold - b.gold));
             EXPECT_EQ(hero()->health, b.health);
         }},
        {"well", well, [&](const auto& r, const Before& b) {
             EXPECT_EQ(*r.message, text("Smessage_well"));
             EXPECT_EQ(hero()->health, hero()->actualMaxHealth());
             // Can hold only because the loop halves the hero's health before the step.
             EXPECT_GT(hero()->health, b.health);
             EXPECT_EQ(player().gold, b.gold);
         }},
        {"buff", buff, [&](const auto& r, const Before& b) { checkEffect(r, b, +1); }},
        {"debuff", debuff, [&](const auto& r, const Before& b) { checkEffect(r, b, -1); }},
        {"scroll", scroll, [&](const auto& r, const Before& b) {
             ASSERT_TRUE(r.item);
             EXPECT_EQ(r.item->type(), "use");
             EXPECT_EQ(*r.message, Utils::subtituteLocalized("Smodel_scroll", r.item->fullName()));
             EXPECT_EQ(copiesOf(*r.item), 1u); // the item the message names is in the bag
             EXPECT_EQ(itemCount(), b.items + 1);
         }},
        {"day and night", daynight, [&](const auto& r, const Before& b) {
             EXPECT_FALSE(r.message);
             EXPECT_EQ(player().gold, b.gold);
             EXPECT_EQ(hero()->health, b.health);
             EXPECT_EQ(player().globalPosition, b.position);
         }},
        {"challenge", challenge, [&](const auto& r, const Before& b) {
             ASSERT_EQ(player().activeChallenges.size(), b.challenges + 1);
             // The result has to point at the challenge the player now holds, not at an equal
             // copy.
             EXPECT_EQ(r.challenge, player().activeChallenges.back());
             EXPECT_EQ(r.challenge->status, "inProgress");
         }},
        {"guard", guard, [&](const auto& r, const Before& b) {
             ASSERT_TRUE(r.battleModel);
             EXPECT_EQ(r.battleModel->monster()->level, Game::mapModel->getTile(b.position)->level());
             EXPECT_EQ(r.battleModel->player(), Game::player);
             EXPECT_EQ(player().globalPosition, b.position);
         }},
        {"right teleport", teleportRight, [&](const auto& r, const Before& b) {
             // Unsigned on purpose of the bounds below: a move of 5 to the left would wrap to
             // 4294967291 and fail the upper one.
             const unsigned shift = player().globalPosition - b.position;
             EXPECT_GE(shift, 3u);
             EXPECT_LE(shift, 10u);
             EXPECT_EQ(*r.message, Utils::subtituteLocalized("Smodel_telepor_right", shift));
             // A jump ahead must take the explored mark along at least as far as the landing tile.
             EXPECT_GE(Game::mapTileLevelData->exploredIndex, player().globalPosition);
         }},
        {"left teleport", teleportLeft, [&](const auto& r, const Before& b) {
             ASSERT_LT(player().globalPosition, b.position);
             const unsigned shift = b.position - player().globalPosition;
             EXPECT_GE(shift, 3u);
             EXPECT_LE(shift, 10u);
             EXPECT_EQ(*r.message, Utils::subtituteLocalized("Smodel_telepor_left", shift));
         }},
        {"merchant", merchant, [&](const auto& r, const Before& b) {
             ASSERT_TRUE(r.item);
             EXPECT_EQ(r.type, std::optional<std::string>("merchant"));
             EXPECT_GT(r.itemPrice, 0);
             EXPECT_EQ(player().gold, b.gold); // nothing is sold before the answer
             EXPECT_EQ(copiesOf(*r.item), 0u);
         }},
    };
    // Special tiles stand 12 apart and a teleport moves 3 to 10, so it lands between them: from
    // 148 the right one reaches 151 to 158, short of the next at 160.
    std::map<uint32_t, int32_t> kinds;
    for (std::size_t i = 0; i < cases.size(); ++i)
        kinds[uint32_t(40 + 12 * i)] = cases[i].kind;
    layRoad(kinds);
    for (uint64_t seedValue : {3u, 8u, 21u}) {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(std::string(cases[i].name) + ", seed " + std::to_string(seedValue));
            const uint32_t at = uint32_t(40 + 12 * i);
            mainModel().shopItems.clear();
            player().inventory->create(); // an empty bag: what the step gives is all it holds
            // Plenty of gold, since a merchant makes no offer to a hero who holds a tenth of the
            // item's value or less.
            player().gold = 5000;
            player().effects.clear();
            player().activeChallenges.clear();
            // Health is filled up before it is halved; otherwise it would shrink with each pass
            // instead of starting at half.
            hero()->resetHealth();
            hero()->health = hero()->health / 2;
            player().globalPosition = at;
            // Taken after the resets and before the step, so a difference can come only from the
            // step.
            const Before before{player().gold, hero()->health, at, player().effects.size(),
                player().activeChallenges.size(), itemCount()};
            // Installed after the setup, so draws made there cannot shift the ones the step gets.
            seed(seedValue);
            auto result = stepAt(at);
            ASSERT_TRUE(result);
            cases[i].check(*result, before);
        }
    }
}

TEST_F(TileEffects, NoMonsterWaitsWhereTheHeroIsSafe)
{
    // Every draw 0: the surest monster roll there is. Safe kinds still save and fight nothing.
    struct Case {
        const char* name;
        int32_t kind;
        bool safe;
    };
    // The ordinary tile is the control: it shows that zero draws do bring a monster, without which
    // the safe rows would prove nothing.
    const std::vector<Case> cases{{"town", town, true}, {"chest", chest, true}, {"well", well, true},
        {"buff", buff, true}, {"debuff", debuff, true}, {"ordinary", 0, false}};
    std::map<uint32_t, int32_t> kinds;
    for (std::size_t i = 0; i < cases.size(); ++i)
        kinds[uint32_t(40 + 12 * i)] = cases[i].kind;
    layRoad(kinds);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // A new run of zeros for each tile, so the draws one step uses up are not missing from the
        // next.
        script(std::deque<double>(64, 0.0));
        auto result = stepAt(uint32_t(40 + 12 * i));
        ASSERT_TRUE(result);
        EXPECT_EQ(static_cast<bool>(result->battleModel), !cases[i].safe);
        // Saving follows the same split: a step that starts a battle leaves no save.
        EXPECT_EQ(saveWritten(), cases[i].safe);
    }
}
