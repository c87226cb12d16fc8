/*
 * Takes records from a queue and turns each into a chain of callbacks across the dice, the
 * figures, the damage numbers and the log. play() starts the chain when idle, playNext() picks the
 * sequence by the record's type, and recordDone() moves on to the next record. A melee blow and a
 * failed flight split into two branches, the attacker's movement and the defendant's reaction,
 * which a Join brings together again. The battle model is only read, to choose movements and to
 * tell whether the battle is over. Callbacks check the life guard before touching the player, so
 * stop() cuts a chain at its next callback.
 */
#include "screens/BattleRecordPlayer.h"

#include "Assets.h"
#include "common/AssetNames.h"
#include "common/Helper.h"
#include "common/sound/SoundManager.h"
#include "globals/Utils.h"
#include "model/battle/BattleModel.h"
#include "model/battle/actionresults/EscapeActionResult.h"
#include "model/battle/actionresults/MeleeActionResult.h"
#include "model/battle/actionresults/RandomActionResult.h"
#include "model/battle/actionresults/UseActionResult.h"
#include "model/characters/Hero.h"
#include "model/characters/Monster.h"
#include "objects/battle/Cubes.h"
#include "objects/characters/HPBreak.h"
#include "screens/BattleLog.h"

#include <utility>

using namespace model::battle::actionresults;

namespace {

std::vector<AssetName> namesOfAssets()
{
    std::vector<AssetName> names = {
        {AssetKind::Sound, "sword_hit"},
        // What the records ask of the hero's figure (the monsters' are checked with their species).
        {AssetKind::FrameLabel, "STAKEHIT1", "hero", "ATTACK_NORMAL"},
    };
    for (const char* movement : {"ATTACK_NORMAL", "TAKEHIT_NORMAL", "LOSE", "WIN"})
        names.push_back({AssetKind::Movement, movement, "hero"});
    // The four texts playFlight writes itself; the log's other words are registered by BattleLog.
    for (const char* key : {"Sbatlle_enemy_stunned", "Sbatlle_fled_humiliate", "Sbatlle_fled", "Sbatlle_failed_to_flee"})
        names.push_back({AssetKind::TextKey, key});
    return names;
}

const AssetNames::Registration assetNames("BattleRecordPlayer", namesOfAssets());

std::string text(const std::string& key) { return Utils::getLocalizedString(key); }

// Calls `done` once every branch made before has been called.
class Join {
public:
    explicit Join(std::function<void()> done) : _state(std::make_shared<State>(std::move(done))) {}
    std::function<void()> branch()
    {
        // The count rises as a branch is made, so all branches must be taken before one can be
        // called. If the first were called before the second was taken, the count would go 1, 0
        // and `done` would run too early. A branch that is dropped uncalled keeps `done` from ever
        // running.
        ++_state->open;
        return [state = _state, called = std::make_shared<bool>(false)] {
            // The flag is shared by all copies of this branch, so a callback that fires twice
            // counts once.
            if (std::exchange(*called, true))
                return;
            // `done` is moved out before the call, so it can run once only and what it captured is
            // released afterwards.
            if (--state->open == 0 && state->done)
                std::exchange(state->done, {})();
        };
    }

private:
    struct State {
        explicit State(std::function<void()> d) : done(std::move(d)) {}
        std::function<void()> done;
        int open = 0;
    };
    std::shared_ptr<State> _state;
};

}

// The figures and the log are kept by reference and pointer into the screen's own objects, while
// the cubes and damage numbers are shared. The Field itself may be a temporary.
BattleRecordPlayer::BattleRecordPlayer(std::shared_ptr<model::battle::BattleModel> battle, Field field, Screen screen)
    : _battle(std::move(battle)), _hero(field.hero), _monster(field.monster), _cubes(std::move(field.cubes)),
      _heroHp(std::move(field.heroHp)), _monsterHp(std::move(field.monsterHp)), _battleLog(&field.log),
      _screen(std::move(screen))
{
}

