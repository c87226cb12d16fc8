#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {
class Clock;
class Timer;
}

namespace engine::anim {

class Armature;

// The one clock that moves every stand-alone armature. It holds them weakly: an
// armature that is destroyed simply drops out, one that is disposed removes itself,
// so the clock never calls into a dead armature. Child armatures are moved by their
// parent, not by the clock.
class WorldClock {
public:
    static WorldClock& instance();

    void add(const std::shared_ptr<Armature>& armature);
    void remove(const Armature* armature);
    bool contains(const Armature* armature) const;
    std::size_t size() const;

    // Advances every armature added, in the order they were added; one added or removed
    // during the advance takes part from the next one.
    void advanceTime(double seconds);

    // Ties the clock to the program's clock: one advance per frame period, by the time
    // that passed. Called once at start-up; `detach` undoes it (tests).
    void attach(engine::Clock& clock, double framePeriodMs = 1000.0 / 30.0);
    void detach();
    bool isAttached() const;

private:
    std::vector<std::weak_ptr<Armature>> _armatures;
    std::shared_ptr<engine::Timer> _timer;
    double _lastMs = 0;
};

}
