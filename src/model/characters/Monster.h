#pragma once
#include "model/characters/BaseCharacter.h"
#include "model/characters/MonsterPrefix.h"

#include <memory>
#include <string>
#include <vector>

namespace model::items {
class Item;
}

namespace model::characters {

// A monster of one species, read from "assets/monsters/{file}.xml" and scaled to a
// level: the level's stat pool is split by the species' four weights, humanoids carry
// rusty gear. Monsters live for one battle or one dungeon run; nothing is saved.
class Monster : public BaseCharacter {
public:
    static constexpr const char* prefixFile = "assets/monsterPrefixes.xml";

    // Loads the prefix table when it is still empty.
    Monster();

    std::string specie; // species id, also the key of its name
    std::string armature;
    std::string type;   // "humanoid" species carry gear
    double weightHealth = 0;
    double weightMana = 0;
    double weightStrenght = 0;
    double weightDefense = 0;
    unsigned minLevel = 0;
    bool isBoss = false;
    std::vector<std::shared_ptr<items::Item>> items; // gear of a humanoid

    static std::vector<MonsterPrefix> monsterPrefixes;

    // Reads a species file; a missing file, broken XML or a missing weight throws an
    // error that names the file. A loaded monster has no stats until setLevel.
    void load(const std::string& file);
    void setLevel(unsigned level);
    // addedStats = the sum of the gear's bonuses; health refilled.
    void calcTotalAddedStats();
    // The name shown in battle: "Pitiful goblin", or a boss's name alone.
    std::string specieName() const;
    // The prefix key of a level.
    static std::string prefixFor(unsigned level);

    // A random non-boss species allowed at the level, scaled and balanced; none when
    // no species qualifies.
    static std::shared_ptr<Monster> generateMonsterByLevel(unsigned level);
    // The named species scaled and balanced, boss or not, whatever its minLevel.
    static std::shared_ptr<Monster> createMonsterByLevel(const std::string& file, unsigned level);
    // One loaded, unscaled monster per species file; read only specie and isBoss.
    static std::vector<std::shared_ptr<Monster>> getMonsters(bool excludeBosses = false);
    // The species file names, in sorted order.
    static std::vector<std::string> speciesFiles();
    // Reads the prefix table and every species file once, so that damaged data shows at
    // start-up; throws one error naming every damaged file and its fault.
    static void checkSpeciesFiles();

private:
    void makeGear();
};

}
