#pragma once
#include "base/BaseScreen.h"
#include "common/Helper.h"
#include "globals/InputLock.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace engine::display {
class TouchEvent;
}
namespace model {
class MapUpdateResult;
}
namespace model::battle {
class BattleModel;
}
namespace objects::map {
class Cube;
class DayNight;
class Interface;
class MapBackgroundScroll;
class MapShieldScroll;
class PrepareForBattleTransition;
class SleepPopup;
}
class EffectsDisplay;
class FadeInEffect;
class ScenarioOverlay;

// The world map, where the game is played turn by turn: the hero on the road of
// shields, the walk die, the sky, the HUD. A throw walks the hero and shows the tile's
// outcome as a queue of popups that may end in a battle, a teleport, a merchant's offer
// or a jump of the day clock; from here the player also rests, pauses, and opens the
// quest journal, the inventory and the town. Drawn unscaled on the 480 x 320 stage; it
// keeps no game state: every visit builds it anew from the model.
class MapScreen : public BaseScreen {
public:
    // True until a map screen has started the walk music once in this run.
    static inline bool _once = true;
    // How far the fog lies beyond the first unexplored tile.
    static constexpr unsigned fogTilesAhead = 6;
    static constexpr double skyWalkTimeScale = 0.05;
    static constexpr double teleportLandingDelayMs = 1000;

    MapScreen();
    void onAddedToStage() override;
    void onDispose() override;

    // --- the parts, for the developer tool and the tests ---
    const std::shared_ptr<objects::map::MapShieldScroll>& road() const { return _scroll; }
    const std::shared_ptr<objects::map::MapBackgroundScroll>& background() const { return _mapBackgroundScroll; }
    const std::shared_ptr<objects::map::DayNight>& sky() const { return _dayNight; }
    const std::shared_ptr<engine::display::Image>& fog() const { return _fog; }
    double fogShift() const { return _fogShift; }
    const std::shared_ptr<objects::map::Cube>& cube() const { return _cube; }
    const std::shared_ptr<objects::map::Interface>& hud() const { return _interface; }
    const std::shared_ptr<objects::map::SleepPopup>& sleepPopup() const { return _sleepPopup; }
    const std::shared_ptr<objects::map::PrepareForBattleTransition>& banner(bool english) const
    {
        return english ? _prepareForBattleTransition : _prepareForBattleTransitionRus;
    }
    const std::shared_ptr<ScenarioOverlay>& scenarioOverlay() const { return _scenarioOverlay; }
    const std::shared_ptr<FadeInEffect>& fadeEffect() const { return _fadeInEffect; }
    bool isHudSuspended() const { return _hudSuspended; }
    // True from a throw or a teleport until the tile it reaches is resolved.
    bool isWalking() const { return _walkLock.isHeld(); }
    // True from a tap that leaves the map (a HUD switch, a battle banner) on.
    bool isLeaving() const { return _isLeaving; }

    // The road x of the fog's left edge for a first unexplored tile u: the road
    // position of tile u + 6.
    static double fogShiftFor(unsigned firstUnexplored);

    // The queue of one tile's outcome: new challenge, completed quests, completed
    // challenges and the message, each after the one before is closed; then the battle,
    // the teleport, or the merchant's offer or the day-and-night jump.
    void showResult(const std::shared_ptr<model::MapUpdateResult>& result);

private:
    void buildRoad();
    void playWalkMusic();
    void listen();

    void _onScenario();
    void _onTouched(engine::display::TouchEvent& event);
    void _throwDice();
    void _onTileUpdate();
    void _onFrame();
    // The popups of a tile's news: new challenge, completed quests, completed
    // challenges, the message.
    std::vector<Helper::AsyncStep> newsSteps(const std::shared_ptr<model::MapUpdateResult>& result);
    // The news of a step whose question was pending, taken for the question's outcome.
    std::vector<Helper::AsyncStep> takePendingNews();
    void _teleport();
    void _offerMerchant(const std::shared_ptr<model::MapUpdateResult>& result, std::function<void()> done);
    void _startBattle(const std::shared_ptr<model::battle::BattleModel>& battle);
    void _onLair(const std::any& data);
    void _onDungeon(const std::any& data);
    void _onInterfaceButtonClick(const std::string& name);
    bool _passesTutorialGate(const std::string& name);
    void _switchTo(std::string_view screenName);
    void _rest();
    void _updateInterface();
    void _updateEffects();
    void _updateFogPosition();
    void _placeFog(double roadShift);

    std::shared_ptr<objects::map::MapShieldScroll> _scroll;
    std::shared_ptr<objects::map::MapBackgroundScroll> _mapBackgroundScroll;
    std::shared_ptr<objects::map::DayNight> _dayNight;
    std::shared_ptr<engine::display::Image> _fog;
    double _fogShift = 0;
    std::shared_ptr<objects::map::Cube> _cube;
    std::shared_ptr<objects::map::Interface> _interface;
    std::shared_ptr<EffectsDisplay> _effectDisplay;
    std::shared_ptr<FadeInEffect> _fadeInEffect;
    std::shared_ptr<objects::map::SleepPopup> _sleepPopup;
    std::shared_ptr<objects::map::PrepareForBattleTransition> _prepareForBattleTransition;
    std::shared_ptr<objects::map::PrepareForBattleTransition> _prepareForBattleTransitionRus;
    std::shared_ptr<ScenarioOverlay> _scenarioOverlay;
    // The map's own holds on input: from a throw (or a teleport) to the end of the
    // walk, a rest, the battle banner.
    InputLock _walkLock;
    InputLock _restLock;
    InputLock _bannerLock;
    // Held from a lair's or a dungeon's answer until the tile's news is up.
    InputLock _questionLock;
    std::shared_ptr<model::MapUpdateResult> _pendingResult;
    bool _hudSuspended = false;
    bool _isLeaving = false;
};
