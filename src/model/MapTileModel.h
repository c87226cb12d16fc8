#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace model {

// One tile of the endless road: its place, its kind and its danger level. The tile's
// level is not stored: it is read from the explored-level data of the registry.
class MapTileModel {
public:
    // Kind codes; the ordinary kinds are 0 to 3, the special ones negative.
    static constexpr int32_t checkpointCode = -1;
    static constexpr int32_t bossCode = -16;

    // The ordinary kinds, indexed by typeIndex 0 to 3.
    static const std::vector<std::string> tilesTypes;

    MapTileModel(uint32_t index, int32_t typeIndex, uint32_t dangerLevel);

    uint32_t index;
    int32_t typeIndex;
    std::string type; // kind name; empty for a code that has none
    uint32_t dangerLevel;

    // The hero's level when the tile was first reached; 0 while unexplored.
    unsigned level() const;
    // Chance of meeting a monster, by danger level.
    double dangerChance() const;

    bool isCheckpoint() const { return type == "checkpoint"; }
    bool isChest() const { return type == "chest"; }
    bool isWell() const { return type == "well"; }
    bool isDungeon() const { return type == "dungeon"; }
    bool isLair() const { return type == "lair"; }
    bool isTeleportLeft() const { return type == "teleportLeft"; }
    bool isTeleportRight() const { return type == "teleportRight"; }
    bool isBuff() const { return type == "buff"; }
    bool isDebuff() const { return type == "debuff"; }
    bool isMerchant() const { return type == "merchant"; }
    bool isRandom() const { return type == "random"; }

    // The kind name of a code, or "" for a code outside the table.
    static std::string typeName(int32_t typeIndex);
};

}
