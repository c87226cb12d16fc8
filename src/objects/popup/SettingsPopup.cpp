/*
 * Builds the sound, music and language dialog when it enters the stage and turns its input into
 * changes of Game::userSettings. Switches and volume bars write to the settings and to the live
 * sound managers side by side. A language change, from a radio or a tap on a language's name,
 * stores the locale and ends in applyLanguage, which redraws radios, labels and button sets from
 * Game::isEnglish. Settings and managers may be null: the controls still appear, and the step that
 * needs the missing object is skipped.
 */
#include "objects/popup/SettingsPopup.h"

#include "Assets.h"
#include "Game.h"
#include "GameStage.h"
#include "common/AssetNames.h"
#include "common/sound/SoundManager.h"
#include "globals/UserSettings.h"
#include "globals/Utils.h"
#include "objects/pause/ToggleButton.h"
#include "objects/pause/Trackbar.h"
#include "screens/PopupManager.h"
#include "screens/ScreenManager.h"

using namespace engine::display;
using objects::pause::Trackbar;

namespace {

const char* const english = "en-US";
const char* const russian = "ru-RU";

// The name is given to the button and is what onButton later compares, so it has to be one of the
// BUTTON_ constants.
struct PauseButton {
    const char* name;
    const char* picture;  // without the language postfix
    float x;
};
const PauseButton pauseButtons[] = {
    {SettingsPopup::BUTTON_CONTINUE, "pause/button_continue", 56},
    {SettingsPopup::BUTTON_TO_TITLE, "pause/button_totitle", 280},
    {SettingsPopup::BUTTON_EXIT_GAME, "pause/button_exitgame", 504},
};
constexpr float pauseButtonsY = 420;

// Gives 12 textures (six shared ones and three buttons in two languages) and eight text keys. A
// picture or key newly used in onAddedToStage belongs here too.
std::vector<AssetName> namesOfAssets()
{
    std::vector<AssetName> names = {
        {AssetKind::Texture, "pause/bg"},
        {AssetKind::Texture, "controls/checkbox_on"},
        {AssetKind::Texture, "controls/checkbox_empty"},
        {AssetKind::Texture, "controls/radiobtn_on"},
        {AssetKind::Texture, "controls/radiobtn_off"},
        {AssetKind::Texture, "controls/button_back"},
    };
    // Both languages are listed whatever the current one is, because pause mode builds both button
    // sets and merely hides one. "pause/button_continue" yields "pause/button_continue_eng" and
    // "pause/button_continue_rus".
    for (const auto& b : pauseButtons)
        for (const char* postfix : {"_eng", "_rus"})
            names.push_back({AssetKind::Texture, std::string(b.picture) + postfix});
    for (const char* key : {"Ssettings_sound_on", "Ssettings_music_on", "Ssettings_sound_volume",
             "Ssettings_music_volume", "Ssettings_lang", "Ssettings_lang_eng", "Ssettings_lang_rus", "Ssettings_desc"})
        names.push_back({AssetKind::TextKey, key});
    return names;
}

const AssetNames::Registration assetNames("SettingsPopup", namesOfAssets());

}

SettingsPopup::SettingsPopup()
{
    // Positions below are in the popup's own units, twice those of its parent: x 504 lands 252
    // from the popup's left.
    setScale(0.5f);
    setHandleTouch(true);
}

