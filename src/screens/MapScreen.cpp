/*
 * Builds the map from the model when the screen comes on the stage, then runs the turns played on
 * it. A tap on the cube rolls the die, the road walks that many tiles, and the result of the tile
 * reached becomes a queue of steps, the last of which may start a battle or move the hero again.
 * Each phase that must not be disturbed holds its own InputLock until it ends. A lair or a dungeon
 * asks its question inside the model's update, so that tile's result is parked in _pendingResult
 * until the answer.
 */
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
// Subtracted from the road's shift when a tutorial stage asks for a view further ahead: a shift of
// 0 becomes -85 and the road moves left.
constexpr double firstStageViewShift = 85;

const char* const walkMusic = "music/WalkTheme";
const char* const battleMusic = "music/PrepareForBattle";

// Constructed during static initialisation. Both keys are the ones _offerMerchant fills in with
// the price and the item's name.
const AssetNames::Registration assetNames(std::string(screenNameOf<MapScreen>()), {
    {AssetKind::TextKey, "Smodel_merchant_buy"},
    {AssetKind::TextKey, "Smodel_merchant_bought"},
});

using globals::StageRow;
using globals::StageScreen;
using globals::StageSwitch;
using globals::StartScenarioModel;

// A missing message and an empty one count alike, so neither opens a blank popup.
bool hasText(const std::optional<std::string>& text)
{
    return text && !text->empty();
}

}

MapScreen::MapScreen()
{
    setName(std::string(screenNameOf<MapScreen>()));
}

double MapScreen::fogShiftFor(unsigned firstUnexplored)
{
    return MapShieldScroll::roadPosition(firstUnexplored + fogTilesAhead);
}

// --- showing the map ---

void MapScreen::onAddedToStage()
{
    // A call before the HUD is built does nothing, because _updateInterface returns while
    // _interface is null.
    keep(onVideoPaid([this] { _updateInterface(); }));

    // The order of adding is the drawing order: sky, background and road from buildRoad, then the
    // fog over the road, then the cube and the HUD over the fog.
    buildRoad();
    addChild(_fog);
    _cube = addChildPos(std::make_shared<Cube>(), cubeX, cubeY);
    _interface = addChildPos(std::make_shared<Interface>());

    // The returned result is dropped: coming back to the map shows no tile news, unlike the same
    // request at the end of a walk.
    if (Game::mainModel)
        Game::mainModel->requestMapUpdate(true);

    _updateInterface();
    _effectDisplay = std::make_shared<EffectsDisplay>();
    _effectDisplay->setScale(0.5f);
    _effectDisplay->setName("effects");
    addChildPos(_effectDisplay, effectsX, effectsY);
    // The check answers false as soon as one touch lies on the cube or a shield, or on anything
    // inside them, which is why it climbs from the target through its parents. A target that no
    // longer exists counts as open map.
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
    // Comes after the road's update, because the fog is placed from the road's current shift.
    _updateFogPosition();

    // The listener set above hears only later stage changes, so the stage that is already current
    // is applied by a direct call.
    if (StartScenarioModel::runs()) {
        _scenarioOverlay = addChildPos(std::make_shared<ScenarioOverlay>());
        _onScenario();
    }

    // The sleep popup and the banners are added last, so they lie over the HUD and the tutorial
    // overlay. _startBattle picks one of the two banners by language.
    _sleepPopup = addChildPos(std::make_shared<SleepPopup>());
    _prepareForBattleTransition = addChildPos(std::make_shared<PrepareForBattleTransition>(true));
    _prepareForBattleTransitionRus = addChildPos(std::make_shared<PrepareForBattleTransition>(false));
}

// Leaves adding the fog to the caller, so that other parts can be put on the stage in the right
// order around it.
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
    // The background takes only 0.3 of the road's shift and so seems farther away, while the fog
    // takes all of it. A road shift of -100 puts the background at -30.
    _scroll->onSetShiftXX = guarded([this](double shift) {
        if (_mapBackgroundScroll)
            _mapBackgroundScroll->setShiftXX(shift * 0.3);
        _placeFog(shift);
    });
    addChild(_scroll);
}

