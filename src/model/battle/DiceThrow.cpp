/*
 * Settles an endless tie: 4:4 becomes 3:4, 1:1 becomes 1:2.
 */
#include "model/battle/DiceThrow.h"

namespace model::battle {

void DiceThrow::breakEndlessTie(unsigned& h, unsigned& m)
{
    if (h > 1)
        h -= 1;
    else
        m = h + 1;
}

}
