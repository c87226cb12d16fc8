/*
 * Animates numeric values over clock time. A Tween collects its properties through animate, then a
 * Juggler stamps its start time in add and calls advanceTo from a repeating timer until the tween
 * reports that it has finished. The timer runs on demand: add starts it, and a tick that leaves
 * the list empty stops it.
 */
#include "engine/display/Tween.h"

#include "engine/display/DisplayObject.h"

#include <algorithm>
#include <cmath>

namespace engine::display {

// Expects r from 0 to 1; each curve maps 0 to 0 and 1 to 1.
double applyTransition(Transition transition, double r)
{
    switch (transition) {
    case Transition::Linear: return r;
    case Transition::EaseIn: return r * r * r;
    case Transition::EaseOut: {
        // This is the EaseIn cubic turned around: r = 0.5 gives (-0.5)^3 + 1 = 0.875, where EaseIn
        // gives 0.125.
        const double inv = r - 1;
        return inv * inv * inv + 1;
    }
    case Transition::EaseInOut:
        // The halves meet at r = 0.5, where both formulas give 0.5.
        return r < 0.5 ? 4 * r * r * r : 1 + 4 * (r - 1) * (r - 1) * (r - 1);
    }
    return r;
}

// The raw pointer may outlive the object, so it is for comparing identity, not for dereferencing.
// _hasTarget tells a tween made without an object from one whose object has died.
Tween::Tween(std::shared_ptr<DisplayObject> target, double seconds, Transition transition)
    : _target(target), _targetRaw(target.get()), _hasTarget(target != nullptr), _seconds(std::max(0.0, seconds)),
      _transition(transition)
{
}

Tween& Tween::animate(const std::string& name, double endValue)
{
    // Capturing the weak pointer keeps the stored functions from holding the object alive. A
    // property the object does not know reads as 0.
    std::weak_ptr<DisplayObject> weak = _target;
    Property p;
    p.name = name;
    p.get = [weak, name] {
        auto t = weak.lock();
        return t ? t->property(name).value_or(0) : 0;
    };
    p.set = [weak, name](double v) {
        if (auto t = weak.lock())
            t->setProperty(name, v);
    };
    p.end = endValue;
    _properties.push_back(std::move(p));
    return *this;
}

Tween& Tween::animate(std::function<double()> get, std::function<void(double)> set, double endValue)
{
    Property p;
    p.get = std::move(get);
    p.set = std::move(set);
    p.end = endValue;
    _properties.push_back(std::move(p));
    return *this;
}

bool Tween::advanceTo(double nowMs)
{
    if (_complete)
        return true;
    // Checked before any setter or callback runs. Tweens made from plain functions have no object
    // to lose and skip this.
    if (_hasTarget && _target.expired()) {
        _complete = true;
        return true;
    }
    // Added at 1000 ms with a delay of 0.5 s and a length of 2 s, a tween at 2500 ms has elapsed =
    // 1 and is halfway.
    const double elapsed = (nowMs - _startMs) / 1000.0 - _delay;
    if (elapsed < 0)
        return false;
    if (!_started) {
        // Start values are read when the delay is over, not when the tween was made.
        _started = true;
        for (auto& p : _properties)
            p.start = p.get();
    }
    // A length of zero finishes on the first step and avoids dividing by zero.
    const double ratio = _seconds <= 0 ? 1 : std::min(1.0, elapsed / _seconds);
    const double eased = applyTransition(_transition, ratio);
    // The last step sets the end value itself, so no rounding error remains.
    for (auto& p : _properties)
        p.set(ratio >= 1 ? p.end : p.start + (p.end - p.start) * eased);
    if (_onUpdate)
        _onUpdate();
    if (ratio >= 1) {
        // Set before the callback, which therefore already sees the tween as complete.
        _complete = true;
        if (auto fn = std::move(_onComplete))
            fn();
        return true;
    }
    return false;
}

Juggler& Juggler::instance()
{
    static Juggler juggler(Clock::instance());
    return juggler;
}

// The clock is held by reference and must outlive the juggler.
Juggler::Juggler(Clock& clock) : _clock(clock) {}

Juggler::~Juggler()
{
    // The timer's function captures `this`, so it must not fire after destruction.
    if (_timer)
        _timer->stop();
}

void Juggler::add(const std::shared_ptr<Tween>& tween)
{
    // Adding a tween that is already running leaves its start time alone.
    if (!tween || std::find(_tweens.begin(), _tweens.end(), tween) != _tweens.end())
        return;
    tween->_startMs = _clock.now();
    _tweens.push_back(tween);
    // The clock's reset drops timers: start one again when needed.
    if (!_timer || !_timer->isRunning())
        _timer = _clock.startTimer(tickMs, 0, [this](Timer&) { tick(); });
}

std::shared_ptr<Tween> Juggler::tween(const std::shared_ptr<DisplayObject>& target, double seconds,
    std::vector<std::pair<std::string, double>> properties, Transition transition, std::function<void()> onComplete)
{
    auto t = std::make_shared<Tween>(target, seconds, transition);
    for (auto& [name, value] : properties)
        t->animate(name, value);
    if (onComplete)
        t->onComplete(std::move(onComplete));
    add(t);
    return t;
}

void Juggler::remove(const std::shared_ptr<Tween>& tween)
{
    _tweens.erase(std::remove(_tweens.begin(), _tweens.end(), tween), _tweens.end());
}

void Juggler::removeTweens(const DisplayObject* target)
{
    // A null target matches the tweens that were made without an object.
    _tweens.erase(std::remove_if(_tweens.begin(), _tweens.end(),
                      [target](const std::shared_ptr<Tween>& t) { return t->target() == target; }),
        _tweens.end());
}

bool Juggler::containsTweens(const DisplayObject* target) const
{
    return std::any_of(_tweens.begin(), _tweens.end(), [target](const auto& t) { return t->target() == target; });
}

void Juggler::purge()
{
    // The timer is left running; its next tick finds no tweens and stops it.
    _tweens.clear();
}

void Juggler::tick()
{
    const double now = _clock.now();
    const auto snapshot = _tweens;  // callbacks may add and remove tweens
    for (const auto& t : snapshot) {
        // An earlier callback in this tick may have removed the tween. Tweens added during the
        // tick are not in the snapshot and wait for the next one.
        if (std::find(_tweens.begin(), _tweens.end(), t) == _tweens.end())
            continue;
        if (t->advanceTo(now))
            remove(t);
    }
    // Tested after the loop, so a tween added by a callback keeps the timer going.
    if (_tweens.empty() && _timer) {
        _timer->stop();
        _timer.reset();
    }
}

}
