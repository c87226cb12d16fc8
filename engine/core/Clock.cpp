/*
 * Keeps a virtual time that changes only through advance() and reset(), and runs callbacks against
 * it. Timers wait in one list, searched for the earliest due; posted work waits in queues drained
 * before the first timer and after each tick. Worker threads hand work in through a locked inbox,
 * which the drain empties into the main queue; the other state has no lock and belongs to one
 * thread.
 */
#include "engine/core/Clock.h"

#include <algorithm>

namespace engine {

Timer::Timer(Clock& clock, double periodMs, unsigned repeatCount, Tick tick)
    : _clock(&clock), _periodMs(periodMs < 0 ? 0 : periodMs), _repeatCount(repeatCount), _tick(std::move(tick))
{
}

void Timer::stop()
{
    if (!_running)
        return;
    _running = false;
    // This may release the last reference to the timer, so no member is touched after it.
    _clock->remove(this);
}

Clock& Clock::instance()
{
    static Clock clock;
    return clock;
}

std::shared_ptr<Timer> Clock::startTimer(double periodMs, unsigned repeatCount, Timer::Tick tick)
{
    std::shared_ptr<Timer> timer(new Timer(*this, periodMs, repeatCount, std::move(tick)));
    timer->_dueMs = _nowMs + timer->_periodMs;
    timer->_order = _nextOrder++;
    _timers.push_back(timer);
    return timer;
}

std::shared_ptr<Timer> Clock::callLater(double ms, std::function<void()> fn)
{
    return startTimer(ms, 1, [fn = std::move(fn)](Timer&) { fn(); });
}

void Clock::post(std::function<void()> fn)
{
    _posted.push_back(std::move(fn));
}

void Clock::postFromWorker(std::function<void()> fn)
{
    std::lock_guard lock(_inboxMutex);
    _inbox.push_back(std::move(fn));
}

void Clock::postNextAdvance(std::function<void()> fn)
{
    _nextAdvance.push_back(std::move(fn));
}

// Runs at most 100000 batches, so work that keeps posting itself cannot hold the drain forever;
// what is left waits for the next one.
void Clock::runPosted()
{
    // Work posted while this runs joins the same drain, after what was there before;
    // so does what the workers hand back meanwhile.
    for (std::size_t guard = 0; guard < 100000; ++guard) {
        {
            // Held only for the move: a callback run under it would deadlock on calling
            // postFromWorker().
            std::lock_guard lock(_inboxMutex);
            for (auto& fn : _inbox)
                _posted.push_back(std::move(fn));
            _inbox.clear();
        }
        if (_posted.empty())
            break;
        // Taken out first, since callbacks may append to _posted while the batch is walked.
        auto batch = std::move(_posted);
        _posted.clear();
        for (auto& fn : batch)
            fn();
    }
}

std::size_t Clock::runningTimers() const
{
    return _timers.size();
}

void Clock::remove(Timer* timer)
{
    _timers.erase(std::remove_if(_timers.begin(), _timers.end(),
                      [timer](const std::shared_ptr<Timer>& t) { return t.get() == timer; }),
        _timers.end());
}

std::shared_ptr<Timer> Clock::nextDue(double limitMs)
{
    std::shared_ptr<Timer> best;
    for (const auto& t : _timers) {
        if (t->_dueMs > limitMs)
            continue;
        if (!best || t->_dueMs < best->_dueMs || (t->_dueMs == best->_dueMs && t->_order < best->_order))
            best = t;
    }
    return best;
}

void Clock::advance(double ms)
{
    ++_advances;
    for (auto& fn : _nextAdvance)
        _posted.push_back(std::move(fn));
    _nextAdvance.clear();
    runPosted();
    const double target = _nowMs + (ms > 0 ? ms : 0);
    // A 100 ms timer set at 0 ticks at 100 and 200 in advance(250), and is next due at 300.
    while (auto timer = nextDue(target)) {
        _nowMs = std::max(_nowMs, timer->_dueMs);
        ++timer->_count;
        const bool last = timer->_repeatCount != 0 && timer->_count >= timer->_repeatCount;
        if (last) {
            // Stopped before its tick, so the last tick already sees isRunning() false.
            timer->stop();
        } else {
            // A zero period would tick forever within one advance: it ticks once per advance.
            timer->_dueMs += timer->_periodMs > 0 ? timer->_periodMs : (target - timer->_dueMs) + 1e-9;
            timer->_order = _nextOrder++;
        }
        auto tick = timer->_tick;  // the tick may stop and release the timer
        tick(*timer);
        runPosted();
    }
    _nowMs = target;
}

void Clock::reset()
{
    // Handles kept outside then read as stopped, and a later stop() on them returns at once.
    for (auto& t : _timers)
        t->_running = false;
    _timers.clear();
    _posted.clear();
    _nextAdvance.clear();
    {
        std::lock_guard lock(_inboxMutex);
        _inbox.clear();
    }
    _nowMs = 0;
}

}
