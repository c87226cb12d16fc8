#include "GamePlayer.h"

#include "Assets.h"
#include "Game.h"
#include "GameStage.h"
#include "MapPlayer.h"
#include "WorldAutoplay.h"
#include "ZarkwellMobile.h"
#include "common/Helper.h"
#include "engine/anim/WorldClock.h"
#include "engine/app/App.h"
#include "engine/core/Clock.h"
#include "engine/display/Button.h"
#include "engine/display/SceneProbe.h"
#include "engine/display/Stage.h"
#include "engine/io/Folders.h"
#include "globals/StartScenarioModel.h"
#include "globals/UserSettings.h"
#include "model/InventoryModel.h"
#include "model/MainModel.h"
#include "model/MapTileModel.h"
#include "model/Player.h"
#include "model/battle/BattleModel.h"
#include "model/characters/Hero.h"
#include "model/items/InventoryItem.h"
#include "model/items/UseItem.h"
#include "model/items/Item.h"
#include "monetize/AdMober.h"
#include "objects/FadeInEffect.h"
#include "objects/ItemImage.h"
#include "objects/ItemInfoPopup.h"
#include "objects/Loading.h"
#include "objects/battle_inventory/BattleInventoryPopup.h"
#include "objects/battle_inventory/ItemPlace.h"
#include "objects/battle_inventory/ItemsContainer.h"
#include "objects/IntroPopup.h"
#include "objects/helpScenarion/ScenarioOverlay.h"
#include "objects/inventory/InventoryButton.h"
#include "objects/inventory/ItemPlace.h"
#include "objects/inventory/ItemsContainer.h"
#include "objects/map/CellInfoPopupBase.h"
#include "objects/map/Cube.h"
#include "objects/map/MapShieldScroll.h"
#include "objects/map/MapTile.h"
#include "objects/map/Interface.h"
#include "objects/popup/GamePopup.h"
#include "objects/popup/GamePopupYesNo.h"
#include "objects/popup/PopupAmount.h"
#include "objects/popup/SettingsPopup.h"
#include "objects/pause/ToggleButton.h"
#include "objects/questGiver/QuestItem.h"
#include "objects/quests/ChallengeCompletePopup.h"
#include "objects/quests/QuestCompletedPopup.h"
#include "objects/shop/ItemPlace.h"
#include "objects/shop/ItemsContainer.h"
#include "objects/victory/DeathPopup.h"
#include "objects/victory/VictoryPopup.h"
#include "screens/BattleScreen.h"
#include "screens/CreditsScreen.h"
#include "screens/HelpScreen.h"
#include "screens/InventoryScreen.h"
#include "screens/MainMenuScreen.h"
#include "screens/MapScreen.h"
#include "screens/PopupManager.h"
#include "screens/QuestGiverScreen.h"
#include "screens/QuestsScreen.h"
#include "screens/ScreenManager.h"
#include "screens/ShopScreen.h"
#include "screens/TeleportScreen.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>

using namespace engine::display;

