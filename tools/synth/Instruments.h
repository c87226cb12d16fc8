#pragma once
#include "Score.h"

#include <cstdint>
#include <vector>

namespace synth {

// A small, seedable noise source, so every render of a score is the same.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : _state(seed * 2654435761u + 1) {}
    double uniform() // [0, 1)
    {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return (_state >> 8) / 16777216.0;
    }
    double noise() { return uniform() * 2 - 1; }

private:
    std::uint32_t _state;
};

// Renders one note of an instrument at `rate` samples a second. The result starts
// at the note's onset and runs on past `heldSeconds` for the instrument's release;
// every note fades in over at least 2 ms and out to silence, so none clicks.
std::vector<float> renderNote(const Instrument& instrument, double frequency, double heldSeconds,
                              double velocity, int rate, Rng& rng);

}
