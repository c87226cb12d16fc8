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
#include "screens/BattleScreen.h"
#include "screens/MapScreen.h"
#include "screens/PopupManager.h"
#include "screens/ScreenManager.h"

#include <algorithm>
#include <cctype>
#include <functional>

using namespace engine::display;

namespace dev {

namespace {

// Null counts as not on stage. Only the object's own visible flag is read, not those of its
// parents.
bool onStage(const std::shared_ptr<DisplayObject>& object)
{
    return object && object->stage() && object->visible();
}

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Walks depth first in child order, so a button drawn later also comes later in the list;
// findButton relies on this when it searches from the end. Nothing below a hidden container is
// collected, and root itself is never added.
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

MapPlayer::MapPlayer(engine::app::App& app, uint64_t seed) : _app(app), _choices(seed)
{
    TcpLogger::setCapture([this](const std::string& line) {
        // "Zarkwell::N::install::session::" then the message: a usage line starts with
        // the hero's road position, an error with the failing operation's name.
        std::size_t at = 0;
        // Each pass moves just past the next "::". In "Zarkwell::1::install::session::12" the
        // position goes 10, 13, 22, 31, where the message starts. With fewer than four separators
        // it ends as npos and the line is not counted.
        for (int field = 0; field < 4 && at != std::string::npos; ++field)
            at = line.find("::", at) == std::string::npos ? std::string::npos : line.find("::", at) + 2;
        // An empty message is no error either. The cast matters because isdigit is undefined for
        // negative char values, which non-ASCII text can give.
        if (at != std::string::npos && at < line.size() && !std::isdigit(static_cast<unsigned char>(line[at]))) {
            ++_counts.errors;
            std::fprintf(stderr, "error line: %s\n", line.c_str());
        }
    });
}

MapPlayer::~MapPlayer()
{
    // The hook holds a bare this, so it has to be gone before the object is.
    TcpLogger::setCapture(nullptr);
}

void MapPlayer::watchBattle()
{
    // Kept from its first frame: a battle with nothing to tell leaves as it ends.
    if (auto shown = std::dynamic_pointer_cast<BattleScreen>(GameStage::screenManager->activeScreen());
        shown && shown != _battleScreen)
                _battleScreen = shown;
    if (!_battleScreen || !_battleScreen->hasEnded())
        return;
    const auto battle = _battleScreen->battleModel();
    // The local battle pointer, taken just before, is what the counts below read once the screen
    // is let go.
    _battleScreen.reset();
    if (!battle)
        return;
    ++_counts.battles;
    // Running away is a battle without a win, but not a death.
    if (!battle->isHeroWinner && !battle->fledBattle)
        ++_counts.deaths;
}

// The tally is not cleared between calls, so turns is a total for this object: after play(10),
// play(15) plays five more.
MapPlayer::Tally MapPlayer::play(unsigned turns)
{
    _wanted = turns;
    // About a minute of game time a turn at the most, so a stuck game ends the run.
    const unsigned long limit = static_cast<unsigned long>(turns) * 1800 + 900;
    // Ten turns allow 18900 frames, or 630 seconds of game time at 30 frames a second.
    for (unsigned long frame = 0; frame < limit; ++frame) {
        _app.frame(1000.0 / 30);
        if (!step())
            break;
    }
    if (_counts.turns < _wanted)
    {
        std::fprintf(stderr, "map player: stuck after %u turns on %s\n", _counts.turns, _lastScreen.c_str());
        std::fprintf(stderr, "%s", SceneProbe(_app.stage()).dump().c_str());
    }
    return _counts;
}

void MapPlayer::tap(const std::shared_ptr<DisplayObject>& object)
{
    if (finger) {
        finger(object);
    } else {
        SceneProbe probe(_app.stage());
        probe.tapAt(probe.centreOf(*object));
    }
    _idleFrames = 0;
}

// Only the button's name is lowered, so the text passed in must already be lower case.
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
    // A battle with nothing to tell leaves as it ends: it is counted even mid-switch.
    if (screens && screens->activeScreen())
        watchBattle();
    // A screen still fading in takes no touch: the player waits for it.
    if (!screens || screens->isSwitching() || screens->isFadingIn() || !screens->activeScreen())
        return true;
    _lastScreen = screens->activeScreenName();
    if (holdFingers && holdFingers())
        return true;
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
    // The topmost popup over the screen with a way to answer it: a question gets a
    // yes most of the time, a message or a sheet its OK.
    auto popups = GameStage::popupManager;
    for (bool large : {true, false})
        if (auto question = popups->yesNoPopup(large); onStage(question)) {
            // Four answers in five are yes: a draw of 0.35 accepts, 0.9 declines. The draws come
            // from the player's own generator, so they don't use up the game's random sequence.
            const bool yes = std::uniform_real_distribution<double>(0, 1)(_choices) < 0.8;
            tap(SceneProbe(_app.stage()).find(yes ? GamePopupYesNo::BUTTON_YES : GamePopupYesNo::BUTTON_NO));
            return true;
        }
    auto stage = _app.stage();
    auto screen = GameStage::screenManager->activeScreen();
    // Runs from the topmost child down. The test comes before the decrement, so an empty stage
    // ends the loop without wrapping the unsigned index.
    for (std::size_t i = stage->numChildren(); i-- > 0;) {
        auto child = stage->getChildAt(i);
        if (child == screen || !child->visible())
            continue;
        std::vector<std::shared_ptr<Button>> buttons;
        collectButtons(*child, buttons);
        auto named = [&buttons](const char* name) -> std::shared_ptr<Button> {
            for (const auto& button : buttons)
                if (button->name() == name && button->enabled() && button->visible())
                    return button;
            return nullptr;
        };
        auto yes = named(GamePopupYesNo::BUTTON_YES);
        auto no = named(GamePopupYesNo::BUTTON_NO);
        // Yes and no together make a question and are tried first; a yes standing alone is pressed
        // only when there is no OK.
        if (yes && no) {
            const bool sayYes = std::uniform_real_distribution<double>(0, 1)(_choices) < 0.8;
            tap(sayYes ? yes : no);
            return true;
        }
        if (auto ok = named(GamePopup::BUTTON_OK)) {
            tap(ok);
            return true;
        }
        if (yes) {
            tap(yes);
            return true;
        }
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
    // Stored before the lock test below, so a fade that plays while the game is locked is still
    // seen. Only the change from still to playing counts, so one long fade is one teleport.
    _fadeWasPlaying = fading;
    if (Game::isLocked() || map->isLeaving())
        return true;
    // Remembering the tile keeps a hero who stands in a town from being counted again at each
    // step.
    if (auto tile = Game::mainModel->currentMapTile; tile && tile->isCheckpoint() && int(tile->index) != _lastTownTile) {
        _lastTownTile = static_cast<int>(tile->index);
        ++_counts.towns;
    }
    // Placed after the lock test, so the run ends only when the last throw's walk is over.
    if (_counts.turns >= _wanted)
        return false;
    const auto& hero = Game::player->hero();
    const auto& rest = map->hud()->buttonRest();
    // Doubling avoids a rounded half: at a maximum of 100, 49 health rests and 50 walks on.
    if (restWhenHurt && hero->health * 2 < hero->actualMaxHealth() && onStage(rest) && rest->enabled()) {
        tap(rest);
        return true;
    }
    if (beforeThrow && beforeThrow())
        return true;
    // A throw counts once the die has taken it: the map locks for the walk.
    const unsigned before = Game::player->globalPosition;
    tap(map->cube());
    // A tap that the die did not take changes neither value, so it isn't counted and is tried
    // again later.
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
    if (auto battle = std::dynamic_pointer_cast<BattleScreen>(GameStage::screenManager->activeScreen())) {
        // Attack whenever the screen lets the hero act; between blows it plays them.
        if (auto attack = battle->button(BattleScreen::BUTTON_ATTACK); attack && attack->enabled() && battle->isEnabled())
            tap(attack);
        return true;
    }
    for (const char* way : {"map", "back", "return"})
        if (auto button = findButton(way)) {
            tap(button);
            return true;
        }
    // A screen with no way back known to the player: the map again after a while.
    if (rescueStuckScreens && _idleFrames > 90 && !Game::isLocked())
        GameStage::screenManager->activateScreen<MapScreen>();
    return true;
}

}
