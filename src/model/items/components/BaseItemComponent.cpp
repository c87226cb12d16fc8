/*
 * Loads a data row by handing each attribute to the derived class's setField, which may call
 * toNumber for numeric fields.
 */
#include "model/items/components/BaseItemComponent.h"

#include "engine/core/Error.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>

namespace model::items::components {

void BaseItemComponent::loadFromXml(const pugi::xml_node& element)
{
    for (const pugi::xml_attribute& attribute : element.attributes())
        setField(attribute.name(), attribute.value());
}

void BaseItemComponent::saveToXml(pugi::xml_node) const
{
    throw engine::Error("NotImplemented");
}

double BaseItemComponent::toNumber(const std::string& name, const std::string& value)
{
    const char* begin = value.c_str();
    char* end = nullptr;
    const double number = std::strtod(begin, &end);
    // Trailing spaces are allowed, so "5 " reads as 5 while "5x" throws. The end == begin test
    // below refuses text without any digits.
    while (end && *end == ' ')
        ++end;
    if (value.empty() || end == begin || *end != '\0' || !std::isfinite(number))
        throw engine::Error("attribute " + name + " is not a number: \"" + value + "\"");
    return number;
}

}
