/*
 * Works out one melee exchange or one flight and writes it into a record. The constructor notes
 * the dice effects and the stun in force; the dice are then thrown until they differ, and the rest
 * follows from the deciding pair. In an exchange the stun and absorb powers, the hit, the heal,
 * the thorns and the effect charges come in that order, sharing the record, the two rolls and the
 * charge flags. A thrown die may end it early with a record of its own. Nothing here clears the
 * flags or refreshes the noted effects, so an object serves one exchange or flight.
 */
#include "model/battle/ExchangeRules.h"

#include "Game.h"
#include "common/AssetNames.h"
#include "common/Helper.h"
#include "globals/StartScenarioModel.h"
#include "globals/Utils.h"
#include "mechanics/EncounterMechanics.h"
#include "mechanics/Rounding.h"
#include "model/Effect.h"
#include "model/EffectTypes.h"
#include "model/MainModel.h"
#include "model/battle/BattleModel.h"
#include "model/battle/actionresults/EscapeActionResult.h"
#include "model/battle/actionresults/MeleeActionResult.h"
#include "model/battle/actionresults/RandomActionResult.h"
#include "model/characters/Hero.h"
#include "model/characters/Monster.h"
#include "model/items/components/Postfix.h"

#include <algorithm>

namespace model::battle {

using namespace actionresults;
using characters::BaseCharacter;
using items::components::Postfix;
using mechanics::EncounterMechanics;
using mechanics::roundHalfUp;

namespace {

// The lines the battle log shows, for `zarkwell-dev assets check`.
const AssetNames::Registration assetNames("ExchangeRules", {
    {AssetKind::TextKey, "Sbattle_model_aciddice"},
    {AssetKind::TextKey, "Sbattle_model_damageabsorbed"},
    {AssetKind::TextKey, "Sbattle_model_flamedice"},
    {AssetKind::TextKey, "Sbattle_model_icedice"},
    {AssetKind::TextKey, "Sbattle_model_stonedice"},
    {AssetKind::TextKey, "Sbattle_model_stunned"},
    {AssetKind::TextKey, "Sbattle_model_thornield"},
    {AssetKind::TextKey, "Sbattle_model_was_stunned"},
    {AssetKind::TextKey, "Sbattle_model_wears_off"},
});

const std::string tutorialFirstBattle = globals::ScenarioStage::battle4;
const std::string tutorialSecondBattle = globals::ScenarioStage::battle6;
const std::string reaperSpecie = "reaper";

std::string text(const std::string& key)
{
    return Utils::getLocalizedString(key);
}

bool isPostfixOf(const PassiveAbility& ability, const std::string& type)
{
    return ability.postfix && ability.postfix->type == type;
}

bool isTutorialBattle()
{
    using globals::StartScenarioModel;
    return StartScenarioModel::isIn(tutorialFirstBattle) || StartScenarioModel::isIn(tutorialSecondBattle);
}

bool isAwaitedReaper(const characters::Monster& monster)
{
    // Without a main model no monster counts as the story's reaper, so the pointer is tested
    // first.
    return Game::mainModel && Game::mainModel->reaperAwaits && monster.specie == reaperSpecie;
}

}

// The shared pointers taken here keep an effect alive after its last charge takes it out of the
// battle's list; a flight may still read the ice die on its next pass. A stun added during the
// exchange is not among them and so first works in the next one. The battle must have a monster,
// which is dereferenced at once.
ExchangeRules::ExchangeRules(BattleModel& battle)
    : _battle(battle),
      _isTutorialBattle(isTutorialBattle()),
      _isAwaitedReaper(isAwaitedReaper(*battle.monster()))
{
    // The first effect of each kind, as effectGet finds it, in one pass.
    for (const auto& effect : battle.heroEffects) {
        const std::string& kind = effect->effectType;
        if (kind == EffectTypes::IceDice && !_ice)
            _ice = effect;
        else if (kind == EffectTypes::AcidDice && !_acid)
            _acid = effect;
        else if (kind == EffectTypes::StoneDice && !_stone)
            _stone = effect;
        else if (kind == EffectTypes::Stun && !_stun)
            _stun = effect;
    }
}

// --- the exchange ---

ActionResultPtr ExchangeRules::melee(const std::shared_ptr<MeleeActionResult>& record)
{
    _rec = record.get();
    _rec->round = _battle.round();

    _rollExchange();
    // Set before the powers run, since they read it to tell a lost exchange from a won one. The
    // rolls differ by now, so one side has won.
    _rec->targetIsHero = !_heroWon();
    _fireStunPowers();
    _fireAbsorbPowers();
    // The stone die and the absorb powers have had their say by now. An ignored hit skips _hit
    // whole: no target, source, crit flag or damage is set, and no die can be thrown.
    if (!_rec->ignoreDamage)
        if (auto thrown = _hit())
            return thrown; // a thrown die took the exchange's place
    _fireHealPowers();
    _sendThornsBack();
    _chargeDice();
    return record;
}

// The steps overwrite one another, so their order is the rule: a Cheataxe six gives way to the
// tutorial's 1, the stun's 0 stands over whatever the monster rolled, and the ice die has the last
// word on the hero's roll. Acid and stone dice come in the second callback because they must read
// the settled rolls, after an endless tie is broken.
void ExchangeRules::_rollExchange()
{
    const bool monsterDieFixed = _isMonsterDieFixed();
    const DiceThrow::Pass decided = DiceThrow::untilDecided(BattleModel::maxRollPasses, _ice != nullptr,
        _rec->diceRolsHero, _rec->diceRolsMonster,
        [&](DiceThrow::Pass& pass) {
            pass.h = _rollHero();
            pass.m = _rollMonster();
            pass.monsterFixed = monsterDieFixed;
            _favourTheReaper(pass);
            _applyArtifactsToRolls(pass);
            _weakenByHammer(pass);
            _guideTheTutorial(pass);
            _stunTheMonster(pass);
            _forceTheIceDie(pass);
        },
        [&](const DiceThrow::Pass& pass) { _readAcidAndStoneDice(pass); });
    _h = decided.h;
    _m = decided.m;
}

void ExchangeRules::_favourTheReaper(DiceThrow::Pass& pass) const
{
    // The story's reaper fights back harder as he weakens, and past two thirds of his
    // health lost he rolls sixes only.
    if (!_isAwaitedReaper)
        return;
    const characters::Monster& monster = *_battle.monster();
    const double maxHealth = monster.actualMaxHealth();
    // Turns the reaper's lost roll into a win by one: 3 against 1 becomes 3 against 4. A hero's
    // six cannot be topped, so 6 against 2 becomes 5 against 6.
    if (monster.health < maxHealth / 2 && pass.m < pass.h) {
        pass.m = std::min(pass.h + 1, 6u);
        if (pass.h == 6)
            pass.h = 5;
    }
    if (monster.health < maxHealth / 3) {
        pass.m = 6;
        // Marks the six as unchangeable for the tie loop. An ice die forcing a 6 ties with it
        // once, then lets go, and the next pass throws the hero's die freely.
        pass.monsterFixed = true;
    }
}

void ExchangeRules::_applyArtifactsToRolls(DiceThrow::Pass& pass) const
{
    if (!_battle._hasCheataxe)
        return;
    pass.h = 6;
    // A 5 becomes 1 while a 3 stays, so the hero's six faces at most a 3 at this point.
    if (pass.m > 3)
        pass.m = 1;
}

void ExchangeRules::_weakenByHammer(DiceThrow::Pass& pass) const
{
    // The roll stays at 1 or more, and a random number is drawn only when the weakness applies to
    // a roll above 1. A lowered roll can also make a tie: 4 against the hero's 3 becomes 3 and
    // calls for another pass.
    if (_battle._hasHammerWeakness && pass.m > 1 && Helper::random() <= 0.1)
        pass.m -= 1;
}

void ExchangeRules::_guideTheTutorial(DiceThrow::Pass& pass) const
{
    // The first tutorial round is lost; later the hero is saved from a defeat.
    if (!_isTutorialBattle)
        return;
    const characters::Hero& hero = *_battle.hero();
    if (_battle.round() == 1) {
        pass.m = 3;
        pass.h = 1;
        pass.monsterFixed = true;
    } else if (hero.health <= 0.6 * hero.actualMaxHealth() && pass.h < pass.m) {
        // The hero wins by exactly one: 4 against 6 becomes 4 against 3, and 1 against 5 becomes 2
        // against 1. Subtracting as int keeps a hero roll of 0 from wrapping round to a huge
        // unsigned number.
        pass.m = std::max(static_cast<int>(pass.h) - 1, 1);
        pass.h = pass.m + 1;
    }
}

void ExchangeRules::_stunTheMonster(DiceThrow::Pass& pass)
{
    if (!_stun)
        return;
    // Zero lies below the faces of a die, so a hero roll of 1 already wins.
    pass.m = 0;
    pass.monsterFixed = true;
    _chargeStun = true;
    _rec->beforeHitMessages.push_back(text("Sbattle_model_stunned"));
    _rec->isStunned = true;
}

void ExchangeRules::_forceTheIceDie(DiceThrow::Pass& pass)
{
    if (!_ice || !pass.iceForces)
        return;
    // Clamped before the cast, because a negative double has no defined unsigned value; a fraction
    // is cut off, so 3.7 forces a 3.
    pass.h = static_cast<unsigned>(std::max(_ice->magnitude1, 0.0));
    _rec->beforeHitMessages.push_back(Utils::subtituteLocalized("Sbattle_model_icedice", pass.h));
}

void ExchangeRules::_readAcidAndStoneDice(const DiceThrow::Pass& pass)
{
    // Twice the monster's roll is enough: 4 against 2 fires it, 3 against 2 does not. The flag
    // only notes the use; the charge is taken at the end of the exchange.
    if (_acid && pass.h >= 2 * pass.m) {
        _chargeAcid = true;
        _rec->beforeHitMessages.push_back(text("Sbattle_model_aciddice"));
    }
    if (_stone && pass.h < pass.m) {
        _chargeStone = true;
        _rec->afterHitMessages.push_back(text("Sbattle_model_stonedice"));
        _rec->ignoreDamage = true;
    }
}

void ExchangeRules::_fireStunPowers()
{
    // Only on a won exchange without a stun already in play.
    MeleeActionResult& rec = *_rec;
    for (PassiveAbility& ability : _battle.heroAbilities) {
        if (!isPostfixOf(ability, Postfix::ChanceStun))
            continue;
        // Cooldowns run down in lost exchanges too, so this comes before the tests that may keep
        // the power from firing.
        if (ability.cooldownRounds > 0)
            --ability.cooldownRounds;
        double draw = Helper::random();
        // The noted stun does not change during the exchange, so the record's flag is what stops a
        // second power from adding another. Refusing while a stun is in force also matters to
        // _chargeDice, whose charge falls on every effect of the kind.
        if (!_stun && !rec.updateStunAfterHit && ability.cooldownRounds == 0
            && draw < ability.postfix->chance / 100 && _heroWon()) {
            double rounds = ability.postfix->value;
            _battle.heroEffects.push_back(std::make_shared<Effect>(EffectTypes::Stun, rounds, rounds));
            // Lowered before it is tested, so a power that fires in one exchange reads 5 in the
            // next and may fire again in the sixth after it.
            ability.cooldownRounds = 6;
            rec.afterHitMessages.push_back(text("Sbattle_model_was_stunned"));
            rec.updateStunAfterHit = true;
        }
    }
}

void ExchangeRules::_fireAbsorbPowers()
{
    MeleeActionResult& rec = *_rec;
    for (PassiveAbility& ability : _battle.heroAbilities) {
        if (!isPostfixOf(ability, Postfix::ChanceAbsorb))
            continue;
        if (ability.cooldownRounds > 0)
            --ability.cooldownRounds;
        // Skips the draw but not the cooldown step above. Once one power or the stone die has
        // cancelled the hit, the remaining powers keep their readiness for later.
        if (!rec.targetIsHero || rec.ignoreDamage)
            continue;
        double draw = Helper::random();
        if (ability.cooldownRounds == 0 && draw < ability.postfix->chance / 100) {
            ability.cooldownRounds = 5;
            rec.ignoreDamage = true;
            rec.afterHitMessages.push_back(text("Sbattle_model_damageabsorbed"));
        }
    }
}

std::shared_ptr<RandomActionResult> ExchangeRules::_hit()
{
    MeleeActionResult& rec = *_rec;
    const unsigned h = _h;
    const unsigned m = _m;
    // A crit needs more than double the other roll: 5 against 2 is one, 4 against 2 is not.
    // Against a stunned monster's 0 that test would pass for a roll of 1 as well, so there a 2 is
    // asked for.
    rec.isCritHit = m == 0 ? h > 1 : (h > 2 * m || m > 2 * h);
    // The acid die lets exactly double count too, so 4 against 2 becomes a crit.
    if (_acid && h >= 2 * m)
        rec.isCritHit = true;
    characters::Hero& hero = *_battle.hero();
    characters::Monster& monster = *_battle.monster();
    // Comes before the question of a thrown die, which is why the hero's pool is drained even when
    // such a die replaces the hit.
    mechanics::CalcResult calc = EncounterMechanics::calcDamage(h, m, hero, monster);
    BaseCharacter& loser = _heroWon() ? static_cast<BaseCharacter&>(monster) : hero;
    BaseCharacter& winner = _heroWon() ? static_cast<BaseCharacter&>(hero) : monster;
    rec.target = &loser;
    rec.source = &winner;

    // The record goes in with its crit flag, target and source filled but the damage not yet
    // dealt. A die that comes back is dropped in the first tutorial battle and against a stunned
    // monster, and the ordinary hit goes on.
    std::shared_ptr<RandomActionResult> thrown = _battle._randomEvents.getEvent(rec);
    if (thrown && globals::StartScenarioModel::isIn(tutorialFirstBattle))
        thrown.reset();
    if (thrown && rec.isStunned)
        thrown.reset();
    if (thrown) {
        _throwDie(*thrown);
        return thrown;
    }

    // Overrides the damage alone; the blocked amount recorded below is still the calculated one.
    if (_battle._hasGemmedAxe && _heroWon())
        calc.damage = 5000000;
    // The record keeps what the loser's health reports back, and the thorns later take their half
    // from that figure.
    rec.damage = loser.substractHealth(calc.damage);
    rec.blockedDamage = calc.blockedDamage;
    return nullptr;
}

void ExchangeRules::_throwDie(RandomActionResult& thrown)
{
    // The thrown die replaces the exchange: its lines, heal, thorns and the dice
    // charges are dropped; the drained pool and a new stun stay.
    if (thrown.target)
        thrown.target->substractHealth(thrown.damage);
    characters::Monster& monster = *_battle.monster();
    // The flame die burns only when the thrown die struck the monster. Its lines go into the
    // thrown record, since that is the one the exchange returns.
    if (thrown.target == &monster && _battle.effectGet(EffectTypes::FlameDice)) {
        // A tenth of the full health, not of what is left: 45 gives 4.5, rounded up to 5.
        double flameDamage = roundHalfUp(0.1 * monster.actualMaxHealth());
        thrown.afterHitMessages.push_back(Utils::subtituteLocalized("Sbattle_model_flamedice", flameDamage));
        if (_battle._effectRemove(EffectTypes::FlameDice))
            _addWornOffLine(EffectTypes::FlameDice, thrown);
        monster.substractHealth(flameDamage);
    }
}

void ExchangeRules::_fireHealPowers()
{
    // Also on an ignored hit, and on the blow that took the hero's last health.
    MeleeActionResult& rec = *_rec;
    characters::Hero& hero = *_battle.hero();
    bool healed = false;
    for (PassiveAbility& ability : _battle.heroAbilities) {
        if (!isPostfixOf(ability, Postfix::ChanceHeal))
            continue;
        if (ability.cooldownRounds > 0)
            --ability.cooldownRounds;
        // One heal at most per exchange; the powers after it still had their cooldown lowered.
        if (!rec.targetIsHero || healed)
            continue;
        double draw = Helper::random();
        if (ability.cooldownRounds == 0 && draw < ability.postfix->chance / 100) {
            ability.cooldownRounds = 5;
            // Caps the heal at the health missing: with 46 of 50 and a value of 10, the heal of 5
            // shrinks to 4. The floor of 0 covers health above the current maximum, which would
            // otherwise give a negative heal.
            double missing = std::max(static_cast<double>(hero.actualMaxHealth()) - hero.health, 0.0);
            double heal = std::min(roundHalfUp(ability.postfix->value / 100 * hero.actualMaxHealth()), missing);
            rec.heroHealed = hero.addHealth(heal);
            healed = true;
        }
    }
}

// Must follow _hit, whose recorded damage it halves: 7 sends back 4, as 3.5 rounds up. It is left
// out on an ignored hit, where no damage was recorded.
void ExchangeRules::_sendThornsBack()
{
    MeleeActionResult& rec = *_rec;
    characters::Monster& monster = *_battle.monster();
    if (!_battle._hasThornield || !rec.targetIsHero || rec.ignoreDamage || !monster.isAlive())
        return;
    double backDamage = roundHalfUp(0.5 * rec.damage);
    rec.attackerBackDamage = monster.substractHealth(backDamage);
    rec.afterHitMessages.push_back(text("Sbattle_model_thornield"));
    if (!monster.isAlive())
        rec.deferEnd = true;
}

// Takes one charge per exchange however many passes the ties took. The ice die pays whenever it
// was in force, the acid and stone dice only when their rule fired. Coming last, the wearing-off
// lines follow those of the hit, the heal and the thorns.
void ExchangeRules::_chargeDice()
{
    MeleeActionResult& rec = *_rec;
    if (_ice && _battle._effectRemove(EffectTypes::IceDice))
        _addWornOffLine(EffectTypes::IceDice, rec);
    if (_chargeStun && _battle._effectRemove(EffectTypes::Stun))
        _addWornOffLine(EffectTypes::Stun, rec);
    if (_chargeAcid && _battle._effectRemove(EffectTypes::AcidDice))
        _addWornOffLine(EffectTypes::AcidDice, rec);
    if (_chargeStone && _battle._effectRemove(EffectTypes::StoneDice))
        _addWornOffLine(EffectTypes::StoneDice, rec);
}

void ExchangeRules::_addWornOffLine(const std::string& kind, BaseActionResult& record) const
{
    // The effect's kind doubles as the text key of its name.
    record.afterHitMessages.push_back(text(kind) + text("Sbattle_model_wears_off"));
}

// --- the flight ---

ActionResultPtr ExchangeRules::flight()
{
    auto record = std::make_shared<EscapeActionResult>();
    EscapeActionResult& rec = *record;
    rec.round = _battle.round();
    const bool monsterDieFixed = _isMonsterDieFixed();
    // A flight uses the ice die and the stun up as it throws; the hammer's weakness
    // comes after the stun here.
    const DiceThrow::Pass decided = DiceThrow::untilDecided(BattleModel::maxRollPasses, _ice != nullptr,
        rec.diceRolsHero, rec.diceRolsMonster,
        [&](DiceThrow::Pass& pass) {
            pass.h = _rollHero();
            pass.m = _rollMonster();
            pass.monsterFixed = monsterDieFixed;
            // Charged inside the loop, so a forced roll that ties and is forced again costs a
            // second charge, unlike in a melee exchange.
            if (_ice && pass.iceForces) {
                pass.h = static_cast<unsigned>(std::max(_ice->magnitude1, 0.0));
                _battle._effectRemove(EffectTypes::IceDice);
            }
            if (_stun) {
                pass.m = 0;
                pass.monsterFixed = true;
                _battle._effectRemove(EffectTypes::Stun);
                rec.isStunned = true;
            }
            // After a stun the roll is 0, so the hammer does nothing and draws no random number.
            _weakenByHammer(pass);
        },
        [](const DiceThrow::Pass&) {});
    const unsigned h = decided.h;
    const unsigned m = decided.m;

    rec.success = h > m;
    // Worked out in every case: even a successful flight drains the hero's pool.
    characters::Hero& hero = *_battle.hero();
    // The hero's roll goes in as 0 because he does not strike back: a flight thrown 2 against 5 is
    // reckoned as 0 against 5. On success the damage is dropped, but the blocked amount is still
    // recorded.
    mechanics::CalcResult calc = EncounterMechanics::calcDamage(0, m, hero, *_battle.monster());
    if (!rec.success) {
        rec.monsterDamage = calc.damage;
        hero.substractHealth(calc.damage);
        rec.targetIsHero = true;
    } else {
        _battle.fledBattle = true;
    }
    rec.blockedDamage = calc.blockedDamage;
    return record;
}

// --- rolls and the rules that read the rest of the game ---

unsigned ExchangeRules::_rollHero() const
{
    return EncounterMechanics::rollMeleeDict(*_battle.hero());
}

unsigned ExchangeRules::_rollMonster() const
{
    return EncounterMechanics::rollMeleeDict(*_battle.monster());
}

bool ExchangeRules::_isMonsterDieFixed() const
{
    // The tie loop asks this only while an ice die forces the hero's roll (a forced
    // roll against a die that cannot change would tie for ever); without an ice die
    // the monster's dice are not worked out for it.
    return _ice && _battle.monster()->actualDiceMelee() <= 1;
}

}
