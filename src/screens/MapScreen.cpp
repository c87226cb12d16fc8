#include "screens/MapScreen.h"

#include "Assets.h"
#include "Game.h"
#include "GameStage.h"
#include "common/AssetNames.h"
#include "common/Helper.h"
#include "common/scroll/MomentumScrolling.h"
#include "common/sound/SoundManager.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/display/Touch.h"
#include "globals/InputLock.h"
#include "globals/SaveData.h"
#include "globals/StartScenarioModel.h"
#include "globals/Utils.h"
#include "mechanics/ExpMechanics.h"
#include "model/DungeonModel.h"
#include "model/InventoryModel.h"
#include "model/MainModel.h"
#include "model/MapModel.h"
#include "model/MapTileModel.h"
#include "model/MapUpdateResult.h"
#include "model/Player.h"
#include "model/TownTrade.h"
#include "model/battle/BattleModel.h"
#include "model/challenges/BaseChallenge.h"
#include "model/characters/Hero.h"
#include "model/items/Item.h"
#include "model/quests/BaseQuest.h"
#include "objects/FadeInEffect.h"
#include "objects/battle/EffectsDisplay.h"
#include "objects/helpScenarion/ScenarioOverlay.h"
#include "objects/map/CellInfoPopup.h"
#include "objects/map/CellInfoSpecialPopup.h"
#include "objects/map/Cube.h"
#include "objects/map/DayNight.h"
#include "objects/map/Interface.h"
#include "objects/map/MapBackgroundScroll.h"
#include "objects/map/MapShieldScroll.h"
#include "objects/map/MapTile.h"
#include "objects/map/PrepareForBattleTransition.h"
#include "objects/map/SleepPopup.h"
#include "screens/PopupManager.h"
#include "screens/ScreenManager.h"

#include <algorithm>
#include <utility>

using namespace engine::display;
using namespace objects::map;

namespace {

// Places on the stage (map units).
constexpr float cubeX = 46, cubeY = 188;
constexpr float effectsX = 4, effectsY = 42;
constexpr float skyScale = 1.01f, skyOffset = -5;
constexpr double firstStageViewShift = 85;

const char* const walkMusic = "music/WalkTheme";
const char* const battleMusic = "music/PrepareForBattle";

const AssetNames::Registration assetNames("MapScreen", {
    {AssetKind::Atlas, "mapScreen"},
    {AssetKind::Texture, "fogOfWar"},
    {AssetKind::Sound, walkMusic},
    {AssetKind::Sound, battleMusic},
    {AssetKind::TextKey, "Smodel_merchant_buy"},
    {AssetKind::TextKey, "Smodel_merchant_bought"},
});

bool tutorialRuns()
{
    return Game::scenario && Game::scenario->isEnabled;
}

bool inStage(const std::string& stage)
{
    return Game::scenario && Game::scenario->isInStage(stage);
}

bool inAnyStage(std::initializer_list<const char*> stages)
{
    return std::any_of(stages.begin(), stages.end(), [](const char* s) { return inStage(s); });
}

void advanceFrom(std::initializer_list<const char*> stages)
{
    for (const char* s : stages)
        if (inStage(s)) {
            Game::scenario->advance();
            return;
        }
}

bool hasText(const std::optional<std::string>& text)
{
    return text && !text->empty();
}

}

MapScreen::MapScreen()
{
    setName("MapScreen");
}

std::weak_ptr<MapScreen> MapScreen::weakSelf()
{
    return std::static_pointer_cast<MapScreen>(shared_from_this());
}

double MapScreen::fogShiftFor(unsigned firstUnexplored)
{
    return MapShieldScroll::roadPosition(firstUnexplored + fogTilesAhead);
}

// --- showing the map ---

