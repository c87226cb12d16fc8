/*
 * Holds the installed random source and the two ways of drawing from it, seeded or scripted.
 */
#include "engine/core/Random.h"

#include <algorithm>

namespace engine {

namespace {
// Built at first use, so a draw made during static initialization already finds a source.
std::unique_ptr<Random>& current()
{
    static std::unique_ptr<Random> source = std::make_unique<SeededRandom>();
    return source;
}
}

Random& Random::instance()
{
    return *current();
}

void Random::install(std::unique_ptr<Random> source)
{
    // The old source dies here, so a reference kept from instance() must not be used afterwards.
    current() = source ? std::move(source) : std::make_unique<SeededRandom>();
}

SeededRandom::SeededRandom() : _engine(std::random_device{}()) {}

SeededRandom::SeededRandom(uint64_t seed) : _engine(seed) {}

double SeededRandom::next()
{
    // 53 random bits give every double of [0, 1) on an even grid; never 1.
    return static_cast<double>(_engine() >> 11) * 0x1.0p-53;
}

ScriptedRandom::ScriptedRandom(std::deque<double> values, uint64_t fallbackSeed)
    : _values(std::move(values)), _fallback(fallbackSeed)
{
}

double ScriptedRandom::next()
{
    if (_values.empty())
        return _fallback.next();
    double v = _values.front();
    _values.pop_front();
    // The upper bound is the largest double below 1, so a scripted 1.0 still keeps the promise of
    // [0, 1).
    return std::clamp(v, 0.0, 0x1.fffffffffffffp-1);
}

}
