// The road on disk in files of a thousand tiles: what a batch writes, what a start
// reads, an older build's whole road, and a damaged or missing file.
#include "src/model/RoadFixture.h"

#include "globals/MapTilesSaveData.h"
#include "model/MapModel.h"
#include "model/MapTileModel.h"

#include "engine/io/File.h"

#include <filesystem>

using globals::MapTilesSaveData;

namespace {

// File n begins at tile n * chunk, so a road of 2500 tiles fills files 0 and 1 and leaves 500 rows
// in file 2.
constexpr uint32_t chunk = MapTilesSaveData::chunkTiles;

std::string fileOf(uint32_t index)
{
    return MapTilesSaveData::chunkFileName(index);
}

// Packs type and danger into one number, type 3 with danger 2 giving 32, so that two roads compare
// as plain vectors. The tile's index is left out; a test that cares about positions checks it
// separately.
std::vector<int32_t> kinds(const MapTilesSaveData::Tiles& tiles)
{
    std::vector<int32_t> codes;
    for (const auto& tile : tiles)
        codes.push_back(tile->typeIndex * 10 + static_cast<int32_t>(tile->dangerLevel));
    return codes;
}

}

class RoadChunksTest : public RoadFixture {
protected:
    MapTilesSaveData& store() { return *Game::mapTilesSaveData; }
    // A road of `length` tiles grown by the game's own generator from the given seed.
    std::vector<int32_t> growRoad(uint32_t length, uint64_t fromSeed = 21)
    {
        // The seed is set before any tile is asked for, so the same seed on an empty store gives
        // the same road again. getTile takes an index, hence length - 1.
        seed(fromSeed);
        Game::mapModel->getTile(length - 1);
        return kinds(store().loadAll());
    }
    std::size_t rowsIn(const std::string& name, uint32_t firstIndex)
    {
        // The rows are parsed against the index of the file's first tile, so callers pass the
        // file's number times chunk.
        return MapTilesSaveData::parseRoad(readStorage(name), name, firstIndex).size();
    }
};

TEST_F(RoadChunksTest, ABatchWritesOnlyTheLastFileAndTheRoadIsTheOneAWholeListWouldGive)
{
    const auto road = growRoad(2500);
    ASSERT_EQ(road.size(), 2500u);
    EXPECT_EQ(MapTilesSaveData::fileNames(), (std::vector<std::string>{fileOf(0), fileOf(1), fileOf(2)}));
    EXPECT_EQ(rowsIn(fileOf(0), 0), chunk);
    EXPECT_EQ(rowsIn(fileOf(1), chunk), chunk);
    EXPECT_EQ(rowsIn(fileOf(2), 2 * chunk), 500u);

    // The next batch rewrites the last file alone.
    std::filesystem::remove(storageDir / fileOf(0));
    std::filesystem::remove(storageDir / fileOf(1));
    // The road grows by whole batches: tile 2550 needs 2551 tiles, and the road then ends at 2600,
    // which puts 600 rows in file 2.
    Game::mapModel->getTile(2550);
    // A batch that wrote the whole road would have brought the two removed files back.
    EXPECT_FALSE(inStorage(fileOf(0)));
    EXPECT_FALSE(inStorage(fileOf(1)));
    EXPECT_EQ(rowsIn(fileOf(2), 2 * chunk), 600u);

    // A batch is made from the road's last tiles only: the same draws over the whole
    // list give the same road.
    seed(21);
    model::MapModel::Tiles whole;
    // _generateTiles returns the new tiles alone, so they must be appended before the next call,
    // which continues from the end of the list.
    while (whole.size() < 2500) {
        auto batch = Game::mapModel->_generateTiles(whole);
        whole.insert(whole.end(), batch.begin(), batch.end());
    }
    EXPECT_EQ(kinds(whole), road);
}

