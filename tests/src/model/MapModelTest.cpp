/*
 * Checks how MapModel grows the road by batches of 100 tiles, where towns, special kinds and
 * bosses may stand on it, and how it finds stopping places. Some tests grow long roads from fixed
 * seeds and check the rules tile by tile. Others script single draws over a road so crowded that
 * one rule alone can act. The search and boss tests hand a crafted road to the save store, where
 * MapModel then finds its tiles. _generateTiles returns just the new batch and takes the tiles
 * before it as its argument.
 */
#include "src/model/RoadFixture.h"

#include "globals/MapTileLeveData.h"
#include "globals/MapTilesSaveData.h"
#include "globals/StartScenarioModel.h"
#include "model/MapModel.h"
#include "model/MapTileModel.h"
#include "model/Player.h"

#include <map>

using model::MapModel;
using model::MapTileModel;

namespace {

// A road of `length` ordinary tiles with towns where asked and special kinds placed by code.
MapModel::Tiles makeRoad(uint32_t length, const std::map<uint32_t, int32_t>& kinds)
{
    MapModel::Tiles road;
    for (uint32_t i = 0; i < length; ++i) {
        auto it = kinds.find(i);
        // A tile without an entry is ordinary terrain 1. Danger level 1 is given to all tiles,
        // towns included.
        road.push_back(std::make_shared<MapTileModel>(i, it == kinds.end() ? 1 : it->second, 1));
    }
    return road;
}

// Every special kind seen recently, so that none of them may take tile 100; the well
// (least gap 10) was last at tile 90, the last town at 95.
std::map<uint32_t, int32_t> crowdedKinds()
{
    return {{1, -1}, {85, -5}, {86, -15}, {87, -11}, {88, -14}, {89, -2}, {90, -3}, {91, -13}, {92, -7},
        {93, -4}, {94, -10}, {95, -1}, {96, -6}, {97, -9}, {98, -12}, {99, -8}};
}

}

class MapModelTest : public RoadFixture {
protected:
    MapModel& map() { return *Game::mapModel; }
    globals::MapTilesSaveData& store() { return *Game::mapTilesSaveData; }
};

TEST_F(MapModelTest, FreshRoadGrowsInBatchesAndWritesOncePerRequest)
{
    seed(7);
    auto tile = map().getTile(2);
    EXPECT_EQ(tile->index, 2u);
    // Asking for tile 2 makes the whole first batch.
    EXPECT_EQ(store().loadAll().size(), 100u);
    ASSERT_TRUE(inStorage("save/mapTilesSave.xml"));
    auto firstWrite = readStorage("save/mapTilesSave.xml");
    EXPECT_EQ(globals::MapTilesSaveData::parseRoad(firstWrite, "road").size(), 100u);

    // Asking again within the road makes and writes nothing.
    std::filesystem::remove(storageDir / "save/mapTilesSave.xml");
    map().getTiles(10, 50);
    EXPECT_FALSE(inStorage("save/mapTilesSave.xml"));

    // Two more batches are needed to reach 250, so one request takes the road from 100 to 300
    // tiles.
    auto far = map().getTile(250);
    EXPECT_EQ(far->index, 250u);
    EXPECT_EQ(store().loadAll().size(), 300u);
    EXPECT_EQ(globals::MapTilesSaveData::parseRoad(readStorage("save/mapTilesSave.xml"), "road").size(), 300u);
    for (uint32_t i = 0; i < 300; ++i)
        ASSERT_EQ(store().loadAll()[i]->index, i);
}

TEST_F(MapModelTest, TownsStandAtOneAndThirteenThenElevenToTwentyOneApart)
{
    for (uint64_t s : {1, 7, 42}) {
        // Without a fresh registry the later seeds would read the road made by the first.
        resetRegistry();
        seed(s);
        auto road = map().getTiles(0, 3000);
        EXPECT_FALSE(road[0]->isCheckpoint());
        EXPECT_TRUE(road[1]->isCheckpoint());
        EXPECT_TRUE(road[13]->isCheckpoint());
        for (uint32_t i = 2; i < 13; ++i)
            EXPECT_FALSE(road[i]->isCheckpoint()) << "tile " << i;
        int64_t last = 13;
        for (uint32_t i = 14; i < road.size(); ++i) {
            if (!road[i]->isCheckpoint())
                continue;
            // After the town at 13 the next one stands somewhere from 24 to 34.
            EXPECT_GE(i - last, 11) << "seed " << s << " tile " << i;
            EXPECT_LE(i - last, 21) << "seed " << s << " tile " << i;
            EXPECT_EQ(road[i]->dangerLevel, 0u);
            last = i;
        }
    }
}

