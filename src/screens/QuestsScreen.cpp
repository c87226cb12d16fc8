/*
 * Builds both pages of the journal at once and turns them by visibility alone, so changing the tab
 * creates and frees nothing. Events from the buttons and rows reach listeners on the screen, which
 * sort them by button name or by the quest they carry. Cancelling takes two steps: askCancel puts
 * the question, and only a yes reaches cancel, which changes the player, saves, rebuilds the rows
 * and reports. The views, the titles and the toggle must exist before rebuildViews and
 * setChallengesMode run, since neither checks for them.
 */
#include "screens/QuestsScreen.h"

#include "Assets.h"
#include "Game.h"
#include "GameStage.h"
#include "common/AssetNames.h"
#include "common/Helper.h"
#include "globals/SaveData.h"
#include "globals/StartScenarioModel.h"
#include "globals/Utils.h"
#include "model/Player.h"
#include "model/challenges/BaseChallenge.h"
#include "model/items/TextCase.h"
#include "model/quests/BaseQuest.h"
#include "objects/helpScenarion/ScenarioOverlay.h"
#include "objects/inventory/InventoryButton.h"
#include "objects/quests/ChallengeItem.h"
#include "objects/quests/QuestItem.h"
#include "objects/quests/QuestRowParts.h"
#include "screens/PopupManager.h"
#include "screens/ScreenManager.h"

using namespace engine::display;
using objects::inventory::InventoryButton;
using objects::quests::ChallengeItem;
using objects::quests::QuestItem;

namespace {

// Design units of the 960 x 640 grid. The page of parchment runs from y 94 to 630, so
// four quests (a story quest given while three are held) still fit on it.
constexpr float titleX = 260, titleY = 2;
constexpr float backX = 852, backY = 4, backScale = 0.8f;
// These are plain grid positions: the toggle is scaled by itself and placed undivided, unlike the
// back button, whose position is divided by its scale (852 / 0.8 = 1065) before it goes to
// addButton.
constexpr float toggleX = 14, toggleY = 0, toggleScale = 0.72f;
constexpr float questsX = 50, questsY = 100;
// The heading spans x 40 to 920, which leaves 40 on either side of the 960 grid, so its centred
// text sits in the middle of the page.
constexpr float headingX = 40, headingY = 110, headingWidth = 880;
constexpr float chaliceX = 62, chaliceY = 172;
constexpr float challengesX = 318, challengesY = 182;

std::vector<AssetName> namesOfAssets()
{
    std::vector<AssetName> names = {
        {AssetKind::Texture, "quests/bg"},
        {AssetKind::Texture, "controls/button_back"},
        {AssetKind::Texture, "quests/button_challenges"},
        {AssetKind::Texture, "quests/chalice"},
        {AssetKind::TextKey, "Squests_challenges_complete"},
        {AssetKind::TextKey, "Squests_challenges_rank"},
        {AssetKind::TextKey, "Smsg_cancel_quest"},
        {AssetKind::TextKey, "Smsg_cancelled_quest"},
    };
    // The titles are named at run time from the locale postfix, so the pictures of both languages
    // have to be listed.
    for (const char* postfix : {"_eng", "_rus"}) {
        names.push_back({AssetKind::Texture, std::string("quests/quests_title") + postfix});
        names.push_back({AssetKind::Texture, std::string("quests/challenges_title") + postfix});
    }
    return names;
}

const AssetNames::Registration assetNames(std::string(screenNameOf<QuestsScreen>()), namesOfAssets());

}

QuestsScreen::QuestsScreen()
{
    setScale(0.5f);
}

std::string QuestsScreen::headingText()
{
    // The rank is put in capitals for English only; other languages show it as the player model
    // gives it. Nothing is added between the four parts, so any space around the number or the
    // rank has to come from the localized strings.
    const auto& player = *Game::player;
    std::string rank = player.challengesRank();
    if (Game::isEnglish())
        rank = model::items::toUpperText(rank);
    return Utils::getLocalizedString("Squests_challenges_complete") + std::to_string(player.challengesCompleted)
        + Utils::getLocalizedString("Squests_challenges_rank") + rank;
}

