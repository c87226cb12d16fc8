#pragma once
#include "Score.h"

#include <vector>

namespace synth {

// Renders a score to mono samples in [-1, 1]. A loop is rendered twice over with its
// reverb running, and the second pass is kept: every tail that rings past the loop's
// end is then already heard at its start, so the loop joins without a seam. Loops are
// brought to the score's loudness and limited below full scale; one-shots to its peak.
std::vector<float> renderScore(const Score& score);

// Integrated loudness (ITU-R BS.1770 K-weighting, 400 ms blocks, absolute and relative
// gates) of mono samples; a loop is measured as it repeats. -70 for silence.
double integratedLoudness(const std::vector<float>& samples, int rate, bool periodic);

}
