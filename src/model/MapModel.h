#pragma once
#include "globals/MapTilesSaveData.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace model {

class MapTileModel;

// The endless road as the map turn sees it: tiles on demand (made in batches of 100 the
// first time a tile beyond the end is asked for), the searches of the walk and of the
// death aftermath, and the story boss tile. The tiles themselves live in the registry's
// road store; this model keeps nothing of its own.
class MapModel {
public:
    using Tile = std::shared_ptr<MapTileModel>;
    using Tiles = std::vector<Tile>;

    static constexpr uint32_t batchSize = 100;
    // Danger levels of ordinary tiles follow this cycle from a random entry.
    static const std::vector<uint32_t> dangerPattern;

    Tiles getTiles(uint32_t start, uint32_t count);
    Tile getTile(uint32_t index);

    // The first tile among start + 1 .. start + steps where a walk must stop (a town,
    // a guard, or a boss while bosses are not enabled); -1 when there is none.
    int32_t findCheckPointOrGuardOrBoss(uint32_t start, uint32_t steps);
    // The last town among the up to 100 tiles just before the position; -1 when none.
    int32_t findCheckPointBackwards(uint32_t position);
    // The tile 200 ahead of the hero (or the one after it, when that is a town) becomes
    // a story boss tile, and the road file is written.
    void createBossMapTile();
    // New game: nothing of its own to reset.
    void clear() {}

    // One batch of 100 tiles that follows the given road.
    Tiles _generateTiles(const Tiles& road) const;

    // A special kind: its code and the least gap between two tiles of the kind.
    struct SpecialKind {
        int32_t code;
        uint32_t leastGap;
    };
    // Tried in this order; "boss" only while bosses are enabled.
    static const std::vector<SpecialKind> specialKinds;
    static const SpecialKind bossKind;
};

}
