#pragma once
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class AppData;
class InputLock;
class UserSettings;
namespace globals {
class MapTilesSaveData;
class MapTileLeveData;
class SaveData;
class StartScenarioModel;
}
namespace model {
class MainModel;
class MapModel;
class Player;
}
namespace model::items {
class ItemComponentsManager;
}

// The model's single instances, listed once. Each row is (type, name, how it is made);
// the list declares the field of RegistryContents, the access `Game::name`, and the making.
// A new member is one new row (and its forward declaration above).
//
// Made by makeRegistry, in exactly this order: each may rely only on those above it.
#define ZW_GAME_SINGLE_INSTANCES(X)                                                                              \
    /* The road files: every tile made so far (the last road file is read here),    */                       \
    /* and the level each tile was reached at. */                                                              \
    X(std::shared_ptr<globals::MapTilesSaveData>, mapTilesSaveData, std::make_shared<globals::MapTilesSaveData>()) \
    X(std::shared_ptr<globals::MapTileLeveData>, mapTileLevelData, std::make_shared<globals::MapTileLeveData>())   \
    /* The item parts and the maker of items; its tables are empty until load(). */                            \
    X(std::shared_ptr<model::items::ItemComponentsManager>, itemComponentsManager,                             \
        std::make_shared<model::items::ItemComponentsManager>())                                                 \
    /* The one player: hero, gold, inventory, quests, effects. */                                              \
    X(std::shared_ptr<model::Player>, player, std::make_shared<model::Player>())                               \
    X(std::shared_ptr<globals::SaveData>, saveData, std::make_shared<globals::SaveData>())                      \
    X(std::shared_ptr<UserSettings>, userSettings, std::make_shared<UserSettings>())                            \
    X(std::shared_ptr<AppData>, appData, std::make_shared<AppData>())                                           \
    /* The tutorial stage tracker; off until newGame starts it. */                                             \
    X(std::shared_ptr<globals::StartScenarioModel>, scenario, std::make_shared<globals::StartScenarioModel>())  \
    /* The device identifier; the install GUID when the device gives none. */                                  \
    X(std::string, id, std::string())

// Made by the start-up (and afresh by reset, so tests have them without it).
#define ZW_GAME_MODELS(X)                                                                                         \
    /* The endless road. */                                                                                    \
    X(std::shared_ptr<model::MapModel>, mapModel, std::make_shared<model::MapModel>())                         \
    X(std::shared_ptr<model::MainModel>, mainModel, std::make_shared<model::MainModel>())

// Values of this run, set by the start-up and the device shell.
#define ZW_GAME_RUN_VALUES(X)                                                                                     \
    /* A new GUID every start: the fourth field of every remote log line. */                                  \
    X(std::string, sessionGuid, std::string())                                                                 \
    /* True only on a phone; set by the device shell. */                                                       \
    X(bool, isMobile, false)

// The model never sees the display: where it needs it (the yes/no question, the
// apology popup, the screen's battle flag, quitting) it calls `hooks`, which the game
// library installs (GameStage::installHooks). With no hook installed each does
// something safe.
struct GameHooks {
    // Shows the yes/no popup; none installed: logged, and the answer is no.
    std::function<void(const std::string& message, std::function<void()> onYes, std::function<void()> onNo)> askYesNo;
    // Asks the exit question above whatever is open, leaving that as it was; none
    // installed: asked like any other question (askYesNo).
    std::function<void(const std::string& message, std::function<void()> onYes)> askToExit;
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
// reference and never switches a button whose owner has died. `serial` orders the
// registrations against the locks (see InputLock).
struct LockableButton {
    std::weak_ptr<void> owner;
    std::function<void(bool enabled)> setEnabled;
    std::uint64_t serial = 0;
};

// The whole state of the registry as one value: reset assigns a fresh one.
struct RegistryContents {
#define ZW_GAME_FIELD(type, name, make) type name{};
    ZW_GAME_SINGLE_INSTANCES(ZW_GAME_FIELD)
    ZW_GAME_MODELS(ZW_GAME_FIELD)
    ZW_GAME_RUN_VALUES(ZW_GAME_FIELD)
#undef ZW_GAME_FIELD
    bool isMade = false;
    GameHooks hooks;
    // The input lock: registered buttons, and the locks held (id -> the serial of the
    // next registration at the moment the lock was taken).
    std::vector<LockableButton> buttons;
    std::map<std::uint64_t, std::uint64_t> heldLocks;
    std::uint64_t nextButtonSerial = 1;
    bool isClosing = false;
    bool hasQuit = false;
};

// The registry of the game's single instances and the model half of the start-up.
// Every part reaches the settings, the install identity, the player, the save and the
// models through its static members (`Game::player`, `Game::mainModel` ...). The shell
// calls startUp() once; tests build a fresh registry with reset().
class Game {
    static inline RegistryContents _registry;

public:
    Game() = delete;

