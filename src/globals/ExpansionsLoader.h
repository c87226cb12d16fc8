#pragma once
#include <functional>

// The start-up step between the loading overlay and the first load. The main class has
// already unpacked the expansion archive, so there is nothing left to wait for.
class ExpansionsLoader {
public:
    void load(const std::function<void()>& onComplete);
};
