/*
 * Builds the battle field, turns touches and button presses into hero moves, and ends the battle
 * exactly once. Control runs in a loop: attack or a confirmed flight disables the controls and
 * passes a move to the battle model, the model's action events go to the record player, and the
 * player's callbacks lead to checkBattleDone, which either enables the controls again or runs the
 * end step. The parts share two flags, _enabled for the turn and _endStepRan for the end, and
 * isEnabled combines them with the input lock and the model's own state. The building order in
 * onAddedToStage matters, because later parts refer to earlier ones and later children are drawn
 * on top.
 */
#include "screens/BattleScreen.h"

#include "Game.h"
#include "GameStage.h"
#include "common/AssetNames.h"
#include "common/Helper.h"
#include "common/sound/SoundManager.h"
#include "engine/display/Stage.h"
#include "globals/StartScenarioModel.h"
#include "globals/Utils.h"
#include "model/MainModel.h"
#include "model/battle/BattleModel.h"
#include "model/battle/BattleResult.h"
#include "model/battle/actions/EscapeAction.h"
#include "model/battle/actions/MeleeAction.h"
#include "model/characters/Hero.h"
#include "model/characters/Monster.h"
#include "objects/ScrollableTextField.h"
#include "objects/battle/Cubes.h"
#include "objects/battle_inventory/BattleInventoryPopup.h"
#include "objects/characters/HPBreak.h"
#include "objects/characters/HeroDisplay.h"
#include "objects/characters/MonsterDisplay.h"
#include "objects/helpScenarion/ScenarioOverlay.h"
#include "screens/BattleLog.h"
#include "screens/BattleStatus.h"
#include "screens/PopupManager.h"
#include "screens/ScreenManager.h"

using namespace engine::display;
using namespace model::battle::actionresults;
using globals::ScenarioStage;
using globals::StartScenarioModel;
using objects::battle_inventory::BattleInventoryPopup;

namespace {

// One row makes one control: the name is what onButton compares against, the picture is also
// registered as an asset, and the position is that of the button on the screen.
struct BattleButton {
    const char* name;
    const char* picture;
    float x, y;
};
// In the order they are made; the log lies between the two columns.
const BattleButton battleButtons[] = {
    {BattleScreen::BUTTON_ATTACK, "battle/button_attack", 818, 408},
    {BattleScreen::BUTTON_MAGIC, "battle/button_magic", 818, 522},
    {BattleScreen::BUTTON_FLEE, "battle/button_flee", 18, 522},
    {BattleScreen::BUTTON_INVENTORY, "battle/button_inventory", 18, 408},
};

// The field on the 960 x 640 grid: figures stand with their feet on the ground line.
constexpr float groundY = 404;
// Heights grow downwards, so the damage numbers, placed at groundY - damageRise, start at 404 -
// 230 = 174, well above the figures' feet.
constexpr float heroX = 336, monsterX = 628;
constexpr float damageRise = 230;
constexpr float heroScale = 0.5f;
constexpr float midLayerY = 380;
constexpr float cubesY = -190;
// The log ends at 156.5 + 646.95 = 803.45, short of the right column of buttons at 818, and at 414
// + 220 = 634 in height, inside the 640 of the grid.
constexpr float logX = 156.5f, logY = 414, logWidth = 646.95f, logHeight = 220, logTextSize = 22;

const char* const bossMusic = "battle/LOOP_BOSS1";
const std::string battleMusic = "battle/LOOP_BATTLE";

std::vector<AssetName> namesOfAssets()
{
    std::vector<AssetName> names = {
        {AssetKind::Texture, "battle/mid_layer"},
        {AssetKind::Font, Assets::FontRumpelName},
    };
    // Taken from the button table, so a button added there has its picture registered without a
    // second list to maintain.
    for (const auto& b : battleButtons)
        names.push_back({AssetKind::Texture, b.picture});
    for (const char* key : {"Sbattle_msg_started", "Sbattle_escape_dungeon", "Sbattle_escape_guardian",
             "Sbattle_escape_boss", "Sbattle_escape_question", "Smsg_coming_soon", "Sbatlle_item_use"})
        names.push_back({AssetKind::TextKey, key});
    return names;
}

// Runs during static initialisation, before any screen exists; it hands over the function
// namesOfAssets under the screen's name.
const AssetNames::Registration assetNames(std::string(screenNameOf<BattleScreen>()), namesOfAssets());

std::string text(const std::string& key) { return Utils::getLocalizedString(key); }

}

