/*
 * Counts battles the hero fled, with a fixed target of three. A battle that ends otherwise, even
 * in a win, calls fail at once instead of setting the counter back.
 */
#include "model/challenges/EscapeChallenge.h"

#include "common/Helper.h"
#include "globals/Utils.h"
#include "model/MapTileModel.h"
#include "model/battle/BattleModel.h"

namespace model::challenges {

EscapeChallenge::EscapeChallenge() : BaseCountChallenge(3) {}

void EscapeChallenge::onEncounter(const battle::BattleModel& battle)
{
    if (battle.fledBattle)
        addToCount();
    else
        fail();
}

std::string EscapeChallenge::name() const
{
    return Utils::subtituteLocalized("Schallenge_name_escape", count);
}

std::string EscapeChallenge::description() const
{
    return Utils::subtituteLocalized("Schallenge_description_escape", count);
}

}
