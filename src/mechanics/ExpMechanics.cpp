/*
 * Holds the curves the game grows by and applies them to the player. Experience per monster rises
 * as a power of 6, the stat budget as the cube of the level, and gold follows that budget through
 * CommonMechanics. Gained experience is turned into level-ups in a loop, where each level-up
 * raises the hero's level and so the price of the next one. A level-up also updates and saves the
 * map's level data, so Game::mapTileLevelData must exist.
 */
#include "mechanics/ExpMechanics.h"

#include "Game.h"
#include "common/Helper.h"
#include "globals/Consts.h"
#include "globals/MapTileLeveData.h"
#include "globals/StrConsts.h"
#include "mechanics/CommonMechanics.h"
#include "mechanics/Rounding.h"
#include "model/Player.h"
#include "model/characters/Hero.h"
#include "model/characters/Monster.h"
#include "model/items/ItemComponentsManager.h"
#include "model/items/UseItem.h"

#include <algorithm>
#include <cmath>

namespace mechanics {

using globals::StrConsts;

namespace {

// Food and junk that a beaten monster leaves.
const std::vector<std::string> lootNames = {"Sitem_apple", "Sitem_nail", "Sitem_feather", "Sitem_gemball",
    "Sitem_bread", "Sitem_egg", "Sitem_fish", "Sitem_meat", "Sitem_sweetroll"};

}

double ExpMechanics::getNextLevelExp(model::Player& player)
{
    double level = player.hero()->level;
    // Level 1 needs 3 monsters at 2 experience, so 6; level 2 needs 4 at 6, so 24.
    return getMonstersForNextLevel(level) * getExpForMonsterLevel(level);
}

double ExpMechanics::getMonstersForNextLevel(double level)
{
    return 2 + level;
}

double ExpMechanics::getExpForMonsterLevel(double level)
{
    return roundHalfUp(std::pow(6.0, level / 2));
}

double ExpMechanics::getExpForMonster(const model::characters::Monster& monster)
{
    return getExpForMonsterLevel(monster.level);
}

double ExpMechanics::getGoldForMonster(double level)
{
    try {
        if (level == 1)
            return 10;
        // Halving starts at level 3: level 2 brings 18 gold, while level 3 brings half of 130, so
        // 65.
        double factor = level < 3 ? 1 : 0.5;
        // Negative levels become 0 first, because converting a negative number to unsigned is
        // undefined.
        auto whole = static_cast<unsigned>(std::max(level, 0.0));
        return roundHalfUp(CommonMechanics::getItemGoldValueByLevel(whole) * factor);
    } catch (const std::exception& error) {
        Helper::logError("getGoldForMonster", error, true);
        throw;
    }
}

std::vector<std::shared_ptr<model::items::Item>> ExpMechanics::getItemsForMonster(
    unsigned, const model::characters::Monster*)
{
    try {
        std::vector<std::shared_ptr<model::items::Item>> loot;
        auto count = static_cast<unsigned>(std::floor(Helper::random() * 4)) + 1;
        for (unsigned n = 0; n < count; ++n) {
            // Draws are independent, so one name can come up twice. A name that yields no item is
            // passed over, which makes the loot shorter than count.
            const std::string name = *Helper::randomFromArray(lootNames);
            if (auto item = Game::itemComponentsManager->getUseItem(name))
                loot.push_back(item);
        }
        return loot;
    } catch (const std::exception& error) {
        Helper::logError("getItemsForMonster", error, true);
        throw;
    }
}

std::map<std::string, double> ExpMechanics::getLevelUpAddedStats(model::Player&)
{
    return {{StrConsts::statDefense, 2}, {StrConsts::statStrength, 2},
        {StrConsts::statHP, 2 * Consts::meleeDamageModifier}};
}

unsigned ExpMechanics::addExpM(model::Player& player, double experience)
{
    unsigned levelUps = 0;
    double gain = experience;
    while (true) {
        // Asked again on each pass, since levelUp has changed the level it depends on.
        double need = getNextLevelExp(player);
        if (gain + player.experience < need)
            break;
        ++levelUps;
        levelUp(player);
        // Stored experience moves into gain, so it is counted once. At level 1 with 4 stored and
        // 10 gained, 6 are spent and 8 remain; level 2 needs 24, so the loop ends and 8 is stored.
        gain = gain - need + player.experience;
        player.experience = 0;
    }
    player.experience += gain;
    return levelUps;
}

void ExpMechanics::levelUp(model::Player& player)
{
    // Runs while the hero still has the old level; moving it below the increase would change what
    // it sees.
    Game::mapTileLevelData->onLevelUp();
    Game::mapTileLevelData->save();
    auto& hero = *player.hero();
    hero.level += 1;
    // The gains are named by the hero's fields; health itself is not raised.
    for (const auto& [key, gain] : getLevelUpAddedStats(player)) {
        // Keys other than these three are ignored, so a new gain in getLevelUpAddedStats needs a
        // branch here too.
        if (key == StrConsts::statDefense)
            hero.defense += gain;
        else if (key == StrConsts::statStrength)
            hero.strength += gain;
        else if (key == StrConsts::statHP)
            hero.maxHealth += static_cast<unsigned>(gain);
    }
}

double ExpMechanics::getMaxItemStatsOnLevel(unsigned level)
{
    // The lower bound matters at level 0, where the cube is 0.
    return std::max(std::ceil(std::pow(static_cast<double>(level), 3)), 1.0);
}

double ExpMechanics::getActualStatByLevel(unsigned level)
{
    // Level 1 gives 4 + 6 + 1 = 11. Monster balancing splits this total into thirds, so a change
    // here shifts monster health as well.
    return 4 + 6.0 * level + getMaxItemStatsOnLevel(level);
}

}
