/*
 * Passes one lock id between holders, 0 meaning none, so that an id is dropped only once.
 */
#include "globals/InputLock.h"

#include "Game.h"

#include <utility>

InputLock InputLock::take()
{
    return InputLock(Game::takeLock());
}

InputLock::InputLock(InputLock&& other) noexcept : _id(std::exchange(other._id, 0)) {}

InputLock& InputLock::operator=(InputLock&& other) noexcept
{
    if (this != &other) {
        release();
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

void InputLock::release()
{
    // Zeroed before the drop, so releasing again does nothing.
    if (auto id = std::exchange(_id, 0))
        Game::dropLock(id);
}
