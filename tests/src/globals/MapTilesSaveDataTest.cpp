/*
 * Checks the store that keeps the generated road as a list of tiles and mirrors it in an XML file.
 * A new store reads the file when it is constructed, so the tests write a file first and then
 * reset the registry or build a second store. A refused file leaves the list empty, and the road
 * is then generated again from tile 0 and written over it. Requests for tiles past the end make
 * the list grow batch by batch through a generator.
 */
#include "src/model/RoadFixture.h"

#include "globals/MapTileLeveData.h"
#include "globals/MapTilesSaveData.h"
#include "model/MapModel.h"
#include "model/MapTileModel.h"
#include "model/Player.h"
#include "model/characters/Hero.h"

using globals::MapTilesSaveData;
using model::MapTileModel;

namespace {

const char* const roadFile = "save/mapTilesSave.xml";

std::string roadText(const std::string& rows)
{
    return "<mapTilesSaveData><tiles>" + rows + "</tiles></mapTilesSaveData>";
}

}

class MapTilesSaveDataTest : public RoadFixture {};

TEST_F(MapTilesSaveDataTest, RoadFileRoundTripsInIndexOrderWithoutDeclaration)
{
    // Three kinds of type index are covered: 2 reads back as "good", -1 as a checkpoint and -16 as
    // "boss".
    MapTilesSaveData::Tiles road;
    road.push_back(std::make_shared<MapTileModel>(0, 2, 3));
    road.push_back(std::make_shared<MapTileModel>(1, -1, 0));
    road.push_back(std::make_shared<MapTileModel>(2, -16, 1));
    std::string text = MapTilesSaveData::roadToXml(road);
    EXPECT_EQ(text.find("<?xml"), std::string::npos);
    EXPECT_NE(text.find("<tile index=\"2\" typeIndex=\"-16\" dangerLevel=\"1\""), std::string::npos) << text;

    writeStorage(roadFile, text);
    // The reset replaces the store with one that reads the file just written; the old one would
    // answer from its own list.
    resetRegistry();
    const auto& stored = Game::mapTilesSaveData->loadAll();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0]->type, "good");
    EXPECT_EQ(stored[0]->dangerLevel, 3u);
    EXPECT_TRUE(stored[1]->isCheckpoint());
    EXPECT_EQ(stored[2]->type, "boss");
}

TEST_F(MapTilesSaveDataTest, ABrokenRoadFileGivesAFreshRoadAndALogLine)
{
    struct Case {
        const char* what;
        std::string text;
    };
    // A valid start of a road: index 0, then the checkpoint that has to stand at index 1. The gap
    // case adds index 3 to it, so the missing index 2 is the only thing wrong.
    const std::string ok = "<tile index=\"0\" typeIndex=\"1\" dangerLevel=\"2\"/>"
                           "<tile index=\"1\" typeIndex=\"-1\" dangerLevel=\"0\"/>";
    // Each text breaks one rule of a road file: well-formed XML, the expected root, numeric
    // fields, indexes that run from 0 without a gap, and a checkpoint at index 1. A road of one
    // tile fails because it has no tile 1.
    for (const Case& c : {
             Case{"not XML", "<mapTilesSaveData><tiles><tile index="},
             Case{"wrong root", "<road/>"},
             Case{"gap in the indexes", roadText(ok + "<tile index=\"3\" typeIndex=\"1\" dangerLevel=\"2\"/>")},
             Case{"not from 0", roadText("<tile index=\"1\" typeIndex=\"-1\" dangerLevel=\"0\"/>")},
             Case{"no town at 1", roadText("<tile index=\"0\" typeIndex=\"1\" dangerLevel=\"2\"/>"
                                           "<tile index=\"1\" typeIndex=\"2\" dangerLevel=\"0\"/>")},
             Case{"one tile only", roadText("<tile index=\"0\" typeIndex=\"1\" dangerLevel=\"2\"/>")},
             Case{"not a number", roadText("<tile index=\"0\" typeIndex=\"x\" dangerLevel=\"2\"/>")},
             Case{"negative index", roadText("<tile index=\"-1\" typeIndex=\"1\" dangerLevel=\"2\"/>")},
         }) {
        writeStorage(roadFile, c.text);
        resetRegistry();
        EXPECT_TRUE(Game::mapTilesSaveData->loadAll().empty()) << c.what;
        // The registry's reset drops its own log lines: read the file once more.
        MapTilesSaveData again;
        EXPECT_TRUE(again.loadAll().empty());
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_NE(lines[0].find("MapTilesSaveData.readXml"), std::string::npos) << lines[0];
        // The fresh road grows from 0 and overwrites the broken file.
        seed(5);
        EXPECT_TRUE(Game::mapModel->getTile(1)->isCheckpoint()) << c.what;
        // Asking for tile 1 was enough to generate and save a whole batch of 100 tiles. Parsing
        // the file again also proves that a generated road meets the rules tested above.
        EXPECT_EQ(MapTilesSaveData::parseRoad(readStorage(roadFile), roadFile).size(), 100u);
    }
}

// parseRoad() itself throws; loadAll() in the test above turns the same kind of error into an
// empty road and a log line.
TEST_F(MapTilesSaveDataTest, ParseErrorsNameTheFile)
{
    try {
        MapTilesSaveData::parseRoad(roadText("<tile index=\"5\" typeIndex=\"1\" dangerLevel=\"2\"/>"), roadFile);
        FAIL();
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find(roadFile), std::string::npos) << error.what();
    }
}

