#pragma once
#include "model/items/components/AttachedItem.h"
#include "model/items/components/BaseItemComponent.h"

#include <vector>

namespace model::items::components {

// The base kind of an equipment item (a longsword, a buckler, a robe, an artifact):
// its type, its slot on the wearer and the texture templates of its picture.
class Vessel : public BaseItemComponent {
public:
    std::string name;        // localisation key and identity ("Svessel_longSword")
    std::string equipSlot;   // "rightHand", "leftHand" or "torso"
    std::string type;        // "weapon", "shield" or "armor"
    std::string slotPath;    // bone slot of the wearer's armature
    std::string description; // localisation key of the description
    std::string artifact;    // artifact id; empty for ordinary vessels

    // Templates: "{material}" and "{0}" (a variant number) are filled per item.
    std::vector<std::string> textureNames;
    std::vector<AttachedItem> attachedItems;

    bool isArtifact() const { return !artifact.empty(); }

    // The attributes, then the attachedItems/attachedItem and textures/texture children.
    void loadFromXml(const pugi::xml_node& element) override;

protected:
    bool setField(const std::string& name, const std::string& value) override;
};

}
