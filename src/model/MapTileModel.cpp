/*
 * Gives a tile its kind name from the kind code and answers for its level and its monster chance,
 * the level being looked up by index at each call.
 */
#include "model/MapTileModel.h"

#include "Game.h"
#include "globals/MapTileLeveData.h"

#include <array>

namespace model {

const std::vector<std::string> MapTileModel::tilesTypes = {"plentiful", "normal", "good", "bad"};

namespace {

// Names of the special kinds, by code -1 down to -16.
const std::array<const char*, 16> specialTypes = {
    "checkpoint", "chest", "well", "dungeon", "lair", "teleportLeft", "teleportRight", "buff",
    "debuff", "random", "merchant", "daynight", "scroll", "guard", "challenge", "boss"};

}

// The name is derived only here. Code that changes typeIndex later must set type as well, as
// MapModel::createBossMapTile does, because the kind checks compare type.
MapTileModel::MapTileModel(uint32_t index, int32_t typeIndex, uint32_t dangerLevel)
    : index(index), typeIndex(typeIndex), type(typeName(typeIndex)), dangerLevel(dangerLevel)
{
}

std::string MapTileModel::typeName(int32_t typeIndex)
{
    if (typeIndex >= 0 && typeIndex < static_cast<int32_t>(tilesTypes.size()))
        return tilesTypes[typeIndex];
    // Code -1 is entry 0, so -4 reads entry 3, "dungeon".
    if (typeIndex < 0 && typeIndex >= -static_cast<int32_t>(specialTypes.size()))
        return specialTypes[-typeIndex - 1];
    return "";
}

unsigned MapTileModel::level() const
{
    return Game::mapTileLevelData->getTileLevel(index);
}

double MapTileModel::dangerChance() const
{
    switch (dangerLevel) {
    case 0: return 0.05;
    case 1: return 0.3;
    case 2: return 0.5;
    case 3: return 0.8;
    default: return 0;
    }
}

}
