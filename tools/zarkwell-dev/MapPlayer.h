#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>

namespace engine::app {
class App;
}
namespace engine::display {
class Button;
class DisplayObject;
}

class BattleScreen;

namespace dev {

// Plays the game on the real map screen, frame by frame on the app's clock, through
// the touch layer only: taps the die, answers every popup, rests when health runs low,
// taps Attack on the battle screen and the way back from the other screens.
class MapPlayer {
public:
    struct Tally {
        unsigned turns = 0, battles = 0, deaths = 0, towns = 0, teleports = 0, errors = 0;
    };

    MapPlayer(engine::app::App& app, uint64_t seed);
    ~MapPlayer();

    Tally play(unsigned turns);
    // One frame's decision, for a driver that runs the frames itself: false once the
    // turns asked for are played (see wantTurns) and the map is quiet again.
    bool step();
    void wantTurns(unsigned turns) { _wanted = turns; }
    const Tally& tally() const { return _counts; }

    // A driver's own handling, asked first: on the map before the die is tapped, and on
    // any other screen (or popup over it) before the player's plain ways back. Each
    // returns true when it has tapped something this frame.
    std::function<bool()> beforeThrow;
    std::function<bool()> onOtherScreenFirst;
    // Asked before the player's own answers to the popups, on every screen.
    std::function<bool()> popupFirst;
    // True while the driver wants no tap at all (it is looking at something new).
    std::function<bool()> holdFingers;
    // Off: the hero walks on however hurt he is.
    bool restWhenHurt = true;
    // On: a screen with no way back known to the player is left for the map after a
    // while, as a stuck player would restart; off, it stays (a clumsy run counts it).
    bool rescueStuckScreens = true;
    // The driver's own finger for every tap, when set.
    std::function<void(const std::shared_ptr<engine::display::DisplayObject>&)> finger;

    // A finger's tap on the middle of an object, through the stage's touch layer.
    void tap(const std::shared_ptr<engine::display::DisplayObject>& object);
    // The topmost live, visible button whose name contains the text (any case).
    std::shared_ptr<engine::display::Button> findButton(const std::string& nameContains) const;

private:
    // Counts each battle screen's battle once, when it has ended.
    void watchBattle();
    bool answerPopup();
    bool onMap();
    bool onOtherScreen();

    engine::app::App& _app;
    std::mt19937_64 _choices;
    unsigned _wanted = 0;
    unsigned _idleFrames = 0;
    int _lastTownTile = -1;
    bool _fadeWasPlaying = false;
    std::string _lastScreen;
    std::shared_ptr<BattleScreen> _battleScreen;
    Tally _counts;
};

}
