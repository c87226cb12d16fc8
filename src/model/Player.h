#pragma once
#include "engine/core/Subscription.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace model::battle {
class BattleModel;
}
namespace model::characters {
class Hero;
}
namespace model::challenges {
class BaseChallenge;
}
namespace model::items {
class InventoryItem;
class Item;
class UseItem;
}
namespace model::quests {
class BaseQuest;
}

namespace model {

class Effect;
class InventoryModel;
class MapTileModel;
struct PassiveAbility;

// The one player of the game: his place on the road, gold and experience, the hero,
// the inventory, the active quests and challenges, the timed effects and the story
// flags. It offers what the screens and the map turn call: buying and selling, using
// a consumable on the map, buffs and debuffs, the bookkeeping after a battle, quests,
// and the battle powers of the equipped items. Operations that can be refused return
// the localised text to show, or none on success.
class Player {
public:
    // Text to show, or none on success.
    using Refusal = std::optional<std::string>;

    Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;
    ~Player();

    // --- state ---
    unsigned globalPosition = 0; // road tile the hero stands on
    unsigned gold = 0;           // never wraps: additions stop at 4294967295
    double experience = 0;       // toward the next level
    unsigned challengesCompleted = 0;
    unsigned challengesFailed = 0;
    bool bossesEnabled = false;
    bool killedTrueReaper = false;
    std::string skinName; // "", "skeleton" or "reaper"
    const std::shared_ptr<InventoryModel> inventory;
    std::vector<std::shared_ptr<quests::BaseQuest>> activeQuests;
    std::vector<std::shared_ptr<challenges::BaseChallenge>> activeChallenges;
    // Shared with a running battle, which counts the stat effects down in place.
    std::vector<std::shared_ptr<Effect>> effects;

    // New-game values of the player and the hero.
    void create();
    // Refreshes the hero's item and effect bonuses, cuts its health to the new
    // maximum, and returns it.
    const std::shared_ptr<characters::Hero>& hero();

    // --- trade ---
    // price -1 means the item's buyValue.
    Refusal buyItem(const std::shared_ptr<items::Item>& item, double price = -1);
    Refusal buyItems(const std::shared_ptr<items::Item>& item, unsigned count);
    Refusal sellItem(const std::shared_ptr<items::Item>& item);
    Refusal sellItems(const std::shared_ptr<items::UseItem>& item, unsigned count = 1);
    // Adds gold, stopping at the largest amount instead of wrapping.
    void addGold(double amount);

    // --- consumables and effects ---
    Refusal useItem(const items::InventoryItem& entry);
    std::string placeRandomBuffDebuff(bool isBuff);
    Refusal updateByTile(const MapTileModel& tile);
    void clearDebuffs();
    bool hasDebuffs() const;
    std::shared_ptr<Effect> effectGet(const std::string& type) const;
    void effectRemove(const std::string& type);

    // --- battles, quests, challenges ---
    void updateAfterBattle(const battle::BattleModel& battle);
    void updateChallenges(const battle::BattleModel& battle);
    void updateChallenges(const MapTileModel& tile);
    void updateChallenges();
    bool canAcceptQuest(const quests::BaseQuest& quest) const;
    void acceptQuest(const std::shared_ptr<quests::BaseQuest>& quest);
    void removeQuest(const std::shared_ptr<quests::BaseQuest>& quest);
    void removeCompleted();
    std::vector<PassiveAbility> getPassiveAbilities() const;
    bool getArtifactAbility(const std::string& id) const;
    // The rank's text by challengesCompleted.
    std::string challengesRank() const;

private:
    void refreshHero();
    // An elixir on the map: renews or adds the stat effect of the hero level.
    Refusal useElixir(const items::UseItem& item);
    void logTrade(const std::string& event, const items::Item& item, unsigned count) const;

    std::shared_ptr<characters::Hero> _hero;
    engine::Subscription _onEquip;
    engine::Subscription _onUnequip;
};

}
