#pragma once
#include "model/characters/BaseCharacter.h"

namespace model {
class MapTileModel;
}

namespace model::characters {

// The player's character. It lives inside the player for the whole run; `create`
// restores its new-game values. Its actions are a melee exchange and a flight.
class Hero : public BaseCharacter {
public:
    Hero();

    // New-game values: 62 health, strength 1, defence 0, a three-faced die, level 1.
    void create();
    // Rest healing on a tile: a share of the maximum by the tile's kind, times factor.
    void healByMapTile(const MapTileModel& tile, double factor = 1);
};

}