void MapScreen::onAddedToStage()
{
    auto weak = weakSelf();
    _videoListener = onVideoPaid([weak] {
        if (auto map = weak.lock())
            map->_updateInterface();
    });

    buildRoad();
    addChild(_fog);
    _cube = addChildPos(std::make_shared<Cube>(), cubeX, cubeY);
    _interface = addChildPos(std::make_shared<Interface>());

    if (Game::mainModel)
        Game::mainModel->requestMapUpdate(true);

    _updateInterface();
    _effectDisplay = std::make_shared<EffectsDisplay>();
    _effectDisplay->setScale(0.5f);
    _effectDisplay->setName("effects");
    addChildPos(_effectDisplay, effectsX, effectsY);
    if (auto drag = _scroll->momentumScroll())
        drag->checkFunc = [](const TouchEvent& event) {
            for (const Touch& t : event.touches()) {
                auto target = t.target.lock();
                for (std::shared_ptr<DisplayObject> at = target; at; at = at->parent())
                    if (std::dynamic_pointer_cast<Cube>(at) || std::dynamic_pointer_cast<MapTile>(at))
                        return false;
            }
            return true;
        };

    _fadeInEffect = addChildPos(std::make_shared<FadeInEffect>());
    // It covers the stage only to hide a teleport, which holds the lock anyway.
    _fadeInEffect->setTouchable(false);
    _scroll->updateVisibility();
    _scroll->update();

    playWalkMusic();
    listen();

    _scroll->heroDisplay()->updateItems();
    _updateInterface();
    _updateEffects();
    _updateFogPosition();

    if (tutorialRuns()) {
        _scenarioOverlay = addChildPos(std::make_shared<ScenarioOverlay>());
        _onScenario();
    }

    _sleepPopup = addChildPos(std::make_shared<SleepPopup>());
    _prepareForBattleTransition = addChildPos(std::make_shared<PrepareForBattleTransition>(true));
    _prepareForBattleTransitionRus = addChildPos(std::make_shared<PrepareForBattleTransition>(false));
}

void MapScreen::buildRoad()
{
    _fog = Assets::createImage("fogOfWar");
    _fog->setScale(0.5f);
    _fog->setName("fog");

    _dayNight = std::make_shared<DayNight>();
    _dayNight->setScale(skyScale);
    _dayNight->setName("sky");
    addChildPos(_dayNight, skyOffset, skyOffset);

    _mapBackgroundScroll = std::make_shared<MapBackgroundScroll>();
    _mapBackgroundScroll->setName("background");
    addChild(_mapBackgroundScroll);

    _scroll = std::make_shared<MapShieldScroll>();
    _scroll->setName("road");
    auto weak = weakSelf();
    _scroll->onSetShiftXX = [weak](double shift) {
        auto map = weak.lock();
        if (!map)
            return;
        if (map->_mapBackgroundScroll)
            map->_mapBackgroundScroll->setShiftXX(shift * 0.3);
        map->_placeFog(shift);
    };
    addChild(_scroll);
}

void MapScreen::playWalkMusic()
{
    auto& music = Assets::musicManager;
    if (!music)
        return;
    if (_once) {
        music->playSound(walkMusic, true, 0, 0);
        _once = false;
    } else if (!music->isSoundPlaying(walkMusic)) {
        music->playSound(walkMusic, true, 1.5, 0.5, true);
    }
}

