#pragma once

namespace model::battle {
class BattleModel;
class BattleResult;
}

namespace model {

class MainModel;

// The aftermath of one finished battle: the rewards of a victory, the death toll and
// the return to the last town after a defeat, and the story's steps that both bring.
// Made by the main model for one battle; it changes the player and the story flag
// `reaperAwaits` of the main model, and fills the battle's result.
class BattleOutcome {
public:
    BattleOutcome(MainModel& model, battle::BattleModel& battle, battle::BattleResult& result);

    // Applies the whole aftermath and saves. A defeat with no town behind the hero
    // ends with the error "checkPointIndex == -1", before he is moved.
    void apply();

private:
    void _onVictory();
    void _onDefeat();

    MainModel& _model;
    battle::BattleModel& _battle;
    battle::BattleResult& _result;
};

}
