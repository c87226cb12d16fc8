#pragma once
#include "base/SimpleArmature.h"
#include "engine/core/LifeGuard.h"

#include <functional>

namespace objects::map {

// The rest: the armature "sleep_interface" loops "SLEEP" for a whole number of seconds
// from 1 to 5 and then reports; it goes on looping, visible, until cleared. Half scale.
class SleepPopup : public SimpleArmature {
public:
    static constexpr const char* ARMATURE = "sleep_interface";
    static constexpr const char* SLEEP = "SLEEP";

    SleepPopup();

    void onAddedToStage() override;
    void show(std::function<void()> onDone);
    void clear();

    // The seconds of the last rest.
    unsigned seconds() const { return _seconds; }

private:
    unsigned _seconds = 0;
    engine::LifeGuard _guard;  // declared last: delayed callbacks end before anything else
};

}