TEST_F(MapModelTest, SpecialKindsKeepTheirLeastGapsAndDangerZero)
{
    // Boss tiles are made only while bosses are enabled, and the count at the end expects one.
    Game::player->bossesEnabled = true;
    seed(3);
    auto road = map().getTiles(0, 5000);
    std::map<int32_t, uint32_t> gaps;
    // The gaps are read from the model's own table, so a changed gap is followed here without an
    // edit.
    for (const auto& kind : MapModel::specialKinds)
        gaps[kind.code] = kind.leastGap;
    gaps[MapModel::bossKind.code] = MapModel::bossKind.leastGap;

    std::map<int32_t, int64_t> last;
    std::map<int32_t, int> seen;
    for (const auto& tile : road) {
        if (tile->typeIndex >= 0) {
            EXPECT_LE(tile->dangerLevel, 3u);
            EXPECT_FALSE(tile->type.empty());
            continue;
        }
        EXPECT_EQ(tile->dangerLevel, 0u) << tile->index;
        if (tile->isCheckpoint())
            continue;
        auto it = last.find(tile->typeIndex);
        // A kind not seen yet counts as last placed at -1, so one with least gap 10 may first
        // stand on tile 10.
        int64_t previous = it == last.end() ? -1 : it->second;
        EXPECT_GT(tile->index - previous, gaps.at(tile->typeIndex)) << tile->type << " at " << tile->index;
        last[tile->typeIndex] = tile->index;
        ++seen[tile->typeIndex];
    }
    EXPECT_EQ(seen.size(), gaps.size()) << "every kind, the boss included, appears on a long road";
}

TEST_F(MapModelTest, NoBossTilesWhileBossesAreNotEnabled)
{
    seed(3);
    for (const auto& tile : map().getTiles(0, 3000))
        EXPECT_NE(tile->type, "boss");
}

TEST_F(MapModelTest, TutorialKeepsTheFirstFifteenTilesPlain)
{
    Game::scenario->start();
    for (uint64_t s = 1; s <= 20; ++s) {
        seed(s);
        // An empty road starts a new one, and the batch is not stored, so the seeds need no reset
        // between them.
        auto batch = map()._generateTiles({});
        for (uint32_t i = 0; i < 15; ++i) {
            bool town = i == 1 || i == 13;
            EXPECT_EQ(batch[i]->isCheckpoint(), town) << "tile " << i;
            if (!town) {
                EXPECT_GE(batch[i]->typeIndex, 0) << "seed " << s << " tile " << i;
            }
        }
    }
}

TEST_F(MapModelTest, AKindTakesATileOnlyBeyondItsLeastGapOnACoinAboveHalf)
{
    auto road = makeRoad(100, crowdedKinds());
    struct Case {
        double coin;
        int32_t tile101;
    };
    // At tile 100 the well is 10 tiles back, which is not beyond its gap of 10. At 101 it is 11
    // back and may be placed, but a coin of exactly 0.5 still loses.
    for (const Case& c : {Case{0.6, -3}, Case{0.5, 1}}) {
        // cursor, terrain of 100 (no kind's gap met, no town coin), terrain of 101,
        // the well's coin at 11 tiles back.
        script({0, 0.3, 0.3, c.coin});
        auto batch = map()._generateTiles(road);
        EXPECT_EQ(batch[0]->index, 100u);
        EXPECT_EQ(batch[0]->typeIndex, 1);
        EXPECT_EQ(batch[1]->typeIndex, c.tile101) << "coin " << c.coin;
    }
}

TEST_F(MapModelTest, TheTownRuleOverridesASpecialKind)
{
    // The last town is 21 tiles back, so tile 100 must be a town; the well (11 back)
    // takes it first.
    auto kinds = crowdedKinds();
    // The changes put the last town at 79 and the well at 89, and turn the town at 95 into a chest
    // so that it no longer counts.
    kinds[79] = -1;
    kinds[89] = -3;
    kinds[90] = 1;
    kinds[95] = -2;
    auto road = makeRoad(100, kinds);
    script({0, 0.3, 0.9, 0.0, 0.3});
    auto batch = map()._generateTiles(road);
    EXPECT_TRUE(batch[0]->isCheckpoint());
    EXPECT_EQ(batch[0]->dangerLevel, 0u);
    // The well still counts tile 100 as its last one: no well on the next ten tiles.
    for (uint32_t i = 1; i <= 10; ++i)
        EXPECT_NE(batch[i]->typeIndex, -3) << batch[i]->index;
}

TEST_F(MapModelTest, ARoadWithoutATownCannotGrow)
{
    try {
        // The next town is measured from the last one, so a road already begun must contain one.
        // An empty road is accepted and gets its own towns.
        map()._generateTiles(makeRoad(20, {}));
        FAIL() << "expected an error";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "checkPointPosition == -1");
    }
}

