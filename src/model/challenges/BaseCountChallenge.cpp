/*
 * Keeps the counter that subclasses raise from their battle hooks and ends the challenge when it
 * meets the target. Both numbers are in the field table, after the base class's fields.
 */
#include "model/challenges/BaseCountChallenge.h"

#include "globals/Utils.h"

namespace model::challenges {

BaseCountChallenge::BaseCountChallenge(uint32_t target) : count(target) {}

void BaseCountChallenge::addToCount()
{
    ++currentCount;
    if (currentCount == count)
        succeed();
}

std::string BaseCountChallenge::progress() const
{
    return Utils::substitute("{0} / {1}", {std::to_string(currentCount), std::to_string(count)});
}

const persistent::FieldTable& BaseCountChallenge::fieldTable()
{
    // A loaded target replaces the constructor's.
    static const persistent::FieldTable table{BaseChallenge::fieldTable(), {
        {"count", &BaseCountChallenge::count},
        {"currentCount", &BaseCountChallenge::currentCount},
    }};
    return table;
}

}
