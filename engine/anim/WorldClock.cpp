/*
 * Keeps weak references to armatures and moves the live ones by the seconds that passed. Attaching
 * starts a timer on the engine clock, whose callback measures the time since its last call and
 * hands it to advanceTime; that method can also be called directly. Dead references stay listed
 * until the next remove or advance, so the lookup and the count skip them.
 */
#include "engine/anim/WorldClock.h"

#include "engine/anim/Armature.h"
#include "engine/core/Clock.h"

#include <algorithm>

namespace engine::anim {

WorldClock& WorldClock::instance()
{
    static WorldClock clock;
    return clock;
}

void WorldClock::add(const std::shared_ptr<Armature>& armature)
{
    // Refusing one already listed keeps it from being advanced twice in one step.
    if (!armature || armature->isDisposed() || contains(armature.get()))
        return;
    _armatures.push_back(armature);
}

void WorldClock::remove(const Armature* armature)
{
    std::erase_if(_armatures, [armature](const std::weak_ptr<Armature>& w) {
        auto locked = w.lock();
        return !locked || locked.get() == armature;
    });
}

bool WorldClock::contains(const Armature* armature) const
{
    return std::any_of(_armatures.begin(), _armatures.end(),
        [armature](const std::weak_ptr<Armature>& w) { return !w.expired() && w.lock().get() == armature; });
}

std::size_t WorldClock::size() const
{
    return std::count_if(_armatures.begin(), _armatures.end(), [](const auto& w) { return !w.expired(); });
}

void WorldClock::advanceTime(double seconds)
{
    std::erase_if(_armatures, [](const std::weak_ptr<Armature>& w) { return w.expired(); });
    // Loops over a copy, since a listener may change the vector in mid-loop; an armature added now
    // waits for the next step.
    auto snapshot = _armatures;
    for (const auto& weak : snapshot) {
        // Skip one that an earlier armature's listener removed or disposed.
        auto armature = weak.lock();
        if (armature && !armature->isDisposed() && contains(armature.get()))
            armature->advanceTime(float(seconds));
    }
}

void WorldClock::attach(engine::Clock& clock, double framePeriodMs)
{
    // Attaching again replaces the old timer, so time is not counted twice.
    detach();
    _lastMs = clock.now();
    engine::Clock* source = &clock;
    _timer = clock.startTimer(framePeriodMs, 0, [this, source](engine::Timer&) {
        double now = source->now();
        double passed = now - _lastMs;
        _lastMs = now;
        if (passed > 0)
            advanceTime(passed / 1000.0);
    });
}

bool WorldClock::isAttached() const
{
    return _timer && _timer->isRunning();
}

void WorldClock::detach()
{
    if (_timer)
        _timer->stop();
    _timer.reset();
}

}
