#pragma once
#include "base/BaseScreen.h"

#include <memory>

namespace model::battle {
class BattleModel;
}

// The step between the battles of a dungeon run: it feeds the battle just won to the
// player's quests and challenges, starts the next battle (asking first from the second
// on), and once every monster is beaten pays the run's reward, shows the sheets and
// goes back to the map. Made anew for every step; the run lives in the main model.
class DungeonScreen : public BaseScreen {
public:
    void onAddedToStage() override;

private:
    void countWonBattle();
    void askForNextBattle(std::shared_ptr<model::battle::BattleModel> battle);
    void payRun();
};
