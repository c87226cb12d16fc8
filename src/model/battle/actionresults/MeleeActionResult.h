#pragma once
#include "model/battle/actionresults/BaseActionResult.h"

namespace model::battle::actionresults {

// One exchange. The roll lists keep the first four throws of the tie loop and the
// deciding one, in step; the last pair decides. A monster roll of 0 means stunned.
class MeleeActionResult : public BaseActionResult {
public:
    double damage = 0;        // health actually taken from the target
    bool isCritHit = false;   // a label for the log; no damage depends on it
    double blockedDamage = 0; // part of the hit the target's defence pool took
    std::vector<unsigned> diceRolsHero;
    std::vector<unsigned> diceRolsMonster;
};

}