// The _once flag is shared by all map screens, so one visit per run takes the first branch. Later
// visits start the theme only when it is not playing, so it does not begin again while it still
// sounds. Without a music manager the flag stays set.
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

// Must run after the parts are built: it subscribes to _interface, and its handlers use _scroll,
// without a null check.
void MapScreen::listen()
{
    keep(addEventListener(Event::ENTER_FRAME, [this](Event&) { _onFrame(); }));
    keep(addEventListener(Event::TOUCH, [this](Event& e) { _onTouched(static_cast<TouchEvent&>(e)); }));
    // One listener serves the whole HUD: the name of the event's target tells which button was
    // pressed.
    keep(_interface->addEventListener(Event::TRIGGERED, [this](Event& e) {
        if (auto target = e.target())
            _onInterfaceButtonClick(target->name());
    }));
    if (auto& model = Game::mainModel) {
        keep(model->addEventListener(model::MainModel::EVENT_UPDATE_INTERFACE,
            [this](const std::any&) { _updateInterface(); }));
        keep(model->addEventListener(model::MainModel::EVENT_LAIR, [this](const std::any& data) { _onLair(data); }));
        keep(model->addEventListener(model::MainModel::EVENT_DUNGEON,
            [this](const std::any& data) { _onDungeon(data); }));
    }
    if (Game::scenario)
        keep(Game::scenario->addEventListener(globals::StartScenarioModel::EVENT,
            [this](const std::any&) { _onScenario(); }));
    if (Game::player && Game::player->inventory)
        keep(Game::player->inventory->addEventListener(model::InventoryModel::EVENT_EQUIP,
            [this](const std::any&) { _scroll->heroDisplay()->updateItems(); }));
}

// The screen may go in the middle of a walk, a rest or a question, so all four locks are released
// whether held or not. Otherwise a map that is gone could go on holding the input.
void MapScreen::onDispose()
{
    _walkLock.release();
    _restLock.release();
    _bannerLock.release();
    _questionLock.release();
    _pendingResult.reset();
    if (_prepareForBattleTransition)
        _prepareForBattleTransition->dispose();
    if (_scroll)
        _scroll->dispose();
}

// --- the tutorial ---

void MapScreen::_onScenario()
{
    // Applies the current tutorial stage to the map. A switch set to Keep changes nothing, so what
    // an earlier stage turned on or off lasts until a later one says otherwise.
    auto drag = _scroll ? _scroll->momentumScroll() : nullptr;
    const StageRow* stage = StartScenarioModel::current();
    // With no stage current, whatever the tutorial hid or suspended is given back.
    if (!stage) {
        if (_cube)
            _cube->setVisible(true);
        if (drag)
            drag->suspended = false;
        _hudSuspended = false;
        return;
    }
    if (stage->dieShown != StageSwitch::Keep)
        _cube->setVisible(stage->dieShown == StageSwitch::On);
    // The shift is relative to where the road stands, so a stage with this flag moves the view
    // again each time it is applied.
    if (stage->viewForward)
        _scroll->setShiftXX(_scroll->shiftXX() - firstStageViewShift);
    if (drag && stage->dragOn != StageSwitch::Keep)
        drag->suspended = stage->dragOn == StageSwitch::Off;
    if (stage->hudActs != StageSwitch::Keep)
        _hudSuspended = stage->hudActs == StageSwitch::Off;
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
    // This gate stands before both branches below, so a stage that does not allow the die keeps
    // the tile cards closed as well.
    if (!StartScenarioModel::allows(&StageRow::dieLive))
        return;
    auto target = touch.target.lock();
    if (!target)
        return;
    // The cube counts only when it is the target itself. A shield is also found from a child
    // inside it, by climbing the parents up to this screen.
    if (target == _cube) {
        _throwDice();
        return;
    }
    for (std::shared_ptr<DisplayObject> at = target; at && at.get() != this; at = at->parent())
        if (auto shield = std::dynamic_pointer_cast<MapTile>(at)) {
            if (GameStage::popupManager)
                GameStage::popupManager->showTileCard(shield->tile());
            return;
        }
}

