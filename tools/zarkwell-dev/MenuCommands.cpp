// `zarkwell-dev scene menu`: the front end's screens as a player sees them, for looking
// at their art and layout without walking through the start-up.
#include "SceneRegistry.h"
#include "ShellScene.h"

#include "Assets.h"
#include "Game.h"
#include "GameStage.h"
#include "engine/anim/WorldClock.h"
#include "engine/core/Clock.h"
#include "globals/UserSettings.h"
#include "objects/IntroPopup.h"
#include "screens/HelpScreen.h"
#include "screens/MainMenuScreen.h"
#include "screens/PopupManager.h"
#include "screens/ScreenManager.h"

#include <cstdio>
#include <filesystem>

namespace {

// Returns before the chosen screen is up: the switch and the delayed steps happen in frames the
// caller runs afterwards.
bool buildMenuScene(dev::SceneContext& scene)
{
    const std::string screen = scene.args.get("--screen", "MainMenuScreen");
    startShellScene(scene, "zarkwell-dev-menu", scene.args.get("--locale", "en-US"));
    const dev::DevArgs& args = scene.args;
    // The name is copied because the callback may outlive this function; args refers to
    // scene.args, so the scene must live until the callback has run.
    Assets::init([screen, &args] {
        auto screens = GameStage::screenManager;
        // Both words open the same popup over the main menu; only the flag differs, true for
        // settings and false for pause.
        if (screen == "settings" || screen == "pause") {
            screens->activateScreen<MainMenuScreen>();
            GameStage::popupManager->showSettingsPopup(screen == "settings");
        } else if (screen == "intro") {
            screens->activateScreen<MainMenuScreen>();
            (void)engine::Clock::instance().callLater(500, [] {
                // If another screen is active when the 500 ms are up, the cast gives null and no
                // intro plays.
                if (auto menu = std::dynamic_pointer_cast<MainMenuScreen>(GameStage::screenManager->activeScreen()))
                    menu->intro(Game::isEnglish())->playIntro([] {});
            });
        } else {
            screens->activateScreen(screen);
        }
        // --page N: the help screen turned to page N, as by taps on next.
        if (const long long page = args.getInt("--page", 1); page > 1)
            (void)engine::Clock::instance().callLater(1000, [page] {
                auto active = GameStage::screenManager->activeScreen();
                // A screen without this button gives null, so --page has no effect there.
                auto next = active ? active->getChildByName(HelpScreen::BUTTON_NEXT) : nullptr;
                // Counting starts at the page already shown: --page 3 triggers next twice.
                for (long long i = 1; next && i < page; ++i)
                    next->dispatchEventWith(engine::display::Event::TRIGGERED, true);
            });
    });
    return true;
}

// A run shorter than the 500 ms and 1000 ms delays ends before the intro or the page turn.
const dev::SceneKindRegistration menu({"menu",
    "the front end: --screen MainMenuScreen|HelpScreen|CreditsScreen|settings|pause|intro [--locale ru-RU] [--page N] "
    "(give --frames 60 or more)",
    buildMenuScene});

}
