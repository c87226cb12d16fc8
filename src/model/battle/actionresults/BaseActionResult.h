#pragma once
#include <memory>
#include <string>
#include <vector>

namespace model::characters {
class BaseCharacter;
}

namespace model::battle::actionresults {

// The outcome of one battle action, sent once by the battle's "EVENT_ACTION_DONE" and
// then animated by the battle screen. Records are filled field by field by the engine
// and only read afterwards. `source` and `target` point at the battle's fighters and
// are valid as long as the battle that made the record.
class BaseActionResult {
public:
    virtual ~BaseActionResult() = default;

    characters::BaseCharacter* source = nullptr; // the side that hits
    characters::BaseCharacter* target = nullptr; // the side that is hit
    unsigned round = 0;                          // battle round, from 1
    bool targetIsHero = false;
    bool ignoreDamage = false;                   // stone dice or an absorb power
    bool isStunned = false;                      // the monster rolled no die
    double heroHealed = 0;                       // health given back by a heal power
    bool updateStunAfterHit = false;             // a stun power fired
    double attackerBackDamage = 0;               // damage the thorn shield sent back
    bool deferEnd = false;                       // the sent-back damage killed the monster

    // Already localised battle-log lines, shown before and after the hit.
    std::vector<std::string> beforeHitMessages;
    std::vector<std::string> afterHitMessages;
};

// The event's data: every record travels as a pointer to its base.
using ActionResultPtr = std::shared_ptr<BaseActionResult>;

}
