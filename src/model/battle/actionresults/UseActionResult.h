#pragma once
#include "model/battle/actionresults/BaseActionResult.h"

namespace model::battle::actionresults {

// One consumable used in battle.
class UseActionResult : public BaseActionResult {
public:
    std::string type;  // the item's effect kind ("restoreHealth", "IceDice" ...)
    double value1 = 0; // health actually restored for the two health kinds, else the item's value1
    std::string itemName;
};

}