void MapScreen::listen()
{
    auto weak = weakSelf();
    _frameListener = addEventListener(Event::ENTER_FRAME, [this](Event&) { _onFrame(); });
    _touchListener = addEventListener(Event::TOUCH, [this](Event& e) { _onTouched(static_cast<TouchEvent&>(e)); });
    _interfaceListener = _interface->addEventListener(Event::TRIGGERED, [this](Event& e) {
        if (auto target = e.target())
            _onInterfaceButtonClick(target->name());
    });
    if (auto& model = Game::mainModel) {
        _updateListener = model->addEventListener(model::MainModel::EVENT_UPDATE_INTERFACE, [weak](const std::any&) {
            if (auto map = weak.lock())
                map->_updateInterface();
        });
        _lairListener = model->addEventListener(model::MainModel::EVENT_LAIR, [weak](const std::any& data) {
            if (auto map = weak.lock())
                map->_onLair(data);
        });
        _dungeonListener = model->addEventListener(model::MainModel::EVENT_DUNGEON, [weak](const std::any& data) {
            if (auto map = weak.lock())
                map->_onDungeon(data);
        });
    }
    if (Game::scenario)
        _scenarioListener = Game::scenario->addEventListener(globals::StartScenarioModel::EVENT, [weak](const std::any&) {
            if (auto map = weak.lock())
                map->_onScenario();
        });
    if (Game::player && Game::player->inventory)
        _equipListener = Game::player->inventory->addEventListener(model::InventoryModel::EVENT_EQUIP,
            [weak](const std::any&) {
                if (auto map = weak.lock())
                    map->_scroll->heroDisplay()->updateItems();
            });
}

void MapScreen::dispose()
{
    _videoListener.reset();
    _frameListener.reset();
    _touchListener.reset();
    _interfaceListener.reset();
    _updateListener.reset();
    _lairListener.reset();
    _dungeonListener.reset();
    _scenarioListener.reset();
    _equipListener.reset();
    _walkLock.release();
    _restLock.release();
    _bannerLock.release();
    _questionLock.release();
    _pendingResult.reset();
    if (_prepareForBattleTransition)
        _prepareForBattleTransition->dispose();
    if (_scroll)
        _scroll->dispose();
    BaseScreen::dispose();
}

// --- the tutorial ---

void MapScreen::_onScenario()
{
    auto drag = _scroll ? _scroll->momentumScroll() : nullptr;
    if (!tutorialRuns()) {
        if (_cube)
            _cube->setVisible(true);
        if (drag)
            drag->suspended = false;
        _hudSuspended = false;
        return;
    }
    const std::string& stage = Game::scenario->stageName;
    if (stage == "map1") {
        _cube->setVisible(false);
        _scroll->setShiftXX(_scroll->shiftXX() - firstStageViewShift);
        if (drag)
            drag->suspended = true;
        _hudSuspended = true;
    } else if (stage == "map4") {
        _cube->setVisible(true);
    } else if (stage == "map8") {
        _hudSuspended = false;
    } else if (stage == "map9" || stage == "map12") {
        if (drag)
            drag->suspended = true;
    } else if (stage == "map10") {
        if (drag)
            drag->suspended = true;
        _hudSuspended = true;
    }
}

// --- the throw and the walk ---

void MapScreen::_onTouched(TouchEvent& event)
{
    auto ended = event.getTouches(*this, TouchPhase::Ended);
    if (ended.empty() || Game::isLocked() || _isLeaving)
        return;
    // A touch that moved beyond the tap distance dragged the road: no tap, whatever
    // lies under the finger at its end.
    const Touch& touch = ended.back();
    if (touch.tapCount <= 0)
        return;
    if (tutorialRuns() && !inAnyStage({"map4", "map10", "map13"}))
        return;
    auto target = touch.target.lock();
    if (!target)
        return;
    if (target == _cube) {
        _throwDice();
        return;
    }
    for (std::shared_ptr<DisplayObject> at = target; at && at.get() != this; at = at->parent())
        if (auto shield = std::dynamic_pointer_cast<MapTile>(at)) {
            if (shield->tile() && shield->tile()->typeIndex >= 0)
                CellInfoPopup::show(shield->tile());
            else if (shield->tile())
                CellInfoSpecialPopup::show(shield->tile());
            return;
        }
}

void MapScreen::_throwDice()
{
    if (!Game::mainModel)
        return;
    advanceFrom({"map4", "map10", "map13"});
    const unsigned n = Game::mainModel->rollDice();
    _walkLock = InputLock::take();
    if (auto drag = _scroll->momentumScroll())
        drag->reset();
    _interface->hideTownAndRest();
    auto weak = weakSelf();
    _cube->roll(n, [weak, n] {
        auto map = weak.lock();
        if (!map)
            return;
        map->_dayNight->playWithScale(skyWalkTimeScale);
        map->_scroll->walkDices(n, [weak] {
            if (auto arrived = weak.lock())
                arrived->_onTileUpdate();
        });
    });
    _updateFogPosition();
}

