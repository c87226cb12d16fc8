#include "MapPlayer.h"

#include "Assets.h"
#include "Game.h"
#include "GameStage.h"
#include "base/BaseScreen.h"
#include "common/TcpLogger.h"
#include "engine/anim/Armature.h"
#include "engine/app/App.h"
#include "engine/display/Button.h"
#include "engine/display/SceneProbe.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "model/MainModel.h"
#include "model/MapTileModel.h"
#include "model/Player.h"
#include "model/battle/BattleModel.h"
#include "model/battle/actions/MeleeAction.h"
#include "model/characters/Hero.h"
#include "objects/FadeInEffect.h"
#include "objects/map/Cube.h"
#include "objects/map/Interface.h"
#include "objects/popup/GamePopup.h"
#include "objects/popup/GamePopupYesNo.h"
#include "screens/MapScreen.h"
#include "screens/PopupManager.h"
#include "screens/ScreenManager.h"

#include <algorithm>
#include <cctype>
#include <functional>

using namespace engine::display;

namespace dev {

namespace {

// The tool's battle screen for builds without the real one: one Attack button that
// passes the hero's melee action to the battle, and at the end the battle's aftermath
// and the way back, as the battle screen does.
class StandInBattleScreen : public BaseScreen {
public:
    explicit StandInBattleScreen(std::shared_ptr<model::battle::BattleModel> battle) : _battle(std::move(battle)) {}

    void onAddedToStage() override
    {
        addButton("controls/button_ok", 380, 260, 1, "BUTTON_ATTACK");
        _listener = addEventListener(Event::TRIGGERED, [this](Event& e) {
            if (auto target = e.target(); target && target->name() == "BUTTON_ATTACK")
                attack();
        });
    }
    void dispose() override
    {
        _listener.reset();
        BaseScreen::dispose();
    }

private:
    void attack()
    {
        if (_done || !_battle)
            return;
        _battle->makeHeroMove(*_battle->hero()->meleeAction());
        if (!_battle->isDone())
            return;
        _done = true;
        MapPlayer::countBattle(_battle->isHeroWinner);
        try {
            Game::mainModel->onBattleDone(_battle);
        } catch (const std::exception&) {
            // No town behind the hero: the battle screen goes back all the same.
        }
        auto screens = GameStage::screenManager;
        if (_battle->isHeroWinner || !screens->hasScreen("TownScreen"))
            screens->activateScreen("MapScreen");
        else
            screens->activateScreen("TownScreen");
    }

