#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class Clock;

// A one-shot or repeating timer of the clock. Held by the clock while it runs; the
// handle lets its owner stop it. A stopped timer never ticks again.
class Timer {
public:
    using Tick = std::function<void(Timer&)>;

    void stop();
    bool isRunning() const { return _running; }
    unsigned currentCount() const { return _count; }
    double periodMs() const { return _periodMs; }

private:
    friend class Clock;
    Timer(Clock& clock, double periodMs, unsigned repeatCount, Tick tick);

    Clock* _clock;
    double _periodMs;
    unsigned _repeatCount;  // 0: until stopped
    Tick _tick;
    double _dueMs = 0;
    unsigned _count = 0;
    uint64_t _order = 0;
    bool _running = true;
};

// The one clock of the program. Everything that takes time (timers, delays, tweens,
// animation, fades, the remote log's polling) reads it. The app advances it from the
// system's ticks once a frame; tests advance it by hand, so time is never real there.
//
// It also holds the later-events queue: work posted now runs at the next advance,
// never inside the call that posted it.
class Clock {
public:
    static Clock& instance();

    // Milliseconds since the clock started (or was reset).
    double now() const { return _nowMs; }

    // Moves time forward by `ms`: first the posted events run, then every timer that
    // falls due, in time order (timers due at the same moment in the order they were
    // set), each seeing now() at its own due time; a timer due several times in the
    // span ticks several times. Work that a tick posts runs within the same advance,
    // right after that tick and before the next timer, seeing the tick's now().
    void advance(double ms);

    std::shared_ptr<Timer> startTimer(double periodMs, unsigned repeatCount, Timer::Tick tick);
    std::shared_ptr<Timer> callLater(double ms, std::function<void()> fn);

    void post(std::function<void()> fn);
    // From any thread (the decoding workers): joins the later-events queue of the main
    // thread, at the drain in progress or at the next advance.
    void postFromWorker(std::function<void()> fn);
    // Runs at the next advance, never in the drain in progress: work that has used up
    // the frame's budget goes on in the next frame.
    void postNextAdvance(std::function<void()> fn);
    void runPosted();
    std::size_t pendingPosted() const { return _posted.size() + _nextAdvance.size(); }
    // How many advances have begun; a frame's budget is kept per advance.
    uint64_t advanceCount() const { return _advances; }
    std::size_t runningTimers() const;

    // Drops every timer and posted event and sets the time to 0 (tests).
    void reset();

private:
    friend class Timer;
    void remove(Timer* timer);
    std::shared_ptr<Timer> nextDue(double limitMs);

    double _nowMs = 0;
    uint64_t _nextOrder = 0;
    std::vector<std::shared_ptr<Timer>> _timers;
    std::vector<std::function<void()>> _posted;
    std::vector<std::function<void()>> _nextAdvance;
    uint64_t _advances = 0;
    std::mutex _inboxMutex;
    std::vector<std::function<void()>> _inbox;  // from the workers, under the mutex
};

}
