#include "ZarkwellMobile.h"

#include "Assets.h"
#include "Game.h"
#include "GameStage.h"
#include "SoundFetcher.h"
#include "TestManager.h"
#include "base/BaseDBMovieClip.h"
#include "common/AssetNames.h"
#include "common/Helper.h"
#include "common/sound/SoundManager.h"
#include "engine/app/App.h"
#include "engine/device/RewardedVideoService.h"
#include "engine/io/Folders.h"
#include "globals/ExpansionArchive.h"
#include "globals/ItemTextureCache.h"
#include "globals/SaveData.h"
#include "globals/StorageHealth.h"
#include "globals/UserSettings.h"
#include "globals/Utils.h"
#include "model/Player.h"
#include "model/characters/Hero.h"
#include "monetize/AdMober.h"
#include "monetize/Advertisment.h"
#include "monetize/DesktopAdOverlay.h"
#include "monetize/DummyAdvertise.h"
#include "objects/Loading.h"
#include "screens/ScreenManager.h"

#include <exception>

namespace {

const AssetNames::Registration names("ZarkwellMobile", {
    {AssetKind::TextKey, "Smsg_video"},
    {AssetKind::TextKey, StorageHealth::messageKey},
    {AssetKind::TextKey, StorageHealth::damagedGameKey},
    {AssetKind::TextKey, StorageHealth::damagedRoadKey},
});

// Attribution and analytics on the desktop: started with their keys, nothing more.
engine::device::AnalyticsServices& analytics()
{
    static engine::device::AnalyticsServices services;
    return services;
}

}

ZarkwellMobile::ZarkwellMobile(engine::app::App& app)
    : _app(app), _settings(engine::io::Folders::instance().inStorage("services.xml"))
{
    AdMober::init(_settings.get("bannerAdUnitId"));
    // The desktop is a desktop run: a mouse drag is no tap.
    Game::isMobile = false;
    Game::makeRegistry();
    // The desktop gives no device identifier: the registry takes the install GUID.
    Game::id.clear();
    startServices();
    _archiveName = ExpansionArchive::prepare(engine::io::Folders::instance().external());

    Assets::setup(engine::io::Folders::instance().application());
    Assets::prefetchFirstAssets();
    Assets::stage = _app.stage();
    _root = std::make_shared<GameStage>();
    Assets::prefetchLanguageAssets();  // the settings are read now
    _root->onFirstLoadDone = [this] { _firstLoadDone = true; };

    _subscriptions.push_back(_app.addEventListener(engine::app::App::ACTIVATE, [this](const std::any&) { onActivate(); }));
    _subscriptions.push_back(_app.addEventListener(engine::app::App::DEACTIVATE, [this](const std::any&) { onDeactivate(); }));
    _subscriptions.push_back(_app.addEventListener(engine::app::App::BACK, [this](const std::any&) { onBackKey(); }));
    _subscriptions.push_back(_app.addEventListener(engine::app::App::CLOSE_REQUEST, [](const std::any& data) {
        if (auto request = std::any_cast<engine::app::CloseRequest*>(&data); request && *request && !GameStage::allowClose())
            (*request)->cancel();
    }));
    _subscriptions.push_back(
        _app.addEventListener(engine::app::App::CONTEXT_CREATED, [this](const std::any&) { onContextCreated(); }));
    if (Assets::_assets) {
        _subscriptions.push_back(Assets::_assets->addEventListener(engine::assets::AssetManager::TEXTURES_RESTORED,
            [this](const std::any&) { onTextureRestored(); }));
    }
    Game::hooks.quit = [this] { _app.quit(); };

    // The context is ready on the desktop from the start: the first creation only logs.
    onContextCreated();
    _app.stage()->addChild(_root);
    onRootCreated();
}

// The quit hook and the first-load callback hold this object's address. The root is shared and may
// outlive it, so both are cleared here.
ZarkwellMobile::~ZarkwellMobile()
{
    StorageHealth::setTeller(nullptr);
    Game::hooks.quit = nullptr;
    if (_root)
        _root->onFirstLoadDone = nullptr;
}

void ZarkwellMobile::startServices()
{
    // Both starts share one try block: if attribution throws, analytics is not started either.
    try {
        analytics().startAttribution(_settings.get("attributionKey"));
        analytics().startAnalytics(_settings.get("analyticsSecretKey") + _settings.get("analyticsGameKey"), Helper::getAppVersion());
    } catch (const std::exception& e) {
        Helper::logError("afInterface", e, true);
    }
}

