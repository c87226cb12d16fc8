#pragma once
#include "engine/core/LifeGuard.h"
#include "engine/core/Subscription.h"
#include "engine/core/Clock.h"

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace engine::display {
class DisplayObject;
class TouchEvent;
enum class Transition;
}

// Lets the finger drag one or two numeric properties of a display object (a list's
// y, a strip's offset) within bounds, keeps them moving with a slowing fling when the
// finger lifts, sends them back to a resting point on a double tap, and offers short
// scroll-to tweens. The lists and the scrolling strips each own one.
class MomentumScrolling {
public:
    using DisplayObject = engine::display::DisplayObject;
    static constexpr double inf = std::numeric_limits<double>::infinity();

    MomentumScrolling() = default;
    ~MomentumScrolling();
    MomentumScrolling(const MomentumScrolling&) = delete;
    MomentumScrolling& operator=(const MomentumScrolling&) = delete;

    static std::shared_ptr<MomentumScrolling> createAndAttach(const std::shared_ptr<DisplayObject>& obj,
        const std::shared_ptr<DisplayObject>& touchSource, const std::string& propX, const std::string& propY);
    // The vertical item list of a half-scale screen: `strip` follows the finger dragged on
    // `touchSource` (scale factor 2, no double tap), both bounds at 0 until its rows are known.
    static std::shared_ptr<MomentumScrolling> createForList(const std::shared_ptr<DisplayObject>& strip,
        const std::shared_ptr<DisplayObject>& touchSource);

    // An empty property name switches that axis off.
    void attach(const std::shared_ptr<DisplayObject>& obj, const std::shared_ptr<DisplayObject>& touchSource,
        const std::string& propX, const std::string& propY);
    // Stops listening, ends any drag and fling, and puts the properties at their
    // resting points at once.
    void detach();
    // Stops the flings and tweens the properties to their resting points (1.2 s).
    void reset();
    // A negative value: the vertical property glides there (0.2 s) and rests there.
    // Any value removes the object's running tweens first.
    void scrollTo(double value);
    void scrollToBottom();

    double scaleFactor() const { return _scaleFactor; }
    void setScaleFactor(double factor) { _scaleFactor = factor; }

    // --- settings ---
    double lowerBoundX = -inf, upperBoundX = inf;
    double lowerBoundY = -inf, upperBoundY = inf;
    double restingPointX = 0, restingPointY = 0;
    // Multiplies the drag, the fling's start speed and its slowing.
    double speedFactor = 1;
    // A drag may begin, and a double tap reset, only when this answers true.
    std::function<bool(const engine::display::TouchEvent&)> checkFunc;
    bool ignoreGameLockedState = false;
    bool disableDoubleClick = false;
    bool suspended = false;

    // --- state, for the lists and for tests ---
    bool isDragging() const { return _dragging; }
    bool isFlinging() const;
    // The stage's frames per second, which turns the samples into a speed.
    static constexpr double frameRate = 30;

    // `value` held within [lower, upper]; bounds the wrong way round (content smaller
    // than its view, a strip of one item) pin it at the upper one, where it starts.
    static double clampToBounds(double value, double lower, double upper);

private:
    struct Axis {
        std::string property;
        double startValue = 0;
        std::vector<double> samples;
        std::shared_ptr<engine::Timer> fling;
        bool active() const { return !property.empty(); }
    };

    void onTouch(engine::display::TouchEvent& event);
    void beginDrag(float stageX, float stageY);
    // `fling`: the touch was a drag, and the content keeps its speed.
    void endDrag(bool fling);
    void sample();
    void stopFlings();
    void startFling(Axis& axis, double lower, double upper);
    double get(const Axis& axis) const;
    void set(const Axis& axis, double value) const;
    void tweenTo(const Axis& axis, double value, double seconds, bool restHere,
        engine::display::Transition transition);

    std::weak_ptr<DisplayObject> _obj;
    std::weak_ptr<DisplayObject> _touchSource;
    Axis _x, _y;
    bool _dragging = false;
    double _scaleFactor = 1;
    float _startTouchX = 0, _startTouchY = 0;
    float _touchX = 0, _touchY = 0;
    engine::Subscription _sampler;
    engine::Subscription _touchListener;
    engine::LifeGuard _guard;  // declared last: delayed callbacks end before anything else
};
