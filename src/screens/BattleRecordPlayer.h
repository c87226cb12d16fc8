#pragma once
#include "engine/core/LifeGuard.h"
#include "model/battle/actionresults/BaseActionResult.h"
#include "objects/battle/BattleFigure.h"
#include "screens/BattleLog.h"

#include <deque>
#include <functional>
#include <memory>

class Cubes;
class HPBreak;

// Plays the battle model's action records on the battle screen's field: the dice, the
// figures' movements, the damage numbers, the sounds and the log lines, each at its
// moment of the animation. Records queue up and play one at a time, each after the
// sequence of the one before has ended, so a second record can never cut into the
// movements of the first. It decides no rule; it tells the screen when to enable
// itself again and when to run its end step.
class BattleRecordPlayer {
public:
    using Callback = std::function<void()>;

    // From the blow that ends a battle to the end step.
    static constexpr double kEndDelayMs = 3200;
    // From a stunned monster's flight to the end step.
    static constexpr double kStunnedFlightDelayMs = 1000;

    // What the records play on; the screen owns all of it and outlives the player.
    struct Field {
        const BattleFigure& hero;
        const BattleFigure& monster;
        std::shared_ptr<Cubes> cubes;
        std::shared_ptr<HPBreak> heroHp, monsterHp;
        BattleLog& log;
    };
    // What the screen does when a record asks.
    struct Screen {
        std::function<void(bool enabled)> setEnabled;
        Callback updateStatus;
        Callback updateEffects;
        Callback checkBattleDone;
    };

    BattleRecordPlayer(std::shared_ptr<model::battle::BattleModel> battle, Field field, Screen screen);

    // Queues one record; plays it at once when nothing is playing.
    void play(const model::battle::actionresults::ActionResultPtr& record);
    bool isPlaying() const { return _playing; }
    // For good: nothing of a sequence under way happens any more (the screen is going).
    void stop() { _guard.revoke(); }

private:
    void playNext();
    void recordDone();
    void playMelee(const std::shared_ptr<model::battle::actionresults::MeleeActionResult>& record);
    void meleeImpact(const std::shared_ptr<model::battle::actionresults::MeleeActionResult>& record,
        Callback reactionDone);
    void meleeAttackEnd(const std::shared_ptr<model::battle::actionresults::MeleeActionResult>& record,
        Callback sequenceDone);
    void playThrow(const std::shared_ptr<model::battle::actionresults::RandomActionResult>& record);
    void playFlight(const std::shared_ptr<model::battle::actionresults::EscapeActionResult>& record);
    void failedFlightImpact(const std::shared_ptr<model::battle::actionresults::EscapeActionResult>& record,
        Callback reactionDone);
    void playUse(const std::shared_ptr<model::battle::actionresults::UseActionResult>& record);

    // The screen's side.
    void setEnabled(bool enabled) { _screen.setEnabled(enabled); }
    void updateStatus() { _screen.updateStatus(); }
    void updateEffects() { _screen.updateEffects(); }
    void checkBattleDone() { _screen.checkBattleDone(); }
    void later(double ms, Callback callback);

    std::shared_ptr<model::battle::BattleModel> _battle;
    const BattleFigure& _hero;
    const BattleFigure& _monster;
    std::shared_ptr<Cubes> _cubes;
    std::shared_ptr<HPBreak> _heroHp, _monsterHp;
    BattleLog* _battleLog;
    Screen _screen;
    bool _playing = false;
    std::deque<model::battle::actionresults::ActionResultPtr> _records;
    engine::LifeGuard _guard;  // declared last: delayed callbacks end before anything else
};