void ZarkwellMobile::onRootCreated()
{
    if (TestManager::testLoading) {
        GameStage::advertisment = std::make_shared<DummyAdvertise>();
    } else {
        // The desktop is a device without the video service and without a banner to show;
        // only a developer's run puts the stand-ins in their place.
        std::shared_ptr<engine::device::RewardedVideoService> video;
        if (TestManager::adStandIn)
            video = std::make_shared<engine::device::StandInRewardedVideo>();
        else
            video = std::make_shared<engine::device::NoRewardedVideo>();
        GameStage::advertisment = std::make_shared<Advertisment>(video, _settings.get("videoAppId"),
            _settings.get("videoZoneId"), [] { return Game::player && Game::player->hero() ? Game::player->hero()->level : 1u; });
        if (TestManager::adStandIn) {
            _adOverlay = DesktopAdOverlay::create(video);
            _app.stage()->addChild(_adOverlay);
        }
    }
    // A sound that does not decode stays silent; the rest plays.
    SoundManager::onUndecodable = [](const std::string& id) {
        Helper::logError("SoundManager.loadFile", "cannot decode sound " + id, true);
    };
    const auto external = engine::io::Folders::instance().external();
    Assets::soundsManager->soundFetcher = std::make_shared<SoundFetcher>(external, _archiveName);
    Assets::musicManager->soundFetcher = std::make_shared<SoundFetcher>(external, _archiveName);

    // What the player must hear of the storage folder (a folder that takes no writes, a
    // saved game or road that could not be read) is told once, after the next screen
    // switch: at start-up, on the title menu.
    StorageHealth::setTeller([](const std::string& messageKey) {
        if (!GameStage::screenManager)
            return;
        std::string& pending = GameStage::screenManager->pendingMessage;
        pending += (pending.empty() ? "" : "\n\n") + Utils::getLocalizedString(messageKey);
    });

    if (auto* events = GameStage::advertisment->eventDispatcher()) {
        _subscriptions.push_back(events->addEventListener(IAdverisment::V4VC_EVENT, [this](const std::any&) { payReward(); }));
    }
}

// Gold is added before the save so that the save includes it. For an amount of 50, the player
// gains 50, the game is saved, and the message waiting for the next screen names 50.
void ZarkwellMobile::payReward()
{
    auto ads = GameStage::advertisment;
    ads->show();
    unsigned amount = ads->lastV4VCAmount();
    if (Game::player)
        Game::player->addGold(amount);
    if (Game::saveData)
        Game::saveData->save();
    if (GameStage::screenManager)
        GameStage::screenManager->pendingMessage = Utils::subtituteLocalized("Smsg_video", Helper::formatNumber(amount));
}

void ZarkwellMobile::onActivate()
{
    Helper::statLog("activate");
    // Undoes the muting from onDeactivate, following the current settings. Without settings both
    // players stay muted, unlike applySoundSettings, which then changes nothing.
    auto settings = Game::userSettings;
    Assets::soundsManager->muteAll(!(settings && settings->isSoundEnabled));
    Assets::musicManager->muteAll(!(settings && settings->isMusicEnabled));
}

void ZarkwellMobile::onDeactivate()
{
    bool inBattle = GameStage::screenManager && GameStage::screenManager->IsInBattle();
    Helper::statLog("deactivate", std::string("IsInBattle=") + (inBattle ? "true" : "false"));
    Assets::soundsManager->muteAll(true);
    Assets::musicManager->muteAll(true);
    // Arms onContextCreated: only a creation that follows a deactivation raises the overlay.
    _contextCounter = 1;
}

void ZarkwellMobile::onBackKey()
{
    // Until the first load is in, there is no popup to ask with (the studio intro
    // runs): the key is ignored rather than leaving a half-built question locked up.
    if (!_firstLoadDone)
        return;
    Game::promtForExit();
}

void ZarkwellMobile::onContextCreated()
{
    Helper::statLog("onContextCreated", "count=" + std::to_string(_contextCounter));
    // At the start the counter is 0, so the constructor's own call ends here after logging.
    if (_contextCounter != 1)
        return;
    // Cleared before the ad check, so onTextureRestored can proceed even if no overlay was made.
    _contextCounter = 0;
    if (!GameStage::advertisment)
        return;
    if (auto& cache = ItemTextureCache::instance())
        cache->onDeactivate();
    GameStage::advertisment->hide();
    // An overlay can remain if the app was deactivated again before its textures came back. It is
    // removed so that two never stack.
    if (_restoreOverlay)
        _restoreOverlay->removeFromParent(true);
    _restoreOverlay = std::make_shared<Loading>();
    _restoreOverlay->setScale(_restoreOverlay->scaleX() * 1.01f);
    _app.stage()->addChild(_restoreOverlay);
    _restoreOverlay->playLoop("LOADING", 1.0);
}

void ZarkwellMobile::onTextureRestored()
{
    Helper::statLog("onTextureRestored", "count=" + std::to_string(_contextCounter));
    // A value of 1 means a new deactivation came first; the overlay and hidden ad then wait for
    // the next creation and restore.
    if (_contextCounter != 0)
        return;
    if (auto& cache = ItemTextureCache::instance())
        cache->raise();
    // A loss without a deactivation before it made no overlay.
    if (_restoreOverlay) {
        _restoreOverlay->stop();
        _restoreOverlay->removeFromParent(true);
        _restoreOverlay.reset();
    }
    if (GameStage::advertisment)
        GameStage::advertisment->show();
}