// _status is given the member _battle, not the parameter, which has been moved from by then. This
// relies on _battle being declared before _status in the class.
BattleScreen::BattleScreen(std::shared_ptr<model::battle::BattleModel> battle)
    : _battle(std::move(battle)), _status(_battle)
{
    setScale(0.5f);
    _bgNumber = static_cast<unsigned>(Helper::randomBounds(1, 12));
    _musicNumber = static_cast<unsigned>(Helper::randomBounds(1, 9));
}

BattleScreen::~BattleScreen() = default;

// Fills the empty function slots through which the screen manager makes this screen and the screen
// makes its figures. Until this has run, addFigures finds no makers and leaves both places empty.
void BattleScreen::install()
{
    ScreenManager::makeBattleScreen = [](std::shared_ptr<model::battle::BattleModel> battle) {
        return std::static_pointer_cast<BaseScreen>(std::make_shared<BattleScreen>(std::move(battle)));
    };
    makeHeroFigure = [] { return BattleFigure::of(std::make_shared<HeroDisplay>(heroScale)); };
    makeMonsterFigure = [](const std::shared_ptr<model::characters::Monster>& monster) {
        return BattleFigure::of(std::make_shared<MonsterDisplay>(monster));
    };
    BattleAftermath::install();
}

bool BattleScreen::isDungeonBattle() const { return _battle && _battle->isDungeon; }

// Answers false for a missing battle or monster, so the asset table and the music choice can ask
// at any time.
bool BattleScreen::isBossBattle() const { return _battle && _battle->monster() && _battle->monster()->isBoss; }

// --- building ---

void BattleScreen::onAddedToStage()
{
    StartScenarioModel::advanceFrom(ScenarioStage::map11);
    addImage(isDungeonBattle() ? "battle_bg_dungeon" : "battle_bg" + std::to_string(_bgNumber));
    addFigures();
    addImage("battle/mid_layer", 0, midLayerY);
    addButtons();
    _status.addBars(*this);
    _cubes = addChildPos(std::make_shared<Cubes>(), 0, cubesY);
    if (_monster.updateItems)
        _monster.updateItems();
    if (_monster.playAppear)
        _monster.playAppear();
    _log = addChildPos(std::make_shared<ScrollableTextField>(logWidth, logHeight, logTextSize), logX, logY);
    _battleLog = std::make_unique<BattleLog>(_log, _battle);
    _battleLog->line(text("Sbattle_msg_started"));
    // The effects display does not exist yet, so this call fills only bars and texts; the icons
    // need the separate updateEffects once addEffects has made their display.
    _status.update();
    _status.addEffects(*this);
    _status.updateEffects();

    keep(addEventListener(Event::TRIGGERED, [this](Event& e) {
        if (auto target = e.target())
            onButton(target->name());
    }));
    if (_battle)
        keep(_battle->addEventListener(model::battle::BattleModel::EVENT_ACTION_DONE, [this](const std::any& data) {
            // The pointer form of any_cast gives null for data of another type instead of
            // throwing. The _player check covers an event that comes before addRecordPlayer,
            // further down, has run.
            if (auto record = std::any_cast<ActionResultPtr>(&data); record && *record && _player)
                _player->play(*record);
        }));
    startMusic();
    // The damage numbers must exist before addRecordPlayer, which copies these pointers into the
    // player; made later, the player would keep null ones.
    _heroHp = addChildPos(std::make_shared<HPBreak>(true), heroX, groundY - damageRise);
    _monsterHp = addChildPos(std::make_shared<HPBreak>(false), monsterX, groundY - damageRise);
    addRecordPlayer();

    if (StartScenarioModel::runs()) {
        keep(Game::scenario->addEventListener(globals::StartScenarioModel::EVENT,
            [this](const std::any&) { placeOverlay(); }));
        placeOverlay();
    }
    refreshButtons();
}

