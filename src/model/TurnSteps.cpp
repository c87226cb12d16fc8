/*
 * Thin helpers over the game's shared objects, with the missing cases handled here.
 */
#include "model/TurnSteps.h"

#include "Game.h"
#include "common/Helper.h"
#include "globals/SaveData.h"
#include "globals/Utils.h"
#include "model/battle/BattleModel.h"
#include "model/characters/Monster.h"

#include <cmath>

namespace model::turn {

std::string text(const std::string& key)
{
    return Utils::getLocalizedString(key);
}

void save()
{
    if (Game::saveData)
        Game::saveData->save();
}

std::shared_ptr<battle::BattleModel> battleAgainst(const std::shared_ptr<characters::Monster>& monster)
{
    // Null passes through, so callers can test the battle instead of the monster.
    return monster ? std::make_shared<battle::BattleModel>(Game::player, monster) : nullptr;
}

int wholeBetween(int low, int high)
{
    // Floor rounds down below zero too, where a bare cast would round towards zero.
    return static_cast<int>(std::floor(Helper::randomBounds(low, high)));
}

}