void MapScreen::_onTileUpdate()
{
    advanceFrom({"map5", "map14"});
    _walkLock.release();
    auto popups = GameStage::popupManager;
    const std::size_t openBefore = popups ? popups->modalCount() : 0;
    auto result = Game::mainModel ? Game::mainModel->requestMapUpdate() : nullptr;
    _updateInterface();
    _dayNight->stop();
    _updateEffects();
    _interface->setCheckpointUI(Game::mainModel ? Game::mainModel->currentMapTile : nullptr);
    if (!result)
        return;
    // A lair or a dungeon asks its question from inside the step. The tile's news waits
    // until it is answered, so two popups never stand on each other; the map holds the
    // input from the answer until the news is up.
    if (popups && popups->modalCount() > openBefore) {
        _pendingResult = result;
        _questionLock = InputLock::take();
        return;
    }
    showResult(result);
}

void MapScreen::_onFrame()
{
    auto popups = GameStage::popupManager;
    if (!_pendingResult || !popups || popups->modalCount() > 0)
        return;
    // Answered with no battle and no dungeon: a toll paid, a dungeon declined.
    auto result = std::move(_pendingResult);
    _pendingResult.reset();
    showResult(result);
    _questionLock.release();
}

std::vector<Helper::AsyncStep> MapScreen::newsSteps(const std::shared_ptr<model::MapUpdateResult>& result)
{
    std::vector<Helper::AsyncStep> steps;
    auto popups = GameStage::popupManager;
    if (!popups || !result)
        return steps;
    if (auto challenge = result->challenge)
        steps.push_back([popups, challenge](Helper::Continuation next) { popups->showChallengePopup(challenge, next); });
    for (const auto& quest : result->completedQuests)
        steps.push_back([popups, quest](Helper::Continuation next) { popups->showQuestCompletedPopup(quest, next); });
    for (const auto& challenge : result->completedChallenges)
        steps.push_back([popups, challenge](Helper::Continuation next) { popups->showChallengeCompleted(challenge, next); });
    if (hasText(result->message))
        steps.push_back([popups, text = *result->message](Helper::Continuation next) { popups->showPopup(text, next); });
    return steps;
}

std::vector<Helper::AsyncStep> MapScreen::takePendingNews()
{
    auto steps = newsSteps(_pendingResult);
    _pendingResult.reset();
    return steps;
}

void MapScreen::showResult(const std::shared_ptr<model::MapUpdateResult>& result)
{
    if (!GameStage::popupManager || !result)
        return;
    std::vector<Helper::AsyncStep> steps = newsSteps(result);
    auto weak = weakSelf();
    if (auto battle = result->battleModel) {
        steps.push_back([weak, battle](Helper::Continuation) {
            if (auto map = weak.lock())
                map->_startBattle(battle);
        });
    } else if (result->type == "teleportRight" || result->type == "teleportLeft") {
        steps.push_back([weak](Helper::Continuation) {
            if (auto map = weak.lock())
                map->_teleport();
        });
    } else if (result->type == "merchant") {
        steps.push_back([weak, result](Helper::Continuation next) {
            if (auto map = weak.lock())
                map->_offerMerchant(result, next);
        });
    } else if (result->type == "daynight") {
        // The tile's outcome was saved before the jump; the new hour is saved too, so
        // a game left now comes back under the same sky.
        steps.push_back([weak](Helper::Continuation) {
            if (auto map = weak.lock()) {
                map->_dayNight->advanceHours(6);
                if (Game::saveData)
                    Game::saveData->save();
            }
        });
    }
    Helper::asyncQueue(std::move(steps));
}