void BattleRecordPlayer::play(const ActionResultPtr& record)
{
    // A record that arrives during a sequence just waits; the recordDone() of the running one will
    // reach it.
    _records.push_back(record);
    if (!_playing)
        playNext();
}

void BattleRecordPlayer::playNext()
{
    // Clearing the flag lets the next play() start at once instead of waiting for a sequence that
    // has ended.
    if (_records.empty()) {
        _playing = false;
        return;
    }
    _playing = true;
    ActionResultPtr record = _records.front();
    _records.pop_front();
    // The casts choose the sequence. A record of another type, or a null one, is finished at once,
    // so the queue does not stall on it.
    auto melee = std::dynamic_pointer_cast<MeleeActionResult>(record);
    // Effects are refreshed before the sequence, except for a blow that changes the stun: showing
    // that before the hit would give the result away, so meleeImpact refreshes them.
    if (!(melee && melee->updateStunAfterHit))
        updateEffects();
    if (melee)
        playMelee(melee);
    else if (auto thrown = std::dynamic_pointer_cast<RandomActionResult>(record))
        playThrow(thrown);
    else if (auto flight = std::dynamic_pointer_cast<EscapeActionResult>(record))
        playFlight(flight);
    else if (auto use = std::dynamic_pointer_cast<UseActionResult>(record))
        playUse(use);
    else
        recordDone();
}

void BattleRecordPlayer::recordDone()
{
    // The end step may have called stop() just before this, as it runs ahead of recordDone() in
    // several sequences; the next record must then not begin.
    if (!_guard.isRevoked())
        playNext();
}

void BattleRecordPlayer::playMelee(const std::shared_ptr<MeleeActionResult>& record)
{
    const auto alive = _guard.watch();
    Join join([this, alive] {
        if (!alive.expired())
            recordDone();
    });
    // Both branches are taken before the dice roll, so neither end can complete the Join alone.
    // The reaction may outlast the attack or the other way round; the record ends with the later
    // one.
    auto reactionDone = join.branch();
    auto attackDone = join.branch();
    _cubes->roll(record->diceRolsHero, record->diceRolsMonster, [this, alive, record, reactionDone, attackDone] {
        if (alive.expired())
            return;
        const BattleFigure& attacker = record->targetIsHero ? _monster : _hero;
        attacker.playByLabels("ATTACK_NORMAL",
            [this, alive, record, reactionDone](const std::string&) {
                if (!alive.expired())
                    meleeImpact(record, reactionDone);
            },
            [this, alive, record, attackDone] {
                if (!alive.expired())
                    meleeAttackEnd(record, attackDone);
            });
    });
}

void BattleRecordPlayer::meleeImpact(const std::shared_ptr<MeleeActionResult>& record, Callback reactionDone)
{
    if (Assets::soundsManager)
        Assets::soundsManager->playSound("sword_hit");
    if (record->updateStunAfterHit)
        updateEffects();
    _battleLog->roundHeader(record->round);
    _battleLog->lines(record->beforeHitMessages);
    _battleLog->rolls(record->diceRolsHero, record->diceRolsMonster, record->isStunned);
    const bool heroHit = record->targetIsHero;
    // A blow without damage shows no number and no reaction, so its branch ends here and the
    // screen is enabled at once. The messages are cleared in the shared record, so they cannot be
    // written again from it. The dice stay until meleeAttackEnd clears them.
    if (record->ignoreDamage) {
        _battleLog->lines(record->afterHitMessages);
        record->afterHitMessages.clear();
        setEnabled(true);
        reactionDone();
        return;
    }
    (heroHit ? _heroHp : _monsterHp)->show(record->damage);
    _battleLog->meleeBlow(*record);
    updateStatus();

    const BattleFigure& defendant = heroHit ? _hero : _monster;
    const bool alive = heroHit ? _battle->hero()->isAlive() : _battle->monster()->isAlive();
    const auto screen = _guard.watch();
    defendant.play(alive ? "TAKEHIT_NORMAL" : "LOSE", [this, screen, heroHit, reactionDone] {
        if (screen.expired())
            return;
        // Once the battle is over the figure keeps its last pose and the screen stays disabled.
        if (!_battle->isDone()) {
            (heroHit ? _hero : _monster).idle(true);
            setEnabled(true);
        }
        _cubes->clear(true);
        reactionDone();
    });
    // Written as the reaction starts, without waiting for its callback, so these lines follow the
    // blow directly.
    _battleLog->lines(record->afterHitMessages);
    if (record->attackerBackDamage > 0)
        _battleLog->reflectedDamage(record->attackerBackDamage);
}

