/*
 * Pins the numbers of the game's progression: experience, stat budgets, gold, healing on the road
 * and the chance of meeting a monster. Several of the functions take no level or gold argument and
 * read Game::player instead, so the tests set the hero's or player's fields first and call
 * afterwards. Where chance plays a part, script() fixes the numbers that will be drawn.
 */
#include "src/model/RoadFixture.h"

#include "mechanics/CommonMechanics.h"
#include "mechanics/ExpMechanics.h"
#include "model/MapTileModel.h"
#include "model/Player.h"
#include "globals/StartScenarioModel.h"
#include "model/characters/Hero.h"
#include "model/characters/Monster.h"
#include "model/items/ItemComponentsManager.h"

#include <algorithm>
#include <cmath>

using mechanics::CommonMechanics;
using mechanics::ExpMechanics;

class ExpMechanicsTest : public RoadFixture {
protected:
    model::characters::Hero& hero() { return *Game::player->hero(); }
};

TEST_F(ExpMechanicsTest, TheFirstLevelsFollowTheTable)
{
    struct Case {
        unsigned level;
        double next, perMonster, budget, total, pool, gold, healer;
    };
    // The needed experience is 3, 4, 5 and 6 times that of one monster, so a level takes level + 2
    // monsters of the hero's own level. The item budget is the level cubed.
    for (const Case& c : {Case{1, 6, 2, 1, 11, 11, 10, 20}, Case{2, 24, 6, 8, 24, 18, 18, 20},
             Case{3, 75, 15, 27, 49, 29.4, 65, 20}, Case{4, 216, 36, 64, 92, 46, 323, 162}}) {
        hero().level = c.level;
        EXPECT_EQ(ExpMechanics::getNextLevelExp(*Game::player), c.next) << "level " << c.level;
        EXPECT_EQ(ExpMechanics::getExpForMonsterLevel(c.level), c.perMonster) << "level " << c.level;
        EXPECT_EQ(ExpMechanics::getMaxItemStatsOnLevel(c.level), c.budget) << "level " << c.level;
        EXPECT_EQ(ExpMechanics::getActualStatByLevel(c.level), c.total) << "level " << c.level;
        // The monster's pool, split in four equal shares by a species of equal weights.
        model::characters::Monster even;
        // The weights have to be in place before setLevel(), which spreads the pool by them. At
        // level 3 a share is 29.4 / 4 = 7.35, which gives 7 strength, 7 defense and 7 * 12 = 84
        // health.
        even.weightHealth = even.weightMana = even.weightStrenght = even.weightDefense = 1;
        even.setLevel(c.level);
        EXPECT_EQ(even.strength, std::max(1.0, std::floor(c.pool / 4))) << "level " << c.level;
        EXPECT_EQ(even.defense, std::floor(c.pool / 4)) << "level " << c.level;
        EXPECT_EQ(even.maxHealth, static_cast<unsigned>(std::max(1.0, std::floor(c.pool / 4)) * 12)) << "level " << c.level;
        EXPECT_EQ(ExpMechanics::getGoldForMonster(c.level), c.gold) << "level " << c.level;
        EXPECT_EQ(CommonMechanics::getHealGold(), c.healer) << "level " << c.level;
    }
    // The cube would give 0 here; the budget does not fall below 1.
    EXPECT_EQ(ExpMechanics::getMaxItemStatsOnLevel(0), 1);
    EXPECT_EQ(CommonMechanics::getItemGoldValueByLevel(4), 645);
}

TEST_F(ExpMechanicsTest, ExperienceSpanningSeveralLevelsMakesThemAllInOneCall)
{
    Game::player->experience = 0;
    // 30 is exactly 6 for level 1 plus 24 for level 2. The return value counts the levels gained,
    // and reaching the limit exactly is enough to rise.
    EXPECT_EQ(ExpMechanics::addExpM(*Game::player, 30), 2u);
    EXPECT_EQ(hero().level, 3u);
    EXPECT_EQ(Game::player->experience, 0);

    // Level 3 needs 75, so 74 changes nothing but the stored experience. Adding 3 makes 77, and
    // the 2 beyond the limit are carried into level 4.
    EXPECT_EQ(ExpMechanics::addExpM(*Game::player, 74), 0u);
    EXPECT_EQ(Game::player->experience, 74);
    EXPECT_EQ(ExpMechanics::addExpM(*Game::player, 3), 1u);
    EXPECT_EQ(hero().level, 4u);
    EXPECT_EQ(Game::player->experience, 2);
}

