/*
 * Rolls, describes, prices and saves a magic property. An item's copy comes from clone and gets
 * its own numbers from init; mainParam and goldValuePercent then read chance and value according
 * to type. Both throw for a type outside the three known ones.
 */
#include "model/items/components/Postfix.h"

#include "common/Helper.h"
#include "base/persistent/FieldTable.h"
#include "engine/core/Error.h"
#include "globals/Utils.h"

#include <pugixml.hpp>

#include <cmath>

namespace model::items::components {

namespace {

[[noreturn]] void unknownType()
{
    throw engine::Error("mainParam: unknown postfix type");
}

}

void Postfix::init()
{
    // Value is drawn before chance; swapping the two would give a scripted random sequence's
    // numbers to the wrong fields.
    value = std::floor(Helper::randomBounds(valueLow, valueHigh));
    chance = std::floor(Helper::randomBounds(chanceLow, chanceHigh));
}

// Copies the current chance and value too, so a copy keeps them until init is called on it.
std::shared_ptr<Postfix> Postfix::clone() const
{
    return std::make_shared<Postfix>(*this);
}

std::string Postfix::mainParam() const
{
    if (type == ChanceStun)
        return Utils::subtituteLocalized("Sitem_postfix_stun", chance, value);
    if (type == ChanceHeal)
        return Utils::subtituteLocalized("Sitem_postfix_heal", chance, value);
    if (type == ChanceAbsorb)
        return Utils::subtituteLocalized("Sitem_postfix_absorb", chance);
    unknownType();
}

// With chance 10 and value 2, stun gives (10 + 2) * 5 = 60 and heal 30 + 6 = 36; absorb ignores
// value and gives 50.
double Postfix::goldValuePercent() const
{
    if (type == ChanceStun)
        return (chance + value) * 5;
    if (type == ChanceHeal)
        return chance * 3 + value * 3;
    if (type == ChanceAbsorb)
        return chance * 5;
    unknownType();
}

// Type and bounds are not written, so they can't be restored from this element alone.
void Postfix::saveToXml(pugi::xml_node parent) const
{
    pugi::xml_node element = parent.append_child("postfix");
    element.append_attribute("chance") = persistent::numberText(chance).c_str();
    element.append_attribute("value") = persistent::numberText(value).c_str();
    element.append_attribute("name") = name.empty() ? "null" : name.c_str();
}

bool Postfix::setField(const std::string& field, const std::string& text)
{
    if (field == "name")
        name = text;
    else if (field == "vesselType")
        vesselType = text;
    else if (field == "type")
        type = text;
    else if (field == "chanceLow")
        chanceLow = toNumber(field, text);
    else if (field == "chanceHigh")
        chanceHigh = toNumber(field, text);
    else if (field == "valueLow")
        valueLow = toNumber(field, text);
    else if (field == "valueHigh")
        valueHigh = toNumber(field, text);
    else if (field == "chance")
        chance = toNumber(field, text);
    else if (field == "value")
        value = toNumber(field, text);
    else
        return false;
    return true;
}

}
