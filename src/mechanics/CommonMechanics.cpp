/*
 * Turns tile kinds, levels, items and the player's gold into the numbers of the map and the town.
 * Prices by level build on ExpMechanics, so a change to its curves moves chest gold, item worth by
 * level and the healer's price together. The death toll and the healer's price read the current
 * player from Game and only return an amount; nothing is taken here.
 */
#include "mechanics/CommonMechanics.h"

#include "Game.h"
#include "common/Helper.h"
#include "globals/Consts.h"
#include "globals/StartScenarioModel.h"
#include "globals/StrConsts.h"
#include "mechanics/ExpMechanics.h"
#include "mechanics/Rounding.h"
#include "model/MapTileModel.h"
#include "model/Player.h"
#include "model/characters/Hero.h"
#include "model/characters/Monster.h"
#include "model/items/Item.h"
#include "model/items/components/Postfix.h"
#include "model/items/components/Vessel.h"

#include <algorithm>
#include <cmath>

namespace mechanics {

using globals::StrConsts;

double CommonMechanics::getHealingRatioByTile(const model::MapTileModel& tile)
{
    if (tile.type == "plentiful")
        return 1;
    if (tile.type == "normal")
        return 0.75;
    if (tile.type == "good")
        return 0.5;
    if (tile.type == "bad")
        return 0.25;
    return 0;
}

std::shared_ptr<model::characters::Monster> CommonMechanics::generateMonster(const model::MapTileModel& tile)
{
    // Drawn before the tile is looked at, so a guard tile uses up a roll as well.
    double roll = Helper::random();
    // Guards always fight; so does the tutorial's first battle.
    bool met = tile.type == "guard" || roll <= tile.dangerChance() || globals::StartScenarioModel::isIn(globals::ScenarioStage::map11);
    if (!met)
        return nullptr;
    return model::characters::Monster::generateMonsterByLevel(tile.level());
}

double CommonMechanics::getItemGoldValue(const model::items::Item& item)
{
    // The two named artifacts have fixed prices that ignore level, stats and postfix.
    std::string artifact = item.vessel ? item.vessel->artifact : "";
    if (artifact == "axeOfDice")
        return 10000000;
    if (artifact == "thornield")
        return 5000000;
    if (item.level == 0)
        return 1;
    double sum = 0;
    for (const auto& [key, value] : item.addedStats)
        sum += key == StrConsts::statHP ? value / Consts::meleeDamageModifier : value;
    // Worth grows with the square of the stats: a sum of 10 gives 1000, and a postfix of 20
    // percent makes it 1200.
    double value = roundHalfUp(sum * sum * 10);
    if (item.postfix)
        value = roundHalfUp(value * (1 + item.postfix->goldValuePercent() / 100));
    return value;
}

double CommonMechanics::getItemGoldValueByLevel(unsigned level)
{
    // At level 3 the budget is 27 and a third of it 9, so 810 / 5 * 0.8 = 129.6 gives 130.
    double third = std::ceil(ExpMechanics::getMaxItemStatsOnLevel(level) / 3);
    return roundHalfUp(third * third * 10 / (2.0 + level) * 0.8);
}

double CommonMechanics::generateChestGold(unsigned level)
{
    double gold = ExpMechanics::getGoldForMonster(level);
    return roundHalfUp(Helper::randomBounds(0.3 * gold, 3 * gold));
}

double CommonMechanics::getDeathToll()
{
    double gold = Game::player->gold;
    if (gold <= 1)
        return 0;
    // Gold of 1.5 gives 0.45, which rounds to 0 and is lifted to 1.
    return std::max(1.0, roundHalfUp(gold * 0.3));
}

double CommonMechanics::getHealGold()
{
    unsigned level = Game::player->hero()->level;
    if (level <= 3)
        return 20;
    return roundHalfUp(ExpMechanics::getGoldForMonster(level) / 2);
}

}
