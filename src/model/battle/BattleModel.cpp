#include "model/battle/BattleModel.h"

#include "Game.h"
#include "common/AssetNames.h"
#include "common/Helper.h"
#include "engine/core/Error.h"
#include "globals/StartScenarioModel.h"
#include "globals/StrConsts.h"
#include "globals/Utils.h"
#include "mechanics/EncounterMechanics.h"
#include "mechanics/Rounding.h"
#include "model/Effect.h"
#include "model/EffectTypes.h"
#include "model/InventoryModel.h"
#include "model/MainModel.h"
#include "model/Player.h"
#include "model/battle/actionresults/EscapeActionResult.h"
#include "model/battle/actionresults/MeleeActionResult.h"
#include "model/battle/actionresults/RandomActionResult.h"
#include "model/battle/actionresults/UseActionResult.h"
#include "model/battle/actions/EscapeAction.h"
#include "model/battle/actions/MeleeAction.h"
#include "model/battle/actions/UseItemAction.h"
#include "model/characters/Hero.h"
#include "model/characters/Monster.h"
#include "model/items/UseItem.h"
#include "model/items/components/Postfix.h"

#include <algorithm>
#include <cmath>

namespace model::battle {

using namespace actionresults;
using characters::BaseCharacter;
using globals::StrConsts;
using items::components::Postfix;
using mechanics::EncounterMechanics;
using mechanics::roundHalfUp;

namespace {

// The messages the battle log shows, for `zarkwell-dev assets check`.
const AssetNames::Registration assetNames("BattleModel", {
    {AssetKind::TextKey, "Sbattle_model_aciddice"},
    {AssetKind::TextKey, "Sbattle_model_damageabsorbed"},
    {AssetKind::TextKey, "Sbattle_model_flamedice"},
    {AssetKind::TextKey, "Sbattle_model_icedice"},
    {AssetKind::TextKey, "Sbattle_model_stonedice"},
    {AssetKind::TextKey, "Sbattle_model_stunned"},
    {AssetKind::TextKey, "Sbattle_model_thornield"},
    {AssetKind::TextKey, "Sbattle_model_was_stunned"},
    {AssetKind::TextKey, "Sbattle_model_wears_off"},
    {AssetKind::TextKey, "Smsg_have_effect"},
});

const std::string tutorialFirstBattle = "battle4";
const std::string tutorialSecondBattle = "battle6";
const std::string reaperSpecie = "reaper";

std::string text(const std::string& key)
{
    return Utils::getLocalizedString(key);
}

bool isPostfixOf(const PassiveAbility& ability, const std::string& type)
{
    return ability.postfix && ability.postfix->type == type;
}

}

BattleModel::BattleModel(std::shared_ptr<Player> player, std::shared_ptr<characters::Monster> monster, OnDone onDone,
    bool autoBattle)
    : _monster(std::move(monster)), _player(std::move(player)), _randomEvents(this), _onDone(std::move(onDone))
{
    _hero = _player->hero();
    _player->hero()->resetDefenseHP();
    _monster->resetDefenseHP();
    for (const auto& effect : _player->effects) {
        if (effect && EffectTypes::isStatEffect(effect->effectType))
            heroEffects.push_back(effect);
    }
    heroAbilities = _player->getPassiveAbilities();
    for (const PassiveAbility& ability : heroAbilities) {
        _hasCheataxe = _hasCheataxe || ability.artifact == "cheataxe";
        _hasHammerWeakness = _hasHammerWeakness || ability.artifact == "hammerWeakness";
        _hasGemmedAxe = _hasGemmedAxe || ability.artifact == "gemmedAxe";
        _hasThornield = _hasThornield || ability.artifact == "thornield";
    }
}

BattleModel::~BattleModel() = default;

bool BattleModel::isDone() const
{
    return !_hero->isAlive() || !_monster->isAlive() || fledBattle;
}

// --- actions ---

void BattleModel::makeHeroMove(const actions::BaseAction& action)
{
    try {
        _checkState();
        _resolve(action);
        if (!dynamic_cast<const actions::UseItemAction*>(&action))
            ++_round;
    } catch (const std::exception& error) {
        Helper::logErrorMethod(this, "makeHeroMove", error);
    }
}

void BattleModel::useItem(const std::shared_ptr<items::UseItem>& item)
{
    _lastRoundItemUsed = static_cast<int>(_round);
    actions::UseItemAction action(_hero.get());
    action.useItem = item;
    makeHeroMove(action);
}

void BattleModel::startAuto()
{
    while (!isDone()) {
        _meleeAction();
        ++_round;
    }
}

void BattleModel::_checkState() const
{
    if (!_hero->isAlive() || !_monster->isAlive())
        throw engine::Error("Invalid encounter state");
}

void BattleModel::_resolve(const actions::BaseAction& action)
{
    if (dynamic_cast<const actions::MeleeAction*>(&action)) {
        _meleeAction();
    } else if (dynamic_cast<const actions::EscapeAction*>(&action)) {
        _escapeAction();
    } else if (auto use = dynamic_cast<const actions::UseItemAction*>(&action)) {
        if (!use->useItem)
            throw engine::Error("UseItemAction without an item");
        _useItemAction(use->useItem);
    }
}

void BattleModel::_dispatch(const ActionResultPtr& record)
{
    // The winner flag comes first, so that neither the completion callback nor a
    // listener of the event reads it stale.
    bool done = isDone();
    if (done)
        isHeroWinner = _hero->isAlive();
    if (done && _onDone)
        _onDone();
    if (hasEventListener(EVENT_ACTION_DONE))
        dispatchEvent(EVENT_ACTION_DONE, record);
}

// --- the exchange ---

// What one exchange looks up once and gathers as it goes.
struct BattleModel::Exchange {
    explicit Exchange(MeleeActionResult& record) : rec(record) {}

