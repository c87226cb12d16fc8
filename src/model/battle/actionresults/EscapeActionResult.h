#pragma once
#include "model/battle/actionresults/BaseActionResult.h"

namespace model::battle::actionresults {

// One flight attempt; rolls are kept as in an exchange.
class EscapeActionResult : public BaseActionResult {
public:
    bool success = false;     // the hero out-rolled the monster and fled
    double monsterDamage = 0; // damage of a failed flight, after the hero's pool
    double blockedDamage = 0; // part taken by the hero's pool
    std::vector<unsigned> diceRolsHero;
    std::vector<unsigned> diceRolsMonster;
};

}
