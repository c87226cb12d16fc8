/*
 * Maps a prefix row's attributes onto its fields; the three numeric ones go through toNumber,
 * which throws on bad text, and an unknown name returns false without changing anything.
 */
#include "model/items/components/Prefix.h"

namespace model::items::components {

bool Prefix::setField(const std::string& field, const std::string& text)
{
    if (field == "namePrefix")
        namePrefix = text;
    else if (field == "vesselType")
        vesselType = text;
    else if (field == "modifierType")
        modifierType = text;
    else if (field == "valueHigh")
        valueHigh = toNumber(field, text);
    else if (field == "valueLow")
        valueLow = toNumber(field, text);
    else if (field == "chance")
        chance = toNumber(field, text);
    else
        return false;
    return true;
}

}
