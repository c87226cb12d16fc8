/*
 * Turns a finished battle into lasting changes to the player and fills the result that reports
 * them. apply() lets the player take in the battle first, then follows one of three paths: flight,
 * victory or defeat. Victory saves for itself, while the other two share the save at the end of
 * apply(). Victory and defeat both copy finished challenges into the result before they call
 * removeCompleted(). The main model's `reaperAwaits` flag picks the story's branch on both paths
 * and is cleared there, so that branch runs once for each time the flag is set.
 */
#include "model/BattleOutcome.h"

#include "Game.h"
#include "common/AssetNames.h"
#include "common/Helper.h"
#include "engine/core/Error.h"
#include "globals/StrConsts.h"
#include "mechanics/CommonMechanics.h"
#include "mechanics/ExpMechanics.h"
#include "model/InventoryModel.h"
#include "model/MainModel.h"
#include "model/MapModel.h"
#include "model/Player.h"
#include "model/TurnSteps.h"
#include "model/battle/BattleModel.h"
#include "model/battle/BattleResult.h"
#include "model/challenges/BaseChallenge.h"
#include "model/characters/Hero.h"
#include "model/characters/Monster.h"
#include "model/items/Item.h"
#include "model/items/ItemComponentsManager.h"
#include "model/quests/SecondMonumentalQuest.h"
#include "model/quests/ThirdMonumentalQuest.h"

#include <algorithm>
#include <string>
#include <vector>

