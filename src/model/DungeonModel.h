#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace model::characters {
class Monster;
}
namespace model::battle {
class BattleModel;
}
namespace model::items {
class Item;
}

namespace model {

// One dungeon run: a fixed line of monsters, one of every ordinary species at the
// tile's level, fought in turn. The rewards are summed when the run is made and paid
// by the dungeon screen at its end. Not saved: a restart ends the run.
class DungeonModel {
public:
    DungeonModel(uint32_t tileIndex, uint32_t tileLevel);

    std::vector<std::shared_ptr<characters::Monster>> monsters; // in species order
    uint32_t monsterIndex = 0; // the next monster to fight; counts the battles handed out
    std::shared_ptr<battle::BattleModel> currentBattleModel; // the battle handed out last
    double rewardGold = 0;
    double rewardExp = 0;
    std::vector<std::shared_ptr<items::Item>> rewardItems;

    // The next battle (flight refused, `isDungeon` set), or none once every monster of
    // the line has been handed out; then `currentBattleModel` stays as it was.
    std::shared_ptr<battle::BattleModel> getBattleModel();
};

}