    // --- the single instances, the models and the run's values (see the lists above) ---
#define ZW_GAME_ACCESS(type, name, make) static inline type& name = _registry.name;
    ZW_GAME_SINGLE_INSTANCES(ZW_GAME_ACCESS)
    ZW_GAME_MODELS(ZW_GAME_ACCESS)
    ZW_GAME_RUN_VALUES(ZW_GAME_ACCESS)
#undef ZW_GAME_ACCESS
    static inline GameHooks& hooks = _registry.hooks;

    // --- the registry ---
    // Makes the single instances once; later calls do nothing.
    static void makeRegistry();
    static bool isRegistryMade() { return _registry.isMade; }
    // The model half of the start-up: the registry if not made yet, the session GUID,
    // the install identity, the "start" line, the models, the item data, the save, the
    // explored levels and the settings. Called once by the display root.
    static void startUp();
    // A fresh registry over the given folders, with every static state of the
    // foundation dropped (clock timers stay; tests reset the clock themselves).
    static void reset(const std::filesystem::path& applicationFolder, const std::filesystem::path& storageFolder);

    // --- the input lock (taken and dropped through InputLock, globals/InputLock.h) ---
    // True while any lock is held.
    static bool isLocked() { return !_registry.heldLocks.empty(); }
    // Registers a button that the lock switches: it goes dead while a lock taken after
    // its registration is held.
    static void addButton(std::weak_ptr<void> owner, std::function<void(bool enabled)> setEnabled);
    // The same for a widget with its own setEnabled, held weakly:
    //     Game::addButton(button);                  // the lock switches it as it is
    //     Game::addButton(button, [](Button& b, bool enabled) { b.setEnabled(enabled && ...); });
    // `setEnabled(widget, enabled)` is called only while the widget lives.
    template <class Widget>
    static void addButton(const std::shared_ptr<Widget>& widget);
    template <class Widget, class Switch>
        requires std::invocable<Switch&, Widget&, bool>
    static void addButton(const std::shared_ptr<Widget>& widget, Switch setEnabled);
    static const std::vector<LockableButton>& buttons() { return _registry.buttons; }

    // --- language ---
    static bool isEnglish();
    // "_eng" or "_rus": the suffix of language-specific texture names.
    static std::string localePostfix();

    // --- game flow ---
    // What a new game does with the files of the old one: the title menu's new game
    // deletes them; one that replaces a saved game that could not be read keeps the road
    // and the explored levels aside with it, so the kept save can be mended whole.
    enum class OldFiles { Delete, KeepAside };
    static void newGame(OldFiles oldFiles = OldFiles::Delete);
    static void askYesNo(const std::string& message, std::function<void()> onYes, std::function<void()> onNo = {});
    static void promtForExit();
    // Logs "exit" and quits 700 ms later.
    static void exit();
    static bool isClosing() { return _registry.isClosing; }
    static bool hasQuit() { return _registry.hasQuit; }

    // The hero's road position for the log lines (0 until the player exists).
    static unsigned heroRoadPosition();

private:
    friend class InputLock;
    static void makeModels();
    static void runStartUp();
    static std::uint64_t takeLock();
    static void dropLock(std::uint64_t lockId);
    static void applyLocks();
};

template <class Widget>
void Game::addButton(const std::shared_ptr<Widget>& widget)
{
    addButton(widget, [](Widget& w, bool enabled) { w.setEnabled(enabled); });
}

template <class Widget, class Switch>
    requires std::invocable<Switch&, Widget&, bool>
void Game::addButton(const std::shared_ptr<Widget>& widget, Switch setEnabled)
{
    std::weak_ptr<Widget> weak = widget;
    addButton(std::weak_ptr<void>(weak), [weak, setEnabled = std::move(setEnabled)](bool enabled) mutable {
        if (auto w = weak.lock())
            setEnabled(*w, enabled);
    });
}
