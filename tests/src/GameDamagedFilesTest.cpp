// What a start-up does with state files that cannot be read: each is kept aside as
// "NAME.<time>.bad", logged, and told to the player once.
#include "Game.h"
#include "engine/io/File.h"
#include "globals/MapTileLeveData.h"
#include "globals/MapTilesSaveData.h"
#include "globals/SaveData.h"
#include "globals/StorageHealth.h"
#include "model/MapModel.h"
#include "model/Player.h"
#include "src/RegistryFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class GameDamagedFiles : public RegistryFixture {
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        appDir = ZW_APP_DIR;
        playALittle("storage");
    }

    // A game played a little in a storage folder of its own: a save, a road and
    // explored levels on disk.
    void playALittle(const std::string& folder)
    {
        storageDir = root / folder;
        std::filesystem::create_directories(storageDir);
        told.clear();
        resetRegistry();
        Game::startUp();
        Game::mapModel->getTiles(0, 150);
        Game::player->globalPosition = 40;
        Game::mapTileLevelData->onMove();
        Game::saveData->save();
        road = readStorage(globals::MapTilesSaveData::fileName);
        levels = readStorage(globals::MapTileLeveData::fileName);
    }

    // A new start over the same folder, telling what the player hears.
    void restart()
    {
        resetRegistry();
        Game::startUp();
        StorageHealth::setTeller([this](const std::string& key) { told.push_back(key); });
    }

    std::vector<std::filesystem::path> keptCopies(const std::string& relative)
    {
        return engine::io::damagedCopies(storageDir / relative);
    }
    // No line names a folder of this machine: the login name lives in them.
    void expectRelativeNamesOnly() const
    {
        for (const std::string& line : lines)
            EXPECT_EQ(line.find(root.string()), std::string::npos) << line;
    }
    bool loggedLine(const std::string& text) const
    {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }

    std::string road, levels;
    std::vector<std::string> told;
};

}

TEST_F(GameDamagedFiles, ASaveThatCannotBeReadIsToldOnceAndTheRoadAndLevelsGoAsideWithIt)
{
    struct Case {
        const char* what;
        void (*damage)(const std::filesystem::path& save);
    };
    for (const Case& c : {
             Case{"garbage", [](const std::filesystem::path& save) { engine::io::writeFileAtomic(save, "not a save at all"); }},
             Case{"a folder in its place",
                 [](const std::filesystem::path& save) {
                     std::filesystem::remove(save);
                     std::filesystem::create_directories(save / "inside");
                 }},
         }) {
        SCOPED_TRACE(c.what);
        playALittle(c.what);
        c.damage(storageDir / globals::SaveData::fileName);
        restart();
        EXPECT_TRUE(loggedLine("error load save")) << c.what;
        expectRelativeNamesOnly();
        EXPECT_EQ(told, std::vector<std::string>{StorageHealth::damagedGameKey});
        EXPECT_EQ(keptCopies(globals::SaveData::fileName).size(), 1u);
        // The road and the levels the save belongs to are kept, whole, beside it.
        ASSERT_EQ(keptCopies(globals::MapTilesSaveData::fileName).size(), 1u);
        EXPECT_EQ(engine::io::readFile(keptCopies(globals::MapTilesSaveData::fileName)[0]), road);
        ASSERT_EQ(keptCopies(globals::MapTileLeveData::fileName).size(), 1u);
        EXPECT_EQ(engine::io::readFile(keptCopies(globals::MapTileLeveData::fileName)[0]), levels);
        // The new game plays on and saves.
        EXPECT_EQ(Game::player->globalPosition, 2u);
        Game::saveData->save();
        EXPECT_TRUE(inStorage(globals::SaveData::fileName));
        // Told once: a second note in the same run says nothing more.
        StorageHealth::noteDamagedGame();
        EXPECT_EQ(told.size(), 1u);
    }
}

TEST_F(GameDamagedFiles, ARoadMadeAfreshIsToldUnlessTheGameIsLostWithIt)
{
    struct Case {
        bool saveDamaged;
        const char* heard;
    };
    for (const Case& c : {Case{false, StorageHealth::damagedRoadKey}, Case{true, StorageHealth::damagedGameKey}}) {
        SCOPED_TRACE(c.heard);
        playALittle(c.heard);
        writeStorage(globals::MapTilesSaveData::fileName, road.substr(0, road.size() / 2));
        if (c.saveDamaged)
            writeStorage(globals::SaveData::fileName, "broken");
        restart();
        EXPECT_EQ(told, std::vector<std::string>{c.heard});
        // (Its log line goes out while the registry is made, before this test listens.)
        EXPECT_EQ(keptCopies(globals::MapTilesSaveData::fileName).size(), 1u);
        EXPECT_EQ(Game::player->globalPosition, c.saveDamaged ? 2u : 40u);
    }
}

TEST_F(GameDamagedFiles, ADamagedLevelFileIsKeptBeforeTheNextMoveOverwritesIt)
{
    const std::string broken = "<mapTilesLevelData exploredIndex=\"4x\"><tiles/></mapTilesLevelData>";
    writeStorage(globals::MapTileLeveData::fileName, broken);
    restart();
    EXPECT_TRUE(loggedLine("mapTilesLevel.xml.")) << "the log names the copy";
    EXPECT_TRUE(loggedLine("Game.ctor_outer::save/mapTilesLevel.xml")) << "relative to the storage folder";
    expectRelativeNamesOnly();
    Game::player->globalPosition = 60;
    Game::mapTileLevelData->onMove();
    EXPECT_NE(readStorage(globals::MapTileLeveData::fileName), broken);
    ASSERT_EQ(keptCopies(globals::MapTileLeveData::fileName).size(), 1u);
    EXPECT_EQ(engine::io::readFile(keptCopies(globals::MapTileLeveData::fileName)[0]), broken);
    EXPECT_TRUE(told.empty());  // only the tile levels are lost: not worth a popup
}

TEST_F(GameDamagedFiles, TheTitleMenusNewGameStillDeletesTheOldFiles)
{
    restart();
    Game::newGame();
    for (const char* name : {globals::SaveData::fileName.c_str(), globals::MapTilesSaveData::fileName,
             globals::MapTileLeveData::fileName}) {
        EXPECT_FALSE(inStorage(name)) << name;
        EXPECT_TRUE(keptCopies(name).empty()) << name;
    }
}
