#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace model::battle::actions {
class BaseAction;
class MeleeAction;
class EscapeAction;
}

namespace model::characters {

// A fighter: base stats, current health and the defence pool of the running battle.
// The "actual" getters add the bonuses of equipped items (addedStats) and timed effects
// (effectsStats) on every read. A character owns its actions, which point back at it,
// so characters are neither copied nor moved; share them through shared_ptr.
class BaseCharacter {
public:
    // Stat key -> bonus; a missing key counts 0.
    using Stats = std::map<std::string, double>;

    BaseCharacter();
    BaseCharacter(const BaseCharacter&) = delete;
    BaseCharacter& operator=(const BaseCharacter&) = delete;
    virtual ~BaseCharacter();

    // Base stats; health and mana are whole numbers, strength and defence reals.
    unsigned maxHealth = 0;
    unsigned health = 0;
    unsigned maxMana = 0;
    unsigned mana = 0;
    double strength = 0;
    double defense = 0;
    unsigned diceMelee = 0; // faces of the melee die
    unsigned diceMagic = 0; // only shown in the stat panels
    unsigned level = 1;
    double bonusHP = 0; // defence pool of the running battle

    Stats addedStats;   // bonuses of equipped items
    Stats effectsStats; // bonuses of timed effects

    // Stats with bonuses, never below their floors (12 health, 1 strength, 0 defence).
    unsigned actualMaxHealth() const;
    double actualStrength() const;
    double actualDefense() const;
    unsigned actualMaxMana() const;
    unsigned actualDiceMelee() const;
    bool isAlive() const { return health > 0; }

    // Actions, filled by the subclass constructor.
    const std::vector<std::shared_ptr<battle::actions::BaseAction>>& actions() const { return _actions; }
    std::shared_ptr<battle::actions::MeleeAction> meleeAction() const;
    std::shared_ptr<battle::actions::EscapeAction> escapeAction() const;

    // Health arithmetic; both keep health whole and return the real amount moved.
    double substractHealth(double amount);
    double addHealth(double amount);
    void resetHealth() { health = actualMaxHealth(); }
    void resetDefenseHP();

    // The bonus of one stat key from items and effects together.
    static double statOf(const Stats& stats, const std::string& key);

protected:
    std::vector<std::shared_ptr<battle::actions::BaseAction>> _actions;

private:
    double bonusOf(const std::string& key) const;
};

}
