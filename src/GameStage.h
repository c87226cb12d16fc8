#pragma once
#include "base/SpriteAddedToStage.h"

#include <functional>
#include <memory>

class IAdverisment;
class PopupManager;
class ScreenManager;

// The display root of the game: the half of the registry that the model never sees.
// Making it runs the model's start-up (Game) and then the display side's own steps;
// its first addition to the stage starts the studio intro and the first load, and
// the title menu follows. Screens and popups are added to the stage beside it.
class GameStage : public SpriteAddedToStage {
public:
    // --- display-side single instances ---
    static inline std::shared_ptr<ScreenManager> screenManager;
    static inline std::shared_ptr<PopupManager> popupManager;
    // Empty until the display root has been created (the device shell sets it).
    static inline std::shared_ptr<IAdverisment> advertisment;

    GameStage();
    void onAddedToStage() override;

    // What a desktop window's close request runs: the close is cancelled and the exit
    // begins, unless it has begun already (then the window may close).
    static bool allowClose();
    // The one call that points every hook of the shell at its managers: the model's
    // (yes/no question, message, battle flag, ad banner) and the asset tables' (popups
    // freed with their screens, the loading overlay). Developer commands and tests that
    // show screens call it too. Quitting is the application's own (ZarkwellMobile).
    static void installHooks();
    // Drops the display side's single instances and every hook (tests, tools).
    static void reset();
    // Mute switches and master volumes of the two players from the settings.
    static void applySoundSettings();

    // Called once the first load is done (the shell switches to the title menu there).
    std::function<void()> onFirstLoadDone;
};
