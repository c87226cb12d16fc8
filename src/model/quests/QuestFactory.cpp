#include "model/quests/QuestFactory.h"

#include "engine/core/Error.h"
#include "model/quests/KillAnyMonstersQuest.h"
#include "model/quests/KillSpecificMonster.h"
#include "model/quests/MonumentalQuest.h"
#include "model/quests/SecondMonumentalQuest.h"
#include "model/quests/ThirdMonumentalQuest.h"

#include <functional>
#include <utility>

namespace model::quests {

namespace {

using Maker = std::function<std::shared_ptr<BaseQuest>()>;

const std::vector<std::pair<std::string, Maker>>& table()
{
    static const std::vector<std::pair<std::string, Maker>> makers{
        {"model.quests::MonumentalQuest", [] { return std::make_shared<MonumentalQuest>(); }},
        {"model.quests::SecondMonumentalQuest", [] { return std::make_shared<SecondMonumentalQuest>(); }},
        {"model.quests::ThirdMonumentalQuest", [] { return std::make_shared<ThirdMonumentalQuest>(); }},
        {"model.quests::KillAnyMonstersQuest", [] { return std::make_shared<KillAnyMonstersQuest>(); }},
        {"model.quests::KillSpecificMonster", [] { return std::make_shared<KillSpecificMonster>(); }},
    };
    return makers;
}

}

std::shared_ptr<BaseQuest> QuestFactory::create(const std::string& qualifiedName)
{
    for (const auto& [name, make] : table())
        if (name == qualifiedName)
            return make();
    throw engine::Error("Unknown quest class: " + qualifiedName);
}

const std::vector<std::string>& QuestFactory::qualifiedNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> result;
        for (const auto& entry : table())
            result.push_back(entry.first);
        return result;
    }();
    return names;
}

}
