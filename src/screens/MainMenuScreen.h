#pragma once
#include "base/BaseScreen.h"
#include "globals/InputLock.h"

#include <memory>
#include <vector>

class IntroPopup;
class SimpleArmature;

// The title menu: continue, new game, how to play, options and about, in one button set
// per language, the version line, and the new-game intro. The first screen after the
// loading and the one the pause popup's to-title button returns to.
class MainMenuScreen : public BaseScreen {
public:
    // Button names, the same in both sets (each set is a child named by its postfix).
    static constexpr const char* BUTTON_CONTINUE = "BUTTON_CONTINUE";
    static constexpr const char* BUTTON_NEW_GAME = "BUTTON_NEW_GAME";
    static constexpr const char* BUTTON_HELP = "BUTTON_HELP";
    static constexpr const char* BUTTON_OPTIONS = "BUTTON_OPTIONS";
    static constexpr const char* BUTTON_ABOUT = "BUTTON_ABOUT";

    // Drawn at half scale: laid out on the 960 x 640 grid.
    MainMenuScreen();
    void onAddedToStage() override;
    void onDispose() override;

    // The button set and the version text of the current language; also the settings
    // popup's close callback.
    void refreshLanguage();

    const std::shared_ptr<IntroPopup>& intro(bool english) const { return english ? _introEnglish : _introRussian; }

private:
    std::shared_ptr<SpriteAddedToStage> makeButtonSet(const std::string& postfix, float x, float y);
    void registerContinueButton(const std::shared_ptr<engine::display::Button>& button);
    void onButton(const std::string& name);
    void askNewGame();
    void startNewGame();

    std::shared_ptr<SimpleArmature> _decoration;
    std::shared_ptr<SpriteAddedToStage> _englishSet;
    std::shared_ptr<SpriteAddedToStage> _russianSet;
    std::shared_ptr<engine::display::TextField> _versionText;
    std::shared_ptr<IntroPopup> _introEnglish;
    std::shared_ptr<IntroPopup> _introRussian;
    // Held while the new-game intro plays.
    InputLock _introLock;
};
