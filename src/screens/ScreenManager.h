#pragma once
#include "engine/core/LifeGuard.h"
#include "screens/ScreenList.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::display {
class Stage;
}
namespace model {
class DungeonModel;
}
namespace model::battle {
class BattleModel;
}
class BaseScreen;
class FadeInEffect;
class Loading;

// Shows one screen at a time, of the classes in the screen list (screens/ScreenList.h).
// A switch covers the stage with the loading overlay, disposes the old screen and frees
// its assets, loads the new screen's assets and fades it in; the ad layer gets its moments and a message kept for after the change
// is shown over the new screen.
//
// Timing: activateScreen records the request and takes the old screen off the stage
// at once; the old screen is disposed from the later-events queue, so a screen may
// switch away from inside its own button handler. From the request until the new
// screen has faded in every touch is swallowed, and a request made during another switch
// replaces it: the last request wins and exactly one screen is ever on the stage.
class ScreenManager {
public:
    using ScreenFactory = std::function<std::shared_ptr<BaseScreen>()>;
    using BattleScreenFactory = std::function<std::shared_ptr<BaseScreen>(std::shared_ptr<model::battle::BattleModel>)>;

    // Fills the screen-name table from the screen list; the stage is the
    // shell's one (Assets::stage) unless a test gives its own.
    explicit ScreenManager(std::weak_ptr<engine::display::Stage> stage = {});
    ~ScreenManager();

    // --- switching ---
    // To a new screen of a listed class (the battle comes from its model instead).
    template <class Screen>
    void activateScreen()
    {
        static_assert(ScreenName<Screen>::made == ScreenRow::ByName, "made from its model, never by name");
        activateScreen(std::string(screenNameOf<Screen>()));
    }
    // To `screen`, or to a new screen of the table's class for `name` (a name read
    // from elsewhere: the previous screen, the developer tool). A name outside the
    // table is logged with the name and the current screen stays. The names and the
    // ad layer's moments change at once; the rest happens between frames.
    void activateScreen(const std::string& name, std::shared_ptr<BaseScreen> screen = nullptr);
    void activateBattle(std::shared_ptr<model::battle::BattleModel> battle);
    void activateDungeon(std::shared_ptr<model::DungeonModel> dungeon);
    // A new screen of the class that was active when the last switch began.
    void activatePrevious();
    // True from the moment a switch to the battle begins.
    bool IsInBattle() const { return _activeScreenName == screenNameOf<BattleScreen>(); }

    // Shown by the message popup once the next switch completes, then cleared.
    std::string pendingMessage;

    // --- the screen-name table ---
    // Made from the screen list; tests put stand-ins under a listed name.
    void registerScreen(const std::string& name, ScreenFactory factory);
    bool hasScreen(const std::string& name) const { return _screens.count(name) != 0; }
    template <class Screen>
    bool hasScreen() const
    {
        return hasScreen(std::string(screenNameOf<Screen>()));
    }
    // The battle screen is made only here, from its model; until its maker is
    // installed a battle switch is logged and does not happen.
    static inline BattleScreenFactory makeBattleScreen;

    // --- state ---
    const std::shared_ptr<BaseScreen>& activeScreen() const { return _activeScreen; }
    const std::string& activeScreenName() const { return _activeScreenName; }
    const std::string& previousScreenName() const { return _previousScreenName; }
    const std::shared_ptr<FadeInEffect>& fadeEffect() const { return _fade; }
    const std::shared_ptr<Loading>& loading() const { return _loading; }
    // Switches begun and not completed yet.
    bool isSwitching() const { return _switching; }
    // The new screen is on the stage and the fade still goes on over it: no touch yet.
    bool isFadingIn() const { return _fadingIn; }

private:
    std::shared_ptr<engine::display::Stage> stage() const;
    void makeEffects();
    void runAdRule(const std::string& previousName, const std::string& newName);
    void setTouchesBlocked(bool blocked);
    // The steps of a switch that run between frames, for the request `generation`.
    void applySwitch(unsigned generation);
    void onAssetsLoaded(unsigned generation, const std::shared_ptr<BaseScreen>& screen);
    void showIncoming(unsigned generation, const std::shared_ptr<BaseScreen>& screen, bool atBottom);
    bool isCurrent(unsigned generation) const { return generation == _switchGeneration; }
    void disposeActive();
    // A requested screen that a later request replaced: never shown, disposed, and its
    // assets freed when they were asked for.
    void dropIncoming();
    void complete(const std::shared_ptr<BaseScreen>& screen);
    // The fade of the switch `generation` has gone: touches reach the new screen.
    void endFade(unsigned generation);
    // Longest a fade may take to report its end before touches are let in regardless.
    static constexpr double fadeBackstopMs = 1000;

    std::weak_ptr<engine::display::Stage> _stage;
    std::map<std::string, ScreenFactory> _screens;
    std::shared_ptr<BaseScreen> _activeScreen;
    std::string _activeScreenName;
    std::string _previousScreenName;
    std::shared_ptr<FadeInEffect> _fade;
    std::shared_ptr<Loading> _loading;
    // The screen requested and not shown yet, and whether its assets were asked for.
    std::shared_ptr<BaseScreen> _incoming;
    bool _incomingAssetsAsked = false;
    // The class of the screen that the running switch leaves, and whether there was
    // one (the first switch of the run shows its screen without the fade).
    std::string _leavingName;
    bool _fadeToIncoming = false;
    bool _switching = false;
    bool _fadingIn = false;
    unsigned _switchGeneration = 0;
    engine::LifeGuard _guard;  // declared last: delayed callbacks end before anything else
};
