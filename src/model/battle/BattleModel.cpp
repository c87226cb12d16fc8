/*
 * Runs one battle from set-up to its end. A hero action enters through makeHeroMove(), is sorted
 * by its class, changes the fighters or effects, and leaves as a record through _dispatch(), which
 * also settles the winner. Exchanges and flights are worked out by ExchangeRules on this object's
 * state, while consumables are handled here. The effects in heroEffects link the two: consumables
 * add to them, and _effectRemove() wears them down.
 */
#include "model/battle/BattleModel.h"

#include "Game.h"
#include "common/AssetNames.h"
#include "common/Helper.h"
#include "engine/core/Error.h"
#include "globals/StrConsts.h"
#include "globals/Utils.h"
#include "model/Effect.h"
#include "model/EffectTypes.h"
#include "model/InventoryModel.h"
#include "model/Player.h"
#include "model/battle/ExchangeRules.h"
#include "model/battle/actionresults/MeleeActionResult.h"
#include "model/battle/actionresults/UseActionResult.h"
#include "model/battle/actions/EscapeAction.h"
#include "model/battle/actions/MeleeAction.h"
#include "model/battle/actions/UseItemAction.h"
#include "model/characters/Hero.h"
#include "model/characters/Monster.h"
#include "model/items/UseItem.h"

#include <algorithm>
#include <cmath>

namespace model::battle {

using namespace actionresults;
using globals::StrConsts;

namespace {

// Why a consumable cannot be used, for `zarkwell-dev assets check`.
const AssetNames::Registration assetNames("BattleModel", {
    {AssetKind::TextKey, "Smsg_have_effect"},
});

std::string text(const std::string& key)
{
    return Utils::getLocalizedString(key);
}

}

BattleModel::BattleModel(std::shared_ptr<Player> player, std::shared_ptr<characters::Monster> monster, OnDone onDone,
    bool autoBattle)
    : _monster(std::move(monster)), _player(std::move(player)), _randomEvents(this), _onDone(std::move(onDone))
{
    // The parameters were moved into the members above, so the body must read the members. Player
    // and monster are used unchecked and must not be null.
    _hero = _player->hero();
    _player->hero()->resetDefenseHP();
    _monster->resetDefenseHP();
    // Null entries are left out here, which lets effectGet() and _effectRemove() use the list
    // without checks. The objects stay shared with the player, so a change of duration shows on
    // both sides.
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
        // The round goes up after the record was sent, so a listener still reads the round just
        // played. An exception skips this line, and the round stays.
        if (!dynamic_cast<const actions::UseItemAction*>(&action))
            ++_round;
    } catch (const std::exception& error) {
        Helper::logErrorMethod(this, "makeHeroMove", error);
    }
}

void BattleModel::useItem(const std::shared_ptr<items::UseItem>& item)
{
    // Marked before the move, so that canUseItem() is already false when a listener hears of the
    // item. An item used in round 3 closes the slot until round 4.
    _lastRoundItemUsed = static_cast<int>(_round);
    actions::UseItemAction action(_hero.get());
    action.useItem = item;
    makeHeroMove(action);
}

void BattleModel::startAuto()
{
    while (!isDone()) {
        // Called directly and not through makeHeroMove(), whose catch would swallow an error and
        // could leave this loop running without end.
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

// --- the exchange and the flight ---

void BattleModel::_meleeAction()
{
    _dispatch(ExchangeRules(*this).melee(_takeMeleeRecord()));
}

void BattleModel::_escapeAction()
{
    _dispatch(ExchangeRules(*this).flight());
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
        // Rounded down, but at least 1: 10 percent of 45 health heals 4, and 10 percent of 5 heals
        // 1. The record then gets what addHealth() returns, not the amount asked for.
        double amount = std::max(1.0, std::floor(_hero->actualMaxHealth() * item->value1 / 100));
        rec.value1 = _hero->addHealth(amount);
    } else if (kind == EffectTypes::AcidDice || kind == EffectTypes::FlameDice) {
        // The last number is used up by _effectRemove(): 3 lasts three uses, 2 lasts two, and the
        // 0 of the IceDice still gives one.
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
        // The hero's level squared is passed where the dice pass the item's value, so level 4
        // gives 16; the item's own value1 takes the place of the duration.
        auto effect = std::make_shared<Effect>(kind, level * level, item->value1);
        heroEffects.push_back(effect);
        _player->effects.push_back(effect);
    } else {
        throw engine::Error("Unknown useItem.type " + kind);
    }
    // Reached only when a branch above knew the kind: an unknown one throws first, so the item
    // stays in the inventory and no record is sent. Removal precedes the record, so listeners see
    // the inventory without the item.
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
    // Durations of 1 and 3 become 0 and 2, and the first effect goes. With two at 1, both drop to
    // 0 but one leaves now and the other at the next call. The erase waits until after the loop,
    // as it would invalidate the iterator.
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

std::shared_ptr<MeleeActionResult> BattleModel::_takeMeleeRecord()
{
    // Nobody kept the last record (no listener, or one that let it go): refill it.
    if (_spareMeleeRecord && _spareMeleeRecord.use_count() == 1) {
        MeleeActionResult& rec = *_spareMeleeRecord;
        // The roll lists are taken out before the reset and put back empty, since assigning a
        // fresh record would throw away their storage. Clearing normally keeps the capacity for
        // the next exchange.
        std::vector<unsigned> heroRolls = std::move(rec.diceRolsHero);
        std::vector<unsigned> monsterRolls = std::move(rec.diceRolsMonster);
        heroRolls.clear();
        monsterRolls.clear();
        rec = MeleeActionResult();
        rec.diceRolsHero = std::move(heroRolls);
        rec.diceRolsMonster = std::move(monsterRolls);
        return _spareMeleeRecord;
    }
    // A listener that kept the old record goes on owning it unchanged; just this battle's pointer
    // moves to the new one.
    _spareMeleeRecord = std::make_shared<MeleeActionResult>();
    return _spareMeleeRecord;
}

}
