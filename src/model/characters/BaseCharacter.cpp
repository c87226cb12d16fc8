/*
 * Computes a fighter's effective stats and moves its health. The getters add item and effect
 * bonuses to the base stat as reals, apply the floor and only then cut to whole numbers where the
 * stat is whole. Healing and the defence pool build on those getters, so they follow the bonuses
 * present at the time of the call.
 */
#include "model/characters/BaseCharacter.h"

#include "globals/Consts.h"
#include "globals/StrConsts.h"
#include "model/battle/actions/EscapeAction.h"
#include "model/battle/actions/MeleeAction.h"

#include <algorithm>
#include <cmath>

namespace model::characters {

using globals::StrConsts;

namespace {

// A real stored into an unsigned stat keeps its whole part; below zero gives 0.
unsigned toUnsigned(double value)
{
    // Capping at the largest 32-bit value matters because converting a larger real to unsigned is
    // undefined.
    return value <= 0 ? 0u : static_cast<unsigned>(std::min(value, 4294967295.0));
}

template <class Action>
std::shared_ptr<Action> firstOf(const std::vector<std::shared_ptr<battle::actions::BaseAction>>& actions)
{
    for (const auto& action : actions) {
        // The first action of the wanted type wins; without one the caller gets null.
        if (auto found = std::dynamic_pointer_cast<Action>(action))
            return found;
    }
    return nullptr;
}

}

BaseCharacter::BaseCharacter() = default;
BaseCharacter::~BaseCharacter() = default;

double BaseCharacter::statOf(const Stats& stats, const std::string& key)
{
    auto it = stats.find(key);
    // A NaN bonus counts as 0 too, so it cannot spread into the sums.
    return it == stats.end() || std::isnan(it->second) ? 0.0 : it->second;
}

double BaseCharacter::bonusOf(const std::string& key) const
{
    return statOf(addedStats, key) + statOf(effectsStats, key);
}

unsigned BaseCharacter::actualMaxHealth() const
{
    // The sum is a real, so a large penalty goes negative instead of wrapping: 62 - 70 = -8, which
    // the floor lifts to 12.
    return toUnsigned(std::max(maxHealth + bonusOf(StrConsts::statHP), 12.0));
}

double BaseCharacter::actualStrength() const
{
    return std::max(strength + bonusOf(StrConsts::statStrength), 1.0);
}

double BaseCharacter::actualDefense() const
{
    return std::max(defense + bonusOf(StrConsts::statDefense), 0.0);
}

unsigned BaseCharacter::actualMaxMana() const
{
    return toUnsigned(std::max(maxMana + bonusOf(StrConsts::statMana), 0.0));
}

unsigned BaseCharacter::actualDiceMelee() const
{
    // Effects never change the die: only items count.
    return toUnsigned(diceMelee + statOf(addedStats, StrConsts::statDiceAttack));
}

std::shared_ptr<battle::actions::MeleeAction> BaseCharacter::meleeAction() const
{
    return firstOf<battle::actions::MeleeAction>(_actions);
}

std::shared_ptr<battle::actions::EscapeAction> BaseCharacter::escapeAction() const
{
    return firstOf<battle::actions::EscapeAction>(_actions);
}

double BaseCharacter::substractHealth(double amount)
{
    // A fractional hit also drops the fraction: 100 - 10.5 leaves 89.
    double taken = std::min(amount, static_cast<double>(health));
    health = toUnsigned(health - taken);
    return taken;
}

double BaseCharacter::addHealth(double amount)
{
    unsigned before = health;
    health = toUnsigned(std::min(static_cast<double>(actualMaxHealth()), health + amount));
    // The gain is measured after the cap and the cut: 50 + 10.5 is stored as 60 and returns 10.
    return static_cast<double>(health) - before;
}

void BaseCharacter::resetDefenseHP()
{
    bonusHP = actualDefense() * Consts::meleeDamageModifier;
}

}
