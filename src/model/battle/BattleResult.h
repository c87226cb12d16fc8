#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace model::items {
class Item;
}
namespace model::quests {
class BaseQuest;
}
namespace model::challenges {
class BaseChallenge;
}

namespace model::battle {

// The aftermath of one battle or one dungeon run, filled by the battle aftermath or
// the dungeon screen and shown once by the battle screen and the victory sheet.
class BattleResult {
public:
    double goldEarned = 0;
    double expEarned = 0;
    double levelUps = 0;
    double deathToll = 0;
    double expToLevelUp = 0;
    bool fledBattle = false; // no victory sheet
    std::vector<std::shared_ptr<items::Item>> items;
    // Copies of each consumable kind by item name; built by init.
    std::map<std::string, unsigned> useItemsDict;
    std::vector<std::shared_ptr<quests::BaseQuest>> completedQuests;
    std::vector<std::shared_ptr<challenges::BaseChallenge>> completedChallenges;
    std::vector<std::string> messages; // localised, one popup each

    // Folds equal consumables: each kind stays once in `items`, at the place of its
    // first copy, with its count in `useItemsDict`. Consumables are one shared object
    // per kind, so the name identifies the kind. Only the first call folds: the sheets
    // that show a result call it again.
    void init();

private:
    bool _folded = false;
};

}
