/*
 * Keeps the hero's bonuses in step with equipment and timed effects, and changes gold, items,
 * effects, quests and challenges as the player trades, uses consumables and ends battles. The
 * hero's bonuses are derived data: refreshHero rebuilds them from the inventory and the effects
 * list on equip, on unequip and at each hero() call. Code that edits the effects list therefore
 * shows in the hero only after the next refresh. Trades and consumables test their refusals first,
 * so a refused call leaves gold, inventory and effects as they were. Quests and challenges are
 * told of a battle through updateAfterBattle, and removeCompleted later drops those that are no
 * longer in progress.
 */
#include "model/Player.h"

#include "Game.h"
#include "common/AssetNames.h"
#include "common/Helper.h"
#include "globals/Consts.h"
#include "globals/StrConsts.h"
#include "globals/Utils.h"
#include "mechanics/Rounding.h"
#include "model/Effect.h"
#include "model/EffectTypes.h"
#include "model/InventoryModel.h"
#include "model/MainModel.h"
#include "model/MapTileModel.h"
#include "model/PassiveAbility.h"
#include "model/challenges/BaseChallenge.h"
#include "model/characters/Hero.h"
#include "model/items/InventoryItem.h"
#include "model/items/Item.h"
#include "base/persistent/FieldTable.h"
#include "model/items/UseItem.h"
#include "model/quests/BaseQuest.h"
#include "model/quests/MonumentalQuest.h"

#include <algorithm>
#include <cmath>