TEST_F(ExpMechanicsTest, ALevelUpRaisesTheBaseStatsButNotHealth)
{
    hero().health = 40;
    ExpMechanics::levelUp(*Game::player);
    EXPECT_EQ(hero().level, 2u);
    EXPECT_EQ(hero().maxHealth, 86u);
    EXPECT_EQ(hero().strength, 3);
    EXPECT_EQ(hero().defense, 2);
    EXPECT_EQ(hero().health, 40u);
    // A level-up also leaves the map tile levels in storage, without a separate call to save.
    EXPECT_TRUE(inStorage("save/mapTilesLevel.xml"));
}

TEST_F(ExpMechanicsTest, DeathTollAndChestGold)
{
    struct Case {
        unsigned gold;
        double toll;
    };
    // The toll is 30 percent of the gold, rounded: 1 gold gives 0.3 and costs nothing, 2 give 0.6
    // and cost 1, 5 give 1.5 and cost 2.
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{5, 2}, Case{100, 30}}) {
        Game::player->gold = c.gold;
        EXPECT_EQ(CommonMechanics::getDeathToll(), c.toll) << c.gold << " gold";
    }
    // Level 2 pays 18 a monster: a chest holds round of [5.4, 55).
    script({0.0, 0.999999});
    EXPECT_EQ(CommonMechanics::generateChestGold(2), 5);
    EXPECT_EQ(CommonMechanics::generateChestGold(2), 55);
}

TEST_F(ExpMechanicsTest, RestHealsByTheTileKind)
{
    struct Case {
        int32_t code;
        double ratio;
        unsigned health;
    };
    // 62 health at most, starting from 10.
    for (const Case& c : {Case{0, 1, 62}, Case{1, 0.75, 57}, Case{2, 0.5, 41}, Case{3, 0.25, 26}, Case{-1, 0, 10}}) {
        model::MapTileModel tile(5, c.code, 0);
        EXPECT_EQ(CommonMechanics::getHealingRatioByTile(tile), c.ratio);
        hero().health = 10;
        hero().healByMapTile(tile);
        EXPECT_EQ(hero().health, c.health) << tile.type;
        EXPECT_EQ(hero().mana, 0u);
    }
    hero().health = 10;
    // The second argument scales the tile's ratio: 1 * 0.5 * 62 = 31, and with the 10 that makes
    // 41.
    hero().healByMapTile(model::MapTileModel(5, 0, 0), 0.5);
    EXPECT_EQ(hero().health, 41u);
}

TEST_F(ExpMechanicsTest, TheEncounterRollMeetsByDangerAlwaysOnGuardsAndInTheFirstBattle)
{
    Game::itemComponentsManager->load();
    struct Case {
        int32_t code;
        uint32_t danger;
        double roll;
        bool tutorialBattle, met;
    };
    // The limit counts as a meeting: 0.05 at danger 0 and 0.8 at danger 3 still meet, a hundredth
    // more does not. The tutorial case has to stay last, because the scenario it starts keeps
    // running for any case after it.
    for (const Case& c : {Case{1, 0, 0.05, false, true}, Case{1, 0, 0.06, false, false}, Case{1, 3, 0.8, false, true},
             Case{1, 3, 0.81, false, false}, Case{-14, 0, 0.99, false, true}, Case{1, 0, 0.99, true, true}}) {
        if (c.tutorialBattle) {
            Game::scenario->start();
            Game::scenario->stageName = "map11";
        }
        script({c.roll});
        auto monster = CommonMechanics::generateMonster(model::MapTileModel(0, c.code, c.danger));
        EXPECT_EQ(monster != nullptr, c.met) << "kind " << c.code << " danger " << c.danger << " roll " << c.roll;
        if (monster) {
            EXPECT_EQ(monster->level, 1u) << "the tile's level";
            EXPECT_FALSE(monster->isBoss);
        }
    }
}
