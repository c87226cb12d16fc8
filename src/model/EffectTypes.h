#pragma once
#include <string>

namespace model {

// Kinds of timed effects on the hero; each value is its own name and also the
// localisation key of the kind.
struct EffectTypes {
    // Battle and map dice.
    static inline const std::string IceDice = "IceDice";     // the next hero roll shows magnitude1
    static inline const std::string StoneDice = "StoneDice"; // a lost exchange does no damage
    static inline const std::string AcidDice = "AcidDice";   // a roll twice the monster's is critical
    static inline const std::string FlameDice = "FlameDice"; // the thrown die adds a tenth of the monster's health
    static inline const std::string Stun = "Stun";           // the monster rolls 0

    // The stat effects; their duration counts battles.
    static inline const std::string HpUp = "HpUp";                 // max health + magnitude1 x 12
    static inline const std::string HpDown = "HpDown";             // max health - magnitude1 x 12
    static inline const std::string StrengthUp = "StrengthUp";     // strength + magnitude1
    static inline const std::string StrengthDown = "StrengthDown"; // strength - magnitude1
    static inline const std::string DefenseUp = "DefenseUp";       // defence + magnitude1
    static inline const std::string DefenseDown = "DefenseDown";   // defence - magnitude1

    static bool isStatEffect(const std::string& type)
    {
        return type == HpUp || type == HpDown || type == StrengthUp || type == StrengthDown || type == DefenseUp
            || type == DefenseDown;
    }
    static bool isDebuff(const std::string& type) { return type == HpDown || type == StrengthDown || type == DefenseDown; }
};

}
