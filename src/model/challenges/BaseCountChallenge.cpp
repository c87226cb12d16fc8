#include "model/challenges/BaseCountChallenge.h"

#include "globals/SaveNumbers.h"
#include "globals/Utils.h"

#include <pugixml.hpp>

namespace model::challenges {

BaseCountChallenge::BaseCountChallenge(uint32_t target) : count(target) {}

void BaseCountChallenge::addToCount()
{
    ++currentCount;
    if (currentCount == count)
        succeed();
}

std::string BaseCountChallenge::progress() const
{
    return Utils::substitute("{0} / {1}", {std::to_string(currentCount), std::to_string(count)});
}

void BaseCountChallenge::saveToXml(pugi::xml_node element) const
{
    BaseChallenge::saveToXml(element);
    element.append_attribute("count") = count;
    element.append_attribute("currentCount") = currentCount;
}

bool BaseCountChallenge::setField(const std::string& name, const std::string& value)
{
    if (name == "count")
        count = globals::SaveNumbers::unsignedValue(value, name);
    else if (name == "currentCount")
        currentCount = globals::SaveNumbers::unsignedValue(value, name);
    else
        return BaseChallenge::setField(name, value);
    return true;
}

}
