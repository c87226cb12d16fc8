#pragma once
#include "engine/core/EventDispatcher.h"
#include "model/PassiveAbility.h"
#include "model/battle/RandomEventsManager.h"
#include "model/battle/actionresults/BaseActionResult.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace model::characters {
class Hero;
class Monster;
}
namespace model::items {
class UseItem;
}
namespace model::battle::actions {
class BaseAction;
}
namespace model::battle::actionresults {
class MeleeActionResult;
}

namespace model {
class Effect;
class Player;
}

namespace model::battle {

// One battle between the player's hero and one monster. The battle screen hands it
// the hero's actions one at a time; each is resolved at once by the dice rules and
// announced as exactly one action record through EVENT_ACTION_DONE before the call
// returns. The model draws nothing and waits for nothing.
//
// A round ends with every exchange and every flight; a consumable keeps the round.
// A flight counts as a win for the hero: both sides live, and isHeroWinner is set.
class BattleModel : public engine::EventDispatcher {
public:
    // The one event; its data is an actionresults::ActionResultPtr.
    static inline const std::string EVENT_ACTION_DONE = "EVENT_ACTION_DONE";

    using OnDone = std::function<void()>;

    // The fourth argument marks an automatic battle; nothing reads it.
    BattleModel(std::shared_ptr<Player> player, std::shared_ptr<characters::Monster> monster, OnDone onDone = {},
        bool autoBattle = false);
    ~BattleModel() override;

    // --- the fighters ---
    const std::shared_ptr<characters::Monster>& monster() const { return _monster; }
    // Fetched once at construction; it lives inside the player.
    const std::shared_ptr<characters::Hero>& hero() const { return _hero; }
    const std::shared_ptr<Player>& player() const { return _player; }

    // --- state read by the screens, the aftermath, quests and challenges ---
    bool isDungeon = false;  // set by the dungeon run after construction
    bool fledBattle = false; // the hero escaped
    std::vector<PassiveAbility> heroAbilities; // item powers; their cooldowns live here
    bool isGuardian = false; // a guard-tile battle; set by the main model
    unsigned usedItems = 0;  // consumables used in this battle
    bool isHeroWinner = false; // set once the battle is done: the hero is alive
    // The player's stat effects (the very same objects) and this battle's dice scrolls
    // and stuns.
    std::vector<std::shared_ptr<Effect>> heroEffects;

    unsigned round() const { return _round; }
    bool isDone() const;
    bool canUseItem() const { return _lastRoundItemUsed != static_cast<int>(_round); }
    const RandomEventsManager& randomEvents() const { return _randomEvents; }

    // --- actions ---
    // Resolves one hero action by its class: melee, escape or use-item; any other
    // class does nothing. Errors are logged; no record is sent then and the round stays.
    // Virtual so that scene tests can script the records a battle sends.
    virtual void makeHeroMove(const actions::BaseAction& action);
    // Uses one consumable: its round's consumable slot is taken even when it fails.
    void useItem(const std::shared_ptr<items::UseItem>& item);
    // Runs exchanges with the hero's first action until the battle is done. Catches
    // nothing (the battle simulation runs it with no listener).
    void startAuto();

    // --- effects and consumables ---
    std::shared_ptr<Effect> effectGet(const std::string& kind) const;
    // Why the consumable cannot be used now (the text to show), or none.
    std::optional<std::string> checkUse(const items::UseItem& item) const;

    // Longest tie loop of one exchange or flight; past it the monster wins by one.
    static constexpr unsigned maxRollPasses = 100;

private:
    // The exchange and the flight are resolved by their rules, which read and change
    // this battle's fighters, effects, item powers and thrown dice.
    friend class ExchangeRules;

    void _checkState() const;
    void _resolve(const actions::BaseAction& action);
    void _meleeAction();
    void _escapeAction();
    void _useItemAction(const std::shared_ptr<items::UseItem>& item);
    void _dispatch(const actionresults::ActionResultPtr& record);
    // Uses one charge of every effect of the kind; true when one wore off and left.
    bool _effectRemove(const std::string& kind);
    std::shared_ptr<actionresults::MeleeActionResult> _takeMeleeRecord();

    std::shared_ptr<characters::Monster> _monster;
    std::shared_ptr<characters::Hero> _hero;
    std::shared_ptr<Player> _player;
    unsigned _round = 1;
    RandomEventsManager _randomEvents;
    int _lastRoundItemUsed = -1;
    OnDone _onDone;

    // The artifacts cannot change during a battle (only consumables are used in it),
    // so their presence is read once from the item powers.
    bool _hasCheataxe = false;
    bool _hasHammerWeakness = false;
    bool _hasGemmedAxe = false;
    bool _hasThornield = false;

    // Kept for reuse while nobody else holds it, so that a battle without listeners
    // makes no new record per exchange.
    std::shared_ptr<actionresults::MeleeActionResult> _spareMeleeRecord;
};

}
