#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace model {
class Player;
}
namespace model::characters {
class Monster;
}
namespace model::items {
class Item;
}

namespace mechanics {

// The growth of the game: the level curve, experience and gold per monster, the loot of
// a won fight, the level-up gains and the stat budget of a level. Every formula is
// stateless; only addExpM and levelUp change the player.
class ExpMechanics {
public:
    ExpMechanics() = delete;

    // Experience needed from the hero's level to the next.
    static double getNextLevelExp(model::Player& player);
    static double getMonstersForNextLevel(double level);
    static double getExpForMonsterLevel(double level);
    static double getExpForMonster(const model::characters::Monster& monster);

    // Gold for beating a monster of the level; the base of tolls, rewards and prices.
    static double getGoldForMonster(double level);
    // One to four pieces of food and junk; the arguments play no part.
    static std::vector<std::shared_ptr<model::items::Item>> getItemsForMonster(
        unsigned index = 0, const model::characters::Monster* monster = nullptr);

    // Stat key -> gain of one level-up.
    static std::map<std::string, double> getLevelUpAddedStats(model::Player& player);
    // Adds experience, makes every level-up it covers, returns their number.
    static unsigned addExpM(model::Player& player, double experience);
    static void levelUp(model::Player& player);

    // The item stat budget of a level: max(ceil(L^3), 1).
    static double getMaxItemStatsOnLevel(unsigned level);
    // The stat total of a level: 4 + 6 L + the budget.
    static double getActualStatByLevel(unsigned level);
};

}
