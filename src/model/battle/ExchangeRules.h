#pragma once
#include "model/battle/DiceThrow.h"
#include "model/battle/actionresults/BaseActionResult.h"

#include <memory>
#include <string>

namespace model {
class Effect;
}
namespace model::battle::actionresults {
class MeleeActionResult;
class RandomActionResult;
}

namespace model::battle {

class BattleModel;

// The dice rules of one exchange of blows and of one flight, each rule a named step in
// the order it applies. Made for one such action of a battle, whose fighters, effects
// and item powers it reads and changes; it gives back the one record the battle then
// sends.
class ExchangeRules {
public:
    // Looks up once for the action what the rules read of the battle and the game: the
    // active dice scrolls and stun, the tutorial's battle, the story's reaper.
    explicit ExchangeRules(BattleModel& battle);

    // One exchange, written into `record`: answers `record`, or the thrown die that took
    // its place.
    actionresults::ActionResultPtr melee(const std::shared_ptr<actionresults::MeleeActionResult>& record);
    // One flight; a successful one marks the battle fled.
    actionresults::ActionResultPtr flight();

private:
    void _rollExchange();
    // The rules of one pass of the exchange's throw, in the order they apply: those
    // that set the rolls, then those that read them once a tie is settled.
    void _favourTheReaper(DiceThrow::Pass& pass) const;
    void _applyArtifactsToRolls(DiceThrow::Pass& pass) const;
    void _guideTheTutorial(DiceThrow::Pass& pass) const;
    void _stunTheMonster(DiceThrow::Pass& pass);
    void _forceTheIceDie(DiceThrow::Pass& pass);
    void _readAcidAndStoneDice(const DiceThrow::Pass& pass);
    // The hammer's weakness: one monster roll in ten above one is one less (a draw).
    void _weakenByHammer(DiceThrow::Pass& pass) const;
    // The rules once the exchange is decided.
    void _fireStunPowers();
    void _fireAbsorbPowers();
    // The thrown die that took the exchange's place (its damage already dealt), or none.
    std::shared_ptr<actionresults::RandomActionResult> _hit();
    void _throwDie(actionresults::RandomActionResult& thrown);
    void _fireHealPowers();
    void _sendThornsBack();
    void _chargeDice();
    void _addWornOffLine(const std::string& kind, actionresults::BaseActionResult& record) const;

    unsigned _rollHero() const;
    unsigned _rollMonster() const;
    // A one-faced monster die: its roll is the same on every pass.
    bool _isMonsterDieFixed() const;
    bool _heroWon() const { return _h > _m; }

    BattleModel& _battle;
    // The active effects; a flight reads the ice die and the stun only.
    std::shared_ptr<Effect> _ice, _acid, _stone, _stun;
    // The tutorial's two battles, and the story's reaper while he is awaited, have
    // their own rolls in an exchange.
    const bool _isTutorialBattle;
    const bool _isAwaitedReaper;
    // What one exchange gathers as it goes.
    actionresults::MeleeActionResult* _rec = nullptr;
    bool _chargeStun = false;
    bool _chargeAcid = false;
    bool _chargeStone = false;
    unsigned _h = 0;
    unsigned _m = 0;
};

}