    std::shared_ptr<model::battle::BattleModel> _battle;
    bool _done = false;
    engine::Subscription _listener;
};

bool onStage(const std::shared_ptr<DisplayObject>& object)
{
    return object && object->stage() && object->visible();
}

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

void collectButtons(const DisplayObject& root, std::vector<std::shared_ptr<Button>>& out)
{
    auto* container = dynamic_cast<const DisplayObjectContainer*>(&root);
    if (!container || !root.visible())
        return;
    for (std::size_t i = 0; i < container->numChildren(); ++i) {
        auto child = container->getChildAt(i);
        if (auto button = std::dynamic_pointer_cast<Button>(child))
            out.push_back(button);
        collectButtons(*child, out);
    }
}

}

MapPlayer::Tally* MapPlayer::_tally = nullptr;

MapPlayer::MapPlayer(engine::app::App& app, uint64_t seed) : _app(app), _choices(seed)
{
    _tally = &_counts;
    TcpLogger::setCapture([this](const std::string& line) {
        // "Zarkwell::N::install::session::" then the message: a usage line starts with
        // the hero's road position, an error with the failing operation's name.
        std::size_t at = 0;
        for (int field = 0; field < 4 && at != std::string::npos; ++field)
            at = line.find("::", at) == std::string::npos ? std::string::npos : line.find("::", at) + 2;
        if (at != std::string::npos && at < line.size() && !std::isdigit(static_cast<unsigned char>(line[at]))) {
            ++_counts.errors;
            std::fprintf(stderr, "error line: %s\n", line.c_str());
        }
    });
    if (!ScreenManager::makeBattleScreen)
        ScreenManager::makeBattleScreen = [](std::shared_ptr<model::battle::BattleModel> battle) {
            return std::static_pointer_cast<BaseScreen>(std::make_shared<StandInBattleScreen>(std::move(battle)));
        };
}

MapPlayer::~MapPlayer()
{
    TcpLogger::setCapture(nullptr);
    _tally = nullptr;
}

void MapPlayer::countBattle(bool heroWon)
{
    if (!_tally)
        return;
    ++_tally->battles;
    if (!heroWon)
        ++_tally->deaths;
}

MapPlayer::Tally MapPlayer::play(unsigned turns)
{
    _wanted = turns;
    // About a minute of game time a turn at the most, so a stuck game ends the run.
    const unsigned long limit = static_cast<unsigned long>(turns) * 1800 + 900;
    for (unsigned long frame = 0; frame < limit; ++frame) {
        _app.frame(1000.0 / 30);
        if (!step())
            break;
    }
    if (_counts.turns < _wanted)
        std::fprintf(stderr, "map player: stuck after %u turns on %s\n", _counts.turns, _lastScreen.c_str());
    return _counts;
}

void MapPlayer::tap(const std::shared_ptr<DisplayObject>& object)
{
    SceneProbe probe(_app.stage());
    probe.tapAt(probe.centreOf(*object));
    _idleFrames = 0;
}

std::shared_ptr<Button> MapPlayer::findButton(const std::string& nameContains) const
{
    std::vector<std::shared_ptr<Button>> buttons;
    collectButtons(*_app.stage(), buttons);
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
        if (lower((*it)->name()).find(nameContains) != std::string::npos && (*it)->enabled())
            return *it;
    return nullptr;
}

bool MapPlayer::step()
{
    auto screens = GameStage::screenManager;
    if (!screens || screens->isSwitching() || !screens->activeScreen())
        return true;
    _lastScreen = screens->activeScreenName();
    // Every few frames only, as a player's taps come.
    if (++_idleFrames < 4)
        return true;
    if (popupFirst && popupFirst()) {
        _idleFrames = 0;
        return true;
    }
    if (answerPopup())
        return true;
    if (auto map = std::dynamic_pointer_cast<MapScreen>(screens->activeScreen()))
        return onMap();
    return onOtherScreen();
}

bool MapPlayer::answerPopup()
{
    auto popups = GameStage::popupManager;
    for (bool large : {true, false})
        if (auto question = popups->yesNoPopup(large); onStage(question)) {
            const bool yes = std::uniform_real_distribution<double>(0, 1)(_choices) < 0.8;
            tap(SceneProbe(_app.stage()).find(yes ? GamePopupYesNo::BUTTON_YES : GamePopupYesNo::BUTTON_NO));
            return true;
        }
    if (auto message = popups->messagePopup(); onStage(message)) {
        tap(SceneProbe(_app.stage()).find(GamePopup::BUTTON_OK));
        return true;
    }
    return false;
}

bool MapPlayer::onMap()
{
    auto map = std::dynamic_pointer_cast<MapScreen>(GameStage::screenManager->activeScreen());
    // A teleport plays the map's own fade.
    const auto& fade = map->fadeEffect();
    const bool fading = fade && fade->armature() && fade->armature()->animation().isPlaying();
    if (fading && !_fadeWasPlaying)
        ++_counts.teleports;
    _fadeWasPlaying = fading;
    if (Game::isLocked() || map->isLeaving())
        return true;
    if (auto tile = Game::mainModel->currentMapTile; tile && tile->isCheckpoint() && int(tile->index) != _lastTownTile) {
        _lastTownTile = static_cast<int>(tile->index);
        ++_counts.towns;
    }
    if (_counts.turns >= _wanted)
        return false;
    const auto& hero = Game::player->hero();
    const auto& rest = map->hud()->buttonRest();
    if (restWhenHurt && hero->health * 2 < hero->actualMaxHealth() && onStage(rest) && rest->enabled()) {
        tap(rest);
        return true;
    }
    if (beforeThrow && beforeThrow())
        return true;
    // A throw counts once the die has taken it: the map locks for the walk.
    const unsigned before = Game::player->globalPosition;
    tap(map->cube());
    if (Game::player->globalPosition != before || Game::isLocked())
        ++_counts.turns;
    return true;
}

bool MapPlayer::onOtherScreen()
{
    if (onOtherScreenFirst && onOtherScreenFirst()) {
        _idleFrames = 0;
        return true;
    }
    if (auto attack = findButton("attack")) {
        tap(attack);
        return true;
    }
    for (const char* way : {"map", "back", "return"})
        if (auto button = findButton(way)) {
            tap(button);
            return true;
        }
    // A screen with no way back known to the player: the map again after a while.
    if (_idleFrames > 90 && !Game::isLocked())
        GameStage::screenManager->activateScreen("MapScreen");
    return true;
}

}
