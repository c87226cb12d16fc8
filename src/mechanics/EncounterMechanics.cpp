/*
 * Settles one exchange of blows and fits a monster's health to a level. For an exchange both sides
 * roll and the difference becomes damage, which drains the loser's defence pool first. The
 * remainder is returned and not taken from the loser's health, so the caller has to do that.
 */
#include "mechanics/EncounterMechanics.h"

#include "globals/Consts.h"
#include "mechanics/ExpMechanics.h"
#include "mechanics/Rounding.h"
#include "model/characters/Monster.h"
#include "common/Helper.h"

#include <algorithm>
#include <cmath>

namespace mechanics {

void EncounterMechanics::adjustMonsterToLevel(model::characters::Monster& monster, unsigned level)
{
    const double worth = Consts::meleeDamageModifier;
    double total = ExpMechanics::getActualStatByLevel(level);
    double fights = ExpMechanics::getMonstersForNextLevel(level);
    double share = std::floor(total / 3);

    // The reference hero of the level; only base fields take part on both sides.
    double heroStrength = std::max(share, 1.0);
    double heroDefense = share;
    double heroMaxHealth = std::max(share, 1.0) * worth;

    // How many hits each side needs against the other, in units of a whole strength.
    double a = (heroMaxHealth + heroDefense * worth) / std::max(monster.strength, 1.0) / worth;
    double b = (monster.maxHealth + monster.defense * worth) / heroStrength / worth;

    // At level 4 the reference hero has strength 30, defence 30 and 360 health. A monster with the
    // same figures gives a = b = 2, and with 6 fights to the level its health becomes 360 / 6 =
    // 60. Its strength and defence stay as they were.
    double scaled = roundHalfUp(monster.maxHealth * (a / b) / fights);
    monster.maxHealth = scaled <= 0 ? 0u : static_cast<unsigned>(std::min(scaled, 4294967295.0));
    monster.resetHealth();
}

unsigned EncounterMechanics::rollMeleeDict(const model::characters::BaseCharacter& character)
{
    // The whole part of randomBounds(1, faces): uniform from 1 to faces.
    return static_cast<unsigned>(Helper::randomBounds(1, character.actualDiceMelee()));
}

CalcResult EncounterMechanics::calcDamage(double roll1, double roll2, model::characters::BaseCharacter& first,
    model::characters::BaseCharacter& second)
{
    double difference = roll1 - roll2;
    model::characters::BaseCharacter& winner = difference > 0 ? first : second;
    model::characters::BaseCharacter& loser = difference > 0 ? second : first;
    CalcResult result;
    // Rolls 3 and 1 with strength 10 give 2 * 10 * 12 / 4 = 60. The lower bound of 1 means a tie
    // still costs `first` a point.
    result.damage = std::max(roundHalfUp(std::abs(difference) * winner.actualStrength() * Consts::meleeDamageModifier / 2 / 2), 1.0);
    if (loser.bonusHP > 0) {
        // The pool can take the whole hit, so the damage returned may be 0. A pool of 25 against
        // 60 is emptied and leaves 35.
        double blocked = std::min(loser.bonusHP, result.damage);
        loser.bonusHP -= blocked;
        result.damage -= blocked;
        result.blockedDamage = blocked;
    }
    return result;
}

}
