/*
 * Builds the menu in both languages at once and switches by visibility, so a language change in
 * the settings needs no rebuilding. Button events reach onButton by name, and the names are the
 * same in both sets. A new game runs through askNewGame and startNewGame to the intro's callback,
 * which opens the map. Continue depends on both the saved game and the input lock, and is
 * therefore registered apart from the other buttons.
 */
#include "screens/MainMenuScreen.h"

#include "Assets.h"
#include "Game.h"
#include "GameStage.h"
#include "base/SimpleArmature.h"
#include "common/AssetNames.h"
#include "common/Helper.h"
#include "common/sound/SoundManager.h"
#include "globals/Palette.h"
#include "globals/SaveData.h"
#include "globals/Utils.h"
#include "monetize/IAdverisment.h"
#include "objects/IntroPopup.h"
#include "screens/PopupManager.h"
#include "screens/ScreenManager.h"

using namespace engine::display;

namespace {

struct MenuButton {
    const char* name;
    const char* picture;  // without the language postfix
};
// The order here is the order in the column from top to bottom. An entry added here also gets its
// textures registered in both languages.
const MenuButton menuButtons[] = {
    {MainMenuScreen::BUTTON_CONTINUE, "main/button_continue"},
    {MainMenuScreen::BUTTON_NEW_GAME, "main/button_new_game"},
    {MainMenuScreen::BUTTON_HELP, "main/button_help"},
    {MainMenuScreen::BUTTON_OPTIONS, "main/button_options"},
    {MainMenuScreen::BUTTON_ABOUT, "main/button_about"},
};

// The button column on the right of the hero, under the name banner (design units).
constexpr float buttonsX = 548;
constexpr float buttonsY = 150;
// The five buttons stand at y = 150, 238, 326, 414 and 502.
constexpr float buttonStep = 88;
constexpr float dimmedAlpha = 0.3f;

bool saveExists()
{
    // A missing save data object counts as no save.
    return Game::saveData && Game::saveData->exists();
}

std::vector<AssetName> namesOfAssets()
{
    std::vector<AssetName> names = {
        {AssetKind::Texture, "main/bg"},
        {AssetKind::Texture, "main/hero_head"},
        {AssetKind::Armature, "UI/main/visulka"},
        {AssetKind::Movement, "temp", "UI/main/visulka"},
        {AssetKind::TextKey, "Smsg_newGame"},
    };
    // The postfixes have to match those given to makeButtonSet, which asks for the same joined
    // names, for example main/button_help_eng.
    for (const auto& b : menuButtons)
        for (const char* postfix : {"_eng", "_rus"})
            names.push_back({AssetKind::Texture, std::string(b.picture) + postfix});
    return names;
}

const AssetNames::Registration assetNames(std::string(screenNameOf<MainMenuScreen>()), namesOfAssets());

}

MainMenuScreen::MainMenuScreen()
{
    setScale(0.5f);
}

void MainMenuScreen::onAddedToStage()
{
    addImage("main/bg");
    addImage("main/hero_head", 60, 190);
    _decoration = std::make_shared<SimpleArmature>("UI/main/visulka");
    addChildPos(_decoration);
    _decoration->playLoop("temp");

    _englishSet = makeButtonSet("_eng", buttonsX, buttonsY);
    _russianSet = makeButtonSet("_rus", buttonsX, buttonsY);

    _versionText = std::make_shared<TextField>(360, 28, "", Assets::FontRumpelName, 20, Palette::creamText);
    _versionText->setHAlign(HAlign::Right);
    _versionText->setVAlign(VAlign::Top);
    _versionText->setKerning(false);
    _versionText->setName("version");
    addChildPos(_versionText, 560, 590);

    _introEnglish = std::make_shared<IntroPopup>(true);
    _introRussian = std::make_shared<IntroPopup>(false);
    addChildPos(_introEnglish);
    addChildPos(_introRussian);

    if (GameStage::advertisment)
        GameStage::advertisment->hide();
    if (Assets::musicManager)
        Assets::musicManager->playSound("music/LOOP_MAIN_MENU", true);
    // Both button sets are visible and the version line is empty until this call, so it has to
    // follow their creation.
    refreshLanguage();

    keep(addEventListener(Event::TRIGGERED, [this](Event& e) {
        if (auto target = e.target())
            onButton(target->name());
    }));
}

