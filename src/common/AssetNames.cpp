/*
 * Collects the asset name tables into one process-wide list: constructing a Registration passes
 * its table to add, and tables returns them in the order they were added.
 */
#include "common/AssetNames.h"

namespace {

std::vector<AssetNames::Table>& registry()
{
    // Built on the first call, so a static Registration in another source file can add its table
    // whatever the initialization order.
    static std::vector<AssetNames::Table> tables;
    return tables;
}

}

AssetNames::Registration::Registration(std::string owner, std::vector<AssetName> names)
{
    AssetNames::add({std::move(owner), std::move(names)});
}

const std::vector<AssetNames::Table>& AssetNames::tables()
{
    return registry();
}

void AssetNames::add(Table table)
{
    registry().push_back(std::move(table));
}

const char* AssetNames::kindName(AssetKind kind)
{
    switch (kind) {
    case AssetKind::Texture: return "texture";
    case AssetKind::Atlas: return "atlas";
    case AssetKind::DataSet: return "data set";
    case AssetKind::Armature: return "armature";
    case AssetKind::Movement: return "movement";
    case AssetKind::FrameLabel: return "frame label";
    case AssetKind::BonePath: return "bone path";
    case AssetKind::Font: return "font";
    case AssetKind::Sound: return "sound";
    case AssetKind::TextKey: return "text key";
    }
    return "?";
}
