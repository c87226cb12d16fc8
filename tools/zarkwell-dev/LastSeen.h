#pragma once

#include <memory>

namespace dev {

// The object a player last saw (a screen, a battle, a dungeon run), held weakly. A
// freed object's address is often handed to the next one made, so a bare pointer
// would take a new shop for the old one, and the play would hang on how the heap
// happened to fall.
class LastSeen {
public:
    // Whether `now` is another object than the one seen last; `now` becomes the last.
    bool isNew(const std::shared_ptr<const void>& now)
    {
        if (const auto last = _last.lock(); last && last == now)
            return false;
        _last = now;
        return true;
    }

    // The next object counts as new, even the one seen last.
    void forget() { _last.reset(); }

private:
    std::weak_ptr<const void> _last;
};

}
