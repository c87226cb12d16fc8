#pragma once
#include <memory>

namespace model::battle::actionresults {
class MeleeActionResult;
class RandomActionResult;
}

namespace model::battle {

class BattleModel;

// Decides the thrown die: after an exchange its winner may throw a die at the loser
// for a tenth of the loser's maximum health. Each side throws at most once in any
// four rounds in a row, from round 1 on. Owned by its battle.
class RandomEventsManager {
public:
    static constexpr int minRandomEventRoundInterval = 3;

    explicit RandomEventsManager(BattleModel* battle) : _battle(battle) {}

    // A thrown die for the exchange of `record`, or none. The thrower's round is kept
    // even when the battle then drops the throw.
    std::shared_ptr<actionresults::RandomActionResult> getEvent(const actionresults::MeleeActionResult& record);

    int eventRoundHero() const { return _eventRoundHero; }
    int eventRoundMonster() const { return _eventRoundMonster; }

private:
    BattleModel* _battle; // the owner; kept for the record, no rule reads it
    int _eventRoundHero = -3;
    int _eventRoundMonster = -3;
};

}