// The model settles the number first, and the cube and the walk only play it out. The lock taken
// here is held through both animations until _onTileUpdate releases it.
void MapScreen::_throwDice()
{
    if (!Game::mainModel)
        return;
    // In the tutorial, the throw itself completes the stage that waits for it.
    StartScenarioModel::advanceWhere(&StageRow::dieLive);
    const unsigned n = Game::mainModel->rollDice();
    _walkLock = InputLock::take();
    // Ends what is left of a drag, so that the walk alone moves the road.
    if (auto drag = _scroll->momentumScroll())
        drag->reset();
    _interface->hideTownAndRest();
    _cube->roll(n, guarded([this, n] {
        // The sky runs slowly while the hero walks; _onTileUpdate stops it.
        _dayNight->playWithScale(skyWalkTimeScale);
        _scroll->walkDices(n, guarded([this] { _onTileUpdate(); }));
    }));
    // Runs at once, while the cube still rolls: the fog is worked out from the model, not from
    // where the hero is drawn.
    _updateFogPosition();
}

// Resolves the tile under the hero, both after a walk and after a teleport's landing. The walk's
// lock goes before the model is asked, since a question opened inside the update takes a lock of
// its own.
void MapScreen::_onTileUpdate()
{
    StartScenarioModel::advanceWhere(&StageRow::endsWithWalk);
    _walkLock.release();
    auto popups = GameStage::popupManager;
    // Counted before the update, so that a popup already open is not taken for the tile's
    // question: 0 before and 1 after means that one was asked.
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

// Polls for the end of a question, since an answer that leads nowhere raises no event handled
// here. When the answer does lead to a battle or a dungeon, takePendingNews has emptied
// _pendingResult and nothing is left to show.
void MapScreen::_onFrame()
{
    auto popups = GameStage::popupManager;
    if (!_pendingResult || !popups || popups->modalCount() > 0)
        return;
    // Answered with no battle and no dungeon: a toll paid, a dungeon declined.
    auto result = std::move(_pendingResult);
    // Emptied before the news is shown, so the next frame cannot show the same result again.
    _pendingResult.reset();
    showResult(result);
    _questionLock.release();
}

// Each step holds its own pointer or a copy of the text, so the queue needs neither the screen nor
// the result to stay alive. It hands next to the popup as its close callback, which is what puts
// the popups one after another. A null result gives an empty list.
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

// Clearing _pendingResult keeps _onFrame from showing this news a second time. Only the popups are
// carried over: the question's outcome takes the place of the result's own battle or type.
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
    // A battle comes before the tile's type, so a merchant result that also carries a battle makes
    // no offer. The battle, teleport and day-and-night steps do not call their continuation, so
    // they must stay last in the queue.
    if (auto battle = result->battleModel) {
        steps.push_back(guarded([this, battle](Helper::Continuation) { _startBattle(battle); }));
    } else if (result->type == "teleportRight" || result->type == "teleportLeft") {
        steps.push_back(guarded([this](Helper::Continuation) { _teleport(); }));
    } else if (result->type == "merchant") {
        steps.push_back(guarded([this, result](Helper::Continuation next) { _offerMerchant(result, next); }));
    } else if (result->type == "daynight") {
        // The tile's outcome was saved before the jump; the new hour is saved too, so
        // a game left now comes back under the same sky.
        steps.push_back(guarded([this](Helper::Continuation) {
            _dayNight->advanceHours(6);
            if (Game::saveData)
                Game::saveData->save();
        }));
    }
    Helper::asyncQueue(std::move(steps));
}

// Nothing here moves the hero in the model; the road is only redrawn from it. The lock is taken
// anew because _onTileUpdate released it before this step ran.
void MapScreen::_teleport()
{
    _walkLock = InputLock::take();
    _dayNight->advanceHours(6);
    _fadeInEffect->fade(guarded([this] {
        _scroll->updateVisibility();
        _scroll->update();
        _updateInterface();
        _updateFogPosition();
        // The landing is resolved as the end of a walk is, with news of its own. The lock stays
        // held through the delay, and _onTileUpdate releases it.
        Helper::delay(teleportLandingDelayMs, guarded([this] { _onTileUpdate(); }));
    }));
}