    MeleeActionResult& rec;
    std::shared_ptr<Effect> ice, acid, stone, stun;
    bool chargeStun = false;
    bool chargeAcid = false;
    bool chargeStone = false;
    unsigned h = 0;
    unsigned m = 0;
    bool heroWon() const { return h > m; }
};

void BattleModel::_meleeAction()
{
    std::shared_ptr<MeleeActionResult> record = _takeMeleeRecord();
    Exchange exchange(*record);
    exchange.rec.round = _round;
    exchange.ice = effectGet(EffectTypes::IceDice);
    exchange.acid = effectGet(EffectTypes::AcidDice);
    exchange.stone = effectGet(EffectTypes::StoneDice);
    exchange.stun = effectGet(EffectTypes::Stun);

    _rollExchange(exchange);
    exchange.rec.targetIsHero = !exchange.heroWon();
    _fireStunPowers(exchange);
    _fireAbsorbPowers(exchange);
    if (!exchange.rec.ignoreDamage && !_hit(exchange))
        return; // a thrown die took the exchange's place
    _fireHealPowers(exchange);
    _sendThornsBack(exchange);
    _chargeDice(exchange);
    _dispatch(record);
}

void BattleModel::_rollExchange(Exchange& exchange)
{
    const bool monsterDieFixed = _monster->actualDiceMelee() <= 1;
    const DiceThrow::Pass decided = DiceThrow::untilDecided(maxRollPasses, exchange.ice != nullptr,
        exchange.rec.diceRolsHero, exchange.rec.diceRolsMonster,
        [&](DiceThrow::Pass& pass) {
            pass.h = _rollHero();
            pass.m = _rollMonster();
            pass.monsterFixed = monsterDieFixed;
            _favourTheReaper(pass);
            _applyArtifactsToRolls(pass);
            _weakenByHammer(pass);
            _guideTheTutorial(pass);
            _stunTheMonster(exchange, pass);
            _forceTheIceDie(exchange, pass);
        },
        [&](const DiceThrow::Pass& pass) { _readAcidAndStoneDice(exchange, pass); });
    exchange.h = decided.h;
    exchange.m = decided.m;
}

void BattleModel::_favourTheReaper(DiceThrow::Pass& pass) const
{
    // The story's reaper fights back harder as he weakens, and past two thirds of his
    // health lost he rolls sixes only.
    if (!_isAwaitedReaper())
        return;
    const characters::Monster& monster = *_monster;
    const double maxHealth = monster.actualMaxHealth();
    if (monster.health < maxHealth / 2 && pass.m < pass.h) {
        pass.m = std::min(pass.h + 1, 6u);
        if (pass.h == 6)
            pass.h = 5;
    }
    if (monster.health < maxHealth / 3) {
        pass.m = 6;
        pass.monsterFixed = true;
    }
}

void BattleModel::_applyArtifactsToRolls(DiceThrow::Pass& pass) const
{
    if (!_hasCheataxe)
        return;
    pass.h = 6;
    if (pass.m > 3)
        pass.m = 1;
}

void BattleModel::_weakenByHammer(DiceThrow::Pass& pass) const
{
    if (_hasHammerWeakness && pass.m > 1 && Helper::random() <= 0.1)
        pass.m -= 1;
}

void BattleModel::_guideTheTutorial(DiceThrow::Pass& pass) const
{
    // The first tutorial round is lost; later the hero is saved from a defeat.
    if (!_isTutorialBattle())
        return;
    const characters::Hero& hero = *_hero;
    if (_round == 1) {
        pass.m = 3;
        pass.h = 1;
        pass.monsterFixed = true;
    } else if (hero.health <= 0.6 * hero.actualMaxHealth() && pass.h < pass.m) {
        pass.m = std::max(static_cast<int>(pass.h) - 1, 1);
        pass.h = pass.m + 1;
    }
}

void BattleModel::_stunTheMonster(Exchange& exchange, DiceThrow::Pass& pass) const
{
    if (!exchange.stun)
        return;
    pass.m = 0;
    pass.monsterFixed = true;
    exchange.chargeStun = true;
    exchange.rec.beforeHitMessages.push_back(text("Sbattle_model_stunned"));
    exchange.rec.isStunned = true;
}

void BattleModel::_forceTheIceDie(Exchange& exchange, DiceThrow::Pass& pass) const
{
    if (!exchange.ice || !pass.iceForces)
        return;
    pass.h = static_cast<unsigned>(std::max(exchange.ice->magnitude1, 0.0));
    exchange.rec.beforeHitMessages.push_back(Utils::subtituteLocalized("Sbattle_model_icedice", pass.h));
}

void BattleModel::_readAcidAndStoneDice(Exchange& exchange, const DiceThrow::Pass& pass) const
{
    if (exchange.acid && pass.h >= 2 * pass.m) {
        exchange.chargeAcid = true;
        exchange.rec.beforeHitMessages.push_back(text("Sbattle_model_aciddice"));
    }
    if (exchange.stone && pass.h < pass.m) {
        exchange.chargeStone = true;
        exchange.rec.afterHitMessages.push_back(text("Sbattle_model_stonedice"));
        exchange.rec.ignoreDamage = true;
    }
}

void BattleModel::_fireStunPowers(Exchange& exchange)
{
    // Only on a won exchange without a stun already in play.
    MeleeActionResult& rec = exchange.rec;
    for (PassiveAbility& ability : heroAbilities) {
        if (!isPostfixOf(ability, Postfix::ChanceStun))
            continue;
        if (ability.cooldownRounds > 0)
            --ability.cooldownRounds;
        double draw = Helper::random();
        if (!exchange.stun && !rec.updateStunAfterHit && ability.cooldownRounds == 0
            && draw < ability.postfix->chance / 100 && exchange.heroWon()) {
            double rounds = ability.postfix->value;
            heroEffects.push_back(std::make_shared<Effect>(EffectTypes::Stun, rounds, rounds));
            ability.cooldownRounds = 6;
            rec.afterHitMessages.push_back(text("Sbattle_model_was_stunned"));
            rec.updateStunAfterHit = true;
        }
    }
}

void BattleModel::_fireAbsorbPowers(Exchange& exchange)
{
    MeleeActionResult& rec = exchange.rec;
    for (PassiveAbility& ability : heroAbilities) {
        if (!isPostfixOf(ability, Postfix::ChanceAbsorb))
            continue;
        if (ability.cooldownRounds > 0)
            --ability.cooldownRounds;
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

bool BattleModel::_hit(Exchange& exchange)
{
    MeleeActionResult& rec = exchange.rec;
    const unsigned h = exchange.h;
    const unsigned m = exchange.m;
    rec.isCritHit = m == 0 ? h > 1 : (h > 2 * m || m > 2 * h);
    if (exchange.acid && h >= 2 * m)
        rec.isCritHit = true;
    mechanics::CalcResult calc = EncounterMechanics::calcDamage(h, m, *_hero, *_monster);
    BaseCharacter& loser = exchange.heroWon() ? static_cast<BaseCharacter&>(*_monster) : *_hero;
    BaseCharacter& winner = exchange.heroWon() ? static_cast<BaseCharacter&>(*_hero) : *_monster;
    rec.target = &loser;
    rec.source = &winner;

    std::shared_ptr<RandomActionResult> thrown = _randomEvents.getEvent(rec);
    if (thrown && Game::scenario && Game::scenario->isInStage(tutorialFirstBattle))
        thrown.reset();
    if (thrown && rec.isStunned)
        thrown.reset();
    if (thrown) {
        _throwDie(thrown);
        return false;
    }

    if (_hasGemmedAxe && exchange.heroWon())
        calc.damage = 5000000;
    rec.damage = loser.substractHealth(calc.damage);
    rec.blockedDamage = calc.blockedDamage;
    return true;
}

void BattleModel::_throwDie(const std::shared_ptr<RandomActionResult>& thrown)
{
    // The thrown die replaces the exchange: its lines, heal, thorns and the dice
    // charges are dropped; the drained pool and a new stun stay.
    if (thrown->target)
        thrown->target->substractHealth(thrown->damage);
    characters::Monster& monster = *_monster;
    if (thrown->target == &monster && effectGet(EffectTypes::FlameDice)) {
        double flameDamage = roundHalfUp(0.1 * monster.actualMaxHealth());
        thrown->afterHitMessages.push_back(Utils::subtituteLocalized("Sbattle_model_flamedice", flameDamage));
        if (_effectRemove(EffectTypes::FlameDice))
            _addWornOffLine(EffectTypes::FlameDice, *thrown);
        monster.substractHealth(flameDamage);
    }
    _dispatch(thrown);
}

void BattleModel::_fireHealPowers(Exchange& exchange)
{
    // Also on an ignored hit, and on the blow that took the hero's last health.
    MeleeActionResult& rec = exchange.rec;
    characters::Hero& hero = *_hero;
    bool healed = false;
    for (PassiveAbility& ability : heroAbilities) {
        if (!isPostfixOf(ability, Postfix::ChanceHeal))
            continue;
        if (ability.cooldownRounds > 0)
            --ability.cooldownRounds;
        if (!rec.targetIsHero || healed)
            continue;
        double draw = Helper::random();
        if (ability.cooldownRounds == 0 && draw < ability.postfix->chance / 100) {
            ability.cooldownRounds = 5;
            double missing = std::max(static_cast<double>(hero.actualMaxHealth()) - hero.health, 0.0);
            double heal = std::min(roundHalfUp(ability.postfix->value / 100 * hero.actualMaxHealth()), missing);
            rec.heroHealed = hero.addHealth(heal);
            healed = true;
        }
    }
}

void BattleModel::_sendThornsBack(Exchange& exchange)
{
    MeleeActionResult& rec = exchange.rec;
    characters::Monster& monster = *_monster;
    if (!_hasThornield || !rec.targetIsHero || rec.ignoreDamage || !monster.isAlive())
        return;
    double backDamage = roundHalfUp(0.5 * rec.damage);
    rec.attackerBackDamage = monster.substractHealth(backDamage);
    rec.afterHitMessages.push_back(text("Sbattle_model_thornield"));
    if (!monster.isAlive())
        rec.deferEnd = true;
}

void BattleModel::_chargeDice(Exchange& exchange)
{
    MeleeActionResult& rec = exchange.rec;
    if (exchange.ice && _effectRemove(EffectTypes::IceDice))
        _addWornOffLine(EffectTypes::IceDice, rec);
    if (exchange.chargeStun && _effectRemove(EffectTypes::Stun))
        _addWornOffLine(EffectTypes::Stun, rec);
    if (exchange.chargeAcid && _effectRemove(EffectTypes::AcidDice))
        _addWornOffLine(EffectTypes::AcidDice, rec);
    if (exchange.chargeStone && _effectRemove(EffectTypes::StoneDice))
        _addWornOffLine(EffectTypes::StoneDice, rec);
}

// --- the flight ---

void BattleModel::_escapeAction()
{
    auto record = std::make_shared<EscapeActionResult>();
    EscapeActionResult& rec = *record;
    rec.round = _round;
    const std::shared_ptr<Effect> ice = effectGet(EffectTypes::IceDice);
    const std::shared_ptr<Effect> stun = effectGet(EffectTypes::Stun);
    const bool monsterDieFixed = _monster->actualDiceMelee() <= 1;
    // A flight uses the ice die and the stun up as it throws; the hammer's weakness
    // comes after the stun here.
    const DiceThrow::Pass decided = DiceThrow::untilDecided(maxRollPasses, ice != nullptr, rec.diceRolsHero,
        rec.diceRolsMonster,
        [&](DiceThrow::Pass& pass) {
            pass.h = _rollHero();
            pass.m = _rollMonster();
            pass.monsterFixed = monsterDieFixed;
            if (ice && pass.iceForces) {
                pass.h = static_cast<unsigned>(std::max(ice->magnitude1, 0.0));
                _effectRemove(EffectTypes::IceDice);
            }
            if (stun) {
                pass.m = 0;
                pass.monsterFixed = true;
                _effectRemove(EffectTypes::Stun);
                rec.isStunned = true;
            }
            _weakenByHammer(pass);
        },
        [](const DiceThrow::Pass&) {});
    const unsigned h = decided.h;
    const unsigned m = decided.m;

    rec.success = h > m;
    // Worked out in every case: even a successful flight drains the hero's pool.
    mechanics::CalcResult calc = EncounterMechanics::calcDamage(0, m, *_hero, *_monster);
    if (!rec.success) {
        rec.monsterDamage = calc.damage;
        _hero->substractHealth(calc.damage);
        rec.targetIsHero = true;
    } else {
        fledBattle = true;
    }
    rec.blockedDamage = calc.blockedDamage;
    _dispatch(record);
}

// --- consumables ---

void BattleModel::_useItemAction(const std::shared_ptr<items::UseItem>& item)
{
    auto record = std::make_shared<UseActionResult>();
    UseActionResult& rec = *record;
    rec.round = _round;
    rec.value1 = item->value1;
    rec.type = item->effectType;
    rec.itemName = item->fullName();
    ++usedItems;

    const std::string& kind = item->effectType;
    if (kind == StrConsts::useItemRestoreHealth) {
        rec.value1 = _hero->addHealth(item->value1);
    } else if (kind == StrConsts::useItemRestoreHealthPercent) {
        double amount = std::max(1.0, std::floor(_hero->actualMaxHealth() * item->value1 / 100));
        rec.value1 = _hero->addHealth(amount);
    } else if (kind == EffectTypes::AcidDice || kind == EffectTypes::FlameDice) {
        heroEffects.push_back(std::make_shared<Effect>(kind, item->value1, 3));
    } else if (kind == EffectTypes::StoneDice) {
        heroEffects.push_back(std::make_shared<Effect>(kind, item->value1, 2));
    } else if (kind == EffectTypes::IceDice) {
        heroEffects.push_back(std::make_shared<Effect>(kind, item->value1, 0));
    } else if (kind == EffectTypes::Stun) {
        heroEffects.push_back(std::make_shared<Effect>(kind, item->value1, item->value1));
    } else if (EffectTypes::isStatEffect(kind)) {
        // The elixir joins the hero's stats only when the player's hero getter runs
        // again: within this battle, when a further elixir is used.
        double level = _player->hero()->level;
        auto effect = std::make_shared<Effect>(kind, level * level, item->value1);
        heroEffects.push_back(effect);
        _player->effects.push_back(effect);
    } else {
        throw engine::Error("Unknown useItem.type " + kind);
    }
    _player->inventory->removeUseItem(item);
    _dispatch(record);
}

// --- effects ---

std::shared_ptr<Effect> BattleModel::effectGet(const std::string& kind) const
{
    for (const auto& effect : heroEffects) {
        if (effect->effectType == kind)
            return effect;
    }
    return nullptr;
}

std::optional<std::string> BattleModel::checkUse(const items::UseItem& item) const
{
    if (effectGet(item.effectType))
        return text("Smsg_have_effect");
    if (item.effectType == StrConsts::useItemMessage)
        return item.text();
    return std::nullopt;
}

bool BattleModel::_effectRemove(const std::string& kind)
{
    // Every effect of the kind loses a use; the first one that had at most one left
    // goes. A duration of d thus gives d uses, and 0 gives one.
    auto wornOff = heroEffects.end();
    for (auto it = heroEffects.begin(); it != heroEffects.end(); ++it) {
        Effect& effect = **it;
        if (effect.effectType != kind)
            continue;
        double before = effect.duration;
        effect.duration -= 1;
        if (wornOff == heroEffects.end() && before <= 1)
            wornOff = it;
    }
    if (wornOff == heroEffects.end())
        return false;
    heroEffects.erase(wornOff);
    return true;
}

void BattleModel::_addWornOffLine(const std::string& kind, BaseActionResult& record) const
{
    record.afterHitMessages.push_back(text(kind) + text("Sbattle_model_wears_off"));
}

std::shared_ptr<MeleeActionResult> BattleModel::_takeMeleeRecord()
{
    // Nobody kept the last record (no listener, or one that let it go): refill it.
    if (_spareMeleeRecord && _spareMeleeRecord.use_count() == 1) {
        MeleeActionResult& rec = *_spareMeleeRecord;
        std::vector<unsigned> heroRolls = std::move(rec.diceRolsHero);
        std::vector<unsigned> monsterRolls = std::move(rec.diceRolsMonster);
        heroRolls.clear();
        monsterRolls.clear();
        rec = MeleeActionResult();
        rec.diceRolsHero = std::move(heroRolls);
        rec.diceRolsMonster = std::move(monsterRolls);
        return _spareMeleeRecord;
    }
    _spareMeleeRecord = std::make_shared<MeleeActionResult>();
    return _spareMeleeRecord;
}

// --- rolls and the rules that read the rest of the game ---

unsigned BattleModel::_rollHero() const
{
    return EncounterMechanics::rollMeleeDict(*_hero);
}

unsigned BattleModel::_rollMonster() const
{
    return EncounterMechanics::rollMeleeDict(*_monster);
}

bool BattleModel::_isTutorialBattle() const
{
    const auto& scenario = Game::scenario;
    return scenario && (scenario->isInStage(tutorialFirstBattle) || scenario->isInStage(tutorialSecondBattle));
}

bool BattleModel::_isAwaitedReaper() const
{
    return Game::mainModel && Game::mainModel->reaperAwaits && _monster->specie == reaperSpecie;
}

}
