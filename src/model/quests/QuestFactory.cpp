/*
 * Turns a qualified class name into a quest object through one fixed table. create() and
 * qualifiedNames() both read it, so the names listed are those that can be made.
 */
#include "model/quests/QuestFactory.h"

#include "common/ClassFactory.h"
#include "model/quests/KillAnyMonstersQuest.h"
#include "model/quests/KillSpecificMonster.h"
#include "model/quests/MonumentalQuest.h"
#include "model/quests/SecondMonumentalQuest.h"
#include "model/quests/ThirdMonumentalQuest.h"

namespace model::quests {

namespace {

using Factory = ClassFactory<BaseQuest>;

const Factory& factory()
{
    // Built on the first call, so no static initialisation order matters. A new quest class needs
    // an entry here, and its string must stay the same once quests are saved under it.
    static const Factory table("quest", {
        Factory::entry<MonumentalQuest>("model.quests::MonumentalQuest"),
        Factory::entry<SecondMonumentalQuest>("model.quests::SecondMonumentalQuest"),
        Factory::entry<ThirdMonumentalQuest>("model.quests::ThirdMonumentalQuest"),
        Factory::entry<KillAnyMonstersQuest>("model.quests::KillAnyMonstersQuest"),
        Factory::entry<KillSpecificMonster>("model.quests::KillSpecificMonster"),
    });
    return table;
}

}

std::shared_ptr<BaseQuest> QuestFactory::create(const std::string& qualifiedName)
{
    return factory().create(qualifiedName);
}

const std::vector<std::string>& QuestFactory::qualifiedNames()
{
    return factory().names();
}

}
