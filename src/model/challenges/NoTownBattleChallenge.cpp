/*
 * Counts battles the hero won or fled, with a target of five. There are two ways to lose it: a
 * defeat in onEncounter, or a checkpoint tile in onTile.
 */
#include "model/challenges/NoTownBattleChallenge.h"

#include "common/Helper.h"
#include "globals/Utils.h"
#include "model/MapTileModel.h"
#include "model/battle/BattleModel.h"

namespace model::challenges {

NoTownBattleChallenge::NoTownBattleChallenge() : BaseCountChallenge(5) {}

void NoTownBattleChallenge::onEncounter(const battle::BattleModel& battle)
{
    if (battle.isHeroWinner || battle.fledBattle)
        addToCount();
    else
        fail();
}

std::string NoTownBattleChallenge::name() const
{
    return Utils::subtituteLocalized("Schallenge_name_notownchallenge", count);
}

std::string NoTownBattleChallenge::description() const
{
    return Utils::subtituteLocalized("Schallenge_description_notownchallenge", count);
}

}

namespace model::challenges {

void NoTownBattleChallenge::onTile(const MapTileModel& tile)
{
    // The tile alone decides: four battles already counted do not help.
    if (tile.isCheckpoint())
        fail();
}

}