namespace model {

using characters::Monster;
using turn::save;
using turn::text;

namespace {

// The story's messages after a battle, for `zarkwell-dev assets check`.
const AssetNames::Registration assetNames("BattleOutcome", {
    {AssetKind::TextKey, "Smodel_essence_escaped"},
    {AssetKind::TextKey, "Smodel_essence_restored"},
    {AssetKind::TextKey, "Smodel_essence_stolen"},
    {AssetKind::TextKey, "Smodel_fled"},
    {AssetKind::TextKey, "Smodel_killed_erik"},
    {AssetKind::TextKey, "Smodel_killed_true_reaper"},
    {AssetKind::TextKey, "Smodel_new_monumental_2"},
    {AssetKind::TextKey, "Smodel_punishers"},
    {AssetKind::TextKey, "Stown_second_monumental"},
});

}

BattleOutcome::BattleOutcome(MainModel& model, battle::BattleModel& battle, battle::BattleResult& result)
    : _model(model), _battle(battle), _result(result)
{
}

void BattleOutcome::apply()
{
    // Runs before any branch, so the quest and challenge statuses read further down are those left
    // after the player has taken in this battle.
    Game::player->updateAfterBattle(_battle);
    const Monster& monster = *_battle.monster();
    const std::string monsterField = "monster=" + monster.specie;
    const std::string levelField = "monsterLevel=" + std::to_string(monster.level);
    // Flight is tested before victory, so a battle with both flags set counts as fled and brings
    // neither reward nor death toll.
    if (_battle.fledBattle) {
        _result.fledBattle = true;
        _result.messages.push_back(text("Smodel_fled"));
        Helper::statLog("Fled", monsterField, levelField);
    } else if (_battle.isHeroWinner) {
        Helper::statLog("Won", monsterField, levelField);
        _onVictory();
        // _onVictory() has already saved, so returning here avoids a second save.
        return;
    } else {
        _onDefeat();
    }
    save();
}

void BattleOutcome::_onVictory()
{
    using mechanics::ExpMechanics;
    Player& player = *Game::player;
    const Monster& monster = *_battle.monster();

    _result.goldEarned = ExpMechanics::getGoldForMonster(monster.level);
    player.addGold(_result.goldEarned);
    _result.expEarned = ExpMechanics::getExpForMonster(monster);
    _result.levelUps = ExpMechanics::addExpM(player, _result.expEarned);
    // Worked out after addExpM has been given the reward, so the distance is measured from the new
    // experience and not from the one before the battle.
    _result.expToLevelUp = ExpMechanics::getNextLevelExp(player) - player.experience;
    _result.items = ExpMechanics::getItemsForMonster(player.globalPosition, &monster);
    for (const auto& item : _result.items)
        player.inventory->addItem(item);

    // Both conditions are needed: a monster of this species met while the flag is off gives only
    // the ordinary rewards.
    if (_model.reaperAwaits && monster.specie == "reaper") {
        player.activeQuests.push_back(std::make_shared<quests::ThirdMonumentalQuest>());
        _result.messages.push_back(text("Smodel_new_monumental_2"));
        Game::mapModel->createBossMapTile();
        _result.messages.push_back(text("Smodel_killed_true_reaper"));
        player.killedTrueReaper = true;
        _model.reaperAwaits = false;
        player.skinName = "reaper";
    }
    if (monster.specie == "erick") {
        _result.messages.push_back(text("Smodel_killed_erik"));
        // The loop that stores the ordinary items has already run, so the prize must be put into
        // both the result and the inventory by hand.
        auto prize = Game::itemComponentsManager->generateItemByLevel(monster.level, true);
        _result.items.push_back(prize);
        player.inventory->addItem(prize);
    }
    // Walks a copy because the body may push a new quest into activeQuests, which can reallocate
    // the vector and invalidate its iterators. A quest added in this loop is therefore not
    // examined until a later battle.
    for (const auto& quest : std::vector(player.activeQuests)) {
        if (quest->status != globals::StrConsts::questStatusSuccess)
            continue;
        _result.completedQuests.push_back(quest);
        if (std::dynamic_pointer_cast<quests::SecondMonumentalQuest>(quest)) {
            _result.messages.push_back(text("Smodel_essence_restored"));
            player.skinName = "";
            player.activeQuests.push_back(std::make_shared<quests::ThirdMonumentalQuest>());
            _result.messages.push_back(text("Smodel_new_monumental_2"));
            Game::mapModel->createBossMapTile();
        } else if (std::dynamic_pointer_cast<quests::ThirdMonumentalQuest>(quest)) {
            _result.messages.push_back(text("Smodel_punishers"));
            player.bossesEnabled = true;
        }
    }
    // Takes each challenge that is no longer in progress, failed ones included, whereas the quest
    // loop above reports successes only.
    for (const auto& challenge : player.activeChallenges)
        if (!challenge->isInProgress())
            _result.completedChallenges.push_back(challenge);
    // Must come after both loops, which read the finished entries from the player's lists. The
    // result keeps shared pointers, so those entries outlive their removal.
    player.removeCompleted();
    save();
}

void BattleOutcome::_onDefeat()
{
    Player& player = *Game::player;
    const Monster& monster = *_battle.monster();
    for (const auto& challenge : player.activeChallenges)
        if (!challenge->isInProgress())
            _result.completedChallenges.push_back(challenge);
    player.removeCompleted();
    Helper::statLog("Died", "monster=" + monster.specie, "monsterLevel=" + std::to_string(monster.level));

    const bool isAwaitedReaper = _model.reaperAwaits && monster.specie == "reaper";
    // Losing to the awaited reaper costs no gold; the story's step takes the place of the toll.
    if (!isAwaitedReaper) {
        _result.deathToll = mechanics::CommonMechanics::getDeathToll();
        // The toll takes no more than the player has: 30 gold and a toll of 50 give max(0, -20) =
        // 0, which also keeps a negative number out of the unsigned cast. A fraction is dropped,
        // so 87.5 becomes 87. The result still reports the full toll.
        player.gold = static_cast<unsigned>(std::max(0.0, player.gold - _result.deathToll));
    } else {
        _result.messages.push_back(text("Smodel_essence_stolen"));
        player.skinName = "skeleton";
        player.activeQuests.push_back(std::make_shared<quests::SecondMonumentalQuest>());
        _result.messages.push_back(text("Stown_second_monumental"));
        Game::mapModel->createBossMapTile();
        _model.reaperAwaits = false;
    }
    // Tests the skin as it is now. A defeat by the awaited reaper has just set it to "skeleton",
    // so that defeat cannot also enter this branch.
    if (player.killedTrueReaper && player.skinName == "reaper") {
        _result.messages.push_back(text("Smodel_essence_escaped"));
        player.skinName = "";
    }

    const int32_t town = Game::mapModel->findCheckPointBackwards(player.globalPosition);
    // -1 means that no town was found. It has to be caught before the cast below, which would turn
    // it into 4294967295.
    if (town == -1)
        throw engine::Error("checkPointIndex == -1");
    player.globalPosition = static_cast<uint32_t>(town);
    // Cleared before the maximum health is read, so that HpUp and HpDown effects no longer count
    // in the health the hero wakes with.
    player.effects.clear();
    auto hero = player.hero();
    hero->health = hero->actualMaxHealth();
    // With noAction set the tile is not resolved, so the return to town starts no new encounter.
    _model.requestMapUpdate(true);
}

}
