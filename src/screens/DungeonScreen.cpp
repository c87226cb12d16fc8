/*
 * Picks the next step of a dungeon run as soon as the screen joins the stage, working on the run
 * kept in Game::mainModel. A battle the run already holds is reported first; then the run is asked
 * for a battle, which is started at once, offered in a popup, or, when there is none, followed by
 * the payout. Reporting comes before the payout because the payout collects the quests and
 * challenges that stand at success by then.
 */
#include "screens/DungeonScreen.h"

#include "Game.h"
#include "GameStage.h"
#include "common/AssetNames.h"
#include "globals/Consts.h"
#include "globals/SaveData.h"
#include "globals/StrConsts.h"
#include "globals/Utils.h"
#include "mechanics/ExpMechanics.h"
#include "model/DungeonModel.h"
#include "model/InventoryModel.h"
#include "model/MainModel.h"
#include "model/Player.h"
#include "model/battle/BattleModel.h"
#include "model/battle/BattleResult.h"
#include "model/challenges/BaseChallenge.h"
#include "model/quests/BaseQuest.h"
#include "screens/BattleScreen.h"
#include "screens/PopupManager.h"
#include "screens/ScreenManager.h"

namespace {

const AssetNames::Registration assetNames(std::string(screenNameOf<DungeonScreen>()), {
    {AssetKind::TextKey, "Sdungeon_confirm"},
});

void toMap()
{
    if (GameStage::screenManager)
        GameStage::screenManager->activateScreen<MapScreen>();
}

}

void DungeonScreen::onAddedToStage()
{
    addChild(std::make_shared<engine::display::Quad>(static_cast<float>(Consts::stageWidth),
        static_cast<float>(Consts::stageHeight), 0x000000));
    auto run = Game::mainModel ? Game::mainModel->dungeonModel : nullptr;
    if (!run || !Game::player)
        return;
    // Read before getBattleModel() is called, so the battle reported is the one the run held on
    // entry.
    if (run->currentBattleModel)
        countWonBattle();
    auto battle = run->getBattleModel();
    // No battle means the run is over. At monsterIndex 1 the battle starts without a question, at
    // 2 or more the player is asked.
    if (!battle)
        payRun();
    else if (run->monsterIndex == 1 && GameStage::screenManager)
        GameStage::screenManager->activateBattle(battle);
    else
        askForNextBattle(battle);
}

// The battle screen hands no won dungeon battle to the aftermath: its quests and
// challenges hear of it here.
void DungeonScreen::countWonBattle()
{
    const auto& battle = *Game::mainModel->dungeonModel->currentBattleModel;
    for (const auto& quest : Game::player->activeQuests)
        quest->updateByEncounter(battle);
    for (const auto& challenge : Game::player->activeChallenges)
        challenge->updateByEncounter(battle);
}

void DungeonScreen::askForNextBattle(std::shared_ptr<model::battle::BattleModel> battle)
{
    auto popups = GameStage::popupManager;
    if (!popups)
        return;
    auto self = std::static_pointer_cast<engine::display::DisplayObjectContainer>(shared_from_this());
    // The callback holds the battle itself and never touches the screen, so the answer may come
    // after the screen is gone.
    popups->showPopupYesNo(Utils::getLocalizedString("Sdungeon_confirm"), [battle](bool yes) {
        if (yes) {
            if (GameStage::screenManager)
                GameStage::screenManager->activateBattle(battle);
            return;
        }
        // Leaving early ends the run without its reward.
        toMap();
        if (Game::saveData)
            Game::saveData->save();
    }, "", self);
}

// onAddedToStage has already made sure that the player and the run exist, so both are dereferenced
// directly.
void DungeonScreen::payRun()
{
    auto& player = *Game::player;
    auto& run = *Game::mainModel->dungeonModel;
    auto result = std::make_shared<model::battle::BattleResult>();
    player.addGold(run.rewardGold);
    result->goldEarned = run.rewardGold;
    result->expEarned = run.rewardExp;
    result->levelUps = mechanics::ExpMechanics::addExpM(player, run.rewardExp);
    // Taken after addExpM, so it counts from the new state: with the next level at 300 and 240
    // reached, 60 is reported.
    result->expToLevelUp = mechanics::ExpMechanics::getNextLevelExp(player) - player.experience;
    result->items = run.rewardItems;
    for (const auto& item : run.rewardItems)
        player.inventory->addItem(item);
    result->init();
    for (const auto& quest : player.activeQuests)
        if (quest->status == globals::StrConsts::questStatusSuccess)
            result->completedQuests.push_back(quest);
    for (const auto& challenge : player.activeChallenges)
        if (challenge->status == globals::StrConsts::questStatusSuccess)
            result->completedChallenges.push_back(challenge);
    // The two loops above come first, so that finished quests and challenges are still in the
    // active lists when the result collects them.
    player.removeCompleted();
    // Saved before the result is shown, so the payout is kept even if the program ends while the
    // player is reading.
    if (Game::saveData)
        Game::saveData->save();
    BattleScreen::showBattleResult(result, toMap);
}
