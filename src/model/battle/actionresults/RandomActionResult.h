#pragma once
#include "model/battle/actionresults/BaseActionResult.h"

namespace model::battle::actionresults {

// A thrown die, sent in place of the exchange that brought it.
class RandomActionResult : public BaseActionResult {
public:
    std::string type; // always "encounterRandomActionThrow"
    // A tenth of the target's maximum health, at least 5; not cut to the health left.
    double damage = 0;
};

}
