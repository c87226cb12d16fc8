#pragma once
#include "base/persistent/FieldTable.h"

#include <string>

namespace model {

// A timed effect on the hero: a buff, a debuff, a stored ice die, or a battle-only
// scroll or stun. Shared between the player's list and a running battle, so a
// count-down in battle is the player's count-down. Saved through its field table
// (duration, effectType, magnitude1).
class Effect : public persistent::Reflectable {
public:
    explicit Effect(std::string effectType = "", double magnitude1 = 0, double duration = 0)
        : effectType(std::move(effectType)), magnitude1(magnitude1), duration(duration) {}

    std::string effectType; // one of EffectTypes
    double magnitude1 = 0;  // strength of the effect
    // Uses left: battles for stat effects, charges or rounds in battle. A count-down
    // removes an effect used at 1 or less, so 0 and 1 both mean one use left.
    double duration = 0;

    static const persistent::FieldTable& fieldTable();
    const persistent::FieldTable& fields() const override { return fieldTable(); }
};

}
