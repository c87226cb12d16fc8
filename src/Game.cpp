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
// --- includes of other registry members ---
#include "model/Player.h"
#include "model/items/ItemComponentsManager.h"
#include "globals/MapTileLeveData.h"
#include "globals/MapTilesSaveData.h"
#include "globals/StartScenarioModel.h"
#include "model/MapModel.h"
#include "model/characters/Monster.h"
#include "globals/SaveData.h"
#include "model/MainModel.h"

std::vector<LockableButton> Game::buttons;
std::shared_ptr<UserSettings> Game::userSettings;
std::shared_ptr<AppData> Game::appData;
std::string Game::id;
// --- definitions of other registry members ---
std::shared_ptr<globals::MapTilesSaveData> Game::mapTilesSaveData;
std::shared_ptr<globals::MapTileLeveData> Game::mapTileLevelData;
std::shared_ptr<globals::StartScenarioModel> Game::scenario;
std::shared_ptr<model::MapModel> Game::mapModel;

std::string Game::sessionGuid;
bool Game::isMobile = false;
GameHooks Game::hooks;
bool Game::_registryMade = false;
bool Game::_isLocked = false;
bool Game::_isClosing = false;
bool Game::_hasQuit = false;

Game::Game()
{
    makeRegistry();
    startUp();
}

// Each instance may rely only on those made before it.
void Game::makeRegistry()
{
    if (_registryMade)
        return;
    _registryMade = true;
    // What a killed write left behind goes before anything is read.
    engine::io::Folders::instance().removeStaleTemporaries();
    mapTilesSaveData = std::make_shared<globals::MapTilesSaveData>(); // reads "save/mapTilesSave.xml"
    mapTileLevelData = std::make_shared<globals::MapTileLeveData>();
    buttons.clear();
    itemComponentsManager = std::make_shared<model::items::ItemComponentsManager>();
    player = std::make_shared<model::Player>();
    saveData = std::make_shared<globals::SaveData>();
    // (screenManager is made by the display side)
    userSettings = std::make_shared<UserSettings>();
    appData = std::make_shared<AppData>();
    // (popupManager and itemTextureCache are made by the display side)
    scenario = std::make_shared<globals::StartScenarioModel>();
    id.clear();
}

void Game::startUp()
{
    // (The sound players' placeholder fetcher is the display side's step.)
    sessionGuid = GUID::create();
    try {
        appData->load();
        if (id.empty())
            id = appData->guid;
        Helper::statLog("start", "version=" + Helper::getAppVersion(), "id=" + id);
        mapModel = std::make_shared<model::MapModel>();
        mainModel = std::make_shared<model::MainModel>();
        itemComponentsManager->load();
        saveData->init(player);
        try {
            saveData->load();
        } catch (const std::exception& e) {
            Helper::logError("Game.ctor", e, true);
            newGame();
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
    hooks = GameHooks{};
    buttons.clear();
    userSettings.reset();
    appData.reset();
    // --- resets of other registry members ---
    itemComponentsManager.reset();
    player.reset();
    mapTilesSaveData.reset();
    mapTileLevelData.reset();
    scenario.reset();
    model::characters::Monster::monsterPrefixes.clear(); // read again from the new folder
    // The road model holds nothing; tests get it without running the constructor.
    mapModel = std::make_shared<model::MapModel>();
    saveData.reset();
    mainModel = std::make_shared<model::MainModel>();
    id.clear();
    sessionGuid.clear();
    isMobile = false;
    _isLocked = false;
    _isClosing = false;
    _hasQuit = false;
    _registryMade = false;
    makeRegistry();
}

void Game::setIsLocked(bool locked)
{
    _isLocked = locked;
    // Buttons whose owners have died leave the list here.
    std::erase_if(buttons, [](const LockableButton& b) { return b.owner.expired(); });
    auto live = buttons;  // a switch may register further buttons
    for (const LockableButton& b : live) {
        if (auto owner = b.owner.lock(); owner && b.setEnabled)
            b.setEnabled(!locked);
    }
}

void Game::addButton(std::weak_ptr<void> owner, std::function<void(bool enabled)> setEnabled)
{
    buttons.push_back({std::move(owner), std::move(setEnabled)});
}

bool Game::isEnglish()
{
    return userSettings && userSettings->locale == "en-US";
}

std::string Game::localePostfix()
{
    return isEnglish() ? "_eng" : "_rus";
}

void Game::newGame()
{
    Helper::statLog("newGame");
    scenario->start();
    saveData->create();
    mapTileLevelData->deleteSave();
    mapTilesSaveData->deleteSave();
    mapModel->clear();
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
    askYesNo(Utils::getLocalizedString("Smsg_close"), [] { exit(); });
}

void Game::exit()
{
    _isClosing = true;
    const bool inBattle = hooks.isInBattle && hooks.isInBattle();
    Helper::statLog("exit", std::string("IsInBattle=") + (inBattle ? "true" : "false"));
    Helper::delay(700, [] {
        if (_hasQuit)
            return;
        _hasQuit = true;
        if (hooks.quit)
            hooks.quit();
    });
}

unsigned Game::heroRoadPosition()
{
    return player ? player->globalPosition : 0;
}
