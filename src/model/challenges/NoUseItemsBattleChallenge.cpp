/*
 * Counts battles that were won with no item used, with a target of five. Both conditions must hold
 * in the same battle, so a flight fails the challenge even when no item was used.
 */
#include "model/challenges/NoUseItemsBattleChallenge.h"

#include "common/Helper.h"
#include "globals/Utils.h"
#include "model/MapTileModel.h"
#include "model/battle/BattleModel.h"

namespace model::challenges {

NoUseItemsBattleChallenge::NoUseItemsBattleChallenge() : BaseCountChallenge(5) {}

void NoUseItemsBattleChallenge::onEncounter(const battle::BattleModel& battle)
{
    if (battle.isHeroWinner && battle.usedItems == 0)
        addToCount();
    else
        fail();
}

std::string NoUseItemsBattleChallenge::name() const
{
    return Utils::subtituteLocalized("Schallenge_name_noitemschallenge", count);
}

std::string NoUseItemsBattleChallenge::description() const
{
    return Utils::subtituteLocalized("Schallenge_description_noitemschallenge", count);
}

}