TEST_F(RoadChunksTest, AStartReadsTheLastFileAloneAndTheOthersWhenTheirTilesAreAsked)
{
    const auto road = growRoad(2500);
    // A first file that would be refused if it were read.
    writeStorage(fileOf(0), "not a road");
    resetRegistry();
    // The full size is known without opening file 0, whose text would have left a line in the log.
    EXPECT_EQ(store().size(), 2500u);
    EXPECT_TRUE(lines.empty());

    // A seed other than growRoad's 21: tiles made anew instead of read would differ from the
    // recorded road.
    seed(3);
    // Tiles 1500 to 2499 lie in files 1 and 2, so the broken file 0 is still not touched.
    auto tiles = Game::mapModel->getTiles(1500, 1000);
    EXPECT_EQ(kinds(tiles), std::vector<int32_t>(road.begin() + 1500, road.end()));
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(readStorage(fileOf(0)), "not a road");
}

TEST_F(RoadChunksTest, ADamagedOrMissingFileCostsOnlyItsOwnTiles)
{
    struct Case {
        const char* what;
        uint32_t damaged;
        bool remove;
    };
    for (const Case& c : {Case{"first file damaged", 0, false}, Case{"middle file damaged", 1, false},
             Case{"middle file missing", 1, true}}) {
        resetRegistry();
        const auto road = growRoad(3000);
        const std::string broken = "<mapTilesSaveData><tiles><tile index=";
        // Copies kept aside outlive deleteSave, so the third case already finds the one the second
        // case left for file 1. The checks below therefore count from this number.
        const auto keptBefore = engine::io::damagedCopies(storageDir / fileOf(c.damaged)).size();
        if (c.remove)
            std::filesystem::remove(storageDir / fileOf(c.damaged));
        else
            writeStorage(fileOf(c.damaged), broken);
        resetRegistry();
        // Cleared so that the two lines expected below come from the coming reads.
        lines.clear();

        seed(8);
        // The last file is intact, so the size is still 3000 with an earlier file broken or gone.
        // Asking for the whole road makes the store read the bad file too.
        const auto again = Game::mapModel->getTiles(0, store().size());
        ASSERT_EQ(again.size(), 3000u) << c.what;
        const uint32_t first = c.damaged * chunk;
        for (uint32_t i = 0; i < 3000; ++i) {
            ASSERT_EQ(again[i]->index, i) << c.what;
            // Tiles outside the bad file must be the recorded ones; for file 1 the exempt range is
            // 1000 to 1999.
            if (i < first || i >= first + chunk)
                ASSERT_EQ(again[i]->typeIndex * 10 + static_cast<int32_t>(again[i]->dangerLevel), road[i])
                    << c.what << ", tile " << i;
        }
        // Matters most when file 0 is made again: the new tiles must still follow the rule that
        // tile 1 is a checkpoint.
        EXPECT_TRUE(again[1]->isCheckpoint()) << c.what;
        // Seed 8 draws other tiles than seed 21, so a difference here shows that the range was
        // generated and not somehow recovered.
        EXPECT_NE(kinds({again.begin() + first, again.begin() + first + chunk}),
            std::vector<int32_t>(road.begin() + first, road.begin() + first + chunk))
            << c.what;
        // Told in the log, kept aside, and written anew.
        ASSERT_EQ(lines.size(), 2u) << c.what;
        EXPECT_NE(lines[0].find(fileOf(c.damaged)), std::string::npos) << lines[0];
        EXPECT_NE(lines[1].find("tiles " + std::to_string(first) + " to " + std::to_string(first + chunk - 1)),
            std::string::npos)
            << lines[1];
        EXPECT_EQ(rowsIn(fileOf(c.damaged), first), chunk) << c.what;
        const auto kept = engine::io::damagedCopies(storageDir / fileOf(c.damaged));
        // A missing file leaves nothing to copy aside, so the count stays as it was.
        if (c.remove) {
            EXPECT_EQ(kept.size(), keptBefore) << c.what;
        } else {
            ASSERT_EQ(kept.size(), keptBefore + 1) << c.what;
            EXPECT_EQ(engine::io::readFile(kept.back()), broken);
        }
        // Empties the store, so that the next case's growRoad starts at tile 0 and not from these
        // 3000 tiles.
        store().deleteSave();
    }
}

