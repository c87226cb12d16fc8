/*
 * Keeps storage troubles as flags and hands each one's text key to the teller once. The noting
 * methods and setTeller all end in tellPending, so a trouble noted before a teller exists waits in
 * its flag.
 */
#include "globals/StorageHealth.h"

#include "common/Helper.h"

#include <algorithm>

void StorageHealth::noteWriteFailure(const std::string& context, const std::exception& error)
{
    Helper::logError(context, error, true);
    _failed = true;
    tellPending();
}

void StorageHealth::noteDamagedGame()
{
    _gameDamaged = true;
    tellPending();
}

void StorageHealth::noteDamagedRoad()
{
    _roadDamaged = true;
    tellPending();
}

void StorageHealth::setTeller(std::function<void(const std::string& messageKey)> teller)
{
    _tell = std::move(teller);
    tellPending();
}

void StorageHealth::reset()
{
    _failed = false;
    _gameDamaged = false;
    _roadDamaged = false;
    _told.clear();
    _tell = nullptr;
}

void StorageHealth::tellPending()
{
    if (!_tell)
        return;
    const bool roadAlone = _roadDamaged && !_gameDamaged;
    for (const auto& [noted, key] : {std::pair{_failed, messageKey}, std::pair{_gameDamaged, damagedGameKey},
             std::pair{roadAlone, damagedRoadKey}}) {
        if (!noted || std::find(_told.begin(), _told.end(), key) != _told.end())
            continue;
        // Recorded before the call, so a teller that causes another note does not get the same key
        // again.
        _told.push_back(key);
        _tell(key);
    }
}
