/*
 * Counts reported battles towards a target: onEncounter raises currentCount and ends the quest
 * through succeed() when it equals count, and fieldTable() lists both numbers beside the base
 * quest's fields.
 */
#include "model/quests/KillAnyMonstersQuest.h"

#include "globals/Utils.h"

namespace model::quests {

void KillAnyMonstersQuest::onEncounter(const battle::BattleModel&)
{
    ++currentCount;
    // Equality makes this fire on the step onto the target: with count 3 the third battle
    // succeeds, and a fourth would compare 4 with 3 and do nothing.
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

const persistent::FieldTable& KillAnyMonstersQuest::fieldTable()
{
    static const persistent::FieldTable table{BaseQuest::fieldTable(), {
        {"count", &KillAnyMonstersQuest::count},
        {"currentCount", &KillAnyMonstersQuest::currentCount},
    }};
    return table;
}

}