void MapScreen::_teleport()
{
    _walkLock = InputLock::take();
    _dayNight->advanceHours(6);
    auto weak = weakSelf();
    _fadeInEffect->fade([weak] {
        auto map = weak.lock();
        if (!map)
            return;
        map->_scroll->updateVisibility();
        map->_scroll->update();
        map->_updateInterface();
        map->_updateFogPosition();
        Helper::delayWhileAlive(weak, teleportLandingDelayMs, [weak] {
            if (auto landed = weak.lock())
                landed->_onTileUpdate();
        });
    });
}

void MapScreen::_offerMerchant(const std::shared_ptr<model::MapUpdateResult>& result, std::function<void()> done)
{
    auto popups = GameStage::popupManager;
    auto weak = weakSelf();
    auto afterAnswer = [weak, done] {
        if (auto map = weak.lock())
            map->_updateInterface();
        if (done)
            done();
    };
    popups->showPopupYesNo(Utils::subtituteLocalized("Smodel_merchant_buy", result->itemPrice),
        [popups, result, afterAnswer](bool yes) {
            // Saved before the news, so a program closed on it keeps the purchase.
            const bool bought = model::TownTrade::answerMerchant(*result, yes);
            afterAnswer();
            if (bought)
                popups->showPopup(Utils::subtituteLocalized("Smodel_merchant_bought", result->item->fullName()));
        });
}

void MapScreen::_startBattle(const std::shared_ptr<model::battle::BattleModel>& battle)
{
    _isLeaving = true;
    if (auto& music = Assets::musicManager) {
        music->stop(0);
        music->playSound(battleMusic, false, 0, 0);
    }
    _bannerLock = InputLock::take();
    auto banner = Game::isEnglish() ? _prepareForBattleTransition : _prepareForBattleTransitionRus;
    auto weak = weakSelf();
    banner->transit([weak, battle] {
        if (auto map = weak.lock())
            map->_bannerLock.release();
        if (auto& music = Assets::musicManager)
            music->stop(0);
        if (GameStage::screenManager)
            GameStage::screenManager->activateBattle(battle);
    });
}

void MapScreen::_onLair(const std::any& data)
{
    using LairData = std::pair<std::string, std::shared_ptr<model::battle::BattleModel>>;
    const auto* lair = std::any_cast<LairData>(&data);
    if (!lair || !lair->second)
        return;
    // The tile's news first, then the lair's message, then its battle.
    std::vector<Helper::AsyncStep> steps = takePendingNews();
    auto popups = GameStage::popupManager;
    if (!lair->first.empty() && popups)
        steps.push_back([popups, text = lair->first](Helper::Continuation next) { popups->showPopup(text, next); });
    auto weak = weakSelf();
    steps.push_back([weak, battle = lair->second](Helper::Continuation) {
        if (auto map = weak.lock())
            map->_startBattle(battle);
    });
    Helper::asyncQueue(std::move(steps));
    _questionLock.release();
}

void MapScreen::_onDungeon(const std::any& data)
{
    const auto* dungeon = std::any_cast<std::shared_ptr<model::DungeonModel>>(&data);
    if (!dungeon || !*dungeon || !GameStage::screenManager)
        return;
    std::vector<Helper::AsyncStep> steps = takePendingNews();
    auto weak = weakSelf();
    steps.push_back([weak, run = *dungeon](Helper::Continuation) {
        auto map = weak.lock();
        auto screens = GameStage::screenManager;
        if (!map || !screens)
            return;
        map->_isLeaving = screens->hasScreen("DungeonScreen");
        screens->activateDungeon(run);
    });
    Helper::asyncQueue(std::move(steps));
    _questionLock.release();
}

// --- the HUD ---