void SettingsPopup::onAddedToStage()
{
    auto settings = Game::userSettings;
    addImage("pause/bg");

    // Without settings the switch starts off, while the volume bars below start at 1.
    _soundCheckbox = addToggleButton<ToggleButton>("controls/checkbox_on", "controls/checkbox_empty", 60, 50,
        settings && settings->isSoundEnabled);
    _soundCheckbox->setName("sound");
    addLabel(142, 66, 240, 44, "Ssettings_sound_on", 30);
    _musicCheckbox = addToggleButton<ToggleButton>("controls/checkbox_on", "controls/checkbox_empty", 400, 50,
        settings && settings->isMusicEnabled);
    _musicCheckbox->setName("music");
    addLabel(482, 66, 240, 44, "Ssettings_music_on", 30);

    addLabel(60, 150, 260, 38, "Ssettings_sound_volume", 26);
    addLabel(60, 222, 260, 38, "Ssettings_music_volume", 26);
    // A change is heard at once; the file follows with the next save.
    _soundVolume = std::make_shared<Trackbar>([](double value) {
        // Settings and manager are looked up at each change instead of being captured, so either
        // may be missing or replaced while the popup is open.
        if (Game::userSettings)
            Game::userSettings->soundVolume = value;
        if (Assets::soundsManager)
            Assets::soundsManager->setMasterVolume(value);
    });
    _musicVolume = std::make_shared<Trackbar>([](double value) {
        if (Game::userSettings)
            Game::userSettings->musicVolume = value;
        if (Assets::musicManager)
            Assets::musicManager->setMasterVolume(value);
    });
    _soundVolume->setName("soundVolume");
    _musicVolume->setName("musicVolume");
    _soundVolume->setValue(settings ? settings->soundVolume : 1);
    _musicVolume->setValue(settings ? settings->musicVolume : 1);
    addChildPos(_soundVolume, 320, 144);
    addChildPos(_musicVolume, 320, 216);

    addLabel(60, 300, 170, 40, "Ssettings_lang", 28);
    // Neither radio gets a starting state here; applyLanguage sets the pair at the end of the
    // build.
    _englishRadio = addToggleButton<ToggleButton>("controls/radiobtn_on", "controls/radiobtn_off", 230, 286);
    _englishRadio->setName("english");
    addLabel(310, 300, 160, 44, "Ssettings_lang_eng", 30);
    _russianRadio = addToggleButton<ToggleButton>("controls/radiobtn_on", "controls/radiobtn_off", 480, 286);
    _russianRadio->setName("russian");
    addLabel(560, 300, 160, 44, "Ssettings_lang_rus", 30);

    if (fromMain) {
        auto desc = addLTextBlack(60, 366, 660, 66, "Ssettings_desc", 22, true);
        // This text bypasses addLabel, so it is registered by hand; otherwise applyLanguage would
        // leave the bare key on screen.
        _labels.emplace_back(desc, "Ssettings_desc");
        // 348 / 0.7 is about 497, which the button's scale of 0.7 brings back to 348.
        addButton("controls/button_back", 348 / 0.7f, 436 / 0.7f, 0.7f, BUTTON_BACK);  // placed in its own scale
    } else {
        // Two sets stand in the same place and applyLanguage shows one of them. From the title
        // menu both pointers stay null.
        _englishButtons = std::make_shared<SpriteAddedToStage>();
        _russianButtons = std::make_shared<SpriteAddedToStage>();
        _englishButtons->setName("eng");
        _russianButtons->setName("rus");
        addChild(_englishButtons);
        addChild(_russianButtons);
        for (const auto& b : pauseButtons) {
            // The twin buttons share one name, so onButton needs no knowledge of the language.
            _englishButtons->addButton(std::string(b.picture) + "_eng", b.x, pauseButtonsY, 1, b.name);
            _russianButtons->addButton(std::string(b.picture) + "_rus", b.x, pauseButtonsY, 1, b.name);
        }
    }
    // Comes after the build because it uses both radios unchecked and fills the labels, and before
    // the listeners, so the states set here cannot reach onToggle.
    applyLanguage();

    _toggleListener = addEventListener(ToggleButton::EVENT_TOGGLE_CHANGED, [this](Event& e) {
        onToggle(e.target());
    });
    _buttonListener = addEventListener(Event::TRIGGERED, [this](Event& e) {
        if (auto target = e.target())
            onButton(target->name());
    });
}

void SettingsPopup::addLabel(float x, float y, float width, float height, const std::string& key, float size)
{
    // The key serves as the first text and as the field's name; applyLanguage replaces the text
    // with the translation.
    auto field = addLTextBlack(x, y, width, height, key, size, true);
    field->setName(key);
    _labels.emplace_back(field, key);
}

std::shared_ptr<TextField> SettingsPopup::label(const std::string& key) const
{
    for (const auto& [field, k] : _labels)
        if (k == key)
            return field;
    return nullptr;
}

