/*
 * Builds the whole line of monsters and the sum of their rewards at once, then hands out one
 * battle per call with monsterIndex as the cursor.
 */
#include "model/DungeonModel.h"

#include "Game.h"
#include "globals/Utils.h"
#include "mechanics/ExpMechanics.h"
#include "model/battle/BattleModel.h"
#include "model/characters/Monster.h"
#include "model/items/Item.h"

namespace model {

DungeonModel::DungeonModel(uint32_t tileIndex, uint32_t tileLevel)
{
    using mechanics::ExpMechanics;
    for (const std::string& species : Utils::getMonsterSpecies()) {
        auto monster = characters::Monster::createMonsterByLevel(species, tileLevel);
        // A species whose minLevel is 5 is left out on a level 3 tile.
        if (!monster || monster->minLevel > tileLevel || monster->isBoss)
            continue;
        monsters.push_back(monster);
        // Rewards are reckoned above the monster's own level: a level 4 monster adds gold as for
        // level 6 and experience as for level 5.
        rewardGold += ExpMechanics::getGoldForMonster(monster->level + 2);
        rewardExp += ExpMechanics::getExpForMonsterLevel(monster->level + 1);
        for (auto& item : ExpMechanics::getItemsForMonster(tileIndex, monster.get()))
            rewardItems.push_back(item);
    }
}

std::shared_ptr<battle::BattleModel> DungeonModel::getBattleModel()
{
    if (monsterIndex >= monsters.size())
        return nullptr;
    auto battle = std::make_shared<battle::BattleModel>(Game::player, monsters[monsterIndex]);
    battle->isDungeon = true;
    ++monsterIndex;
    currentBattleModel = battle;
    return battle;
}

}
