#pragma once
#include "base/SpriteAddedToStage.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class ToggleButton;
namespace objects::pause {
class Trackbar;
}

// The one settings dialog: sound and music switches with their volumes and the
// language, in two modes. From the title menu (fromMain) it also describes itself and
// has back; from the map it is the pause popup with continue, to title and exit game.
// Every change is heard or seen at once and the settings file is written at each
// switch, each language change and at the close. Made for every opening and disposed
// at its close by the screen manager.
class SettingsPopup : public SpriteAddedToStage {
public:
    static constexpr const char* BUTTON_BACK = "BUTTON_BACK";
    static constexpr const char* BUTTON_CONTINUE = "BUTTON_CONTINUE";
    static constexpr const char* BUTTON_TO_TITLE = "BUTTON_TO_TITLE";
    static constexpr const char* BUTTON_EXIT_GAME = "BUTTON_EXIT_GAME";

    SettingsPopup();

    // Set by the opener before the popup is shown.
    bool fromMain = false;
    std::function<void()> onClose;

    void onAddedToStage() override;
    void onTouched(const std::shared_ptr<DisplayObject>& target) override;

    // "en-US" or "ru-RU": stored and saved, then the radios, the labels and (pause mode)
    // the button sets follow.
    void setLanguage(const std::string& locale);

    // --- parts, for the screens and tests that look at them ---
    const std::shared_ptr<ToggleButton>& soundCheckbox() const { return _soundCheckbox; }
    const std::shared_ptr<ToggleButton>& musicCheckbox() const { return _musicCheckbox; }
    const std::shared_ptr<ToggleButton>& englishRadio() const { return _englishRadio; }
    const std::shared_ptr<ToggleButton>& russianRadio() const { return _russianRadio; }
    const std::shared_ptr<objects::pause::Trackbar>& soundVolume() const { return _soundVolume; }
    const std::shared_ptr<objects::pause::Trackbar>& musicVolume() const { return _musicVolume; }
    // Labels by their key (null when the mode has no such label).
    std::shared_ptr<engine::display::TextField> label(const std::string& key) const;

private:
    void addLabel(float x, float y, float width, float height, const std::string& key, float size);
    void onToggle(const std::shared_ptr<DisplayObject>& toggle);
    void onButton(const std::string& name);
    void applyLanguage();
    static void saveSettings();

    std::shared_ptr<ToggleButton> _soundCheckbox;
    std::shared_ptr<ToggleButton> _musicCheckbox;
    std::shared_ptr<ToggleButton> _englishRadio;
    std::shared_ptr<ToggleButton> _russianRadio;
    std::shared_ptr<objects::pause::Trackbar> _soundVolume;
    std::shared_ptr<objects::pause::Trackbar> _musicVolume;
    std::vector<std::pair<std::shared_ptr<engine::display::TextField>, std::string>> _labels;
    std::shared_ptr<SpriteAddedToStage> _englishButtons;
    std::shared_ptr<SpriteAddedToStage> _russianButtons;
    engine::Subscription _toggleListener;
    engine::Subscription _buttonListener;
};
