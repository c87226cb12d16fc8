#pragma once
#include <memory>
#include <string>
#include <vector>

namespace model::quests {

class BaseQuest;

// The only way a saved `type` becomes a quest: a fixed table of the five classes by
// their qualified names ("model.quests::KillAnyMonstersQuest"). Any other name is an
// engine::Error, so a file can never name what gets made.
class QuestFactory {
public:
    static std::shared_ptr<BaseQuest> create(const std::string& qualifiedName);
    static const std::vector<std::string>& qualifiedNames();
};

}
