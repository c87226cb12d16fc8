/*
 * Adds the arrows and two localised texts to the card when the base's build calls addDetails,
 * making each text key from a prefix and a number held by the tile.
 */
#include "objects/map/CellInfoPopup.h"

#include "common/AssetNames.h"
#include "globals/Utils.h"
#include "model/MapTileModel.h"

#include <vector>

using engine::display::HAlign;

namespace objects::map {

namespace {

std::vector<AssetName> namesOfAssets()
{
    std::vector<AssetName> names = {{AssetKind::Texture, "cell_info/arrows"}};
    // Registers the keys for the numbers 0 to 3; addDetails joins prefix and number the same way,
    // so a typeIndex of 2 reads "Scellinfo_type2".
    for (int n = 0; n <= 3; ++n) {
        names.push_back({AssetKind::TextKey, "Scellinfo_type" + std::to_string(n)});
        names.push_back({AssetKind::TextKey, "Scellinfo_danger" + std::to_string(n)});
    }
    return names;
}

const AssetNames::Registration assetNames("CellInfoPopup ordinary", namesOfAssets());

}


void CellInfoPopup::addDetails()
{
    addImage("cell_info/arrows", 100, 178);
    const auto& t = *tile();
    addText(40, 140, 220, 36, Utils::getLocalizedString("Scellinfo_type" + std::to_string(t.typeIndex)), HAlign::Left)
        ->setName("type");
    // right-aligned under the shield, wide enough for «Опасность: смертельная» on one line
    addText(WIDTH - 400, 296, 360, 36,
        Utils::getLocalizedString("Scellinfo_danger" + std::to_string(t.dangerLevel)), HAlign::Right)
        ->setName("danger");
}

}
