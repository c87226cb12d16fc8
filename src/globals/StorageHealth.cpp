/*
 * Logs failed writes and passes the first one on to the player, whichever comes first, the failure
 * or the teller.
 */
#include "globals/StorageHealth.h"

#include "common/Helper.h"

void StorageHealth::noteWriteFailure(const std::string& context, const std::exception& error)
{
    Helper::logError(context, error, true);
    _failed = true;
    tellOnce();
}

void StorageHealth::setTeller(std::function<void()> teller)
{
    _tell = std::move(teller);
    if (_failed)
        tellOnce();
}

void StorageHealth::reset()
{
    _failed = false;
    _told = false;
    _tell = nullptr;
}

void StorageHealth::tellOnce()
{
    if (_told || !_tell)
        return;
    // Set before the call, so a write failing inside the teller cannot tell twice.
    _told = true;
    _tell();
}