bool MapScreen::_passesTutorialGate(const std::string& name)
{
    struct Gate {
        const char* stage;
        const char* button;
    };
    static const Gate gates[] = {
        {"map8", Interface::BUTTON_QUESTS},
        {"map9", Interface::BUTTON_INVENTORY},
        {"map12", Interface::BUTTON_REST},
        {"map15", Interface::BUTTON_TOWN},
    };
    for (const auto& gate : gates)
        if (inStage(gate.stage)) {
            if (name != gate.button)
                return false;
            Game::scenario->advance();
            return true;
        }
    return true;
}

void MapScreen::_onInterfaceButtonClick(const std::string& name)
{
    if (_hudSuspended || _isLeaving || !_passesTutorialGate(name))
        return;
    if (name == Interface::BUTTON_PAUSE) {
        if (GameStage::screenManager)
            GameStage::screenManager->showSettingsPopup(false);
    } else if (name == Interface::BUTTON_QUESTS) {
        _switchTo("QuestsScreen");
    } else if (name == Interface::BUTTON_INVENTORY) {
        _switchTo("InventoryScreen");
    } else if (name == Interface::BUTTON_TOWN) {
        _switchTo("TownScreen");
    } else if (name == Interface::BUTTON_REST) {
        _rest();
    }
}

void MapScreen::_switchTo(const std::string& screenName)
{
    auto screens = GameStage::screenManager;
    if (!screens)
        return;
    // The switch happens between frames; nothing else may start before it.
    _isLeaving = screens->hasScreen(screenName);
    screens->activateScreen(screenName);
}

void MapScreen::_rest()
{
    _dayNight->advanceHours(4);
    _restLock = InputLock::take();
    auto weak = weakSelf();
    _sleepPopup->show([weak] {
        auto map = weak.lock();
        if (!map || !Game::mainModel)
            return;
        map->_restLock.release();
        auto result = Game::mainModel->restOnTile();
        // An ambush is told by its battle; the rest animation loops on behind the banner.
        if (auto battle = result->battleModel) {
            if (hasText(result->message) && GameStage::popupManager)
                GameStage::popupManager->showPopup(*result->message, [weak, battle] {
                    if (auto ambushed = weak.lock())
                        ambushed->_startBattle(battle);
                });
            else
                map->_startBattle(battle);
        } else {
            map->_sleepPopup->clear();
            if (hasText(result->message) && !tutorialRuns() && GameStage::popupManager)
                GameStage::popupManager->showPopup(*result->message);
        }
        map->_updateInterface();
    });
}

void MapScreen::_updateInterface()
{
    if (!_interface || !Game::player)
        return;
    auto& player = *Game::player;
    const auto& hero = player.hero();
    _interface->setLevel(hero ? hero->level : 1);
    _interface->setHealth(hero ? hero->health : 0, hero ? hero->actualMaxHealth() : 0);
    _interface->setMana(0, 0);
    _interface->setMoney(player.gold);
    const double next = mechanics::ExpMechanics::getNextLevelExp(player);
    _interface->setExpRation(next > 0 ? player.experience / next : 0);
    _interface->setCheckpointUI(Game::mainModel ? Game::mainModel->currentMapTile : nullptr);
}

void MapScreen::_updateEffects()
{
    if (!_effectDisplay || !Game::player)
        return;
    std::vector<model::Effect> effects;
    for (const auto& effect : Game::player->effects)
        if (effect)
            effects.push_back(*effect);
    _effectDisplay->update(effects);
}

// --- the fog ---

void MapScreen::_updateFogPosition()
{
    if (!Game::mapModel || !Game::player)
        return;
    unsigned u = Game::player->globalPosition;
    while (auto tile = Game::mapModel->getTile(u)) {
        if (tile->level() == 0)
            break;
        ++u;
    }
    _fogShift = fogShiftFor(u);
    _placeFog(_scroll->shiftXX());
    if (auto drag = _scroll->momentumScroll())
        drag->lowerBoundX = -_fogShift;
}

void MapScreen::_placeFog(double roadShift)
{
    if (_fog)
        _fog->setX(static_cast<float>(_fogShift + roadShift));
}
