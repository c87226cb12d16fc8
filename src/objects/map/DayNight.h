#pragma once
#include "base/SimpleArmature.h"
#include "engine/core/LifeGuard.h"

namespace objects::map {

// The sky: the armature "day_night" shows 24 hours in its first movement of 20 s. It
// stands still between the map's actions; it is set from the model's hour on show,
// runs slowly during a walk and runs through whole hours on a rest, a teleport and a
// day-and-night tile, so its picture drifts from the model's hour until the next show.
class DayNight : public SimpleArmature {
public:
    static constexpr double skySeconds = 20;
    // Hours of the model per second of walking: 20 s of sky are 24 hours, of which a
    // walk counts 0.15.
    static constexpr double hoursPerWalkSecond = 24 / skySeconds * 0.15;

    DayNight();

    // The walking time onto the model's hour.
    static void appendDuration(double seconds);

    void onAddedToStage() override;
    // Runs the sky, looping, at the given time scale from where it stands.
    void playWithScale(double scale = 1);
    // Shows the sky `hours` further on at once, without animation.
    void advanceHoursImmediate(double hours);
    // The model's hour and the sky move `hours` on; the sky takes `milliseconds`.
    void advanceHours(double hours, double milliseconds = 1000);

    double duration() const { return _duration; }

private:
    std::string firstMovement() const;

    double _duration = skySeconds;
    engine::LifeGuard _guard;  // declared last: delayed callbacks end before anything else
};

}
