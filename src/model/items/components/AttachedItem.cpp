/*
 * Reads and writes an attached picture as XML, through two free functions that handle the texture
 * list and that Vessel uses as well. List order is kept both ways, since it is the layer order.
 */
#include "model/items/components/AttachedItem.h"

#include <pugixml.hpp>

namespace model::items::components {

void AttachedItem::loadFromXml(const pugi::xml_node& element)
{
    slotPath = element.attribute("slotPath").value();
    textureNames = readTextureNames(element);
}

void AttachedItem::saveToXml(pugi::xml_node element) const
{
    element.append_attribute("slotPath") = slotPath.c_str();
    writeTextureNames(element, textureNames);
}

// Without a textures child the result is an empty list; only the first textures child is read.
std::vector<std::string> readTextureNames(const pugi::xml_node& element)
{
    std::vector<std::string> names;
    for (const pugi::xml_node& texture : element.child("textures").children("texture"))
        names.emplace_back(texture.attribute("name").value());
    return names;
}

void writeTextureNames(pugi::xml_node element, const std::vector<std::string>& names)
{
    pugi::xml_node textures = element.append_child("textures");
    for (const std::string& name : names)
        textures.append_child("texture").append_attribute("name") = name.c_str();
}

}
