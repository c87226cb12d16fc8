/*
 * Draws the board and answers its taps. Listeners on the screen itself receive the events of the
 * buttons and rows: a button is told apart by its name, a row's request by the quest it carries.
 * Accepting changes the player first, then saves, rebuilds the rows and confirms in a popup; at
 * the quest limit it only shows a message.
 */
#include "screens/QuestGiverScreen.h"

#include "Game.h"
#include "GameStage.h"
#include "common/AssetNames.h"
#include "globals/SaveData.h"
#include "globals/Utils.h"
#include "model/MainModel.h"
#include "model/Player.h"
#include "model/quests/BaseQuest.h"
#include "objects/questGiver/QuestItem.h"
#include "screens/PopupManager.h"
#include "screens/ScreenManager.h"

using namespace engine::display;
using objects::questGiver::QuestItem;

namespace {

// Design units of the 960 x 640 grid. The notice on the board runs from y 128 to 596.
constexpr float titleX = 260, titleY = 0;
constexpr float backX = 852, backY = 4, backScale = 0.8f;
constexpr float listX = 80, listY = 146;

std::vector<AssetName> namesOfAssets()
{
    // Both titles are listed because onAddedToStage picks one at run time by the locale postfix.
    return {
        {AssetKind::Texture, "quest_giver/bg"},
        {AssetKind::Texture, "quest_giver/title_eng"},
        {AssetKind::Texture, "quest_giver/title_rus"},
        {AssetKind::Texture, "controls/button_back"},
        {AssetKind::TextKey, "SquestGiver_quest_limit"},
        {AssetKind::TextKey, "SquestGiver_quest_accepted"},
    };
}

// Runs during static initialisation, so namesOfAssets() must not depend on game state such as the
// chosen language.
const AssetNames::Registration assetNames(std::string(screenNameOf<QuestGiverScreen>()), namesOfAssets());

}

QuestGiverScreen::QuestGiverScreen()
{
    // Halves the 960 x 640 design grid to fit the 480 x 320 stage.
    setScale(0.5f);
}

void QuestGiverScreen::onAddedToStage()
{
    addImage("quest_giver/bg");
    // The position is divided by the button's scale: 852 / 0.8 = 1065 and 4 / 0.8 = 5, which times
    // 0.8 give 852 and 4 again.
    addButton("controls/button_back", backX / backScale, backY / backScale, backScale, BUTTON_BACK);
    addImage("quest_giver/title" + Game::localePostfix(), titleX, titleY)->setName("title");
    _list = addChildPos(std::make_shared<Sprite>(), listX, listY);
    _list->setName("offers");
    rebuildRows();

    keep(addEventListener(Event::TRIGGERED, [this](Event& e) {
        if (auto target = e.target())
            onButton(target->name());
    }));
    keep(addEventListener(QuestItem::EVENT_INFO, [this](Event& e) {
        // The pointer form of any_cast gives null instead of throwing, so an event with data of
        // another type is ignored.
        if (auto quest = std::any_cast<std::shared_ptr<model::quests::BaseQuest>>(&e.data()))
            showMessage((*quest)->description());
    }));
    keep(addEventListener(QuestItem::EVENT_ACCEPT, [this](Event& e) {
        if (auto quest = std::any_cast<std::shared_ptr<model::quests::BaseQuest>>(&e.data()))
            accept(*quest);
    }));
}

void QuestGiverScreen::rebuildRows()
{
    for (auto& row : _rows) {
        _list->removeChild(row);
        row->dispose();
    }
    _rows.clear();
    // Counted from the top of _list: rows land at 0, 142.5 and 285, so the third starts at 146 +
    // 285 = 431 on the grid.
    float y = 0;
    for (const auto& quest : Game::mainModel->avaibleQuests) {
        auto row = std::make_shared<QuestItem>(quest);
        _list->addChild(row);
        row->setPosition(0, y);
        _rows.push_back(row);
        y += kRowStep;
    }
}

void QuestGiverScreen::onButton(const std::string& name)
{
    if (name == BUTTON_BACK && GameStage::screenManager)
        GameStage::screenManager->activatePrevious();
}

void QuestGiverScreen::accept(const std::shared_ptr<model::quests::BaseQuest>& quest)
{
    auto& player = *Game::player;
    // With three quests held (3 >= 3) this returns before the player, the save or the rows are
    // touched.
    if (player.activeQuests.size() >= kQuestLimit) {
        showMessage(Utils::getLocalizedString("SquestGiver_quest_limit"));
        return;
    }
    player.acceptQuest(quest);
    if (Game::saveData)
        Game::saveData->save();
    rebuildRows();
    showMessage(Utils::getLocalizedString("SquestGiver_quest_accepted"));
}

void QuestGiverScreen::showMessage(const std::string& text)
{
    if (GameStage::popupManager)
        GameStage::popupManager->showPopup(text);
}

void QuestGiverScreen::onDispose()
{
    for (auto& row : _rows)
        row->dispose();
}
