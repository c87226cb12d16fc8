#pragma once

namespace model::characters {
class BaseCharacter;
}

namespace mechanics {

// A rough power figure of a fighter from its base fields, for the win-ratio simulation
// of the developer hooks: health plus strength and defence at 12 health a point.
class CharacterMechanics {
public:
    CharacterMechanics() = delete;

    static double calcRating(const model::characters::BaseCharacter& character);
};

}
