#pragma once
#include <cmath>

namespace mechanics {

// The game's rounding: the nearest whole number with halves going up (2.5 gives 3,
// -2.5 gives -2).
inline double roundHalfUp(double value)
{
    return std::floor(value + 0.5);
}

}