namespace dev {

namespace {

constexpr double frameMs = 1000.0 / 30;

bool shown(const std::shared_ptr<DisplayObject>& object)
{
    if (!object || !object->stage())
        return false;
    for (std::shared_ptr<DisplayObject> at = object; at; at = at->parent())
        if (!at->visible())
            return false;
    return true;
}

// Depth first, the first object inside `root` that `match` takes.
template <typename T>
std::shared_ptr<T> findInside(const DisplayObject& root, const std::function<bool(const T&)>& match)
{
    auto* container = dynamic_cast<const DisplayObjectContainer*>(&root);
    if (!container)
        return nullptr;
    for (std::size_t i = 0; i < container->numChildren(); ++i) {
        auto child = container->getChildAt(i);
        if (auto typed = std::dynamic_pointer_cast<T>(child); typed && match(*typed))
            return typed;
        if (auto found = findInside<T>(*child, match))
            return found;
    }
    return nullptr;
}

template <typename T>
void collectInside(const DisplayObject& root, std::vector<std::shared_ptr<T>>& out)
{
    auto* container = dynamic_cast<const DisplayObjectContainer*>(&root);
    if (!container || !root.visible())
        return;
    for (std::size_t i = 0; i < container->numChildren(); ++i) {
        auto child = container->getChildAt(i);
        if (auto typed = std::dynamic_pointer_cast<T>(child))
            out.push_back(typed);
        collectInside<T>(*child, out);
    }
}

std::shared_ptr<DisplayObject> namedInside(const DisplayObject& root, const std::string& name)
{
    return findInside<DisplayObject>(root, [&](const DisplayObject& o) { return o.name() == name; });
}

std::shared_ptr<BaseScreen> activeScreen()
{
    auto screens = GameStage::screenManager;
    return screens ? screens->activeScreen() : nullptr;
}

std::string fileSafe(std::string text)
{
    for (char& c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '-';
    return text;
}

}

GamePlayer::GamePlayer(Options options)
    : _options(std::move(options)), _choices(_options.seed * 104729 + 3), _clumsyDraws(_options.seed * 7919 + 11)
{
    _tally.clumsy = _options.clumsy;
}

GamePlayer::~GamePlayer()
{
    if (_app)
        stopProgram();
}

// --- the program ---

void GamePlayer::startProgram()
{
    engine::anim::WorldClock::instance().detach();
    engine::Clock::instance().reset();
    Game::reset(_options.appDir, _options.storageDir);
    engine::io::Folders::instance().prepareStorage();
    AdMober::reset();
    engine::app::AppOptions options;
    options.headless = true;
    _app = std::make_unique<engine::app::App>(options);
    // Made before the shell, so the first lines of the start reach its collector too.
    _road = std::make_unique<MapPlayer>(*_app, _options.seed + _tally.turns);
    _road->beforeThrow = [this] { return beforeThrow(); };
    _road->onOtherScreenFirst = [this] { return onOtherScreen(); };
    _road->popupFirst = [this] { return answerPopups(); };
    _road->holdFingers = [this] { return holding(); };
    if (_options.clumsy) {
        _road->finger = [this](const std::shared_ptr<DisplayObject>& object) { tap(object); };
        _road->rescueStuckScreens = false;
    }
    _shell = std::make_unique<ZarkwellMobile>(*_app);
}

void GamePlayer::stopProgram()
{
    if (_road) {
        _errorsBefore += _road->tally().errors;
        _roadTurns += _road->tally().turns;
        _tally.teleports += _road->tally().teleports;
    }
    _road.reset();
    _shell.reset();
    GameStage::reset();
    _app.reset();
    // The asset store outlives the shell and the stage (whose screen still asks it
    // for pictures as it goes); a program that ends lets go of it, so the next start
    // begins as a new process would.
    Assets::_assets.reset();
    Assets::factory.reset();
    Assets::preInitFactory.reset();
    engine::anim::WorldClock::instance().detach();
    engine::Clock::instance().reset();
}

bool GamePlayer::frames(int n)
{
    for (int i = 0; i < n; ++i) {
        _app->frame(frameMs);
        countBattles();
        look();
        if (_options.clumsy)
            clumsyFrame();
    }
    return true;
}

bool GamePlayer::waitFor(const std::function<bool()>& done, int limitFrames)
{
    for (int i = 0; i < limitFrames; ++i) {
        if (done())
            return true;
        frames(1);
    }
    return done();
}

bool GamePlayer::atScreen(const std::string& name) const
{
    auto screens = GameStage::screenManager;
    return screens && screens->activeScreen() && screens->activeScreenName() == name && !screens->isSwitching()
        && !screens->isFadingIn();
}

bool GamePlayer::isQuiet(const std::string& name) const
{
    if (!atScreen(name) || Game::isLocked())
        return false;
    auto screens = GameStage::screenManager;
    // The fade of a switch goes on over the new screen after it has joined the stage,
    // and takes every touch until it has gone.
    const bool fading = screens->fadeEffect() && screens->fadeEffect()->parent();
    const bool loading = screens->loading() && screens->loading()->parent();
    return !fading && !loading;
}

void GamePlayer::sampleMemory(const std::string& when)
{
    if (_options.memoryEvery && _options.onMemorySample)
        _options.onMemorySample(when, residentMib());
}

void GamePlayer::fault(const std::string& what)
{
    ++_tally.faults;
    std::fprintf(stderr, "play: %s (screen %s, tutorial stage %s)\n", what.c_str(),
        GameStage::screenManager ? GameStage::screenManager->activeScreenName().c_str() : "none",
        Game::scenario ? Game::scenario->stageName.c_str() : "none");
}

// --- the whole play ---

GamePlayer::Tally GamePlayer::run()
{
    std::filesystem::create_directories(_options.storageDir);
    if (!_options.screenshotDir.empty())
        std::filesystem::create_directories(_options.screenshotDir);
    startProgram();
    const bool atTitle = openTitle();
    sampleMemory("title");
    if (atTitle && _options.onTitle)
        _options.onTitle();
    if (atTitle && _options.resume) {
        _tally.tutorialDone = continueGame();
        if (_tally.tutorialDone)
            playRoad();
    } else if (atTitle && startNewGame()) {
        _escapes = true;
        _tally.tutorialDone = playTutorial();
        sampleMemory("tutorial");
        playRoad();
        _escapes = false;
        exitAndContinue();
    }
    _tally.turns = _roadTurns + (_road ? _road->tally().turns : 0);
    _tally.errors = _errorsBefore + (_road ? _road->tally().errors : 0);
    stopProgram();
    return _tally;
}

std::string GamePlayer::summary(const Tally& t)
{
    std::ostringstream line;
    line << "screens=" << t.screens << " tutorial=" << (t.tutorialDone ? "done" : "unfinished") << " turns=" << t.turns
         << " battles=" << t.battles << " deaths=" << t.deaths << " shops=" << t.shops << " dungeons=" << t.dungeons
         << " teleports=" << t.teleports << " errors=" << t.errors << " mismatches=" << t.mismatches;
    if (t.clumsy)
        line << " stranded=" << t.stranded << " misfires=" << t.misfires;
    return line.str();
}

// From the studio logo to a quiet title menu.
bool GamePlayer::openTitle()
{
    if (waitFor([this] { return isQuiet("MainMenuScreen") && !holding(); }, 1800))
        return frames(15);
    fault("the title menu did not come up");
    return false;
}

bool GamePlayer::continueGame()
{
    if (!tapButton(MainMenuScreen::BUTTON_CONTINUE)) {
        fault("no live Continue button over the stored game");
        return false;
    }
    if (!waitFor([this] { return isQuiet("MapScreen"); }, 900)) {
        fault("Continue did not reach the map");
        return false;
    }
    return true;
}

bool GamePlayer::startNewGame()
{
    if (!tapButton(MainMenuScreen::BUTTON_NEW_GAME)) {
        fault("no New Game button");
        return false;
    }
    frames(6);
    // Over an old save the menu asks first.
    for (bool large : {false, true})
        if (auto question = GameStage::popupManager->yesNoPopup(large); shown(question))
            tap(namedInside(*question, GamePopupYesNo::BUTTON_YES));
    // The intro runs a while, then a tap ends it.
    frames(90);
    SceneProbe(_app->stage()).tapAt({240, 160});
    if (!waitFor([this] { return atScreen("MapScreen"); }, 1800)) {
        fault("the new game did not reach the map");
        return false;
    }
    return true;
}

// --- the tutorial ---

bool GamePlayer::playTutorial()
{
    auto& scenario = *Game::scenario;
    if (!scenario.isEnabled) {
        fault("the new game has no tutorial");
        return false;
    }
    for (int stages = 0; stages < 60 && scenario.isEnabled; ++stages) {
        const std::string stage = scenario.stageName;
        if (!playTutorialStage(stage)) {
            fault("the tutorial stage " + stage + " did not end");
            return false;
        }
    }
    // The closing message.
    for (int i = 0; i < 20; ++i) {
        frames(4);
        answerPopups();
    }
    return !scenario.isEnabled && scenario.stageName == "town1";
}

bool GamePlayer::playTutorialStage(const std::string& stage)
{
    auto& scenario = *Game::scenario;
    auto ended = [&] { return !scenario.isEnabled || scenario.stageName != stage; };
    // What the stage asks the finger to touch; nothing: the stage ends by itself.
    std::function<bool()> act;
    if (stage == "map4" || stage == "map10" || stage == "map13")
        act = [this] {
            auto map = std::dynamic_pointer_cast<MapScreen>(activeScreen());
            if (!map || !shown(map->cube()))
                return false;
            tap(map->cube());
            return true;
        };
    else if (stage == "map8")
        act = [this] { return tapButton(objects::map::Interface::BUTTON_QUESTS); };
    else if (stage == "map9")
        act = [this] { return tapButton(objects::map::Interface::BUTTON_INVENTORY); };
    else if (stage == "map12")
        act = [this] { return tapButton(objects::map::Interface::BUTTON_REST); };
    else if (stage == "map15")
        act = [this] { return tapButton(objects::map::Interface::BUTTON_TOWN); };
    else if (stage == "quests1" || stage == "inventory5")
        act = [this] { return tapButton("BUTTON_BACK"); };
    else if (stage == "battle2")
        act = [this] { return tapButton(BattleScreen::BUTTON_INVENTORY); };
    else if (stage == "battle3")
        act = [this] { return tapButton(objects::battle_inventory::BattleInventoryPopup::BUTTON_BACK); };
    else if (stage == "battle4" || stage == "battle6")
        act = [this] {
            auto battle = std::dynamic_pointer_cast<BattleScreen>(activeScreen());
            return battle && battle->isEnabled() && tapButton(BattleScreen::BUTTON_ATTACK);
        };
    else if (stage == "inventory4")
        act = [this] {
            // Equipping is a second tap on the selected row.
            std::vector<std::shared_ptr<objects::inventory::ItemPlace>> rows;
            collectInside(*_app->stage(), rows);
            for (const auto& row : rows)
                if (shown(row) && row->item() && !row->isEquipped()) {
                    tap(row);
                    frames(8);
                    tap(row);
                    return true;
                }
            return false;
        };
    else if (stage != "map5" && stage != "map11" && stage != "map14")
        act = [this] { return tapOverlay(); };

    // A screen that is still coming up, a popup over it, or an animation that holds the
    // control dead: the finger tries again a moment later, for up to a minute.
    for (int attempt = 0; attempt < 450; ++attempt) {
        if (ended())
            return true;
        frames(4);
        if (ended())
            return true;
        auto screens = GameStage::screenManager;
        if (!screens || screens->isSwitching() || screens->isFadingIn() || !screens->activeScreen() || holding())
            continue;
        if (answerPopups())
            continue;
        if (act && (stage == "battle6" || attempt % 4 == 0))
            act();
    }
    return ended();
}

// --- the road ---

void GamePlayer::playRoad()
{
    _road->wantTurns(_options.turns);
    _lastSample = 0;
    // About a minute of game time a turn at the most, so a stuck game ends the run.
    const unsigned long limit = static_cast<unsigned long>(_options.turns) * 1800 + 900;
    for (unsigned long frame = 0; frame < limit; ++frame) {
        frames(1);
        const unsigned turns = _road->tally().turns;
        if (_options.memoryEvery && turns >= _lastSample + _options.memoryEvery) {
            _lastSample = turns - turns % _options.memoryEvery;
            sampleMemory("turn=" + std::to_string(_lastSample));
        }
        // One death on purpose, late in the play: no rest, no healer, no flight.
        const bool wantDeath = _tally.deaths == 0 && turns * 10 >= _options.turns * 6;
        _road->restWhenHurt = !wantDeath;
        _reckless = wantDeath;
        if (!_road->step())
            break;
    }
    if (_road->tally().turns < _options.turns)
        fault("the road stopped after " + std::to_string(_road->tally().turns) + " turns");
    waitFor([this] { return isQuiet("MapScreen"); }, 900);
}

bool GamePlayer::beforeThrow()
{
    auto map = std::dynamic_pointer_cast<MapScreen>(activeScreen());
    if (!map)
        return false;
    if (_options.onQuiet && isQuiet("MapScreen"))
        _options.onQuiet("MapScreen");
    const unsigned turns = _road->tally().turns;
    if (!_languageSwitched && turns * 2 >= _options.turns)
        return tapButton(objects::map::Interface::BUTTON_PAUSE);
    if (auto tile = Game::mainModel->currentMapTile; tile && tile->isCheckpoint() && int(tile->index) != _townTile)
        if (tapButton(objects::map::Interface::BUTTON_TOWN))
            return true;
    if (chance(0.02))
        return tapButton(objects::map::Interface::BUTTON_QUESTS);
    if (chance(0.02))
        return lookAtTile();
    if (chance(0.03)) {
        _inventoryDone = false;
        return tapButton(objects::map::Interface::BUTTON_INVENTORY);
    }
    return false;
}

// A tap on a shield of the road ahead shows what the tile holds.
bool GamePlayer::lookAtTile()
{
    auto map = std::dynamic_pointer_cast<MapScreen>(activeScreen());
    if (!map || !map->road())
        return false;
    std::vector<std::shared_ptr<objects::map::MapTile>> shields;
    collectInside(*map->road(), shields);
    std::vector<std::shared_ptr<objects::map::MapTile>> inView;
    SceneProbe probe(_app->stage());
    for (const auto& shield : shields) {
        const auto at = probe.centreOf(*shield);
        if (shown(shield) && shield->tile() && at.x > 20 && at.x < 420 && at.y > 60 && at.y < 300)
            inView.push_back(shield);
    }
    if (inView.empty())
        return false;
    tap(inView[std::uniform_int_distribution<std::size_t>(0, inView.size() - 1)(_choices)]);
    return true;
}

bool GamePlayer::onOtherScreen()
{
    static const std::pair<const char*, bool (GamePlayer::*)()> visits[] = {
        {"TownScreen", &GamePlayer::inTown},
        {"ShopScreen", &GamePlayer::inShop},
        {"InventoryScreen", &GamePlayer::inInventory},
        {"QuestGiverScreen", &GamePlayer::inQuestGiver},
        {"TeleportScreen", &GamePlayer::inTeleport},
        {"QuestsScreen", &GamePlayer::inJournal},
        {"BattleScreen", &GamePlayer::inBattle},
    };
    const std::string name = GameStage::screenManager->activeScreenName();
    if (_options.onQuiet && isQuiet(name))
        _options.onQuiet(name);
    for (const auto& [screen, visit] : visits)
        if (name == screen)
            return (this->*visit)();
    return false;
}

// Hard pressed, once a battle, the hero drinks or reads the first consumable he
// carries; now and then, nearly beaten, he runs. Otherwise the map player attacks.
bool GamePlayer::inBattle()
{
    namespace bi = objects::battle_inventory;
    if (auto sheet = bi::BattleInventoryPopup::current(); sheet && sheet->isOpen()) {
        if (sheet->list() && !sheet->list()->itemPlaces().empty() && !_battleItemUsed) {
            _battleItemUsed = true;
            if (auto use = namedInside(*sheet->list()->itemPlaces().front(), bi::ItemPlace::BUTTON_USE); shown(use)) {
                tap(use);
                return true;
            }
        }
        tapButton(bi::BattleInventoryPopup::BUTTON_BACK);
        return true;
    }
    auto battle = std::dynamic_pointer_cast<BattleScreen>(activeScreen());
    if (!battle || !battle->battleModel() || !battle->isEnabled() || _reckless)
        return false;
    if (_itemBattle.isNew(battle->battleModel())) {
        _battleItemUsed = false;
    }
    const auto& hero = battle->battleModel()->hero();
    const bool hardPressed = hero->health * 3 < hero->actualMaxHealth();
    if (hardPressed && !_battleItemUsed && !Game::player->inventory->useItems.empty())
        return tapButton(BattleScreen::BUTTON_INVENTORY);
    if (hero->health * 6 < hero->actualMaxHealth() && chance(0.1))
        return tapButton(BattleScreen::BUTTON_FLEE);
    return false;
}

// The popups the map player leaves alone: the battle's sheets, the quests' and
// challenges' news, item information, amounts, and the pause popup.
bool GamePlayer::answerPopups()
{
    auto popups = GameStage::popupManager;
    if (!popups)
        return false;
    // The Back key's question, asked over whatever was open: no, and play on.
    if (auto exit = popups->exitQuestion(); exit && popups->isExitQuestionShown()) {
        SceneProbe probe(_app->stage());
        probe.tapAt(probe.centreOf(*exit->noButton()));
        return true;
    }
    if (GameStage::popupManager && GameStage::popupManager->isSettingsPopupOpen())
        return pauseAndSwitchLanguage();
    struct Answer {
        std::shared_ptr<DisplayObject> popup;
        const char* button;
    };
    const Answer answers[] = {
        {popups->amountPopup(), PopupAmount::BUTTON_YES},
        {popups->itemInfoPopup(), ItemInfoPopup::BUTTON_CLOSE},
        {popups->victoryPopup(), VictoryPopup::BUTTON_OK},
        {popups->deathPopup(), DeathPopup::BUTTON_OK},
        {popups->questCompletedPopup(), QuestCompletedPopup::BUTTON_OK},
        {popups->challengeCompletePopup(), ChallengeCompletePopup::BUTTON_OK},
    };
    for (const auto& answer : answers)
        if (shown(answer.popup)) {
            auto button = std::dynamic_pointer_cast<Button>(namedInside(*answer.popup, answer.button));
            if (button && button->enabled())
                tap(button);
            return true;
        }
    if (auto challenge = findInside<DisplayObject>(*_app->stage(),
            [](const DisplayObject& o) { return Helper::getTypeName(&o) == "ChallengePopup" && o.visible(); })) {
        tap(namedInside(*challenge, "BUTTON_YES"));
        return true;
    }
    // A tile's card closes on a tap anywhere, once it has been up a moment.
    if (auto card = findInside<objects::map::CellInfoPopupBase>(*_app->stage(),
            [](const objects::map::CellInfoPopupBase& c) { return c.isShown() && c.visible(); })) {
        SceneProbe(_app->stage()).tapAt({240, 160});
        return true;
    }
    if (auto message = popups->messagePopup(); shown(message)) {
        tap(namedInside(*message, GamePopup::BUTTON_OK));
        return true;
    }
    // On the road the map player answers the questions, by its own whims.
    if (Game::scenario && Game::scenario->isEnabled)
        for (bool large : {false, true})
            if (auto question = popups->yesNoPopup(large); shown(question)) {
                tap(namedInside(*question, GamePopupYesNo::BUTTON_YES));
                return true;
            }
    return false;
}

bool GamePlayer::pauseAndSwitchLanguage()
{
    auto settings = findInside<SettingsPopup>(*_app->stage(), [](const SettingsPopup&) { return true; });
    if (!settings || !shown(settings))
        return true;  // still loading
    if (!_languageSwitched) {
        _languageSwitched = true;
        const bool english = Game::isEnglish();
        tap(english ? std::static_pointer_cast<DisplayObject>(settings->russianRadio())
                    : std::static_pointer_cast<DisplayObject>(settings->englishRadio()));
        return true;
    }
    if (!tapButton(SettingsPopup::BUTTON_CONTINUE))
        fault("the pause popup has no continue");
    return true;
}

// --- the player's visits ---

bool GamePlayer::inTown()
{
    if (Game::isLocked())
        return true;
    // A new visit: a town not seen last, or the same one after a death.
    if (auto tile = Game::mainModel->currentMapTile; tile && int(tile->index) != _townTile) {
        _townTile = static_cast<int>(tile->index);
        _townSteps = 0;
        _shopDone = _inventoryDone = _giverDone = false;
    }
    auto hero = Game::player->hero();
    // Heal, shop, the quest giver, the inventory, now and then the journal and the
    // teleport, and back to the road.
    while (_townSteps < 6) {
        const unsigned step = _townSteps++;
        if (step == 0 && !_reckless && hero->health < hero->actualMaxHealth() && tapButton("BUTTON_HEALING"))
            return true;
        if (step == 1 && !_shopDone && tapButton("BUTTON_SHOP")) {
            _shopDone = true;
            return true;
        }
        if (step == 2 && !_giverDone && tapButton("BUTTON_QUESTGIVER")) {
            _giverDone = true;
            return true;
        }
        if (step == 3 && !_inventoryDone && tapButton("BUTTON_INVENTORY")) {
            _inventoryDone = true;
            return true;
        }
        if (step == 4 && chance(0.3) && tapButton("BUTTON_QUESTS"))
            return true;
        if (step == 5 && !_teleportTried && TeleportScreen::visitedCheckpoints().size() >= 2 && chance(0.4)
            && tapButton("BUTTON_ANKH")) {
            _teleportTried = true;
            return true;
        }
    }
    return tapButton("BUTTON_RETURN");
}

namespace {

// What the hero wears in an item's slot is worth this much (0: nothing worn there).
double wornValue(const model::items::Item& item)
{
    double worn = 0;
    for (const auto& entry : Game::player->inventory->equippedItems())
        if (entry->item() && entry->item()->equipType() == item.equipType())
            worn = std::max(worn, entry->item()->fullGoldValue());
    return worn;
}

const char* const equipmentTypes[] = {"weapon", "shield", "armor"};

// The item lists of the half-scale screens show their rows between these heights.
constexpr float listTop = 75, listBottom = 290;

}

// A row of a scrolled list within reach of the finger; one that is not is brought
// nearer by a drag of the list, and false is answered (the caller tries again).
bool GamePlayer::reach(const std::shared_ptr<DisplayObject>& object)
{
    SceneProbe probe(_app->stage());
    const auto at = probe.centreOf(*object);
    if (at.y >= listTop && at.y <= listBottom)
        return true;
    // On the list's rows, left of any button, a stroke of at most 100 points.
    const float x = std::clamp(at.x, 40.0f, 300.0f);
    const float middle = (listTop + listBottom) / 2;
    const float by = std::clamp(middle - at.y, -100.0f, 100.0f);
    probe.drag({x, middle}, {x, middle + by}, 6);
    frames(20);  // the list settles
    return false;
}

// Scrolls the list towards a row's button and taps it once it is in the window; while
// it is not, the visit's step is taken again (at most eight strokes).
void GamePlayer::reachAndTap(const std::shared_ptr<engine::display::Button>& button)
{
    if (!reach(button)) {
        if (++_reachTries < 8)
            --_visitStep;
        return;
    }
    if (shown(button) && button->enabled())
        tap(button);
}

// A look, a consumable when there is gold to spare, then for each kind of equipment
// the dearest piece the purse allows that beats what is worn; now and then a look at
// an item's information; and of each kind the cheapest spare sold.
bool GamePlayer::inShop()
{
    auto shop = std::dynamic_pointer_cast<ShopScreen>(activeScreen());
    if (!shop || Game::isLocked())
        return true;
    if (_visit.isNew(shop)) {
        _visitStep = 0;
        ++_tally.shops;
    }
    auto buyUpgrade = [&](const std::string& type) {
        auto list = shop->list(type, true);
        if (!list)
            return;
        for (const auto& row : list->itemPlaces()) {  // dearest first
            const auto& item = row->item() ? row->item()->item() : nullptr;
            if (!item || item->buyValue() > Game::player->gold || item->fullGoldValue() <= wornValue(*item))
                continue;
            reachAndTap(row->actionButton());
            return;
        }
    };
    const unsigned step = _visitStep++;
    if (step % 2 == 1)
        _reachTries = 0;
    if (step == 0)
        return true;
    if (step == 1) {
        tap(shop->tab("use"));
        return true;
    }
    if (step == 2) {
        // The cheapest consumable, as many as the amount asked for says.
        if (auto list = shop->list("use", true); list && !list->itemPlaces().empty() && Game::player->gold > 200) {
            reachAndTap(list->itemPlaces().back()->actionButton());
        }
        return true;
    }
    if (step >= 3 && step < 9) {
        const std::string type = equipmentTypes[(step - 3) / 2];
        if (step % 2 == 1)
            tap(shop->tab(type));
        else
            buyUpgrade(type);
        return true;
    }
    switch (step) {
    case 9:
        if (auto list = shop->list("weapon", true); list && !list->itemPlaces().empty() && chance(0.3))
            if (auto picture = list->itemPlaces().front()->picture(); shown(picture))
                tap(picture);
        return true;
    case 10: tapButton(ShopScreen::BUTTON_SELL); return true;
    }
    // The spares of each kind beyond two go, the cheapest first, as the spoils come.
    if (step >= 11 && step < 17) {
        const std::string type = equipmentTypes[(step - 11) / 2];
        if (step % 2 == 1) {
            tap(shop->tab(type));
            return true;
        }
        auto list = shop->list(type, false);
        if (!list)
            return true;
        std::vector<std::shared_ptr<objects::shop::ItemPlace>> spares;
        for (const auto& row : list->itemPlaces())
            if (!row->isEquipped())
                spares.push_back(row);
        if (spares.size() <= 2)
            return true;
        reachAndTap(spares.back()->actionButton());  // the cheapest
        return true;
    }
    return tapButton(ShopScreen::BUTTON_BACK);
}

// Each kind of equipment in turn: its tab, then the best piece carried that beats
// what is worn, tapped twice to wear it. Then the player's plain way back.
bool GamePlayer::inInventory()
{
    auto screen = std::dynamic_pointer_cast<InventoryScreen>(activeScreen());
    if (!screen || Game::isLocked())
        return true;
    if (_visit.isNew(screen)) {
        _visitStep = 0;
    }
    const unsigned step = _visitStep++;
    if (step == 6 && _options.useConsumables)
        return useConsumable(*screen);
    if (step >= 6)
        return false;
    const std::string type = equipmentTypes[step / 2];
    if (step % 2 == 0) {
        _reachTries = 0;
        tap(screen->tab(type));
        return true;
    }
    auto list = screen->list(type);
    if (!list)
        return true;
    std::shared_ptr<objects::inventory::ItemPlace> best;
    double gain = 0;
    for (const auto& row : list->itemPlaces()) {
        const auto& item = row->item() ? row->item()->item() : nullptr;
        if (!item || row->isEquipped() || !shown(row))
            continue;
        if (const double better = item->fullGoldValue() - wornValue(*item); better > gain) {
            gain = better;
            best = row;
        }
    }
    if (best && !reach(best)) {
        if (++_reachTries < 8)
            --_visitStep;
        return true;
    }
    _reachTries = 0;
    if (best) {
        tap(best);
        frames(8);
        tap(best);
        frames(8);
    }
    return true;
}

// A consumable the road allows, the first listed, when the hero is hurt or it is no
// potion: its tab, then its use button.
bool GamePlayer::useConsumable(InventoryScreen& screen)
{
    auto hero = Game::player->hero();
    const bool hurt = hero->health < hero->actualMaxHealth();
    if (screen.currentType() != "use") {
        tap(screen.tab("use"));
        --_visitStep;  // the use button, once the list is shown
        return true;
    }
    for (const auto& row : screen.list("use")->itemPlaces()) {
        auto use = row->item() ? row->item()->useItem() : nullptr;
        if (!use || !use->mapUse || (use->effectType == "restoreHealth" && !hurt))
            continue;
        if (auto button = row->useButton(); shown(button) && button->enabled())
            reachAndTap(button);
        return true;
    }
    return true;
}

bool GamePlayer::inQuestGiver()
{
    auto giver = std::dynamic_pointer_cast<QuestGiverScreen>(activeScreen());
    if (!giver || Game::isLocked() || !_visit.isNew(giver))
        return false;
    if (!giver->rows().empty() && chance(0.3))
        if (auto info = giver->rows().front()->infoButton(); shown(info) && info->enabled()) {
            _visit.forget();  // the offers are answered after the information
            tap(info);
            return true;
        }
    for (const auto& row : giver->rows())
        if (auto accept = row->acceptButton(); shown(accept) && accept->enabled() && chance(0.7)) {
            tap(accept);
            return true;
        }
    return true;
}

// The journal: the quests, then now and then the challenges' page, and back.
bool GamePlayer::inJournal()
{
    auto screen = activeScreen();
    if (!screen || Game::isLocked())
        return true;
    if (_visit.isNew(screen)) {
        _visitStep = 0;
    }
    switch (_visitStep++) {
    case 0: return true;
    case 1: if (chance(0.5)) tapButton(QuestsScreen::BUTTON_CHALLENGES); return true;
    default: return tapButton(QuestsScreen::BUTTON_BACK);
    }
}

bool GamePlayer::inTeleport()
{
    auto screen = activeScreen();
    if (!screen || Game::isLocked())
        return true;
    if (_visit.isNew(screen)) {
        _visitStep = 0;
        _teleportFrom = Game::player->globalPosition;
    }
    switch (_visitStep++) {
    case 0: return true;
    case 1: tapButton(TeleportScreen::BUTTON_PREV); return true;
    case 2: tapButton(TeleportScreen::BUTTON_TELEPORT); return true;
    default:
        if (Game::player->globalPosition != _teleportFrom) {
            ++_tally.teleports;
            _teleportFrom = Game::player->globalPosition;
        }
        return tapButton(TeleportScreen::BUTTON_BACK);
    }
}

void GamePlayer::countBattles()
{
    // A dungeon run is counted once, when it begins.
    if (auto dungeon = Game::mainModel ? Game::mainModel->dungeonModel : nullptr; dungeon && _lastDungeon.isNew(dungeon)) {
        ++_tally.dungeons;
    }
    auto battle = std::dynamic_pointer_cast<BattleScreen>(activeScreen());
    if (!battle || !battle->battleModel())
        return;
    const auto& model = battle->battleModel();
    if (_lastBattle.isNew(model)) {
        _lastBattleCounted = false;
        ++_tally.battles;
    }
    if (!_lastBattleCounted && model->isDone()) {
        _lastBattleCounted = true;
        if (!model->isHeroWinner) {
            ++_tally.deaths;
            _townTile = -1;  // the town he wakes in is a new visit
        }
    }
}

// --- the exit, the new start, and Continue ---

bool GamePlayer::exitAndContinue()
{
    if (!waitFor([this] { return isQuiet("MapScreen"); }, 900)) {
        fault("no quiet map to leave the game from");
        return false;
    }
    const std::string before = WorldAutoplay::snapshot();
    // The pause popup's exit: a tap that found the popup still loading, or the screen
    // still busy, is tried again.
    auto settingsShown = [this] {
        auto settings = findInside<SettingsPopup>(*_app->stage(), [](const SettingsPopup&) { return true; });
        return settings && shown(settings) && !holding();
    };
    for (int attempt = 0; attempt < 10 && !settingsShown(); ++attempt) {
        tapButton(objects::map::Interface::BUTTON_PAUSE);
        waitFor(settingsShown, 30);
    }
    if (!settingsShown()) {
        fault("the pause button did not open the pause popup");
        return false;
    }
    for (int attempt = 0; attempt < 10 && !Game::isClosing(); ++attempt) {
        tapButton(SettingsPopup::BUTTON_EXIT_GAME);
        frames(2);
    }
    if (!waitFor([] { return Game::hasQuit(); }, 120)) {
        fault("the game did not quit");
        return false;
    }
    _tally.turns = _roadTurns + _road->tally().turns;
    _playPeakMib = residentMib(true);
    stopProgram();

    startProgram();
    if (!openTitle() || !visitTitleMenu() || !continueGame())
        return false;
    frames(30);  // a look at the map it came back to
    const std::string after = WorldAutoplay::snapshot();
    if (before != after) {
        ++_tally.mismatches;
        std::size_t at = 0;
        while (at < before.size() && at < after.size() && before[at] == after[at])
            ++at;
        const std::size_t from = at > 80 ? at - 80 : 0;
        _firstMismatch = "before: ..." + before.substr(from, 200) + "\nafter:  ..." + after.substr(from, 200);
    }
    return true;
}

// Before Continue, the rest of the title menu: every help page, the credits, and the
// settings opened from the title and closed again.
bool GamePlayer::visitTitleMenu()
{
    auto visit = [this](const char* button, const std::string& screen) {
        for (int attempt = 0; attempt < 10; ++attempt) {
            if (!waitFor([this] { return isQuiet("MainMenuScreen") && !holding(); }, 300))
                break;
            tapButton(button);
            if (waitFor([&] { return isQuiet(screen) && !holding(); }, 300))
                return true;
        }
        fault("the title menu did not lead to " + screen);
        return false;
    };
    if (!visit(MainMenuScreen::BUTTON_HELP, "HelpScreen"))
        return false;
    for (unsigned page = 1; page < HelpScreen::pageCount; ++page) {
        tapButton(HelpScreen::BUTTON_NEXT);
        frames(2);
        waitFor([this] { return !holding(); }, 120);
        frames(4);
    }
    tapButton(HelpScreen::BUTTON_BACK);
    if (!visit(MainMenuScreen::BUTTON_ABOUT, "CreditsScreen"))
        return false;
    frames(30);
    tapButton(CreditsScreen::BUTTON_BACK);
    if (!waitFor([this] { return isQuiet("MainMenuScreen") && !holding(); }, 300)) {
        fault("the credits did not lead back to the title menu");
        return false;
    }
    tapButton(MainMenuScreen::BUTTON_OPTIONS);
    auto settingsShown = [this] {
        auto settings = findInside<SettingsPopup>(*_app->stage(), [](const SettingsPopup&) { return true; });
        return settings && shown(settings) && !holding();
    };
    if (!waitFor(settingsShown, 300)) {
        fault("the title menu's settings did not open");
        return false;
    }
    if (!tapButton(SettingsPopup::BUTTON_BACK))
        fault("the title menu's settings have no way back");
    return waitFor([this] { return isQuiet("MainMenuScreen"); }, 300);
}

// --- fingers ---

bool GamePlayer::tapButton(const std::string& exactName)
{
    std::vector<std::shared_ptr<Button>> buttons;
    collectInside(*_app->stage(), buttons);
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
        if ((*it)->name() == exactName && (*it)->enabled() && shown(*it)) {
            tap(*it);
            return true;
        }
    return false;
}

bool GamePlayer::tapOverlay()
{
    auto overlay = findInside<ScenarioOverlay>(*_app->stage(), [](const ScenarioOverlay& o) { return o.visible(); });
    if (!overlay || !shown(overlay))
        return false;
    auto text = namedInside(*overlay, ScenarioOverlay::TEXT);
    if (text && shown(text))
        tap(text);
    else
        SceneProbe(_app->stage()).tapAt({240, 160});
    return true;
}

void GamePlayer::tap(const std::shared_ptr<DisplayObject>& object)
{
    if (!object)
        return;
    if (_options.clumsy && !clumsyDragFrom(object))
        return;
    SceneProbe probe(_app->stage());
    const Point at = probe.centreOf(*object);
    probe.tapAt(at);
    _lastTapX = at.x;
    _lastTapY = at.y;
    if (_options.clumsy)
        clumsyRepeat(at.x, at.y);
}

// --- the clumsy player ---

bool GamePlayer::clumsyChance(double p)
{
    return std::uniform_real_distribution<double>(0, 1)(_clumsyDraws) < p;
}

bool GamePlayer::clumsyDragFrom(const std::shared_ptr<DisplayObject>& object)
{
    if (!clumsyChance(0.12))
        return true;
    auto stage = _app->stage();
    SceneProbe probe(stage);
    const Point from = probe.centreOf(*object);
    const float sign = clumsyChance(0.5) ? -1.f : 1.f;
    const float dy = sign * std::uniform_real_distribution<float>(25, 60)(_clumsyDraws);
    const float dx = clumsyChance(0.3) ? std::uniform_real_distribution<float>(-40, 40)(_clumsyDraws) : 0.f;
    // Whatever a drag must never do: fire a control, choose a row, open a popup, move
    // the tutorial on or leave the screen.
    int fired = 0;
    std::vector<engine::Subscription> heard;
    for (const char* type : {Event::TRIGGERED, "EVENT_CLICK", "EVENT_ACTION", "EVENT_USE", "EVENT_USE_CLICK",
             "EVENT_INFO_CLICK"})
        heard.push_back(stage->addEventListener(type, [&fired](Event&) { ++fired; }));
    const auto popups = GameStage::popupManager;
    const std::size_t modalsBefore = popups ? popups->modalCount() : 0;
    const std::string stageBefore = Game::scenario ? Game::scenario->stageName : "";
    const std::string screenBefore = GameStage::screenManager ? GameStage::screenManager->activeScreenName() : "";
    probe.drag(from, {from.x + dx, from.y + dy}, 5);
    heard.clear();
    const bool changed = (popups && popups->modalCount() != modalsBefore)
        || (Game::scenario && Game::scenario->stageName != stageBefore)
        || (GameStage::screenManager && GameStage::screenManager->activeScreenName() != screenBefore);
    if (fired || changed) {
        ++_tally.misfires;
        fault("a drag that began on " + Helper::getTypeName(object.get()) + " " + object->name() + " fired it");
    }
    frames(15);  // a list it scrolled settles
    // Out of reach now (scrolled away, covered): the caller tries again later.
    if (!shown(object))
        return false;
    const Point at = probe.centreOf(*object);
    auto hit = stage->hitTest(at, true);
    auto* container = dynamic_cast<DisplayObjectContainer*>(object.get());
    return hit && (hit == object || (container && container->contains(hit.get())));
}

void GamePlayer::clumsyRepeat(float x, float y)
{
    // A double tap now and then, once in a while a triple one.
    if (!clumsyChance(0.2))
        return;
    SceneProbe probe(_app->stage());
    for (int extra = 0; extra < (clumsyChance(0.3) ? 2 : 1); ++extra) {
        frames(1);
        probe.tapAt({x, y});
    }
}

void GamePlayer::clumsyFrame()
{
    ++_frameCount;
    auto screens = GameStage::screenManager;
    SceneProbe probe(_app->stage());
    if (screens && (screens->isSwitching() || screens->isFadingIn())) {
        // Taps again where the last one went, while the next screen comes up.
        if (clumsyChance(0.25))
            probe.tapAt({_lastTapX, _lastTapY});
    } else if (auto map = std::dynamic_pointer_cast<MapScreen>(activeScreen()); map && map->isWalking()) {
        if (clumsyChance(0.08))
            probe.tapAt({std::uniform_real_distribution<float>(20, 460)(_clumsyDraws),
                std::uniform_real_distribution<float>(20, 300)(_clumsyDraws)});
    }
    if (!_escapes)
        return;
    if (clumsyChance(1.0 / 300)) {
        SDL_Event escape{};
        escape.type = SDL_KEYDOWN;
        escape.key.keysym.sym = SDLK_ESCAPE;
        _app->handleEvent(escape);
    }
    // Whether anything is left to tap, looked at three times a second.
    constexpr int every = 10;
    if (_frameCount % every != 0)
        return;
    if (hasLiveControl() || isBusy()) {
        _deadMs = 0;
        _strandedNow = false;
        return;
    }
    _deadMs += every * frameMs;
    if (_deadMs > 10000 && !_strandedNow) {
        _strandedNow = true;
        ++_tally.stranded;
        fault("stranded: nothing to tap for ten seconds");
        // What the finger found instead, for the report.
        std::vector<std::shared_ptr<Button>> buttons;
        collectInside(*_app->stage(), buttons);
        for (const auto& b : buttons) {
            auto hit = _app->stage()->hitTest(probe.centreOf(*b), true);
            std::fprintf(stderr, "  button %s enabled=%d shown=%d under the finger: %s %s\n", b->name().c_str(),
                b->enabled(), shown(b), hit ? Helper::getTypeName(hit.get()).c_str() : "nothing",
                hit ? hit->name().c_str() : "");
        }
    }
}

bool GamePlayer::isBusy() const
{
    // The game plays something of its own and will hand the fingers back by itself: a
    // screen holding its own lock (a walk, a rest, a banner), a battle's exchange or end.
    auto popups = GameStage::popupManager;
    if (Game::isLocked() && popups && popups->modalCount() == 0)
        return true;
    if (auto battle = std::dynamic_pointer_cast<BattleScreen>(activeScreen()))
        return battle->isPlayingRecord() || battle->hasEnded();
    return false;
}

bool GamePlayer::hasLiveControl() const
{
    auto stage = _app->stage();
    if (stage->touchProcessor().isBlocked())
        return false;
    if (std::dynamic_pointer_cast<MapScreen>(activeScreen()) && !Game::isLocked())
        return true;  // the walk die
    // Controls that take a tap anywhere on them.
    if (findInside<ScenarioOverlay>(*stage, [](const ScenarioOverlay& o) { return o.visible(); }))
        return true;
    if (findInside<objects::map::CellInfoPopupBase>(*stage,
            [](const objects::map::CellInfoPopupBase& c) { return c.isShown() && c.visible(); }))
        return true;
    if (findInside<IntroPopup>(*stage, [](const IntroPopup& i) { return i.visible(); }))
        return true;
    std::vector<std::shared_ptr<Button>> buttons;
    collectInside(*stage, buttons);
    SceneProbe probe(stage);
    for (const auto& button : buttons) {
        if (!button->enabled() || !shown(button))
            continue;
        auto hit = stage->hitTest(probe.centreOf(*button), true);
        if (hit && (hit == button || button->contains(hit.get())))
            return true;
    }
    return false;
}

bool GamePlayer::chance(double p)
{
    return std::uniform_real_distribution<double>(0, 1)(_choices) < p;
}

// --- pictures ---

namespace {

// The popups a player meets: every class of the game's popups ends its name so, and
// the tutorial's overlay is one too. A popup's own parts are not looked into.
bool isPopupKind(const std::string& type)
{
    return type.find("Popup") != std::string::npos || type == "ScenarioOverlay";
}

void collectPopups(const DisplayObject& root, std::vector<std::shared_ptr<DisplayObject>>& out)
{
    auto* container = dynamic_cast<const DisplayObjectContainer*>(&root);
    if (!container || !root.visible())
        return;
    for (std::size_t i = 0; i < container->numChildren(); ++i) {
        auto child = container->getChildAt(i);
        if (!child->visible())
            continue;
        if (isPopupKind(Helper::getTypeName(child.get())))
            out.push_back(child);
        else
            collectPopups(*child, out);
    }
}

}

// The screen and every popup over it or inside it, as a player would name what he
// sees; nothing while a switch, its fade or the loading overlay covers the stage.
std::vector<GamePlayer::View> GamePlayer::views() const
{
    auto screens = GameStage::screenManager;
    if (!screens || !screens->activeScreen() || screens->isSwitching())
        return {};
    if ((screens->fadeEffect() && screens->fadeEffect()->parent()) || (screens->loading() && screens->loading()->parent()))
        return {};
    const auto& screen = screens->activeScreen();
    const std::string screenName = screens->activeScreenName();
    std::vector<View> seen;
    std::vector<std::shared_ptr<DisplayObject>> popups;
    collectPopups(*_app->stage(), popups);
    // Under the tutorial's overlay the screen is pictured with it, and once more
    // without it later on.
    const bool tutorial = std::any_of(popups.begin(), popups.end(),
        [](const auto& popup) { return Helper::getTypeName(popup.get()) == "ScenarioOverlay"; });
    std::string key = screenName;
    if (auto help = std::dynamic_pointer_cast<HelpScreen>(screen))
        key += "-page" + std::to_string(help->pageIndex());
    if (auto journal = std::dynamic_pointer_cast<QuestsScreen>(screen); journal && journal->challengesMode())
        key += "-challenges";
    if (tutorial)
        key += "@tutorial";
    seen.push_back({key, screenName, key});
    for (const auto& popup : popups) {
        const std::string kind = Helper::getTypeName(popup.get());
        std::string key = kind;
        if (kind == "GamePopupYesNo" && GameStage::popupManager)
            key += popup == GameStage::popupManager->yesNoPopup(true) ? "-large" : "-small";
        // The tutorial's overlay and the settings differ from screen to screen.
        if (kind == "ScenarioOverlay" || kind == "SettingsPopup")
            key += "@" + screenName;
        seen.push_back({key, kind, screenName + "+" + key.substr(0, key.find('@'))});
    }
    return seen;
}

// Counts every screen and popup passed, and pictures each view the first time it has
// stood still a moment (its showing tweens played).
void GamePlayer::look()
{
    constexpr int stillFrames = 20;
    const std::vector<View> now = views();
    std::map<std::string, int> pending;
    for (const View& view : now) {
        _kinds.insert(view.kind);
        if (_seen.count(view.key) || view.key.find("@tutorial") != std::string::npos)
            continue;
        const int frames = _pending.count(view.key) ? _pending[view.key] + 1 : 1;
        if (frames < stillFrames) {
            pending[view.key] = frames;
            continue;
        }
        _seen.insert(view.key);
        if (_options.screenshotDir.empty())
            continue;
        char number[8];
        std::snprintf(number, sizeof number, "%02zu-", _seen.size());
        _app->screenshot((_options.screenshotDir / (number + fileSafe(view.file) + ".png")).string());
    }
    // A view that went before its picture is pictured when it comes again.
    _pending = std::move(pending);
    _tally.screens = static_cast<unsigned>(_kinds.size());
}

double GamePlayer::residentMib(bool peak)
{
    const std::string key = peak ? "VmHWM:" : "VmRSS:";
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(key.size())) / 1024.0;  // kB
    return -1;
}

}