void BattleRecordPlayer::meleeAttackEnd(const std::shared_ptr<MeleeActionResult>& record, Callback sequenceDone)
{
    const bool done = _battle->isDone();
    const BattleFigure& attacker = record->targetIsHero ? _monster : _hero;
    if (!done)
        attacker.idle(true);
    // With damage the dice are cleared at the end of the defendant's reaction; without it there is
    // no reaction to do it.
    if (record->ignoreDamage)
        _cubes->clear(true);
    // deferEnd moves the end step to the end of the thorns' reaction below, so it is scheduled in
    // one of the two places, not both. In the plain case the attacker plays WIN and the end step
    // follows 3200 ms later, while the record itself does not wait for it.
    if (done && !record->deferEnd) {
        attacker.play("WIN");
        later(kEndDelayMs, [this] { checkBattleDone(); });
    }
    // Without thorns the attack branch ends here. With them it stays open until the monster's
    // reaction is over, which holds back the next record.
    if (record->attackerBackDamage <= 0) {
        sequenceDone();
        return;
    }
    // The thorns: the monster takes back part of its own blow.
    if (done && _battle->hero()->isAlive())
        _hero.play("WIN");
    _monsterHp->show(record->attackerBackDamage);
    const auto alive = _guard.watch();
    _monster.play(_battle->monster()->isAlive() ? "TAKEHIT_NORMAL" : "LOSE", [this, alive, record, sequenceDone] {
        if (alive.expired())
            return;
        // The state is read again, as time has passed since `done` was taken.
        const bool over = _battle->isDone();
        if (!over)
            _monster.idle(true);
        if (over && record->deferEnd)
            later(kEndDelayMs, [this] { checkBattleDone(); });
        sequenceDone();
    });
}

void BattleRecordPlayer::playThrow(const std::shared_ptr<RandomActionResult>& record)
{
    const bool heroHit = record->targetIsHero;
    const BattleFigure& thrower = heroHit ? _monster : _hero;
    const auto alive = _guard.watch();
    thrower.play("ATTACK_NORMAL", [this, alive, record, heroHit] {
        if (alive.expired())
            return;
        const BattleFigure& thrower = heroHit ? _monster : _hero;
        // The thrower's second movement and the flying dice start together. Only the dice lead on
        // to recordDone(), so the thrower's return to idle holds nothing up.
        thrower.play(BattleFigure::impactLabel, [this, alive, heroHit] {
            if (!alive.expired())
                (heroHit ? _monster : _hero).idle(true);
        });
        _cubes->throwDice(heroHit, [this, alive, record, heroHit] {
            if (alive.expired())
                return;
            _battleLog->roundHeader(record->round);
            _battleLog->thrownDie(*record);
            (heroHit ? _heroHp : _monsterHp)->show(record->damage);
            updateStatus();
            const bool done = _battle->isDone();
            // A win by the hero delays the end step by kEndDelayMs so that WIN can be seen. In
            // other cases it is called as soon as the defendant's movement ends.
            const bool heroWon = done && _battle->isHeroWinner;
            const BattleFigure& defendant = heroHit ? _hero : _monster;
            defendant.play(done ? "LOSE" : "TAKEHIT_NORMAL", [this, alive, heroHit, heroWon] {
                if (alive.expired())
                    return;
                if (!_battle->isDone())
                    (heroHit ? _hero : _monster).idle(true);
                _cubes->clear(false);
                // Also reached while the battle goes on, so the screen's callback cannot take the
                // call itself as a sign of the end.
                if (!heroWon)
                    checkBattleDone();
                recordDone();
            });
            _battleLog->lines(record->afterHitMessages);
            if (heroWon) {
                _hero.play("WIN");
                later(kEndDelayMs, [this] { checkBattleDone(); });
            }
        });
    });
}