TEST_F(MapTilesSaveDataTest, LoadAsksTheGeneratorUntilTheShortfallIsMadeUp)
{
    int batches = 0;
    // The generator receives the road so far and must continue at index road.size(), since a gap
    // would make the saved file unreadable. Index 1 gets type -1 because parseRoad() refuses a
    // road without a checkpoint there.
    auto generator = [&](const MapTilesSaveData::Tiles& road) {
        ++batches;
        MapTilesSaveData::Tiles batch;
        for (uint32_t i = 0; i < 30; ++i) {
            auto index = static_cast<uint32_t>(road.size()) + i;
            batch.push_back(std::make_shared<MapTileModel>(index, index == 1 ? -1 : 0, 1));
        }
        return batch;
    };
    auto& store = *Game::mapTilesSaveData;
    // Tiles 70 to 74 need a road of 75: batches of 30 bring it to 30, 60 and 90, so the generator
    // runs three times. The whole batch is kept and saved, though only 5 tiles are returned.
    auto tiles = store.load(70, 5, generator);
    EXPECT_EQ(batches, 3);
    ASSERT_EQ(tiles.size(), 5u);
    EXPECT_EQ(tiles.front()->index, 70u);
    EXPECT_EQ(store.loadAll().size(), 90u);
    EXPECT_EQ(MapTilesSaveData::parseRoad(readStorage(roadFile), roadFile).size(), 90u);

    // Tiles 0 to 89 are all held by now, so the generator is not called again.
    store.load(0, 90, generator);
    EXPECT_EQ(batches, 3);

    store.deleteSave();
    EXPECT_TRUE(store.loadAll().empty());
    EXPECT_FALSE(inStorage(roadFile));
}

TEST_F(MapTilesSaveDataTest, RoadFilesOfEarlierRunsKeepLoading)
{
    const std::filesystem::path fixtures = std::filesystem::path(ZW_FIXTURES_DIR) / "road";
    writeStorage(roadFile, engine::io::readFile(fixtures / "mapTilesSave.xml"));
    writeStorage("save/mapTilesLevel.xml", engine::io::readFile(fixtures / "mapTilesLevel.xml"));
    resetRegistry();
    // Unlike the road store, the level record is not filled by the reset and needs its own load().
    Game::mapTileLevelData->load();

    const auto& road = Game::mapTilesSaveData->loadAll();
    ASSERT_EQ(road.size(), 200u);
    std::vector<uint32_t> towns;
    for (const auto& tile : road)
        if (tile->isCheckpoint())
            towns.push_back(tile->index);
    // The distance from one checkpoint to the next is 11 or 12 tiles.
    EXPECT_EQ(towns, (std::vector<uint32_t>{1, 13, 24, 36, 47, 58, 69, 80, 91, 103, 114, 125, 136, 147, 158, 169,
                         180, 191}));
    EXPECT_EQ(road[0]->type, "bad");
    EXPECT_EQ(road[2]->dangerLevel, 3u);
    EXPECT_EQ(road[120]->type, "boss");

    // Four levels, level 2 without a tile of its own.
    Game::player->hero()->level = 4;
    struct Case {
        uint32_t index;
        unsigned level;
    };
    // The level changes at tiles 31 and 90. Two equal marks at 31 make it jump from 1 to 3, and
    // tile 151 is past the explored range, so its level is 0.
    for (const Case& c : {Case{30, 1}, Case{31, 3}, Case{89, 3}, Case{90, 4}, Case{150, 4}, Case{151, 0}})
        EXPECT_EQ(road[c.index]->level(), c.level) << "tile " << c.index;

    // The road goes on from where the file ends.
    seed(11);
    EXPECT_EQ(Game::mapModel->getTile(250)->index, 250u);
    // road is a reference to the store's own list, so it shows the growth: one batch of 100 on top
    // of the 200 loaded tiles covers tile 250.
    EXPECT_EQ(road.size(), 300u);
}

TEST_F(MapTilesSaveDataTest, ADamagedRoadIsKeptAsideBeforeTheFreshRoadReplacesIt)
{
    const std::string broken = roadText("<tile index=\"0\" typeIndex=\"1\" dangerLevel=\"2\"/><tile index=");
    writeStorage(roadFile, broken);
    resetRegistry();
    // This second store still finds the damaged file, so the first read during the reset copied it
    // aside and left it in place.
    MapTilesSaveData again;  // the registry's reset drops its own log lines
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("kept as mapTilesSave.xml."), std::string::npos) << lines[0];
    seed(5);
    Game::mapModel->getTile(1);  // the fresh road is written over the file
    const auto kept = engine::io::damagedCopies(storageDir / roadFile);
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(engine::io::readFile(kept.back()), broken);

    // A file larger than any road is refused unread, and moved aside whole.
    std::filesystem::resize_file(storageDir / roadFile, MapTilesSaveData::maxFileBytes + 1);
    // No registry reset happens here, so the earlier lines must be dropped by hand for the count
    // below to be 1.
    lines.clear();
    MapTilesSaveData giant;
    EXPECT_TRUE(giant.loadAll().empty());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("more than"), std::string::npos) << lines[0];
    EXPECT_FALSE(inStorage(roadFile));
    // Comparing sizes is enough to show the file was moved whole, without reading that much into
    // memory.
    EXPECT_EQ(std::filesystem::file_size(engine::io::damagedCopies(storageDir / roadFile).back()),
        MapTilesSaveData::maxFileBytes + 1);
}