void MapScreen::_offerMerchant(const std::shared_ptr<model::MapUpdateResult>& result, std::function<void()> done)
{
    auto popups = GameStage::popupManager;
    // Tests the screen by hand instead of using guarded, because done must run even when the
    // screen is gone, or the queue would stop here.
    auto afterAnswer = [this, alive = watch(), done] {
        if (!alive.expired())
            _updateInterface();
        if (done)
            done();
    };
    popups->showPopupYesNo(Utils::subtituteLocalized("Smodel_merchant_buy", result->itemPrice),
        [popups, result, afterAnswer](bool yes) {
            // Saved before the news, so a program closed on it keeps the purchase.
            const bool bought = model::TownTrade::answerMerchant(*result, yes);
            // The HUD shows the new amount of gold before the popup about the bought item opens.
            afterAnswer();
            if (bought)
                popups->showPopup(Utils::subtituteLocalized("Smodel_merchant_bought", result->item->fullName()));
        });
}

void MapScreen::_startBattle(const std::shared_ptr<model::battle::BattleModel>& battle)
{
    // Set before the banner starts and not cleared here, so taps stay ignored after the banner's
    // lock is released.
    _isLeaving = true;
    if (auto& music = Assets::musicManager) {
        music->stop(0);
        music->playSound(battleMusic, false, 0, 0);
    }
    _bannerLock = InputLock::take();
    auto banner = Game::isEnglish() ? _prepareForBattleTransition : _prepareForBattleTransitionRus;
    // Only the lock belongs to the screen, so only its release depends on the screen being alive.
    // The music stops and the battle opens in either case.
    banner->transit([this, alive = watch(), battle] {
        if (!alive.expired())
            _bannerLock.release();
        if (auto& music = Assets::musicManager)
            music->stop(0);
        if (GameStage::screenManager)
            GameStage::screenManager->activateBattle(battle);
    });
}

void MapScreen::_onLair(const std::any& data)
{
    using LairData = std::pair<std::string, std::shared_ptr<model::battle::BattleModel>>;
    // A pointer cast gives null for another type instead of throwing, and the type must match
    // exactly. On a mismatch, or without a battle, the pending news is left for _onFrame.
    const auto* lair = std::any_cast<LairData>(&data);
    if (!lair || !lair->second)
        return;
    // The tile's news first, then the lair's message, then its battle.
    std::vector<Helper::AsyncStep> steps = takePendingNews();
    auto popups = GameStage::popupManager;
    if (!lair->first.empty() && popups)
        steps.push_back([popups, text = lair->first](Helper::Continuation next) { popups->showPopup(text, next); });
    steps.push_back(guarded([this, battle = lair->second](Helper::Continuation) { _startBattle(battle); }));
    Helper::asyncQueue(std::move(steps));
    // Released only after the queue has been handed over, not when the answer comes in.
    _questionLock.release();
}

void MapScreen::_onDungeon(const std::any& data)
{
    const auto* dungeon = std::any_cast<std::shared_ptr<model::DungeonModel>>(&data);
    if (!dungeon || !*dungeon || !GameStage::screenManager)
        return;
    // Taken now, not inside the step, so that _onFrame finds nothing pending once the question has
    // closed.
    std::vector<Helper::AsyncStep> steps = takePendingNews();
    steps.push_back(guarded([this, run = *dungeon](Helper::Continuation) {
        auto screens = GameStage::screenManager;
        if (!screens)
            return;
        // Without a dungeon screen the map stays, and it must then go on answering taps.
        _isLeaving = screens->hasScreen<DungeonScreen>();
        screens->activateDungeon(run);
    }));
    Helper::asyncQueue(std::move(steps));
    _questionLock.release();
}

// --- the HUD ---

