/*
 * Succeeds on a battle the hero won against the species "reaper", and makes its reward item from
 * the hero's level.
 */
#include "model/quests/SecondMonumentalQuest.h"

#include "Game.h"
#include "globals/Utils.h"
#include "model/Player.h"
#include "model/characters/Hero.h"
#include "model/battle/BattleModel.h"
#include "model/characters/Monster.h"
#include "model/items/ItemComponentsManager.h"

namespace model::quests {

void SecondMonumentalQuest::onEncounter(const battle::BattleModel& battle)
{
    // Both tests are needed: losing to the reaper or beating another species leaves the quest
    // open.
    if (battle.isHeroWinner && battle.monster()->specie == "reaper")
        succeed();
}

std::shared_ptr<items::Item> SecondMonumentalQuest::getRewardItem()
{
    // The level is read when the reward is asked for, not when the quest was given.
    return Game::itemComponentsManager->generateItemByLevel(Game::player->hero()->level, true);
}

std::string SecondMonumentalQuest::name() const
{
    return Utils::getLocalizedString("Squest_monumental");
}

std::string SecondMonumentalQuest::description() const
{
    return Utils::getLocalizedString("Squest_monumental2");
}

}
