#include "Game.h"

#include "common/GUID.h"
#include "common/Helper.h"
#include "common/TcpLogger.h"
#include "engine/core/Clock.h"
#include "engine/io/Folders.h"
#include "globals/AppData.h"
#include "globals/StorageHealth.h"
#include "globals/UserSettings.h"
#include "globals/Utils.h"
// The types of the registry's members.
#include "globals/MapTileLeveData.h"
#include "globals/MapTilesSaveData.h"
#include "globals/SaveData.h"
#include "globals/StartScenarioModel.h"
#include "model/MainModel.h"
#include "model/MapModel.h"
#include "model/Player.h"
#include "model/characters/Monster.h"
#include "model/items/ItemComponentsManager.h"

#include <algorithm>

// Each instance may rely only on those made before it.
void Game::makeRegistry()
{
    if (_registry.isMade)
        return;
    _registry.isMade = true;
    // What a killed write left behind goes before anything is read.
    engine::io::Folders::instance().removeStaleTemporaries();
#define ZW_GAME_MAKE(type, name, make) _registry.name = make;
    ZW_GAME_SINGLE_INSTANCES(ZW_GAME_MAKE)
#undef ZW_GAME_MAKE
}

void Game::makeModels()
{
#define ZW_GAME_MAKE(type, name, make) _registry.name = make;
    ZW_GAME_MODELS(ZW_GAME_MAKE)
#undef ZW_GAME_MAKE
}

void Game::startUp()
{
    makeRegistry();
    runStartUp();
}

void Game::runStartUp()
{
    // (The sound players' placeholder fetcher is the display side's step.)
    sessionGuid = GUID::create();
    try {
        appData->load();
        if (id.empty())
            id = appData->guid;
        Helper::statLog("start", "version=" + Helper::getAppVersion(), "id=" + id);
        makeModels();
        itemComponentsManager->load();
        saveData->init(player);
        try {
            saveData->load();
        } catch (const std::exception& e) {
            Helper::logError("Game.ctor", e, true);
            newGame(OldFiles::KeepAside);
            StorageHealth::noteDamagedGame();
        }
        // A damaged explored-level file costs only the tile levels: the settings and
        // the species check after it still run, so the player's settings are neither
        // lost for this run nor overwritten with defaults by the next settings save.
        try {
            mapTileLevelData->load();
        } catch (const std::exception& e) {
            Helper::logError("Game.ctor_outer", e, true);
        }
        userSettings->load();
        // Damaged species files show here, at start-up, rather than at the first battle.
        model::characters::Monster::checkSpeciesFiles();
        // (Muting and volumes of the sound players follow on the display side.)
    } catch (const std::exception& e) {
        Helper::logError("Game.ctor_outer", e, true);
    }
}

void Game::reset(const std::filesystem::path& applicationFolder, const std::filesystem::path& storageFolder)
{
    engine::io::Folders::instance().set(applicationFolder, storageFolder, storageFolder / "external");
    Helper::reset();
    Utils::reset();
    GUID::reset();
    TcpLogger::reset();
    StorageHealth::reset();
    model::characters::Monster::monsterPrefixes.clear(); // read again from the new folder
    // The old value goes whole; the models hold nothing, so tests get them without
    // running the start-up.
    _registry = RegistryContents{};
    makeModels();
    makeRegistry();
}

// --- the input lock ---

void Game::addButton(std::weak_ptr<void> owner, std::function<void(bool enabled)> setEnabled)
{
    _registry.buttons.push_back({std::move(owner), std::move(setEnabled), _registry.nextButtonSerial++});
}

std::uint64_t Game::takeLock()
{
    static std::uint64_t nextLockId = 1;  // never reused, so a token outliving a reset finds nothing
    const std::uint64_t lockId = nextLockId++;
    _registry.heldLocks[lockId] = _registry.nextButtonSerial;
    applyLocks();
    return lockId;
}

void Game::dropLock(std::uint64_t lockId)
{
    if (_registry.heldLocks.erase(lockId) != 0)
        applyLocks();
}

void Game::applyLocks()
{
    // A button is dead while a lock taken after its registration is held: a popup over
    // the settings popup kills the settings' buttons, and its answer brings back those
    // alone while the screen below stays dead under the settings' own lock.
    std::uint64_t newestMark = 0;
    for (const auto& [lockId, mark] : _registry.heldLocks)
        newestMark = std::max(newestMark, mark);
    // Buttons whose owners have died leave the list here.
    std::erase_if(_registry.buttons, [](const LockableButton& b) { return b.owner.expired(); });
    auto live = _registry.buttons;  // a switch may register further buttons
    for (const LockableButton& b : live) {
        if (auto owner = b.owner.lock(); owner && b.setEnabled)
            b.setEnabled(b.serial >= newestMark);
    }
}

bool Game::isEnglish()
{
    return userSettings && userSettings->locale == "en-US";
}

std::string Game::localePostfix()
{
    return isEnglish() ? "_eng" : "_rus";
}

void Game::newGame(OldFiles oldFiles)
{
    Helper::statLog("newGame");
    scenario->start();
    saveData->create();
    if (oldFiles == OldFiles::KeepAside) {
        mapTileLevelData->keepAside();
        mapTilesSaveData->keepAside();
    } else {
        mapTileLevelData->deleteSave();
        mapTilesSaveData->deleteSave();
    }
    mapModel->clear();
    // A save that could not be read is already kept aside by its load.
    saveData->deleteSave();
}

void Game::askYesNo(const std::string& message, std::function<void()> onYes, std::function<void()> onNo)
{
    if (hooks.askYesNo) {
        hooks.askYesNo(message, std::move(onYes), std::move(onNo));
        return;
    }
    // Nobody to ask: the safe answer is no, given later as a popup's would be.
    Helper::logError("Game.askYesNo", "no popup to ask: " + message, true);
    if (onNo)
        engine::Clock::instance().post(std::move(onNo));
}

void Game::promtForExit()
{
    const std::string question = Utils::getLocalizedString("Smsg_close");
    if (hooks.askToExit)
        hooks.askToExit(question, [] { exit(); });
    else
        askYesNo(question, [] { exit(); });
}

void Game::exit()
{
    _registry.isClosing = true;
    const bool inBattle = hooks.isInBattle && hooks.isInBattle();
    Helper::statLog("exit", std::string("IsInBattle=") + (inBattle ? "true" : "false"));
    Helper::delay(700, [] {
        if (_registry.hasQuit)
            return;
        _registry.hasQuit = true;
        if (hooks.quit)
            hooks.quit();
    });
}

unsigned Game::heroRoadPosition()
{
    return player ? player->globalPosition : 0;
}
