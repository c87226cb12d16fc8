/*
 * Succeeds on a battle the hero won against the species "wraith", and makes its reward item from
 * the hero's level.
 */
#include "model/quests/ThirdMonumentalQuest.h"

#include "Game.h"
#include "globals/Utils.h"
#include "model/Player.h"
#include "model/characters/Hero.h"
#include "model/battle/BattleModel.h"
#include "model/characters/Monster.h"
#include "model/items/ItemComponentsManager.h"

namespace model::quests {

void ThirdMonumentalQuest::onEncounter(const battle::BattleModel& battle)
{
    // A defeat by the wraith or a win over another species changes nothing, so the quest can still
    // be completed later.
    if (battle.isHeroWinner && battle.monster()->specie == "wraith")
        succeed();
}

std::shared_ptr<items::Item> ThirdMonumentalQuest::getRewardItem()
{
    // Uses the hero's level at the moment of the call, so levels gained during the quest count.
    return Game::itemComponentsManager->generateItemByLevel(Game::player->hero()->level, true);
}

std::string ThirdMonumentalQuest::name() const
{
    return Utils::getLocalizedString("Squest_monumental");
}

std::string ThirdMonumentalQuest::description() const
{
    return Utils::getLocalizedString("Squest_monumental3");
}

}