// Lets the language names work like their radios. A tap on the language already in use is ignored,
// which spares a save.
void SettingsPopup::onTouched(const std::shared_ptr<DisplayObject>& target)
{
    // label() can return null, and a null target would compare equal to it.
    if (!target)
        return;
    const bool isEnglish = Game::isEnglish();
    if (target == label("Ssettings_lang_eng") && !isEnglish)
        setLanguage(english);
    else if (target == label("Ssettings_lang_rus") && isEnglish)
        setLanguage(russian);
}

// Runs after the control has flipped, so isToggled() is already the new state. The sound and music
// branches apply it to the manager, store it and save.
void SettingsPopup::onToggle(const std::shared_ptr<DisplayObject>& toggle)
{
    auto settings = Game::userSettings;
    if (!settings || !toggle)
        return;
    if (toggle == _soundCheckbox) {
        const bool on = _soundCheckbox->isToggled();
        if (Assets::soundsManager)
            Assets::soundsManager->muteAll(!on);
        settings->isSoundEnabled = on;
        saveSettings();
    } else if (toggle == _musicCheckbox) {
        const bool on = _musicCheckbox->isToggled();
        if (Assets::musicManager)
            Assets::musicManager->muteAll(!on);
        settings->isMusicEnabled = on;
        saveSettings();
    } else if (toggle == _englishRadio || toggle == _russianRadio) {
        auto& tapped = toggle == _englishRadio ? _englishRadio : _russianRadio;
        auto& other = toggle == _englishRadio ? _russianRadio : _englishRadio;
        // With English in use, a tap on the Russian radio leaves both on: English is switched off
        // and the locale becomes "ru-RU". A tap on the English radio turns it off, and the other
        // branch turns it on again. When the tapped one is on and the other off, the pair is
        // already right and neither branch runs.
        if (tapped->isToggled() && other->isToggled()) {
            other->setToggled(false);
            setLanguage(toggle == _englishRadio ? english : russian);
        } else if (!tapped->isToggled()) {
            // The radio of the language in use stays on: nothing changes.
            tapped->setToggled(true);
        }
    }
}

void SettingsPopup::setLanguage(const std::string& locale)
{
    if (!Game::userSettings)
        return;
    // Stored before applyLanguage, which takes no locale and asks Game::isEnglish afresh.
    Game::userSettings->locale = locale;
    saveSettings();
    applyLanguage();
}

// Safe to repeat, since it derives everything from the current language. The radios must exist by
// now; the button sets may not.
void SettingsPopup::applyLanguage()
{
    const bool isEnglish = Game::isEnglish();
    _englishRadio->setToggled(isEnglish);
    _russianRadio->setToggled(!isEnglish);
    for (const auto& [field, key] : _labels)
        field->setText(Utils::getLocalizedString(key));
    if (_englishButtons)
        _englishButtons->setVisible(isEnglish);
    if (_russianButtons)
        _russianButtons->setVisible(!isEnglish);
}

void SettingsPopup::onButton(const std::string& name)
{
    auto screens = GameStage::screenManager;
    auto popups = GameStage::popupManager;
    // Keeps the popup alive to the end of this method, even if closing it drops the last other
    // reference.
    auto self = shared_from_this();
    if (name == BUTTON_BACK || name == BUTTON_CONTINUE) {
        // Called for back and continue, not for the way to the title or the exit. It runs before
        // the save, so settings it changes are written too.
        if (onClose)
            onClose();
        saveSettings();
        if (popups)
            popups->closeSettingsPopup(self);
    } else if (name == BUTTON_TO_TITLE) {
        // The popup is saved and closed before the title screen replaces the one it lies on.
        saveSettings();
        if (popups)
            popups->closeSettingsPopup(self);
        if (screens)
            screens->activateScreen<MainMenuScreen>();
    } else if (name == BUTTON_EXIT_GAME) {
        // Saved first, so volume moves not yet written are not lost with the exit.
        saveSettings();
        Game::exit();
    }
}

// Does nothing without settings, so callers need no check of their own.
void SettingsPopup::saveSettings()
{
    if (Game::userSettings)
        Game::userSettings->save();
}
