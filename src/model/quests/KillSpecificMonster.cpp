/*
 * Counts battles against one species: onEncounter filters by monsterSpecie, raises currentCount
 * and calls succeed() on reaching count. The same species id doubles as the text key for the name
 * and the description.
 */
#include "model/quests/KillSpecificMonster.h"

#include "globals/Utils.h"
#include "model/battle/BattleModel.h"
#include "model/characters/Monster.h"

namespace model::quests {

void KillSpecificMonster::onEncounter(const battle::BattleModel& battle)
{
    // The test comes before the increment, so a battle with another species leaves the progress
    // untouched.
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

const persistent::FieldTable& KillSpecificMonster::fieldTable()
{
    // Built once, on the first call, on top of the base quest's table, so the inherited fields
    // stay listed.
    static const persistent::FieldTable table{BaseQuest::fieldTable(), {
        {"count", &KillSpecificMonster::count},
        {"currentCount", &KillSpecificMonster::currentCount},
        {"monsterSpecie", &KillSpecificMonster::monsterSpecie},
    }};
    return table;
}

}
