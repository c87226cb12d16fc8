#pragma once
#include <cstdint>

// One hold on the modal input lock. While any lock is held `Game::isLocked()` is true
// and the buttons registered before the newest held lock are disabled; the last lock
// dropped enables them again. So closing one of two open popups leaves the screen
// beneath dead, and a popup's answer never wakes a screen that holds its own lock.
//
// Modal popups take one through PopupManager::show; screens take one for as long as
// they play something the player must not interrupt (a walk, a rest, a banner):
//     _walkLock = InputLock::take();   // ... the walk ...   _walkLock.release();
// A lock is dropped by release(), by assigning another over it, or when it dies.
class [[nodiscard]] InputLock {
public:
    InputLock() = default;
    static InputLock take();

    InputLock(InputLock&& other) noexcept;
    InputLock& operator=(InputLock&& other) noexcept;
    InputLock(const InputLock&) = delete;
    InputLock& operator=(const InputLock&) = delete;
    ~InputLock() { release(); }

    void release();
    bool isHeld() const { return _id != 0; }

private:
    explicit InputLock(std::uint64_t id) : _id(id) {}
    std::uint64_t _id = 0;
};