// The monster is added first, so the hero is drawn over it where they overlap. A figure's
// functions may be empty, and calling an empty std::function throws, hence the check before each
// call.
void BattleScreen::addFigures()
{
    if (makeMonsterFigure && _battle)
        _monster = makeMonsterFigure(_battle->monster());
    if (_monster.clip)
        addChildPos(_monster.clip, monsterX, groundY);
    if (_monster.setOnTouch)
        _monster.setOnTouch(guarded([this] { onMonsterTouched(); }));
    if (makeHeroFigure)
        _hero = makeHeroFigure();
    if (_hero.clip)
        addChildPos(_hero.clip, heroX, groundY);
    if (_hero.setOnTouch)
        _hero.setOnTouch(guarded([this] { openInventory(); }));
}

// The player keeps references to _hero, _monster and *_battleLog rather than copies, so the log
// has to be made first and must not be replaced while the player lives. Being declared after them
// in the class, the player is also destroyed before them.
void BattleScreen::addRecordPlayer()
{
    _player = std::make_unique<BattleRecordPlayer>(_battle,
        BattleRecordPlayer::Field{_hero, _monster, _cubes, _heroHp, _monsterHp, *_battleLog},
        BattleRecordPlayer::Screen{
            .setEnabled = [this](bool enabled) { setEnabled(enabled); },
            .updateStatus = [this] { _status.update(); },
            .updateEffects = [this] { _status.updateEffects(); },
            .checkBattleDone = [this] { checkBattleDone(); },
        });
}

void BattleScreen::addButtons()
{
    for (const auto& b : battleButtons) {
        // Registered by hand: the lock alone must not bring them back to life.
        auto button = addButton(b.picture, b.x, b.y, 1, b.name, false);
        _buttons.push_back(button);
        // The callback ignores the state it is handed and asks isEnabled instead, so releasing the
        // lock during a record leaves the buttons dead. It holds a bare this, so the watch token
        // is tested before the screen is touched.
        Game::addButton(button, [this, alive = watch()](Button&, bool) {
            if (!alive.expired())
                refreshButtons();
        });
    }
}

void BattleScreen::startMusic()
{
    auto music = Assets::musicManager;
    if (!music)
        return;
    music->stop(0.5);
    // Boss battles have one track of their own; others add the drawn number to the common name, so
    // 3 gives battle/LOOP_BATTLE3.
    music->playSound(isBossBattle() ? std::string(bossMusic) : battleMusic + std::to_string(_musicNumber), true, 1.5);
}

// The overlay lies over the screen, except while the battle inventory is the subject:
// then it goes onto the stage itself, above the inventory.
void BattleScreen::placeOverlay()
{
    if (!StartScenarioModel::runs()) {
        removeOverlay();
        return;
    }
    // Made on first need and then moved between parents. The parent checks below make repeated
    // calls harmless: an overlay already in its right place is not taken out and added again.
    if (!_overlay)
        _overlay = addScenarioOverlay();
    if (StartScenarioModel::isIn(ScenarioStage::battle3)) {
        if (auto stage = Assets::stage.lock(); stage && _overlay->parent().get() != stage.get()) {
            _overlay->removeFromParent();
            // The screen is itself shown at half scale, so an overlay directly on the stage needs
            // 0.5 to keep its size, and goes back to 1 as a child of the screen.
            _overlay->setScale(0.5f);
            stage->addChild(_overlay);
        }
    } else if (_overlay->parent().get() != this) {
        _overlay->removeFromParent();
        _overlay->setScale(1);
        addChild(_overlay);
    }
}