bool MapScreen::_passesTutorialGate(const std::string& name)
{
    // The stage's own button moves the tutorial on before it does its work.
    const char* live = StartScenarioModel::liveButton(StageScreen::Map);
    // Without a live button the whole HUD is free; with one, a press on any other button is
    // dropped.
    if (!live)
        return true;
    if (name != live)
        return false;
    Game::scenario->advance();
    return true;
}

void MapScreen::_onInterfaceButtonClick(const std::string& name)
{
    // The gate is tested last because passing it may advance the tutorial, which a press dropped
    // for another reason must not do.
    if (_hudSuspended || _isLeaving || !_passesTutorialGate(name))
        return;
    if (name == Interface::BUTTON_PAUSE) {
        if (GameStage::popupManager)
            GameStage::popupManager->showSettingsPopup(false);
    } else if (name == Interface::BUTTON_QUESTS) {
        _switchTo(screenNameOf<QuestsScreen>());
    } else if (name == Interface::BUTTON_INVENTORY) {
        _switchTo(screenNameOf<InventoryScreen>());
    } else if (name == Interface::BUTTON_TOWN) {
        _switchTo(screenNameOf<TownScreen>());
    } else if (name == Interface::BUTTON_REST) {
        _rest();
    }
}

void MapScreen::_switchTo(std::string_view screenName)
{
    auto screens = GameStage::screenManager;
    if (!screens)
        return;
    // The switch happens between frames; nothing else may start before it.
    _isLeaving = screens->hasScreen(std::string(screenName));
    screens->activateScreen(std::string(screenName));
}

// The clock jumps first, then the popup plays under the lock. The model resolves the rest only
// when the popup calls back, so the outcome comes after the animation.
void MapScreen::_rest()
{
    _dayNight->advanceHours(4);
    _restLock = InputLock::take();
    _sleepPopup->show(guarded([this] {
        if (!Game::mainModel)
            return;
        _restLock.release();
        auto result = Game::mainModel->restOnTile();
        // An ambush is told by its battle; the rest animation loops on behind the banner.
        if (auto battle = result->battleModel) {
            if (hasText(result->message) && GameStage::popupManager)
                GameStage::popupManager->showPopup(*result->message,
                    guarded([this, battle] { _startBattle(battle); }));
            else
                _startBattle(battle);
        } else {
            _sleepPopup->clear();
            // A quiet rest keeps its message to itself during the tutorial, while an ambush tells
            // its own even then.
            if (hasText(result->message) && !StartScenarioModel::runs() && GameStage::popupManager)
                GameStage::popupManager->showPopup(*result->message);
        }
        _updateInterface();
    }));
}

// Copies the model's current state into the HUD, so it must be called again after each change.
// Without a hero it shows level 1 and no health.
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
    // The divisor is a double, so the fraction is kept: 30 points of 120 give 0.25. A next level
    // of 0 or less gives an empty bar instead of a division by zero.
    _interface->setExpRation(next > 0 ? player.experience / next : 0);
    _interface->setCheckpointUI(Game::mainModel ? Game::mainModel->currentMapTile : nullptr);
}

void MapScreen::_updateEffects()
{
    if (!_effectDisplay || !Game::player)
        return;
    // The display gets copies, so a later change to an effect shows only after another call.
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
    // Looks ahead from the hero's tile for the first one of level 0, or for the end of the map.
    // With the hero on tile 3, tiles 3 and 4 above level 0 and tile 5 at 0, u ends at 5 and the
    // fog stands at tile 11.
    while (auto tile = Game::mapModel->getTile(u)) {
        if (tile->level() == 0)
            break;
        ++u;
    }
    _fogShift = fogShiftFor(u);
    _placeFog(_scroll->shiftXX());
    // At a road shift of -_fogShift the fog's left edge is at x 0, so this bound keeps a drag from
    // going deeper into the fog.
    if (auto drag = _scroll->momentumScroll())
        drag->lowerBoundX = -_fogShift;
}

// Turns the fog's place on the road into a place on the screen: a fog shift of 900 with the road
// at -600 gives x 300.
void MapScreen::_placeFog(double roadShift)
{
    if (_fog)
        _fog->setX(static_cast<float>(_fogShift + roadShift));
}
