#pragma once
#include "base/SimpleArmature.h"

// The looping loading overlay (armature "loading" of the start-up factory, half
// scale) that covers the stage while a screen's assets load.
class Loading : public SimpleArmature {
public:
    Loading();

    // On top of the stage, "LOADING" in an endless loop of 1 s a cycle.
    void show();
    // Stops the animation and leaves the stage (nothing happens when it is not on it).
    void stop() override;

    // Where show() puts the overlay; the shell's stage unless a test gives its own.
    std::weak_ptr<engine::display::Stage> stage;
};
