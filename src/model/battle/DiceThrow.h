#pragma once
#include <vector>

namespace model::battle {

// Both dice thrown pass after pass until their rolls differ: the loop that a melee
// exchange and a flight share, each with rules of its own. A pass throws fresh rolls,
// lets the caller's rules set them, settles a tie that would never end, lets the rules
// that read the settled rolls run, and records the pair (the first four and the
// deciding one: at most five pairs, the last decides).
//
// The ice die forces the hero's roll until it ties a monster roll that cannot change
// (a one-faced die, a stun, a fixed story roll); then the next passes throw freely.
class DiceThrow {
public:
    struct Pass {
        unsigned number = 0;        // from 1
        unsigned h = 0, m = 0;      // the hero's and the monster's roll
        bool monsterFixed = false;  // the monster's roll would be the same on a new pass
        bool iceForces = false;     // the ice die still sets the hero's roll
    };

    // `throwPass(pass)` throws the fresh rolls and applies the rules that set them;
    // `readPass(pass)` applies those that read the settled rolls. Gives the deciding pass.
    template <class ThrowPass, class ReadPass>
    static Pass untilDecided(unsigned maxPasses, bool hasIce, std::vector<unsigned>& heroRolls,
        std::vector<unsigned>& monsterRolls, ThrowPass&& throwPass, ReadPass&& readPass);

    // The last word on a tie that would never end: the monster wins by one, with both
    // rolls kept on the faces of a die (a six is not answered with a seven).
    static void breakEndlessTie(unsigned& h, unsigned& m);
};

template <class ThrowPass, class ReadPass>
DiceThrow::Pass DiceThrow::untilDecided(unsigned maxPasses, bool hasIce, std::vector<unsigned>& heroRolls,
    std::vector<unsigned>& monsterRolls, ThrowPass&& throwPass, ReadPass&& readPass)
{
    Pass pass;
    pass.iceForces = hasIce;
    for (pass.number = 1;; ++pass.number) {
        throwPass(pass);
        if (pass.h == pass.m && pass.number >= maxPasses)
            breakEndlessTie(pass.h, pass.m);
        readPass(pass);
        const bool decided = pass.h != pass.m;
        if (!decided && pass.iceForces && pass.monsterFixed)
            pass.iceForces = false;
        if (pass.number <= 4 || decided) {
            heroRolls.push_back(pass.h);
            monsterRolls.push_back(pass.m);
        }
        if (decided)
            return pass;
    }
}

}
