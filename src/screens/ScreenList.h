#pragma once
#include <string_view>
#include <utility>
#include <vector>

// Every screen the game shows, one row each. The screen manager makes its screens from
// these rows, Assets loads and frees a screen's row around it, and the asset check
// reads the same names; a switch names its screen by class (activateScreen<TownScreen>()),
// while the save, the log and the developer tool go by the row's name, which is the
// class's own.
//
// A row is (class, how it is made, whether it draws the hero's figure, its assets):
// - ByName: made by the manager from the row; FromModel: made only from its model (the
//   battle), by the maker the class installs, its assets chosen by the battle.
// - WithHero: a monster look of the hero loads the "monsters" data set with it.
// - assets: atlases, pictures (file, name), data sets (registered names), music ids
//   unloaded and music files loaded when it comes, music ids freed when it goes.
// The manager sees each class through screens/AllScreens.h, which the build makes from
// every screens/*Screen.h: a screen's files, its row and its art are all a new screen takes.
#define ZW_SCREENS(X)                                                                                      \
    X(MainMenuScreen, ByName, WithoutHero,                                                                 \
        {.atlases = {"mainMenu"}, .dataSets = {"mult_DB", "mult_DB_rus"},                                  \
            .musicLoaded = {"music/LOOP_MAIN_MENU.wav", "music/Dice_intro_mp3.mp3"},                       \
            .soundsFreed = {"music/Dice_intro_mp3"}})                                                      \
    X(HelpScreen, ByName, WithoutHero, {.atlases = {"helpScreen"}})                                        \
    X(CreditsScreen, ByName, WithoutHero, {.pictures = {{"credits_bg.png", "credits_bg"}}})                \
    X(MapScreen, ByName, WithHero,                                                                         \
        {.atlases = {"mapScreen"},                                                                         \
            .pictures = {{"fogOfWar.png", "fogOfWar"}, {"bg_tiles/map_bg_tile1.png", "map_bg_tile1"},     \
                {"bg_tiles/map_bg_tile2.png", "map_bg_tile2"}, {"bg_tiles/map_bg_tile3.png", "map_bg_tile3"}, \
                {"bg_tiles/map_bg_tile4.png", "map_bg_tile4"}},                                            \
            .dataSets = {"prepare_for_battle", "prepare_for_battle_rus", "day-night3", "sleep_interface"}, \
            .musicUnloaded = {"music/LOOP_MAIN_MENU", "music/TownTheme"},                                  \
            .musicLoaded = {"music/WalkTheme.mp3", "music/PrepareForBattle.mp3"},                          \
            .soundsFreed = {"music/PrepareForBattle"}})                                                    \
    X(TownScreen, ByName, WithHero,                                                                        \
        {.pictures = {{"town_bg.png", "town_bg"}, {"town_glow.png", "town_glow"}},                         \
            .dataSets = {"town1", "town2", "town3"}, .musicUnloaded = {"music/WalkTheme"},                 \
            .musicLoaded = {"music/TownTheme.mp3"}})                                                       \
    X(ShopScreen, ByName, WithoutHero, {.atlases = {"shopScreen"}})                                        \
    X(InventoryScreen, ByName, WithHero, {.atlases = {"inventoryScreen"}})                                 \
    X(DungeonScreen, ByName, WithoutHero, {})                                                              \
    X(BattleScreen, FromModel, WithHero, {})                                                               \
    X(QuestsScreen, ByName, WithoutHero, {.atlases = {"questsScreen"}})                                    \
    X(QuestGiverScreen, ByName, WithoutHero, {.atlases = {"questGiverScreen"}})                            \
    X(TeleportScreen, ByName, WithoutHero, {.atlases = {"teleportScreen"}})

// What a screen (or a popup loaded the same way) loads before it is shown and frees
// after it has gone.
struct ScreenAssets {
    std::vector<const char*> atlases;
    std::vector<std::pair<const char*, const char*>> pictures;  // file, name
    std::vector<const char*> dataSets;                          // registered names
    std::vector<const char*> musicUnloaded;
    std::vector<const char*> musicLoaded;                       // files
    std::vector<const char*> soundsFreed;                       // by unLoadAssets
};

struct ScreenRow {
    enum Made { ByName, FromModel };
    enum Figure { WithHero, WithoutHero };

    std::string_view name;
    Made made;
    Figure figure;
    ScreenAssets assets;
};

// The rows in the list's order, and the row of a screen by its name (none: not listed).
const std::vector<ScreenRow>& screenList();
const ScreenRow* findScreen(std::string_view name);

// A listed screen's name and how it is made; a class outside the list has none, so a
// switch to it does not build.
template <class Screen>
struct ScreenName;

#define ZW_SCREEN_NAME(cls, made_, ...)                    \
    class cls;                                             \
    template <>                                            \
    struct ScreenName<cls> {                               \
        static constexpr std::string_view value = #cls;    \
        static constexpr ScreenRow::Made made = ScreenRow::made_; \
    };
ZW_SCREENS(ZW_SCREEN_NAME)
#undef ZW_SCREEN_NAME

template <class Screen>
constexpr std::string_view screenNameOf()
{
    return ScreenName<Screen>::value;
}
