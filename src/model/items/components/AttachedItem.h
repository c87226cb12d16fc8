#pragma once
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace model::items::components {

// An extra picture of an item drawn in another bone slot of the wearer (the helmet
// of an armour). Inside a Vessel its names are templates; inside an Item they are
// resolved texture names. The picture itself is composed on the display side.
class AttachedItem {
public:
    std::string slotPath;                  // bone slot, e.g. "head.head_inner.helmet_container"
    std::vector<std::string> textureNames; // bottom layer first

    // Reads "slotPath" and the names of the textures/texture children in order.
    void loadFromXml(const pugi::xml_node& element);
    // Writes the same form: the slotPath attribute and a textures child.
    void saveToXml(pugi::xml_node element) const;

    bool operator==(const AttachedItem&) const = default;
};

// The `name` attributes of element's textures/texture children, in order.
std::vector<std::string> readTextureNames(const pugi::xml_node& element);
// Appends a textures child with one texture element per name.
void writeTextureNames(pugi::xml_node element, const std::vector<std::string>& names);

}
