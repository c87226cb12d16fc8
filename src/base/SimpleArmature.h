#pragma once
#include "base/BaseDBMovieClip.h"

#include <string>

// A stand-alone animation: builds its armature by name and puts it on the world clock
// at once, so it animates from construction until it is disposed. The base of the
// loading overlay, the fade, the intro, the dice, the sky and the town's figures.
class SimpleArmature : public BaseDBMovieClip {
public:
    // From the game's factory, or from the start-up one when asked; only the named data
    // set is searched when one is given. An armature that cannot be built is logged and
    // the clip plays nothing (its `play` completes at once).
    explicit SimpleArmature(const std::string& armatureName, bool fromPreInitFactory = false,
        const std::string& dataSetName = "");

    // Adds the armature's display; the listeners wait for the first play.
    void onAddedToStage() override;
    const std::shared_ptr<engine::anim::Armature>& armature() const { return _armature; }
    // Leaves the clock and stops at once; the armature itself is released 100 ms later.
    void dispose() override;
};