void QuestsScreen::onAddedToStage()
{
    addImage("quests/bg");
    const std::string postfix = Game::localePostfix();
    _questsTitle = addImage("quests/quests_title" + postfix, titleX, titleY);
    _questsTitle->setName("questsTitle");
    _challengesTitle = addImage("quests/challenges_title" + postfix, titleX, titleY);
    _challengesTitle->setName("challengesTitle");
    addButton("controls/button_back", backX / backScale, backY / backScale, backScale, BUTTON_BACK);

    // The tab is left off the input lock on purpose: the pages can be turned while a
    // message is open.
    _toggle = std::make_shared<InventoryButton>("quests/button_challenges");
    _toggle->setName(BUTTON_CHALLENGES);
    _toggle->setScale(toggleScale);
    addChildPos(_toggle, toggleX, toggleY);

    // The quests view carries the page offset, so its rows count from 0. The challenges view is
    // added without one, so the heading, the chalice and the challenge rows use grid positions
    // directly.
    _questsView = addChildPos(std::make_shared<Sprite>(), questsX, questsY);
    _questsView->setName("questsView");
    _challengesView = addChildPos(std::make_shared<Sprite>());
    _challengesView->setName("challengesView");
    _heading = objects::quests::rowText(headingWidth, 40, headingText(), 28);
    _heading->setHAlign(HAlign::Center);
    _heading->setName("heading");
    _challengesView->addChild(_heading);
    _heading->setPosition(headingX, headingY);
    auto chalice = Assets::createImage("quests/chalice");
    chalice->setName("chalice");
    chalice->setPosition(chaliceX, chaliceY);
    _challengesView->addChild(chalice);
    rebuildViews();
    // Each show opens on the quests page, whichever tab was open before.
    setChallengesMode(false);

    keep(addEventListener(Event::TRIGGERED, [this](Event& e) {
        if (auto target = e.target())
            onButton(target->name());
    }));
    keep(addEventListener(QuestItem::EVENT_INFO, [this](Event& e) {
        if (auto quest = std::any_cast<std::shared_ptr<model::quests::BaseQuest>>(&e.data()))
            showInfo(*quest);
    }));
    keep(addEventListener(QuestItem::EVENT_CANCEL, [this](Event& e) {
        if (auto quest = std::any_cast<std::shared_ptr<model::quests::BaseQuest>>(&e.data()))
            askCancel(*quest);
    }));

    if (globals::StartScenarioModel::runs())
        _overlay = addScenarioOverlay();
}

bool QuestsScreen::challengesMode() const
{
    // The toggle's highlight is the only record of the open page; there is no separate flag to
    // keep in step. Before the toggle is made the answer is false.
    return _toggle && _toggle->isHighlighted();
}

void QuestsScreen::setChallengesMode(bool on)
{
    // The highlight and the four visibilities change together: setting the highlight elsewhere
    // would make challengesMode() disagree with the page on view.
    _toggle->setIsHighlighted(on);
    _challengesTitle->setVisible(on);
    _challengesView->setVisible(on);
    _questsTitle->setVisible(!on);
    _questsView->setVisible(!on);
}

void QuestsScreen::rebuildViews()
{
    // Old rows leave the view before they are disposed, so the view holds no disposed child. Both
    // lists are remade, but the open tab stays as it is, and so does the heading, whose text is
    // set once per show.
    for (auto& row : _questRows) {
        _questsView->removeChild(row);
        row->dispose();
    }
    _questRows.clear();
    // Three quests land at 0, 142.5 and 285 in the view, which is 100, 242.5 and 385 on the grid.
    float y = 0;
    for (const auto& quest : Game::player->activeQuests) {
        auto row = std::make_shared<QuestItem>(quest);
        _questsView->addChild(row);
        row->setPosition(0, y);
        _questRows.push_back(row);
        y += kQuestStep;
    }

    for (auto& row : _challengeRows) {
        _challengesView->removeChild(row);
        row->dispose();
    }
    _challengeRows.clear();
    // Challenge rows start below the heading: 182, then 270, then 358.
    y = challengesY;
    for (const auto& challenge : Game::player->activeChallenges) {
        auto row = std::make_shared<ChallengeItem>(challenge);
        _challengesView->addChild(row);
        row->setPosition(challengesX, y);
        _challengeRows.push_back(row);
        y += kChallengeStep;
    }
}

void QuestsScreen::onButton(const std::string& name)
{
    if (name == BUTTON_CHALLENGES) {
        setChallengesMode(!challengesMode());
        return;
    }
    if (name != BUTTON_BACK)
        return;
    // Called at every press of back, whether or not the tutorial runs, and before the switch, so
    // the stage has been dealt with when the previous screen comes up.
    globals::StartScenarioModel::advanceFrom(globals::ScenarioStage::quests1);
    if (GameStage::screenManager)
        GameStage::screenManager->activatePrevious();
}

void QuestsScreen::showInfo(const std::shared_ptr<model::quests::BaseQuest>& quest)
{
    if (GameStage::popupManager)
        GameStage::popupManager->showPopup(quest->description());
}

void QuestsScreen::askCancel(const std::shared_ptr<model::quests::BaseQuest>& quest)
{
    if (!GameStage::popupManager)
        return;
    // The answer comes later, from a popup the manager keeps beyond this screen's life, so the
    // callback that uses `this` is passed through guarded(). The quest is captured as a shared_ptr
    // and stays alive until then, even if its row is gone. A no changes nothing.
    GameStage::popupManager->showPopupYesNo(Utils::getLocalizedString("Smsg_cancel_quest"),
        guarded([this, quest](bool yes) {
            if (yes)
                cancel(quest);
        }));
}

void QuestsScreen::cancel(const std::shared_ptr<model::quests::BaseQuest>& quest)
{
    // The removal comes first because both the save and the rebuilt rows are to show the journal
    // without this quest. The closing message uses the plain message popup, a different instance
    // from the yes/no one that has just answered.
    Game::player->removeQuest(quest);
    if (Game::saveData)
        Game::saveData->save();
    rebuildViews();
    if (GameStage::popupManager)
        GameStage::popupManager->showPopup(Utils::getLocalizedString("Smsg_cancelled_quest"));
}

void QuestsScreen::onDispose()
{
    for (auto& row : _questRows)
        row->dispose();
    for (auto& row : _challengeRows)
        row->dispose();
    // The overlay is made only while the tutorial runs; on an ordinary visit this pointer is null.
    if (_overlay)
        _overlay->dispose();
}