TEST_F(MapModelTest, WalkStopsAtTheFirstTownGuardOrHiddenBoss)
{
    // Tiles 0..99 of a crafted road: a guard 2 ahead of tile 20, a town 4 ahead.
    auto road = makeRoad(100, {{1, -1}, {13, -1}, {22, -14}, {24, -1}, {40, -16}, {44, -1}});
    store().load(0, 1, [&](const MapModel::Tiles&) { return road; });

    // The answer is a tile index, not a number of steps, and -1 means that nothing stops the walk.
    EXPECT_EQ(map().findCheckPointOrGuardOrBoss(20, 5), 22);
    // The search begins after the hero's own tile, or a guard would hold him at 22 for good.
    EXPECT_EQ(map().findCheckPointOrGuardOrBoss(22, 5), 24);
    EXPECT_EQ(map().findCheckPointOrGuardOrBoss(25, 5), -1);
    EXPECT_EQ(map().findCheckPointOrGuardOrBoss(20, 0), -1);
    EXPECT_EQ(map().findCheckPointOrGuardOrBoss(38, 6), 40);
    Game::player->bossesEnabled = true;
    // With bosses enabled the boss at 40 no longer stops the walk. The town at 44 is exactly 6
    // ahead, so the last tile of the throw counts too.
    EXPECT_EQ(map().findCheckPointOrGuardOrBoss(38, 6), 44);
}

TEST_F(MapModelTest, BackwardsSearchSkipsItsOwnTileAndNeverWrapsBelowZero)
{
    auto road = makeRoad(300, {{1, -1}, {13, -1}, {24, -1}, {150, -1}});
    store().load(0, 1, [&](const MapModel::Tiles&) { return road; });

    struct Case {
        uint32_t position;
        int32_t town;
    };
    // The search goes back at most 100 tiles: from 124 it still finds the town at 24, from 125 it
    // does not. From 1 it finds none, since a town never finds itself.
    for (const Case& c : {Case{0, -1}, Case{1, -1}, Case{2, 1}, Case{13, 1}, Case{24, 13}, Case{30, 24},
             Case{124, 24}, Case{125, -1}, Case{151, 150}, Case{250, 150}, Case{251, -1}})
        EXPECT_EQ(map().findCheckPointBackwards(c.position), c.town) << "position " << c.position;
}

TEST_F(MapModelTest, BossTileIsTwoHundredAheadOrOneFurtherPastATown)
{
    auto road = makeRoad(400, {{1, -1}, {13, -1}, {205, -1}});
    store().load(0, 1, [&](const MapModel::Tiles&) { return road; });

    Game::player->globalPosition = 3;
    map().createBossMapTile();
    // The store holds the same tile pointers as this vector, so the change shows here as well.
    EXPECT_EQ(road[203]->type, "boss");
    EXPECT_EQ(road[203]->typeIndex, -16);
    // Unchanged from makeRoad: turning a tile into a boss leaves its danger level alone.
    EXPECT_EQ(road[203]->dangerLevel, 1u);

    // 200 ahead is now the town at 205, which must survive, so the boss goes one tile further.
    Game::player->globalPosition = 5;
    map().createBossMapTile();
    EXPECT_TRUE(road[205]->isCheckpoint());
    EXPECT_EQ(road[206]->type, "boss");

    // Both bosses are read back from the file, so the second call must have kept the first.
    auto saved = globals::MapTilesSaveData::parseRoad(readStorage("save/mapTilesSave.xml"), "road");
    EXPECT_EQ(saved[203]->typeIndex, -16);
    EXPECT_EQ(saved[206]->typeIndex, -16);
}

TEST_F(MapModelTest, TileKindsAndDangerChances)
{
    struct Case {
        int32_t code;
        const char* type;
    };
    // Codes just outside the known range, 4 and -17, give an empty type and no error.
    for (const Case& c : {Case{0, "plentiful"}, Case{3, "bad"}, Case{-1, "checkpoint"}, Case{-6, "teleportLeft"},
             Case{-12, "daynight"}, Case{-16, "boss"}, Case{4, ""}, Case{-17, ""}})
        EXPECT_EQ(MapTileModel(0, c.code, 0).type, c.type) << c.code;
    struct Danger {
        uint32_t level;
        double chance;
    };
    // A danger level beyond 3 has no chance of its own and counts as 0, so no monster comes.
    for (const Danger& d : {Danger{0, 0.05}, Danger{1, 0.3}, Danger{2, 0.5}, Danger{3, 0.8}, Danger{4, 0}})
        EXPECT_DOUBLE_EQ(MapTileModel(0, 1, d.level).dangerChance(), d.chance);
    EXPECT_TRUE(MapTileModel(0, -11, 0).isMerchant());
    EXPECT_TRUE(MapTileModel(0, -10, 0).isRandom());
}
