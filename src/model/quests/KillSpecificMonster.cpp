#include "model/quests/KillSpecificMonster.h"

#include "globals/SaveNumbers.h"
#include "globals/Utils.h"
#include "model/battle/BattleModel.h"
#include "model/characters/Monster.h"

#include <pugixml.hpp>

namespace model::quests {

void KillSpecificMonster::onEncounter(const battle::BattleModel& battle)
{
    if (battle.monster()->specie != monsterSpecie)
        return;
    ++currentCount;
    if (currentCount == count)
        succeed();
}

std::string KillSpecificMonster::name() const
{
    return Utils::subtituteLocalized("Squest_name_killSpecificMonsters", Utils::getLocalizedString(monsterSpecie));
}

std::string KillSpecificMonster::description() const
{
    return Utils::subtituteLocalized("Squest_description_killSpecificMonsters", count,
        Utils::getLocalizedString(monsterSpecie));
}

std::string KillSpecificMonster::progress() const
{
    return Utils::substitute("{0} / {1}", {std::to_string(currentCount), std::to_string(count)});
}

void KillSpecificMonster::saveToXml(pugi::xml_node element) const
{
    BaseQuest::saveToXml(element);
    element.append_attribute("count") = count;
    element.append_attribute("currentCount") = currentCount;
    element.append_attribute("monsterSpecie") = monsterSpecie.c_str();
}

bool KillSpecificMonster::setField(const std::string& name, const std::string& value)
{
    if (name == "count")
        count = globals::SaveNumbers::unsignedValue(value, name);
    else if (name == "currentCount")
        currentCount = globals::SaveNumbers::unsignedValue(value, name);
    else if (name == "monsterSpecie")
        monsterSpecie = value;
    else
        return BaseQuest::setField(name, value);
    return true;
}

}
