#pragma once
#include <cstdint>
#include <memory>

namespace model {
class Player;
}
namespace model::battle {
class BattleModel;
}
namespace model::characters {
class Monster;
}

namespace mechanics {

// The model half of the developer's battle hooks: many automatic battles between one
// hero and one monster for balancing, and the fixed fighters of the encounter test and
// the long battle shown on the battle screen. Nothing here is reached from the game.
class BattleSimulation {
public:
    BattleSimulation() = delete;

    static constexpr unsigned defaultBattles = 10000;

    struct Tally {
        unsigned battles = 0;
        unsigned wins = 0;
        unsigned losses = 0;
        std::uint64_t rounds = 0; // exchanges fought over all battles
    };

    // Fights `battles` automatic battles, each from full health and full pools.
    static Tally simulate(const std::shared_ptr<model::Player>& player,
        const std::shared_ptr<model::characters::Monster>& monster, unsigned battles = defaultBattles);
    // Wins divided by losses; -1 when the hero never lost.
    static double getWinRation(const std::shared_ptr<model::Player>& player,
        const std::shared_ptr<model::characters::Monster>& monster, unsigned battles = defaultBattles);
    static double ratioOf(const Tally& tally);

    // The fixed pair of the encounter test: a strong, frail hero against a level-1
    // "beetle" with much health and little strength (reads the species file).
    struct Pair {
        std::shared_ptr<model::Player> player;
        std::shared_ptr<model::characters::Monster> monster;
    };
    static Pair encounterPreset();
    // The encounter test: 10000 battles of that pair; reports nothing.
    static double testEncounter();

    // A long battle for the battle screen: a sturdy weak hero with the effects and a
    // copy of the inventory of `gamePlayer`, against a "dragonFly" of 5925 health.
    static std::shared_ptr<model::battle::BattleModel> battlePreset(const std::shared_ptr<model::Player>& gamePlayer);

    // Fighters of a level as its balance assumes them: the reference hero of the
    // monster adjustment (a third of the level's stat total in strength and defence),
    // and a monster of equal health, strength and defence weights, scaled and balanced.
    static std::shared_ptr<model::Player> referencePlayer(unsigned level);
    static std::shared_ptr<model::characters::Monster> balancedMonster(unsigned level);
};

}
