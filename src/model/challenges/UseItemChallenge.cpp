/*
 * Decides everything in a single battle, so it needs no counter. Only the number of items used is
 * compared: 2 or 4 fail, 3 succeeds, whether the battle was won or not.
 */
#include "model/challenges/UseItemChallenge.h"

#include "globals/Utils.h"
#include "model/battle/BattleModel.h"

namespace model::challenges {

UseItemChallenge::UseItemChallenge() = default;

void UseItemChallenge::onEncounter(const battle::BattleModel& battle)
{
    if (battle.usedItems == _itemsToUse)
        succeed();
    else
        fail();
}

std::string UseItemChallenge::name() const
{
    return Utils::subtituteLocalized("Schallenge_name_useitemschallenge", _itemsToUse);
}

std::string UseItemChallenge::description() const
{
    return Utils::subtituteLocalized("Schallenge_description_useitemschallenge", _itemsToUse);
}

}
