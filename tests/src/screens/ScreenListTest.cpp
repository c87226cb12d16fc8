#include "ShellFixture.h"

#include "common/AssetNames.h"
#include "common/Helper.h"
#include "screens/BattleScreen.h"
#include "screens/ScreenList.h"

#include <algorithm>
#include <set>

// The screen list is the one place a screen is named: the manager's table, the switch by
// class and the asset check all come from its rows, and the names are the ones the save,
// the log lines and the way back read.
class ScreenListTest : public ShellFixture {
protected:
    // The class the table makes for `name`, as the switch and the ad rule read it. The
    // request is never applied (no frame runs), so no asset is asked for.
    std::string madeFor(const std::string& name)
    {
        screens->activateScreen(name);
        return screens->activeScreenName();
    }

    static bool isChecked(AssetKind kind, const std::string& name)
    {
        for (const auto& table : AssetNames::tables())
            for (const auto& asked : table.names)
                if (asked.kind == kind && asked.name == name)
                    return true;
        return false;
    }
};

TEST_F(ScreenListTest, EveryRowMakesTheClassItNames)
{
    std::set<std::string> made;
    for (const auto& row : screenList()) {
        const std::string name(row.name);
        if (row.made == ScreenRow::FromModel) {
            EXPECT_FALSE(screens->hasScreen(name)) << name << " is made from its model only";
            ASSERT_TRUE(ScreenManager::makeBattleScreen) << name;
            EXPECT_EQ(Helper::getTypeName(ScreenManager::makeBattleScreen(nullptr)), name);
            continue;
        }
        ASSERT_TRUE(screens->hasScreen(name)) << name;
        const std::string got = madeFor(name);
        EXPECT_EQ(got, name);
        made.insert(got);
    }
    EXPECT_EQ(made.size(), std::count_if(screenList().begin(), screenList().end(),
                               [](const ScreenRow& row) { return row.made == ScreenRow::ByName; }));
}

TEST_F(ScreenListTest, ASwitchByClassAsksForTheRowOfThatClass)
{
    screens->activateScreen<QuestsScreen>();
    EXPECT_EQ(screens->activeScreenName(), "QuestsScreen");
    screens->activateScreen<MapScreen>();
    EXPECT_EQ(screens->activeScreenName(), "MapScreen");
    EXPECT_TRUE(screens->hasScreen<DungeonScreen>());
    // A stand-in put under a listed name is what the switch by class makes.
    screens->registerScreen("TownScreen", [] { return std::make_shared<BaseScreen>(); });
    screens->activateScreen<TownScreen>();
    EXPECT_EQ(screens->activeScreenName(), "BaseScreen");
}

TEST_F(ScreenListTest, NamesAreFoundOnlyForListedScreens)
{
    ASSERT_TRUE(findScreen("MapScreen"));
    EXPECT_EQ(findScreen("MapScreen")->figure, ScreenRow::WithHero);
    EXPECT_EQ(findScreen("MainMenuScreen")->figure, ScreenRow::WithoutHero);
    EXPECT_EQ(findScreen("BattleScreen")->made, ScreenRow::FromModel);
    for (const char* stranger : {"SettingsPopup", "mapScreen", "", "BaseScreen"})
        EXPECT_FALSE(findScreen(stranger)) << stranger;
}

TEST_F(ScreenListTest, TheAssetCheckKnowsEveryAssetOfEveryRow)
{
    for (const auto& row : screenList()) {
        for (const char* atlas : row.assets.atlases)
            EXPECT_TRUE(isChecked(AssetKind::Atlas, atlas)) << row.name << ": " << atlas;
        for (const auto& [file, picture] : row.assets.pictures)
            EXPECT_TRUE(isChecked(AssetKind::Texture, picture)) << row.name << ": " << picture;
        for (const char* set : row.assets.dataSets)
            EXPECT_TRUE(isChecked(AssetKind::DataSet, set)) << row.name << ": " << set;
        for (const std::string file : row.assets.musicLoaded)
            EXPECT_TRUE(isChecked(AssetKind::Sound, file.substr(0, file.rfind('.')))) << row.name << ": " << file;
    }
}
