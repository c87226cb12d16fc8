#pragma once

#include "mechanics/CalcResult.h"

namespace model::characters {
class BaseCharacter;
class Monster;
}

namespace mechanics {

// Static formulas of a battle exchange and the balancing of a monster to a level.
class EncounterMechanics {
public:
    EncounterMechanics() = delete;

    // Rescales the monster's maximum health against a reference hero of the level, so
    // that a level's hero needs about (2 + level) such fights to rise; health refilled.
    static void adjustMonsterToLevel(model::characters::Monster& monster, unsigned level);

    // One melee roll: a whole number from 1 to the character's actualDiceMelee.
    static unsigned rollMeleeDict(const model::characters::BaseCharacter& character);
    // The damage of an exchange that `first` rolled roll1 and `second` roll2: the
    // winner's strength times the difference, less what the loser's defence pool takes
    // (the pool is drained here). A tie counts as a win of `second`.
    static CalcResult calcDamage(double roll1, double roll2, model::characters::BaseCharacter& first,
        model::characters::BaseCharacter& second);
};

}