namespace model {

// The answers of buying, selling and using, and the ranks, for `zarkwell-dev assets check`.
static const AssetNames::Registration assetNames("Player", {
    {AssetKind::TextKey, "Smessage_not_enough_gold"},
    {AssetKind::TextKey, "Smessage_item_not_found"},
    {AssetKind::TextKey, "Smsg_have_effect"},
    {AssetKind::TextKey, "Schallenges_rank_prince"},
    {AssetKind::TextKey, "Schallenges_rank_count"},
    {AssetKind::TextKey, "Schallenges_rank_baron"},
    {AssetKind::TextKey, "Schallenges_rank_noble"},
    {AssetKind::TextKey, "Schallenges_rank_patrician"},
    {AssetKind::TextKey, "Schallenges_rank_vagabond"},
});

using globals::StrConsts;
using items::Item;

namespace {

const std::vector<std::string> kBuffs = {EffectTypes::HpUp, EffectTypes::StrengthUp, EffectTypes::DefenseUp};
const std::vector<std::string> kDebuffs = {EffectTypes::HpDown, EffectTypes::StrengthDown, EffectTypes::DefenseDown};

std::string text(const std::string& key)
{
    return Utils::getLocalizedString(key);
}

}

Player::Player()
    : inventory(std::make_shared<InventoryModel>())
    , _hero(std::make_shared<characters::Hero>())
{
    // Both callbacks capture this, which stays valid because a Player can be neither copied nor
    // moved.
    _onEquip = inventory->addEventListener(InventoryModel::EVENT_EQUIP, [this](const std::any&) { refreshHero(); });
    _onUnequip = inventory->addEventListener(InventoryModel::EVENT_UNEQUIP, [this](const std::any&) { refreshHero(); });
}

Player::~Player() = default;

// Does not itself touch globalPosition, bossesEnabled, skinName or the inventory.
void Player::create()
{
    experience = 0;
    killedTrueReaper = false;
    gold = 30;
    activeQuests = {std::make_shared<quests::MonumentalQuest>()};
    activeChallenges.clear();
    effects.clear();
    challengesCompleted = 0;
    challengesFailed = 0;
    _hero->create();
}

// Refreshing at each read lets other code change the effects list without telling the hero. Inside
// this class, read _hero directly only where stale bonuses do no harm.
const std::shared_ptr<characters::Hero>& Player::hero()
{
    refreshHero();
    return _hero;
}

void Player::refreshHero()
{
    _hero->addedStats = inventory->getTotalAddedStats();
    // Start from nothing, so that an effect which has ended leaves no bonus behind.
    _hero->effectsStats.clear();
    // Each effect replaces its stat's value: with an Up and a Down of one stat, the
    // later one in the list decides.
    for (const auto& effect : effects) {
        const std::string& type = effect->effectType;
        const double m = effect->magnitude1;
        // Health effects are stored unscaled and multiplied here; strength and defense go in as
        // they are. placeRandomBuffDebuff repeats this factor in its message, so the two must
        // change together.
        if (type == EffectTypes::HpUp)
            _hero->effectsStats[StrConsts::statHP] = m * Consts::meleeDamageModifier;
        else if (type == EffectTypes::HpDown)
            _hero->effectsStats[StrConsts::statHP] = -m * Consts::meleeDamageModifier;
        else if (type == EffectTypes::StrengthUp)
            _hero->effectsStats[StrConsts::statStrength] = m;
        else if (type == EffectTypes::StrengthDown)
            _hero->effectsStats[StrConsts::statStrength] = -m;
        else if (type == EffectTypes::DefenseUp)
            _hero->effectsStats[StrConsts::statDefense] = m;
        else if (type == EffectTypes::DefenseDown)
            _hero->effectsStats[StrConsts::statDefense] = -m;
    }
    // Must follow the bonuses above, since they decide the maximum. Health is only cut, never
    // raised: a higher maximum leaves it where it was, and the end of a health bonus can lower it.
    if (_hero->health > _hero->actualMaxHealth())
        _hero->health = _hero->actualMaxHealth();
}

// --- trade ---

Player::Refusal Player::buyItem(const std::shared_ptr<Item>& item, double price)
{
    // Only exactly -1 asks for the item's own price; a price of 0 is a gift.
    if (price == -1)
        price = item->buyValue();
    // Having exactly the price is enough.
    if (price > gold)
        return text("Smessage_not_enough_gold");
    // The remainder is rounded down, so a fraction in the price costs a whole coin: 30 gold less
    // 12.5 leaves 17.
    gold = static_cast<unsigned>(std::max(0.0, std::floor(gold - price)));
    inventory->addItem(item);
    logTrade("Buy", *item, 0);
    return std::nullopt;
}

Player::Refusal Player::buyItems(const std::shared_ptr<Item>& item, unsigned count)
{
    // The whole count is priced before anything changes, so the purchase is made in full or
    // refused. A count of 0 costs and adds nothing, yet is logged and succeeds.
    const double price = std::min(item->buyValue() * count, Item::maxGold);
    if (price > gold)
        return text("Smessage_not_enough_gold");
    gold = static_cast<unsigned>(std::max(0.0, std::floor(gold - price)));
    for (unsigned i = 0; i < count; ++i)
        inventory->addItem(item);
    logTrade("Buy", *item, count);
    return std::nullopt;
}

Player::Refusal Player::sellItem(const std::shared_ptr<Item>& item)
{
    // Ownership is checked by id before any gold is paid.
    if (!InventoryModel::find1(item->id(), inventory->allItems))
        return text("Smessage_item_not_found");
    addGold(item->sellValue());
    inventory->removeItem(item);
    logTrade("Sell", *item, 0);
    return std::nullopt;
}

Player::Refusal Player::sellItems(const std::shared_ptr<items::UseItem>& item, unsigned count)
{
    // The stack is found by name and must hold the full count; with 2 in the stack, a sale of 3 is
    // refused rather than cut to 2.
    const auto stack = inventory->findStack(item->name());
    if (!stack || stack->count() < count)
        return text("Smessage_item_not_found");
    addGold(item->sellValue() * count);
    for (unsigned i = 0; i < count; ++i)
        inventory->removeUseItem(item);
    logTrade("Sell", *item, count);
    return std::nullopt;
}

void Player::addGold(double amount)
{
    // The sum is made in double, so it cannot wrap before it is clamped: 4294967290 plus 10 ends
    // at the limit. Fractions are dropped, so 30 plus 2.9 gives 32, and a negative amount stops at
    // 0.
    const double total = std::floor(static_cast<double>(gold) + amount);
    gold = static_cast<unsigned>(std::clamp(total, 0.0, Item::maxGold));
}

void Player::logTrade(const std::string& event, const Item& item, unsigned count) const
{
    // A count of 0 marks a single-item trade and adds no suffix; a count of 3 appends "x3" to the
    // name.
    std::string name = "item=" + item.fullName();
    if (count > 0)
        name += "x" + std::to_string(count);
    Helper::statLog(event, name, "gold=" + persistent::numberText(item.fullGoldValue()), "mainParam" + item.mainParam());
}

// --- consumables and effects ---

Player::Refusal Player::useItem(const items::InventoryItem& entry)
{
    // This pointer keeps the consumable alive while kind refers into it. An entry that holds no
    // consumable is refused.
    const std::shared_ptr<items::UseItem> item = entry.useItem();
    if (!item)
        return text("Smessage_item_not_found");
    const std::string& kind = item->effectType;
    if (kind == StrConsts::useItemRestoreHealth) {
        hero()->addHealth(item->value1);
    } else if (kind == StrConsts::useItemRestoreHealthPercent) {
        const auto& theHero = hero();
        // The percentage is taken of the refreshed maximum, rounded down, but heals at least 1: 10
        // percent of 45 gives 4, and 10 percent of 5 gives 1.
        theHero->addHealth(std::max(1.0, std::floor(theHero->actualMaxHealth() * item->value1 / 100)));
    } else if (kind == StrConsts::useItemMessage) {
        // Looked up now, so the message follows the language of the moment.
        if (Game::hooks.showMessage)
            Game::hooks.showMessage(item->text());
    } else if (kind == EffectTypes::HpUp || kind == EffectTypes::StrengthUp || kind == EffectTypes::DefenseUp) {
        if (Refusal refusal = useElixir(*item))
            return refusal;
    } else {
        // Every remaining kind becomes an effect with value1 as its magnitude and duration 0.
        // Unlike an elixir, it is refused while one of its type is active, whatever the numbers.
        if (effectGet(kind))
            return text("Smsg_have_effect");
        effects.push_back(std::make_shared<Effect>(kind, item->value1, 0));
    }
    // Reached only when the use went through, so a refused consumable stays in the inventory.
    inventory->removeUseItem(item);
    return std::nullopt;
}

Player::Refusal Player::useElixir(const items::UseItem& item)
{
    // For an elixir the magnitude comes from the hero, level squared (25 at level 5), and value1
    // is the duration.
    const double level = hero()->level;
    const double m = level * level;
    if (const auto active = effectGet(item.effectType)) {
        // Refused only when drinking would change nothing. After a level gain, or once the
        // duration has dropped, the same elixir renews the effect.
        if (active->magnitude1 == m && active->duration == item.value1)
            return text("Smsg_have_effect");
        // Changed in place, so that a type keeps a single entry in the list and holders of the
        // effect see the new values.
        active->magnitude1 = m;
        active->duration = item.value1;
    } else {
        effects.push_back(std::make_shared<Effect>(item.effectType, m, item.value1));
    }
    return std::nullopt;
}

std::string Player::placeRandomBuffDebuff(bool isBuff)
{
    const std::string type = *Helper::randomFromArray(isBuff ? kBuffs : kDebuffs);
    const double level = hero()->level;
    const bool isHealth = type == EffectTypes::HpUp || type == EffectTypes::HpDown;
    // Health gets a quarter of the squared level, rounded and at least 1, because refreshHero
    // multiplies it later. At level 1, 0.25 rounds to 0 and is lifted to 1; at level 3 health gets
    // 2 where strength or defense gets 9.
    const double m = isHealth ? std::max(mechanics::roundHalfUp(level * level / 4), 1.0) : level * level;
    if (const auto active = effectGet(type)) {
        // An active effect of the type is overwritten even if it was stronger or had longer to
        // run.
        active->duration = 3;
        active->magnitude1 = m;
    } else {
        effects.push_back(std::make_shared<Effect>(type, m, 3));
    }
    // Health is shown as the hero feels it, after the multiplier; the closing 3 is the duration
    // set above.
    const std::string message = Utils::subtituteLocalized(
        "Smodel_effect_" + type, Helper::formatNumber(isHealth ? m * Consts::meleeDamageModifier : m), 3);
    // The hero() call above came before the effect was changed, so the bonuses are rebuilt now.
    refreshHero();
    return message;
}

// The text returned here is the message of the effect just placed, not a refusal; other tiles give
// none.
Player::Refusal Player::updateByTile(const MapTileModel& tile)
{
    if (tile.isBuff())
        return placeRandomBuffDebuff(true);
    if (tile.isDebuff())
        return placeRandomBuffDebuff(false);
    return std::nullopt;
}

void Player::clearDebuffs()
{
    std::erase_if(effects, [](const auto& effect) { return EffectTypes::isDebuff(effect->effectType); });
}

bool Player::hasDebuffs() const
{
    return std::any_of(effects.begin(), effects.end(),
        [](const auto& effect) { return EffectTypes::isDebuff(effect->effectType); });
}

// Hands out the listed effect itself, so a caller can change its magnitude or duration in place;
// null when the type is not active.
std::shared_ptr<Effect> Player::effectGet(const std::string& type) const
{
    for (const auto& effect : effects)
        if (effect->effectType == type)
            return effect;
    return nullptr;
}

void Player::effectRemove(const std::string& type)
{
    std::erase_if(effects, [&](const auto& effect) { return effect->effectType == type; });
}

// --- battles, quests, challenges ---

void Player::updateAfterBattle(const battle::BattleModel& battle)
{
    // Only these six stat effects are counted down; effects of other types stay in the list. Each
    // call takes one off, so a duration of 3 goes to 2, then 1, and the third call removes the
    // effect.
    for (const std::string& type : {EffectTypes::HpUp, EffectTypes::StrengthUp, EffectTypes::DefenseUp,
             EffectTypes::HpDown, EffectTypes::StrengthDown, EffectTypes::DefenseDown}) {
        const auto effect = effectGet(type);
        if (!effect)
            continue;
        if (effect->duration <= 1)
            std::erase(effects, effect);
        else
            effect->duration -= 1;
    }
    const auto quests = activeQuests; // a quest may change the list it stands in
    for (const auto& quest : quests)
        quest->updateByEncounter(battle);
    updateChallenges(battle);
}

void Player::updateChallenges(const battle::BattleModel& battle)
{
    // Walks a copy, as for the quests: a challenge may alter the active list during its update
    // without upsetting the loop, and one dropped midway is still updated this time.
    const auto challenges = activeChallenges;
    for (const auto& challenge : challenges)
        challenge->updateByEncounter(battle);
}

void Player::updateChallenges(const MapTileModel& tile)
{
    const auto challenges = activeChallenges;
    for (const auto& challenge : challenges)
        challenge->updateByTile(tile);
}

void Player::updateChallenges()
{
    const auto challenges = activeChallenges;
    for (const auto& challenge : challenges)
        challenge->update();
}

// At most one quest of a type may be active. Status is not looked at, so a finished quest blocks
// its type until it is removed.
bool Player::canAcceptQuest(const quests::BaseQuest& quest) const
{
    return std::none_of(activeQuests.begin(), activeQuests.end(),
        [&](const auto& active) { return active->questType() == quest.questType(); });
}

// Does not ask canAcceptQuest; the caller must do so first to keep quest types distinct.
void Player::acceptQuest(const std::shared_ptr<quests::BaseQuest>& quest)
{
    activeQuests.push_back(quest);
    if (Game::mainModel)
        std::erase(Game::mainModel->avaibleQuests, quest);
}

void Player::removeQuest(const std::shared_ptr<quests::BaseQuest>& quest)
{
    std::erase(activeQuests, quest);
}

void Player::removeCompleted()
{
    // Both lists are filtered as copies and put in place only when both are done, so an exception
    // is logged and leaves both active lists unchanged. Whatever is not in progress goes, however
    // it ended.
    try {
        auto quests = activeQuests;
        auto challenges = activeChallenges;
        std::erase_if(quests, [](const auto& quest) { return quest->status != StrConsts::questStatusInProgress; });
        std::erase_if(challenges,
            [](const auto& challenge) { return challenge->status != StrConsts::questStatusInProgress; });
        activeQuests = std::move(quests);
        activeChallenges = std::move(challenges);
    } catch (const std::exception& error) {
        Helper::logError("removeCompleted", error);
    }
}

// Built anew at each call with cooldowns at 0, so a caller that counts cooldowns must keep its own
// list.
std::vector<PassiveAbility> Player::getPassiveAbilities() const
{
    std::vector<PassiveAbility> abilities;
    for (const auto& entry : inventory->allItems) {
        if (!entry->isEquipped())
            continue;
        const auto& item = entry->item();
        if (item->postfix)
            abilities.push_back(PassiveAbility{item->postfix, "", 0});
        if (item->isArtifact())
            abilities.push_back(PassiveAbility{nullptr, item->artifact(), 0});
    }
    return abilities;
}

bool Player::getArtifactAbility(const std::string& id) const
{
    // Postfix abilities carry an empty artifact id and are passed over, so an empty id matches
    // nothing.
    for (const PassiveAbility& ability : getPassiveAbilities())
        if (!ability.artifact.empty() && ability.artifact == id)
            return true;
    return false;
}

std::string Player::challengesRank() const
{
    // Tested from the highest threshold down, so the first match is the best rank: 45 completed
    // skips 100, 80 and 60 and gives noble, while 19 falls through to vagabond.
    const unsigned done = challengesCompleted;
    const char* key = done >= 100 ? "Schallenges_rank_prince"
        : done >= 80              ? "Schallenges_rank_count"
        : done >= 60              ? "Schallenges_rank_baron"
        : done >= 40              ? "Schallenges_rank_noble"
        : done >= 20              ? "Schallenges_rank_patrician"
                                  : "Schallenges_rank_vagabond";
    return text(key);
}

}
