#pragma once
#include "engine/display/Touch.h"

#include <map>

namespace engine { class Clock; }

namespace engine::display {

class Stage;

// Turns raw touches (stage coordinates) into touch events on the hit objects: hit
// tests at the start of a touch, keeps the target while it moves, counts taps
// (a touch that begins within `multitapTime` and `multitapDistance` of the end of a
// tap counts one more), and marks a touch that moved further than `dragDistance` as a
// drag, which is no tap at all (tap count 0).
class TouchProcessor {
public:
    explicit TouchProcessor(Stage& stage);

    void begin(int id, float x, float y);
    void move(int id, float x, float y);
    void end(int id, float x, float y);
    // Ends every touch at its place as no tap (the window lost focus).
    void cancelAll();
    bool isDown(int id) const { return _active.count(id) != 0; }
    // While blocked every touch is dropped: new ones are not hit-tested, and those in
    // progress are forgotten without an event, so none of them can end as a tap. Safe
    // to call from inside a touch listener.
    void setBlocked(bool blocked);
    bool isBlocked() const { return _blocked; }

    double multitapTime = 300;     // ms
    float multitapDistance = 25;   // stage points
    float dragDistance = pressDragTolerance;  // stage points

private:
    // The touch `id` while it is down and touches are let through; null otherwise.
    Touch* liveTouch(int id);
    // Moves a touch that is down to (x, y) in the given phase, stamped now.
    void advance(Touch& t, float x, float y, TouchPhase phase);
    void dispatch(int changedId);
    double now() const;

    Stage& _stage;
    std::map<int, Touch> _active;
    std::map<int, float> _beganX, _beganY;
    struct LastTap {
        float x = 0, y = 0;
        double time = -1e9;
        int count = 0;
    } _lastTap;
    bool _blocked = false;
};

}
