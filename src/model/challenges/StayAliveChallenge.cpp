/*
 * Counts battles the hero won or fled until a randomly drawn target is met. With a target of 4,
 * the fourth such battle succeeds, while one defeat before it fails the challenge whatever the
 * count.
 */
#include "model/challenges/StayAliveChallenge.h"

#include "common/Helper.h"
#include "globals/Utils.h"
#include "model/MapTileModel.h"
#include "model/battle/BattleModel.h"

namespace model::challenges {

StayAliveChallenge::StayAliveChallenge() : BaseCountChallenge(static_cast<uint32_t>(Helper::randomBounds(3, 7))) {}

void StayAliveChallenge::onEncounter(const battle::BattleModel& battle)
{
    if (battle.isHeroWinner || battle.fledBattle)
        addToCount();
    else
        fail();
}

std::string StayAliveChallenge::name() const
{
    return Utils::subtituteLocalized("Schallenge_name_stayAlive", count);
}

std::string StayAliveChallenge::description() const
{
    return Utils::subtituteLocalized("Schallenge_description_stayAlive", count);
}

}
