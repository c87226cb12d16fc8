#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class AppData;
class UserSettings;
// Types of the single instances that join the registry with their own code:
// add the forward declaration here, the member below, and its step in Game.cpp.
// --- forward declarations of other registry members ---
namespace globals {
class MapTilesSaveData;
class MapTileLeveData;
class StartScenarioModel;
}
namespace model {
class MapModel;
}
namespace globals {
class SaveData;
}
namespace model {
class MainModel;
}
namespace model {
class Player;
}
namespace model::items {
class ItemComponentsManager;
}

// The registry of the game's single instances and the model half of the start-up.
// Every part reaches the settings, the install identity, the player, the save and the
// models through its static members. The display root (GameStage) makes one Game,
// whose constructor runs the start-up; tests build a fresh registry with reset().
//
// The model never sees the display: where it needs it (the yes/no question, the
// apology popup, the screen's battle flag, quitting) it calls `hooks`, which the game
// library installs. With no hook installed each does something safe (see GameHooks).
struct GameHooks {
    // Shows the yes/no popup; none installed: logged, and the answer is no.
    std::function<void(const std::string& message, std::function<void()> onYes, std::function<void()> onNo)> askYesNo;
    // Shows the message popup without callback (the apology of logError); none: nothing.
    std::function<void(const std::string& message)> showMessage;
    // IsInBattle of the screen manager; none: false.
    std::function<bool()> isInBattle;
    // Ends the application; none: only Game::hasQuit() turns true.
    std::function<void()> quit;
    // Suspends (true) or resumes the ad banner; installed once the ad layer exists, so
    // none: nothing.
    std::function<void(bool suspended)> setAdSuspended;
};

// A button under the input lock. It belongs to its screen; the lock holds only a weak
// reference and never switches a button whose owner has died.
struct LockableButton {
    std::weak_ptr<void> owner;
    std::function<void(bool enabled)> setEnabled;
};

class Game {
public:
    // The model half of the start-up (makes the registry first if needed).
    Game();

    // --- single instances, made in this order by makeRegistry() ---
    // The road files: every tile made so far, and the level each tile was reached at.
    static std::shared_ptr<globals::MapTilesSaveData> mapTilesSaveData;
    static std::shared_ptr<globals::MapTileLeveData> mapTileLevelData;
    static std::vector<LockableButton> buttons;
    // The item parts and the maker of items; its tables are empty until load().
    static inline std::shared_ptr<model::items::ItemComponentsManager> itemComponentsManager;
    // The one player: hero, gold, inventory, quests, effects.
    static inline std::shared_ptr<model::Player> player;
    // saveData: save game
    static inline std::shared_ptr<globals::SaveData> saveData;
    // screenManager: display side (GameStage)
    static std::shared_ptr<UserSettings> userSettings;
    static std::shared_ptr<AppData> appData;
    // popupManager, itemTextureCache: display side (GameStage)
    // The tutorial stage tracker; off until newGame starts it.
    static std::shared_ptr<globals::StartScenarioModel> scenario;
    // The device identifier; the install GUID when the device gives none.
    static std::string id;
    // --- further registry members (added with their classes) ---

    // --- made by the constructor ---
    // The endless road.
    static std::shared_ptr<model::MapModel> mapModel;
    // mainModel
    static inline std::shared_ptr<model::MainModel> mainModel;
    // A new GUID every start: the fourth field of every remote log line.
    static std::string sessionGuid;
    // True only on a phone; set by the device shell.
    static bool isMobile;

    // --- the registry ---
    // Makes the single instances once; later calls do nothing.
    static void makeRegistry();
    static bool isRegistryMade() { return _registryMade; }
    // A fresh registry over the given folders, with every static state of the
    // foundation dropped (clock timers stay; tests reset the clock themselves).
    static void reset(const std::filesystem::path& applicationFolder, const std::filesystem::path& storageFolder);
    static GameHooks hooks;

    // --- the input lock: one flag, the last setter wins ---
    static bool isLocked() { return _isLocked; }
    // Stores the flag, then sets every registered live button to enabled = !locked.
    static void setIsLocked(bool locked);
    static void addButton(std::weak_ptr<void> owner, std::function<void(bool enabled)> setEnabled);

    // --- language ---
    static bool isEnglish();
    // "_eng" or "_rus": the suffix of language-specific texture names.
    static std::string localePostfix();

    // --- game flow ---
    static void newGame();
    static void askYesNo(const std::string& message, std::function<void()> onYes, std::function<void()> onNo = {});
    static void promtForExit();
    // Logs "exit" and quits 700 ms later.
    static void exit();
    static bool isClosing() { return _isClosing; }
    static bool hasQuit() { return _hasQuit; }

    // The hero's road position for the log lines (0 until the player exists).
    static unsigned heroRoadPosition();

    // The start-up steps over a made registry (tests start the model with it alone).
    static void startUp();

private:
    static bool _registryMade;
    static bool _isLocked;
    static bool _isClosing;
    static bool _hasQuit;
};
