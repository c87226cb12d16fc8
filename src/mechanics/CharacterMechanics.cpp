/*
 * Weighs a point of strength or defence as 12 health: 34 health, 16 strength and no defence rate
 * 226.
 */
#include "mechanics/CharacterMechanics.h"

#include "globals/Consts.h"
#include "model/characters/BaseCharacter.h"

namespace mechanics {

double CharacterMechanics::calcRating(const model::characters::BaseCharacter& character)
{
    return character.maxHealth + character.strength * Consts::meleeDamageModifier
        + character.defense * Consts::meleeDamageModifier;
}

}
