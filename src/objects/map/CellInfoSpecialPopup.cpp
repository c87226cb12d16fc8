/*
 * Gives a special tile's card its one line of text by looking up the tile's type in a table of
 * kinds. The same table feeds the asset registration, so a row added there is both registered and
 * found. A type without a row leaves the line empty.
 */
#include "objects/map/CellInfoSpecialPopup.h"

#include "common/AssetNames.h"
#include "globals/Utils.h"
#include "model/MapTileModel.h"

#include <vector>

namespace objects::map {

namespace {

struct KindKey {
    const char* kind;
    const char* key;
};
// The keys cannot be derived from the kinds, since some differ: "checkpoint" reads
// "Scellinfo_town" and "scroll" reads "Scellinfo_potion".
const KindKey kindKeys[] = {
    {"checkpoint", "Scellinfo_town"},
    {"chest", "Scellinfo_chest"},
    {"well", "Scellinfo_well"},
    {"lair", "Scellinfo_lair"},
    {"dungeon", "Scellinfo_dungeon"},
    {"teleportLeft", "Scellinfo_teleport_back"},
    {"teleportRight", "Scellinfo_teleport_forward"},
    {"buff", "Scellinfo_buff"},
    {"debuff", "Scellinfo_debuff"},
    {"merchant", "Scellinfo_merchant"},
    {"random", "Scellinfo_random"},
    {"daynight", "Scellinfo_daynight"},
    {"scroll", "Scellinfo_potion"},
    {"guard", "Scellinfo_guardian"},
    {"challenge", "Scellinfo_challenge"},
    {"boss", "Scellinfo_boss"},
};

std::vector<AssetName> namesOfAssets()
{
    std::vector<AssetName> names;
    for (const auto& k : kindKeys)
        names.push_back({AssetKind::TextKey, k.key});
    return names;
}

const AssetNames::Registration assetNames("CellInfoSpecialPopup", namesOfAssets());

}


std::string CellInfoSpecialPopup::textKey(const std::string& kind)
{
    for (const auto& k : kindKeys)
        if (kind == k.kind)
            return k.key;
    return {};
}

void CellInfoSpecialPopup::addDetails()
{
    const std::string key = textKey(tile()->type);
    // An unknown kind skips the localisation lookup but still gets its field, named "kind". The
    // width is 520 - 60 = 460, which leaves 30 on either side.
    addText(30, 300, WIDTH - 60, 84, key.empty() ? std::string() : Utils::getLocalizedString(key),
        engine::display::HAlign::Center)
        ->setName("kind");
}

}
