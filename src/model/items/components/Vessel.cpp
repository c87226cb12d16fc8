/*
 * Loads a vessel in two stages: the base class feeds the attributes to setField, then the child
 * elements fill the attached items and texture templates.
 */
#include "model/items/components/Vessel.h"

#include <pugixml.hpp>

namespace model::items::components {

void Vessel::loadFromXml(const pugi::xml_node& element)
{
    BaseItemComponent::loadFromXml(element);
    // Cleared first so that loading again replaces the attached items instead of adding to them;
    // textureNames is replaced by assignment.
    attachedItems.clear();
    for (const pugi::xml_node& child : element.child("attachedItems").children("attachedItem")) {
        AttachedItem attached;
        attached.loadFromXml(child);
        attachedItems.push_back(std::move(attached));
    }
    textureNames = readTextureNames(element);
}

bool Vessel::setField(const std::string& field, const std::string& text)
{
    if (field == "name")
        name = text;
    else if (field == "equipSlot")
        equipSlot = text;
    else if (field == "type")
        type = text;
    else if (field == "slotPath")
        slotPath = text;
    else if (field == "description")
        description = text;
    else if (field == "artifact")
        artifact = text;
    else
        return false;
    return true;
}

}
