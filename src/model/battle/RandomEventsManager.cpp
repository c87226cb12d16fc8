/*
 * Draws whether the winner of an exchange throws a die and fills its record, remembering each
 * side's last throw so that the two sides wait independently.
 */
#include "model/battle/RandomEventsManager.h"

#include "common/Helper.h"
#include "globals/StrConsts.h"
#include "mechanics/Rounding.h"
#include "model/battle/actionresults/MeleeActionResult.h"
#include "model/battle/actionresults/RandomActionResult.h"
#include "model/characters/BaseCharacter.h"

#include <algorithm>

namespace model::battle {

using actionresults::MeleeActionResult;
using actionresults::RandomActionResult;

std::shared_ptr<RandomActionResult> RandomEventsManager::getEvent(const MeleeActionResult& record)
{
    // The winner of the exchange throws.
    int& lastRound = record.targetIsHero ? _eventRoundMonster : _eventRoundHero;
    // The draw is made only once the thrower may throw again.
    if (static_cast<int>(record.round) - lastRound <= minRandomEventRoundInterval || Helper::random() >= 0.3)
        return nullptr;
    auto event = std::make_shared<RandomActionResult>();
    event->type = globals::StrConsts::encounterRandomActionThrow;
    double targetMaxHealth = record.target ? record.target->actualMaxHealth() : 0;
    // The floor counts for small targets: 30 maximum health gives 3, raised to 5, while 200 gives
    // 20.
    event->damage = std::max(5.0, mechanics::roundHalfUp(0.1 * targetMaxHealth));
    event->targetIsHero = record.targetIsHero;
    event->round = record.round;
    event->target = record.target;
    event->source = record.source;
    // Writes through the reference into the thrower's own field. After a throw in round 5 the next
    // draw comes in round 9, where the gap is 4.
    lastRound = static_cast<int>(record.round);
    return event;
}

}
