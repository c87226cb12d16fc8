#include "model/quests/KillAnyMonstersQuest.h"

#include "globals/SaveNumbers.h"
#include "globals/Utils.h"

#include <pugixml.hpp>

namespace model::quests {

void KillAnyMonstersQuest::onEncounter(const battle::BattleModel&)
{
    ++currentCount;
    if (currentCount == count)
        succeed();
}

std::string KillAnyMonstersQuest::name() const
{
    return Utils::getLocalizedString("Squest_name_killAnyMonsters");
}

std::string KillAnyMonstersQuest::description() const
{
    return Utils::subtituteLocalized("Squest_description_killAnyMonsters", count);
}

std::string KillAnyMonstersQuest::progress() const
{
    return Utils::substitute("{0} / {1}", {std::to_string(currentCount), std::to_string(count)});
}

void KillAnyMonstersQuest::saveToXml(pugi::xml_node element) const
{
    BaseQuest::saveToXml(element);
    element.append_attribute("count") = count;
    element.append_attribute("currentCount") = currentCount;
}

bool KillAnyMonstersQuest::setField(const std::string& name, const std::string& value)
{
    if (name == "count")
        count = globals::SaveNumbers::unsignedValue(value, name);
    else if (name == "currentCount")
        currentCount = globals::SaveNumbers::unsignedValue(value, name);
    else
        return BaseQuest::setField(name, value);
    return true;
}

}
