#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <random>

namespace engine {

// The one source of game randomness: every draw of the game goes through it. The game
// installs a source seeded by the operating system; tests install a seeded or scripted
// one. Cryptographic draws never come from here (see io/Crypto).
class Random {
public:
    virtual ~Random() = default;
    // A uniform real in [0, 1).
    virtual double next() = 0;

    static Random& instance();
    static void install(std::unique_ptr<Random> source);
};

// Seeded from the operating system when no seed is given.
class SeededRandom : public Random {
public:
    SeededRandom();
    explicit SeededRandom(uint64_t seed);
    double next() override;

private:
    std::mt19937_64 _engine;
};

// Gives the scripted values in order, then falls back to a seeded source.
class ScriptedRandom : public Random {
public:
    explicit ScriptedRandom(std::deque<double> values = {}, uint64_t fallbackSeed = 1);
    void push(double value) { _values.push_back(value); }
    std::size_t remaining() const { return _values.size(); }
    double next() override;

private:
    std::deque<double> _values;
    SeededRandom _fallback;
};

}