void BattleRecordPlayer::playFlight(const std::shared_ptr<EscapeActionResult>& record)
{
    const auto alive = _guard.watch();
    // No dice are rolled and no figure moves here; two log lines and a 1000 ms pause stand in for
    // the sequence.
    if (record->isStunned) {
        _battleLog->line(text("Sbatlle_enemy_stunned"));
        _battleLog->line(text("Sbatlle_fled_humiliate"));
        later(kStunnedFlightDelayMs, [this] {
            checkBattleDone();
            recordDone();
        });
        return;
    }
    _cubes->roll(record->diceRolsHero, record->diceRolsMonster, [this, alive, record] {
        if (alive.expired())
            return;
        _battleLog->rolls(record->diceRolsHero, record->diceRolsMonster, false);
        if (record->success) {
            _cubes->clear(true);
            _battleLog->line(text("Sbatlle_fled"));
            // Shared by both ways out: it runs after the hero's escape movement, or directly when
            // the figure has none.
            Callback leave = [this, alive] {
                if (alive.expired())
                    return;
                checkBattleDone();
                recordDone();
            };
            if (_hero.runAway)
                _hero.runAway(leave);
            else
                leave();
            return;
        }
        _battleLog->line(text("Sbatlle_failed_to_flee"));
        Join join([this, alive] {
            if (!alive.expired())
                recordDone();
        });
        // Taken together before the monster moves, as in playMelee, so the record waits for both
        // the monster's attack and the hero's reaction.
        auto reactionDone = join.branch();
        auto attackDone = join.branch();
        _monster.playByLabels("ATTACK_NORMAL",
            [this, alive, record, reactionDone](const std::string&) {
                if (!alive.expired())
                    failedFlightImpact(record, reactionDone);
            },
            [this, alive, attackDone] {
                if (alive.expired())
                    return;
                _monster.idle(true);
                attackDone();
            });
    });
}

void BattleRecordPlayer::failedFlightImpact(const std::shared_ptr<EscapeActionResult>& record, Callback reactionDone)
{
    _battleLog->roundHeader(record->round);
    _battleLog->rolls(record->diceRolsHero, record->diceRolsMonster, false);
    _heroHp->show(record->monsterDamage);
    _battleLog->failedFlightBlow(*record);
    updateStatus();
    const auto alive = _guard.watch();
    // The hero is the only one hurt here, so a battle that is done means the hero lost.
    _hero.play(_battle->isDone() ? "LOSE" : "TAKEHIT_NORMAL", [this, alive, reactionDone] {
        if (alive.expired())
            return;
        if (!_battle->isDone())
            _hero.idle(true);
        _cubes->clear(true);
        // Runs before the branch closes, so the end step comes ahead of the next queued record.
        checkBattleDone();
        reactionDone();
    });
}

void BattleRecordPlayer::playUse(const std::shared_ptr<UseActionResult>& record)
{
    const auto alive = _guard.watch();
    _hero.play("ATTACK_NORMAL", [this, alive, record] {
        if (alive.expired())
            return;
        // The log line and the status wait for the end of the movement, so the item's effect shows
        // once the hero has finished the gesture.
        _battleLog->itemUsed(*record);
        _hero.idle(false);
        updateStatus();
        recordDone();
    });
}

void BattleRecordPlayer::later(double ms, Callback callback)
{
    // The guard's wrapper stands in for the expired() test made elsewhere, which is why callbacks
    // passed to later() can capture a bare `this`.
    Helper::delay(ms, _guard.wrap(std::move(callback)));
}
