#pragma once

namespace mechanics {

// The outcome of the damage rule of one exchange.
struct CalcResult {
    double damage = 0;        // what is left for the loser's health
    double blockedDamage = 0; // what the loser's defence pool took; 0 when it was empty
};

}
