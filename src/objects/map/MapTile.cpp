/*
 * Chooses the pictures of one shield from its tile. A type index of 0 or more means an ordinary
 * tile, built from two numbered pictures; a negative one means a special tile, looked up by its
 * type in the table. The asset registration goes through the same table and name functions, so
 * names and drawing cannot drift apart.
 */
#include "objects/map/MapTile.h"

#include "common/AssetNames.h"
#include "engine/core/Error.h"
#include "model/MapTileModel.h"

#include <cmath>
#include <utility>
#include <vector>

namespace objects::map {

namespace {

struct KindPicture {
    const char* kind;
    const char* picture;
};
// A new special kind needs a row here, or drawing its tile throws.
const KindPicture kindPictures[] = {
    {"checkpoint", "map/sh_castle"},
    {"chest", "map/sh_chest"},
    {"well", "map/sh_well"},
    {"dungeon", "map/sh_dungeon"},
    {"lair", "map/sh_lair"},
    {"teleportLeft", "map/sh_teleport_left"},
    {"teleportRight", "map/sh_teleport_right"},
    {"buff", "map/sh_buff"},
    {"debuff", "map/sh_debuff"},
    {"random", "map/sh_random"},
    {"merchant", "map/sh_merchant"},
    {"daynight", "map/sh_daynight"},
    {"scroll", "map/sh_scroll"},
    {"guard", "map/sh_guard"},
    {"challenge", "map/sh_challenge"},
    {"boss", "map/sh_boss"},
};

std::vector<AssetName> namesOfAssets()
{
    std::vector<AssetName> names;
    for (const auto& k : kindPictures)
        names.push_back({AssetKind::Texture, k.picture});
    // Levels and type indexes 0 to 3 are registered; a wider range in the model needs this limit
    // raised as well.
    for (unsigned n = 0; n <= 3; ++n) {
        names.push_back({AssetKind::Texture, MapTile::dangerPicture(n)});
        names.push_back({AssetKind::Texture, MapTile::qualityPicture(static_cast<int>(n))});
    }
    return names;
}

const AssetNames::Registration assetNames("MapTile", namesOfAssets());

}

MapTile::MapTile(std::shared_ptr<model::MapTileModel> tile) : _tile(std::move(tile))
{
    setScale(0.5f);
    isHitTestAsWhole = true;
}

std::string MapTile::specialPicture(const std::string& kind)
{
    for (const auto& k : kindPictures)
        if (kind == k.kind)
            return k.picture;
    throw engine::Error("mapTile");
}

std::string MapTile::dangerPicture(unsigned dangerLevel)
{
    // The picture numbers start at 2: level 0 gives "map/shield_danger_0002" and level 3 gives
    // "map/shield_danger_0005".
    return "map/shield_danger_000" + std::to_string(dangerLevel + 2);
}

std::string MapTile::qualityPicture(int typeIndex)
{
    return "map/shield_quality_000" + std::to_string(typeIndex + 2);
}

void MapTile::onAddedToStage()
{
    // A shield without a tile stays empty.
    if (!_tile)
        return;
    if (_tile->typeIndex >= 0) {
        addImage(dangerPicture(_tile->dangerLevel));
        addImage(qualityPicture(_tile->typeIndex));
        return;
    }
    auto picture = addImage(specialPicture(_tile->type));
    // Special pictures differ in width, so each is centred on the shield, rounded up to a whole
    // unit: a width of 201 gives 19.5 and so x 20.
    picture->setX(std::ceil((shieldWidth - picture->width()) / 2));
}

}