void MainMenuScreen::onDispose()
{
    if (_decoration)
        _decoration->dispose();
    // Dropping the pointer makes a second onDispose pass over the decoration.
    _decoration.reset();
}

void MainMenuScreen::refreshLanguage()
{
    const bool english = Game::isEnglish();
    if (_englishSet)
        _englishSet->setVisible(english);
    if (_russianSet)
        _russianSet->setVisible(!english);
    if (_versionText)
        _versionText->setText((english ? "VERSION " : "ВЕРСИЯ ") + Helper::getAppVersion());
}

std::shared_ptr<SpriteAddedToStage> MainMenuScreen::makeButtonSet(const std::string& postfix, float x, float y)
{
    auto set = std::make_shared<SpriteAddedToStage>();
    // Cuts off the underscore, so "_eng" names the set "eng". The postfix must not be empty, as
    // substr(1) would throw.
    set->setName(postfix.substr(1));
    addChild(set);
    for (const auto& b : menuButtons) {
        // Compared as a string, because comparing two char pointers would compare addresses and
        // not text.
        const bool isContinue = std::string(b.name) == BUTTON_CONTINUE;
        // Continue answers the lock and the save together, so it keeps itself registered.
        auto button = set->addButton(b.picture + postfix, x, y, 1, b.name, !isContinue);
        if (isContinue)
            registerContinueButton(button);
        y += buttonStep;
    }
    return set;
}

void MainMenuScreen::registerContinueButton(const std::shared_ptr<Button>& button)
{
    // Releasing the lock enables every registered button; without a save continue stays
    // dead and dimmed all the same.
    button->setAlphaWhenDisabled(dimmedAlpha);
    // Sets the state for this moment; the callback below sets it on later changes and looks for
    // the save afresh each time. With the lock free but no save, both give false.
    button->setEnabled(saveExists() && !Game::isLocked());
    Game::addButton(button, [](Button& b, bool enabled) { b.setEnabled(enabled && saveExists()); });
}

void MainMenuScreen::onButton(const std::string& name)
{
    auto screens = GameStage::screenManager;
    if (name == BUTTON_CONTINUE) {
        if (Assets::musicManager)
            Assets::musicManager->stop(0);
        if (screens)
            screens->activateScreen<MapScreen>();
    } else if (name == BUTTON_NEW_GAME) {
        askNewGame();
    } else if (name == BUTTON_HELP) {
        if (screens)
            screens->activateScreen<HelpScreen>();
    } else if (name == BUTTON_OPTIONS) {
        // The callback uses this screen, which may be gone when the popup closes, hence guarded().
        if (auto popups = GameStage::popupManager)
            popups->showSettingsPopup(true, guarded([this] { refreshLanguage(); }));
    } else if (name == BUTTON_ABOUT) {
        if (screens)
            screens->activateScreen<CreditsScreen>();
    }
}

void MainMenuScreen::askNewGame()
{
    // Without a save there is nothing to lose, so the question is skipped.
    if (!saveExists()) {
        startNewGame();
        return;
    }
    auto popups = GameStage::popupManager;
    if (!popups)
        return;
    popups->showPopupYesNo(Utils::getLocalizedString("Smsg_newGame"), guarded([this](bool yes) {
        if (yes)
            startNewGame();
    }), "SMALL");
}

void MainMenuScreen::startNewGame()
{
    if (Assets::musicManager)
        Assets::musicManager->stop(0);
    // The local variable hides the method of the same name from its own declaration on, so the
    // call needs this->.
    auto intro = this->intro(Game::isEnglish());
    // Taken before playback starts, so that the callback has a lock to release even if it is
    // called straight away.
    _introLock = InputLock::take();
    // The callback runs to its end even when the screen is gone. Only _introLock belongs to the
    // screen, so only its release depends on the weak pointer; the new game and the map follow
    // either way.
    intro->playIntro([this, alive = watch()] {
        if (!alive.expired())
            _introLock.release();
        // Comes before the map is activated, so that the map opens on the new game and not on the
        // state before it.
        Game::newGame();
        if (GameStage::screenManager)
            GameStage::screenManager->activateScreen<MapScreen>();
    });
}