TEST_F(RoadChunksTest, ADamagedLastFileIsMadeAgainAsTheRoadGrows)
{
    growRoad(2500);
    writeStorage(fileOf(2), "<mapTilesSaveData><tiles>");
    resetRegistry();
    // With the last file unreadable the road ends where file 1 does, at 2000 tiles.
    EXPECT_EQ(store().size(), 2 * chunk);
    seed(4);
    // Tile 2400 lies past that end, so the road grows from 2000 to 2500 and file 2 is written
    // again with 500 rows.
    EXPECT_EQ(Game::mapModel->getTile(2400)->index, 2400u);
    EXPECT_EQ(rowsIn(fileOf(2), 2 * chunk), 500u);
    EXPECT_FALSE(engine::io::damagedCopies(storageDir / fileOf(2)).empty());
}

TEST_F(RoadChunksTest, AWholeRoadOfAnOlderBuildIsCutIntoFilesOnce)
{
    const auto road = growRoad(2500);
    // The older form is one list of all the tiles, taken here before deleteSave empties the store.
    const std::string whole = MapTilesSaveData::roadToXml(store().loadAll());
    struct Case {
        const char* what;
        bool laterFilesWritten;  // a start stopped midway through the cutting
    };
    for (const Case& c : {Case{"first start", false}, Case{"stopped midway", true}}) {
        store().deleteSave();
        writeStorage(MapTilesSaveData::fileName, whole);
        if (c.laterFilesWritten) {
            resetRegistry();
            writeStorage(MapTilesSaveData::fileName, whole);
        }
        resetRegistry();
        EXPECT_EQ(store().size(), 2500u) << c.what;
        // No seed is set before this, as the tiles have to come from the old list and not from the
        // generator.
        EXPECT_EQ(kinds(store().loadAll()), road) << c.what;
        EXPECT_EQ(MapTilesSaveData::fileNames(), (std::vector<std::string>{fileOf(0), fileOf(1), fileOf(2)}))
            << c.what;
        EXPECT_EQ(rowsIn(fileOf(0), 0), chunk) << c.what;
        EXPECT_TRUE(lines.empty()) << c.what;
    }
}

TEST_F(RoadChunksTest, ANewGameRemovesTheRoadsFilesAndNothingElse)
{
    growRoad(2500);
    // Both names start with mapTilesSave, so a removal that went by that beginning alone would
    // take them too.
    writeStorage("save/mapTilesSave.xml.20260101T000000.000Z.bad", "kept");
    writeStorage("save/mapTilesSave.notes.xml", "someone else's");
    store().deleteSave();
    EXPECT_TRUE(MapTilesSaveData::fileNames().empty());
    // The tiles in memory must go with the files, or the next batch would continue the old road.
    EXPECT_EQ(store().size(), 0u);
    EXPECT_TRUE(inStorage("save/mapTilesSave.xml.20260101T000000.000Z.bad"));
    EXPECT_TRUE(inStorage("save/mapTilesSave.notes.xml"));
    seed(2);
    EXPECT_TRUE(Game::mapModel->getTile(1)->isCheckpoint());
}

TEST_F(RoadChunksTest, KeptAsideForALostSaveEveryFileGoesAsideOnce)
{
    growRoad(2500);
    writeStorage(fileOf(1), "<mapTilesSaveData>");
    resetRegistry();
    seed(6);
    Game::mapModel->getTile(10);  // reads the first file alone
    // Still no copy: a broken file is noticed when its tiles are asked for, not at the start.
    ASSERT_EQ(engine::io::damagedCopies(storageDir / fileOf(1)).size(), 0u);
    Game::mapModel->getTile(1500);  // the broken one: copied aside, made again, written
    ASSERT_EQ(engine::io::damagedCopies(storageDir / fileOf(1)).size(), 1u);

    store().keepAside();
    EXPECT_TRUE(MapTilesSaveData::fileNames().empty());
    EXPECT_EQ(store().size(), 0u);
    // These two files were sound and had no copies before, so the single copy of each comes from
    // keepAside.
    for (uint32_t file : {0u, 2u})
        EXPECT_EQ(engine::io::damagedCopies(storageDir / fileOf(file)).size(), 1u) << fileOf(file);
    // The file made again was sound: it goes aside too, beside the broken copy.
    EXPECT_EQ(engine::io::damagedCopies(storageDir / fileOf(1)).size(), 2u);
}