void BattleScreen::removeOverlay()
{
    // The member is emptied before the overlay is disposed, so a second call, or one made during
    // the disposal, finds nothing to do.
    if (auto overlay = std::exchange(_overlay, nullptr)) {
        overlay->removeFromParent();
        overlay->dispose();
    }
}

void BattleScreen::onDispose()
{
    // Stopped first, so no delayed step of a record reaches the figures, the log or the end step
    // while they are being taken down.
    if (_player)
        _player->stop();
    if (auto inventory = BattleInventoryPopup::current()) {
        inventory->removeFromParent();
        inventory->dispose();
    }
    if (Assets::musicManager)
        Assets::musicManager->stop(0.5);
    // Needed even though the screen goes: during battle3 the overlay is a child of the stage and
    // would otherwise stay there.
    removeOverlay();
    for (BattleFigure* figure : {&_hero, &_monster})
        if (figure->dispose)
            figure->dispose();
}

// --- input ---

std::shared_ptr<Button> BattleScreen::button(const std::string& name) const
{
    for (const auto& b : _buttons)
        if (b->name() == name)
            return b;
    return nullptr;
}

// Four conditions must hold together: the turn is open, the end step has not run, no lock is held
// and the battle is not done. The last one closes the gap between the deciding blow and the
// delayed end step.
bool BattleScreen::isEnabled() const
{
    return _enabled && !_endStepRan && !Game::isLocked() && !(_battle && _battle->isDone());
}

void BattleScreen::setEnabled(bool enabled)
{
    _enabled = enabled;
    refreshButtons();
}

void BattleScreen::refreshButtons()
{
    const bool live = isEnabled();
    for (const auto& b : _buttons)
        b->setEnabled(live);
}

void BattleScreen::onButton(const std::string& name)
{
    // The tutorial decides first whether this button acts at its current stage; outside that, the
    // usual enabled check still applies.
    if (!StartScenarioModel::buttonActs(globals::StageScreen::Battle, name))
        return;
    if (!isEnabled())
        return;
    if (name == BUTTON_ATTACK)
        attack();
    else if (name == BUTTON_FLEE)
        flee();
    else if (name == BUTTON_INVENTORY)
        openInventory();
    else if (name == BUTTON_MAGIC && resultPopups.message)
        resultPopups.message(text("Smsg_coming_soon"), {});
}

void BattleScreen::attack()
{
    // Disabled before the move is made: if its records played out within the call, checkBattleDone
    // would enable the screen again, and disabling afterwards would leave it dead.
    setEnabled(false);
    _battle->makeHeroMove(*_battle->hero()->meleeAction());
    StartScenarioModel::advanceFrom(ScenarioStage::battle4);
}

void BattleScreen::flee()
{
    auto popups = GameStage::popupManager;
    if (!popups)
        return;
    // The first matching kind decides the refusal, so a boss met in a dungeon gets the dungeon
    // text. Only a battle that is none of the three gets the question.
    if (_battle->isDungeon)
        popups->showPopup(text("Sbattle_escape_dungeon"));
    else if (_battle->isGuardian)
        popups->showPopup(text("Sbattle_escape_guardian"));
    else if (isBossBattle())
        popups->showPopup(text("Sbattle_escape_boss"));
    else {
        popups->showPopupYesNo(text("Sbattle_escape_question"), guarded([this](bool yes) {
            // The answer comes later than the question, so the state is tested again here; a
            // battle that ended in between takes no more moves.
            if (!yes || _endStepRan || _battle->isDone())
                return;
            setEnabled(false);
            _battle->makeHeroMove(*_battle->hero()->escapeAction());
        }));
    }
}

