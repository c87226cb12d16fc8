/*
 * Sets up the player's fighter with its starting stats and two actions, and heals it on map tiles.
 * The actions are added in the constructor and not in create, so a later create does not duplicate
 * them.
 */
#include "model/characters/Hero.h"

#include "mechanics/CommonMechanics.h"
#include "mechanics/Rounding.h"
#include "model/battle/actions/EscapeAction.h"
#include "model/battle/actions/MeleeAction.h"

#include <algorithm>

namespace model::characters {

Hero::Hero()
{
    create();
    _actions.push_back(std::make_shared<battle::actions::MeleeAction>(this));
    _actions.push_back(std::make_shared<battle::actions::EscapeAction>(this));
}

void Hero::create()
{
    maxHealth = 62;
    health = 62;
    maxMana = 0;
    mana = 0;
    strength = 1;
    defense = 0;
    diceMelee = 3;
    diceMagic = 5;
    level = 1;
}

void Hero::healByMapTile(const MapTileModel& tile, double factor)
{
    double ratio = mechanics::CommonMechanics::getHealingRatioByTile(tile);
    // With 62 maximum health, a ratio of 0.25 and factor 1, 15.5 rounds to 16. The same amount
    // goes to mana, up to its own maximum.
    double amount = mechanics::roundHalfUp(actualMaxHealth() * ratio * factor);
    if (amount < 0)
        amount = 0;
    health = static_cast<unsigned>(std::min<double>(health + amount, actualMaxHealth()));
    mana = static_cast<unsigned>(std::min<double>(mana + amount, actualMaxMana()));
}

}
