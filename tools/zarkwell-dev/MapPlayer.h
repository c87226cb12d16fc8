#pragma once
#include <cstdint>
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

private:
    bool step();
    // Counts each battle screen's battle once, when it has ended.
    void watchBattle();
    bool answerPopup();
    bool onMap();
    bool onOtherScreen();
    void tap(const std::shared_ptr<engine::display::DisplayObject>& object);
    std::shared_ptr<engine::display::Button> findButton(const std::string& nameContains) const;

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