void BattleScreen::openInventory()
{
    // The hero figure's touch comes straight here without passing onButton, so the enabled check
    // is repeated. The second test keeps a second inventory from opening over the first.
    if (!isEnabled() || BattleInventoryPopup::current())
        return;
    if (!_battle->canUseItem()) {
        if (resultPopups.message)
            resultPopups.message(text("Sbatlle_item_use"), {});
        return;
    }
    if (GameStage::popupManager)
        GameStage::popupManager->showBattleInventory(_battle,
            guarded([this](const std::shared_ptr<model::items::UseItem>& item) { _battle->useItem(item); }));
    // Moves the tutorial on only after the popup was asked for, since placeOverlay may answer the
    // change by putting the overlay on the stage above the inventory.
    StartScenarioModel::advanceFrom(ScenarioStage::battle2);
}

void BattleScreen::onMonsterTouched()
{
    if (!_battle || _battle->isDone() || !isEnabled())
        return;
    // A touch on the monster has no button name to look up, so the tutorial's row for the current
    // stage is asked whether the monster may be touched.
    if (!StartScenarioModel::allows(&globals::StageRow::monsterLive))
        return;
    attack();
}

// --- the end ---

void BattleScreen::checkBattleDone()
{
    if (_endStepRan)
        return;
    // A record ended without ending the battle, so the turn goes back to the player; this is where
    // attack's disabling is undone.
    if (!_battle->isDone()) {
        setEnabled(true);
        return;
    }
    // Set before anything that can throw or call back, so the end step cannot run twice and the
    // buttons stay dead whatever follows.
    _endStepRan = true;
    refreshButtons();
    try {
        if (Assets::musicManager)
            Assets::musicManager->stop(0);
        if (_battle->isHeroWinner)
            endAfterWin();
        else
            endAfterDefeat();
    } catch (const std::exception& error) {
        // With the buttons dead for good, an error here would strand the player on this screen, so
        // it is logged and the screen is left anyway.
        Helper::logErrorMethod(this, "_checkBattleDone", error);
        leaveAfterError();
    }
}

void BattleScreen::endAfterWin()
{
    auto screens = GameStage::screenManager;
    // A dungeon win skips onBattleDone and the popups and goes straight back to the screen before,
    // as the payout belongs to the whole run.
    if (_battle->isDungeon) {
        if (screens)
            screens->activatePrevious();
        return;
    }
    if (!Game::mainModel)
        throw std::runtime_error("no main model");
    // The closing callback captures nothing of the screen and looks up the screen manager again
    // when the last popup has closed.
    showBattleResult(Game::mainModel->onBattleDone(_battle), [] {
        StartScenarioModel::advanceFrom(ScenarioStage::battle6);
        if (GameStage::screenManager)
            GameStage::screenManager->activatePrevious();
    });
}

void BattleScreen::endAfterDefeat()
{
    if (!Game::mainModel)
        throw std::runtime_error("no main model");
    // A death in the tutorial's battle ends the tutorial before the aftermath, so the
    // game cannot stay in its last battle stage; the tracker's closing message joins the
    // queue in front instead of being replaced by the sheets.
    std::vector<std::string> messages;
    if (StartScenarioModel::runs()) {
        auto showMessage = std::exchange(Game::hooks.showMessage,
            [&messages](const std::string& message) { messages.push_back(message); });
        removeOverlay();
        Game::scenario->abort();
        Game::hooks.showMessage = std::move(showMessage);
    }
    ResultPtr result = Game::mainModel->onBattleDone(_battle);
    BattleAftermath::showDefeat(std::move(messages), result);
}

void BattleScreen::leaveAfterError()
{
    auto screens = GameStage::screenManager;
    if (!screens)
        return;
    // Keeps the usual destinations without the popups: a win returns to the previous screen, while
    // a defeat or a missing battle leads to the town.
    if (_battle && _battle->isHeroWinner)
        screens->activatePrevious();
    else
        screens->activateScreen<TownScreen>();
}

void BattleScreen::showBattleResult(ResultPtr result, Callback onDone)
{
    BattleAftermath::showVictory(std::move(result), std::move(onDone));
}
