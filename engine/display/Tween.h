#pragma once
#include "engine/core/Clock.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::display {

class DisplayObject;

enum class Transition { Linear, EaseIn, EaseOut, EaseInOut };
double applyTransition(Transition transition, double ratio);

// Moves numeric properties of an object from their values at the tween's start to
// the given end values over a time in seconds. It holds its object weakly: a tween of
// a destroyed object just ends, without its callback.
class Tween {
public:
    Tween(std::shared_ptr<DisplayObject> target, double seconds, Transition transition = Transition::Linear);
    // Any property the object knows by name (DisplayObject::property).
    Tween& animate(const std::string& property, double endValue);
    // A property reached through functions (of anything).
    Tween& animate(std::function<double()> get, std::function<void(double)> set, double endValue);
    Tween& setDelay(double seconds) { _delay = seconds; return *this; }
    Tween& onComplete(std::function<void()> fn) { _onComplete = std::move(fn); return *this; }
    Tween& onUpdate(std::function<void()> fn) { _onUpdate = std::move(fn); return *this; }

    const DisplayObject* target() const { return _targetRaw; }
    bool isComplete() const { return _complete; }
    double totalTime() const { return _seconds; }

private:
    friend class Juggler;
    // Applies the values at clock time `nowMs`; answers whether it has finished.
    bool advanceTo(double nowMs);

    struct Property {
        std::string name;
        std::function<double()> get;
        std::function<void(double)> set;
        double start = 0;
        double end = 0;
    };
    std::weak_ptr<DisplayObject> _target;
    const DisplayObject* _targetRaw;
    bool _hasTarget;
    double _seconds;
    Transition _transition;
    double _delay = 0;
    double _startMs = -1;  // clock time the tween was added
    bool _started = false;
    bool _complete = false;
    std::vector<Property> _properties;
    std::function<void()> _onComplete;
    std::function<void()> _onUpdate;
};

// Runs tweens on the one clock (instance()) or on a clock of its own. It ticks every
// 10 ms of clock time while it has tweens, and each tween computes its values from
// the clock's time, so their values do not depend on the frame rate.
class Juggler {
public:
    static Juggler& instance();
    explicit Juggler(Clock& clock);
    ~Juggler();

    void add(const std::shared_ptr<Tween>& tween);
    // Shorthand: a tween of some properties, added at once.
    std::shared_ptr<Tween> tween(const std::shared_ptr<DisplayObject>& target, double seconds,
        std::vector<std::pair<std::string, double>> properties, Transition transition = Transition::Linear,
        std::function<void()> onComplete = {});
    void remove(const std::shared_ptr<Tween>& tween);
    void removeTweens(const DisplayObject* target);
    bool containsTweens(const DisplayObject* target) const;
    void purge();
    std::size_t size() const { return _tweens.size(); }

    static constexpr double tickMs = 10;

private:
    void tick();
    Clock& _clock;
    std::vector<std::shared_ptr<Tween>> _tweens;
    std::shared_ptr<Timer> _timer;
};

}
