/*
 * Checks the record that turns the farthest tile reached and the moments of level-up into a level
 * for a road tile. A move past exploredIndex raises it and writes the file, and a level-up appends
 * exploredIndex + 1 to marks(). A tile's level is the count of marks not above its index, or 0
 * beyond the explored range. The tests drive this through Game::player and the shared registry,
 * and reset the registry to read the file back.
 */
#include "src/model/RoadFixture.h"

#include "globals/MapTileLeveData.h"
#include "mechanics/ExpMechanics.h"
#include "model/Player.h"
#include "model/characters/Hero.h"

using globals::MapTileLeveData;

namespace {
const char* const levelFile = "save/mapTilesLevel.xml";
}

class MapTileLeveDataTest : public RoadFixture {
protected:
    MapTileLeveData& levels() { return *Game::mapTileLevelData; }
    // onMove() takes no argument and works from the player's position, so the position has to be
    // set first.
    void walkTo(unsigned position)
    {
        Game::player->globalPosition = position;
        levels().onMove();
    }
};

TEST_F(MapTileLeveDataTest, MovesForwardGrowTheExploredRangeAndWriteIt)
{
    walkTo(7);
    EXPECT_EQ(levels().exploredIndex, 7u);
    ASSERT_TRUE(inStorage(levelFile));
    // With the file gone, any later write would show up as a new file.
    std::filesystem::remove(storageDir / levelFile);
    walkTo(3); // backwards: nothing grows, nothing written
    EXPECT_EQ(levels().exploredIndex, 7u);
    EXPECT_FALSE(inStorage(levelFile));
}

TEST_F(MapTileLeveDataTest, LevelsFollowTheMarks)
{
    walkTo(10);
    EXPECT_EQ(levels().getTileLevel(0), 1u);
    EXPECT_EQ(levels().getTileLevel(10), 1u);
    EXPECT_EQ(levels().getTileLevel(11), 0u) << "beyond the explored range";

    // Two levels at once at tile 10: two equal marks 11, so level 2 owns no tile.
    mechanics::ExpMechanics::levelUp(*Game::player);
    mechanics::ExpMechanics::levelUp(*Game::player);
    EXPECT_EQ(levels().marks(), (std::vector<uint32_t>{0, 11, 11}));
    walkTo(30);
    struct Case {
        uint32_t index;
        unsigned level;
    };
    // Marks are 0, 11, 11 and the explored range ends at 30: tile 10 has one mark at or below it,
    // tile 11 has three, and tile 31 is out of range.
    for (const Case& c : {Case{0, 1}, Case{10, 1}, Case{11, 3}, Case{30, 3}, Case{31, 0}})
        EXPECT_EQ(levels().getTileLevel(c.index), c.level) << "tile " << c.index;

    // Levelling up at explored tile 30 adds the mark 31, so tiles already passed keep level 3 and
    // only tiles from 31 on get 4.
    mechanics::ExpMechanics::levelUp(*Game::player);
    walkTo(40);
    for (const Case& c : {Case{11, 3}, Case{30, 3}, Case{31, 4}, Case{40, 4}})
        EXPECT_EQ(levels().getTileLevel(c.index), c.level) << "tile " << c.index;
}

TEST_F(MapTileLeveDataTest, FileRoundTripsAndLoadStartsFromTheHerosPosition)
{
    walkTo(20);
    levels().onLevelUp();
    walkTo(45);
    std::string text = readStorage(levelFile);
    EXPECT_EQ(text.find("<?xml"), std::string::npos);
    EXPECT_NE(text.find("exploredIndex=\"45\""), std::string::npos) << text;
    EXPECT_NE(text.find("<tile index=\"0\" level=\"0\""), std::string::npos) << text;
    // The level attribute is the position in marks() counted from 0: the mark 21, made at explored
    // tile 20, is written as level 1.
    EXPECT_NE(text.find("<tile index=\"21\" level=\"1\""), std::string::npos) << text;

    resetRegistry();
    Game::player->globalPosition = 12;
    // The stored 45 wins over the hero's position 12; without a file, further down, the position
    // is the starting value.
    levels().load();
    EXPECT_EQ(levels().exploredIndex, 45u);
    EXPECT_EQ(levels().marks(), (std::vector<uint32_t>{0, 21}));

    std::filesystem::remove(storageDir / levelFile);
    resetRegistry();
    Game::player->globalPosition = 12;
    levels().load();
    EXPECT_EQ(levels().exploredIndex, 12u);
    EXPECT_EQ(levels().marks(), (std::vector<uint32_t>{0}));
}

TEST_F(MapTileLeveDataTest, ABrokenFileIsAnErrorForTheStartUpGuard)
{
    writeStorage(levelFile, "<mapTilesLevelData exploredIndex=\"many\"><tiles/></mapTilesLevelData>");
    EXPECT_THROW(levels().load(), std::exception);
    writeStorage(levelFile, "<mapTilesLevelData");
    EXPECT_THROW(levels().load(), std::exception);
}

TEST_F(MapTileLeveDataTest, NewGameResetsEvenTheHerosOwnTile)
{
    walkTo(50);
    levels().onLevelUp();
    levels().deleteSave();
    EXPECT_FALSE(inStorage(levelFile));
    EXPECT_EQ(levels().marks(), (std::vector<uint32_t>{0}));
    EXPECT_EQ(levels().exploredIndex, 0u);
    Game::player->globalPosition = 2;
    // The reset leaves exploredIndex at 0, so tile 2 lies beyond it until onMove() takes the new
    // position in.
    EXPECT_EQ(levels().getTileLevel(2), 0u);
    levels().onMove();
    EXPECT_EQ(levels().getTileLevel(2), Game::player->hero()->level);
}
