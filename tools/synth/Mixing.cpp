/*
 * Turns a parsed score into finished samples and measures how loud samples are. Notes are summed
 * at their start times into a dry buffer and, scaled by the track's reverb amount, into a send
 * buffer, which one reverb then processes and adds back. The part to keep is cut out and its mean
 * removed. From there a loop is gained to its target loudness and limited, while a one-shot is
 * scaled to its peak and faded. Reverb and filters carry state between samples, so samples must
 * pass through in time order.
 */
#include "Mixing.h"

#include "Instruments.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

// A small Schroeder reverb: four combs into two all-passes, lengths for any rate.
class Reverb {
public:
    Reverb(int rate, double room)
    {
        static const double combMs[] = {29.7, 37.1, 41.1, 43.7};
        static const double allMs[] = {5.0, 1.7};
        // Lengths are truncated to whole samples: at 22050 Hz, 29.7 ms gives 654. At the 8000 Hz
        // minimum that readScore enforces, the shortest line still has 13, so the modulo by its
        // size is never by zero.
        for (double ms : combMs)
            _combs.push_back({std::vector<double>(std::size_t(ms * rate / 1000)), 0, 0});
        for (double ms : allMs)
            _alls.push_back({std::vector<double>(std::size_t(ms * rate / 1000)), 0, 0});
        // The range is 0.7 to 0.96 (a room of 0.6 gives 0.856). It must stay below 1, or the combs
        // would ring on instead of dying away.
        _feedback = 0.7 + 0.26 * std::clamp(room, 0.0, 1.0);
    }
    // Returns the wet signal alone, which stays silent until the shortest comb has gone round
    // once.
    double process(double x)
    {
        double sum = 0;
        for (auto& c : _combs) {
            // The slot holds the sample written one full line ago, so it has to be read before it
            // is overwritten.
            double y = c.line[c.index];
            c.filter = y * 0.6 + c.filter * 0.4; // damping of the highs
            c.line[c.index] = x + c.filter * _feedback;
            c.index = (c.index + 1) % c.line.size();
            sum += y;
        }
        double y = sum * 0.25;
        for (auto& a : _alls) {
            double delayed = a.line[a.index];
            double v = y + delayed * 0.5;
            a.line[a.index] = v;
            a.index = (a.index + 1) % a.line.size();
            y = delayed - v * 0.5;
        }
        return y;
    }

private:
    struct Line {
        std::vector<double> line;
        std::size_t index;
        double filter;
    };
    std::vector<Line> _combs, _alls;
    double _feedback;
};

struct Biquad {
    double b0, b1, b2, a1, a2, z1 = 0, z2 = 0;
    double process(double x)
    {
        double y = b0 * x + z1;
        // The order matters: z1 takes the old z2, which the next line replaces. The coefficients
        // are already divided by a0, so no division is needed here.
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two K-weighting stages for any sample rate (the same design the standard's
// 48 kHz coefficients come from).
std::pair<Biquad, Biquad> kWeighting(int rate)
{
    double f0 = 1681.974450955533, G = 3.999843853973347, Q = 0.7071752369554196;
    double K = std::tan(M_PI * f0 / rate), Vh = std::pow(10.0, G / 20), Vb = std::pow(Vh, 0.4996667741545416);
    double a0 = 1 + K / Q + K * K;
    Biquad shelf{(Vh + Vb * K / Q + K * K) / a0, 2 * (K * K - Vh) / a0, (Vh - Vb * K / Q + K * K) / a0,
                 2 * (K * K - 1) / a0, (1 - K / Q + K * K) / a0};
    f0 = 38.13547087602444;
    Q = 0.5003270373238773;
    K = std::tan(M_PI * f0 / rate);
    a0 = 1 + K / Q + K * K;
    // The 1, -2, 1 numerator sums to zero, so a constant offset is filtered out and does not count
    // as loudness.
    Biquad high{1, -2, 1, 2 * (K * K - 1) / a0, (1 - K / Q + K * K) / a0};
    return {shelf, high};
}

}

double integratedLoudness(const std::vector<float>& samples, int rate, bool periodic)
{
    if (samples.empty())
        return -70;
    auto [shelf, high] = kWeighting(rate);
    std::vector<double> weighted(samples.size());
    // A loop is filtered twice round so the filters start in their steady state.
    for (int pass = 0; pass < (periodic ? 2 : 1); ++pass)
        for (std::size_t i = 0; i < samples.size(); ++i) {
            double y = high.process(shelf.process(samples[i]));
            weighted[i] = y * y;
        }
    // Blocks overlap by three quarters: at 22050 Hz a block is 8820 samples and the hop 2205.
    const std::size_t block = std::size_t(0.4 * rate), hop = block / 4;
    std::vector<double> blocks;
    // A loop has blocks starting along its whole length, wrapping past the end, even when it is
    // shorter than a block. Other input uses full blocks only, or a single one if it is too short,
    // with the missing part counted as silence.
    const std::size_t total = periodic ? samples.size() : (samples.size() >= block ? samples.size() - block + 1 : 1);
    for (std::size_t start = 0; start < total; start += hop) {
        double sum = 0;
        for (std::size_t k = 0; k < block; ++k) {
            std::size_t i = start + k;
            if (i >= samples.size()) {
                if (!periodic)
                    break;
                i %= samples.size();
            }
            sum += weighted[i];
        }
        blocks.push_back(sum / block);
    }
    // The floor keeps log10 away from zero; digital silence comes out near -120.7.
    auto loudnessOf = [](double power) { return -0.691 + 10 * std::log10(std::max(power, 1e-12)); };
    auto gatedMean = [&](double gate) {
        double sum = 0;
        int count = 0;
        for (double p : blocks)
            if (loudnessOf(p) > gate) {
                sum += p;
                ++count;
            }
        return count ? sum / count : 0.0;
    };
    double absolute = gatedMean(-70);
    if (absolute <= 0)
        return -70;
    // Means are taken over power, not decibels. With a first mean of -14, blocks at or below -24
    // drop out. The loudest block is never below the mean, so this second pass always finds one.
    return loudnessOf(gatedMean(loudnessOf(absolute) - 10));
}

std::vector<float> renderScore(const Score& score)
{
    const int rate = score.rate;
    // For example, 16 beats at tempo 100 last 9.6 s, which is 211680 samples at 22050 Hz. The
    // buffers below add four seconds for tails; anything beyond that is cut off.
    const std::size_t length = std::size_t(std::llround(score.seconds(score.lengthBeats) * rate));
    const int passes = score.loop ? 2 : 1;
    std::vector<double> dry(length * passes + std::size_t(rate) * 4, 0.0), send(dry.size(), 0.0);
    // One generator is shared by the whole render, so the numbers a note draws shift those of
    // later notes: reordering tracks or notes can change the sound.
    Rng rng(score.seed);
    for (const Track& track : score.tracks) {
        const Instrument& instrument = score.instruments.at(track.instrument);
        for (int pass = 0; pass < passes; ++pass)
            for (const Note& note : track.notes) {
                std::vector<float> sound = renderNote(instrument, note.frequency, score.seconds(note.beats),
                                                      note.velocity, rate, rng);
                std::size_t start = std::size_t(std::llround(score.seconds(note.beat) * rate)) + pass * length;
                for (std::size_t i = 0; i < sound.size() && start + i < dry.size(); ++i) {
                    dry[start + i] += sound[i] * track.volume;
                    send[start + i] += sound[i] * track.volume * track.reverb;
                }
            }
    }
    // One reverb runs across both passes without a reset, which is how the first pass's tail
    // reaches the second.
    Reverb reverb(rate, score.room);
    for (std::size_t i = 0; i < dry.size(); ++i)
        dry[i] += reverb.process(send[i]) * 0.6;

    // Keep one steady cycle of a loop (the second pass), or the whole one-shot.
    std::vector<double> mix;
    if (score.loop) {
        mix.assign(dry.begin() + std::ptrdiff_t(length), dry.begin() + std::ptrdiff_t(2 * length));
    } else {
        // A one-shot ends where its tail has fallen 60 dB below its peak.
        double loudest = 1e-9;
        for (double s : dry)
            loudest = std::max(loudest, std::fabs(s));
        std::size_t end = dry.size();
        while (end > length && std::fabs(dry[end - 1]) < loudest * 0.001)
            --end;
        mix.assign(dry.begin(), dry.begin() + std::ptrdiff_t(end));
    }
    double mean = 0;
    for (double s : mix)
        mean += s;
    mean /= double(mix.size());
    for (double& s : mix)
        s -= mean;

    std::vector<float> out(mix.size());
    if (score.loop) {
        std::vector<float> measured(mix.begin(), mix.end());
        // The gain is set before limiting, from the loudness of the loop as it repeats.
        const double gain = std::pow(10.0, (score.loudness - integratedLoudness(measured, rate, true)) / 20);
        for (double& s : mix)
            s *= gain;
        // A gentle limiter with look-ahead, run twice round so its state is periodic too.
        const double ceiling = 0.93;
        const std::size_t ahead = std::size_t(0.005 * rate);
        const double release = std::exp(-1.0 / (0.12 * rate));
        std::vector<double> need(mix.size());
        for (std::size_t i = 0; i < mix.size(); ++i) {
            double peak = 0;
            for (std::size_t k = 0; k <= ahead; ++k)
                peak = std::max(peak, std::fabs(mix[(i + k) % mix.size()]));
            // The lowest gain that any sample from here to 5 ms ahead calls for: a peak of 1.24
            // gives 0.75. The window wraps, so the loop's end prepares for its start.
            need[i] = peak > ceiling ? ceiling / peak : 1.0;
        }
        double g = 1;
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t i = 0; i < mix.size(); ++i) {
                // Gain drops at once but recovers with a 120 ms time constant. It never rises
                // above need[i], which keeps the output within the ceiling.
                g = need[i] < g ? need[i] : need[i] - (need[i] - g) * release;
                if (pass == 1)
                    out[i] = float(std::clamp(mix[i] * g, -0.98, 0.98));
            }
        // The loop point: the last samples are eased onto the first, so the join is level.
        const std::size_t ease = std::min<std::size_t>(256, out.size() / 4);
        // The last sample receives the full step and lands on the first one's value: with a start
        // of 0.10 and an end of 0.04, the additions grow to 0.06.
        const double step = double(out.front()) - out.back();
        for (std::size_t k = 0; k < ease; ++k)
            out[out.size() - ease + k] = float(out[out.size() - ease + k] + step * double(k + 1) / ease);
    } else {
        double peak = 1e-9;
        for (double s : mix)
            peak = std::max(peak, std::fabs(s));
        for (std::size_t i = 0; i < mix.size(); ++i)
            out[i] = float(mix[i] * score.peak / peak);
        // k = 0 is the final sample, so the sound ends at exactly zero even though subtracting the
        // mean may have shifted a silent tail.
        const std::size_t fade = std::min<std::size_t>(out.size(), std::size_t(0.005 * rate));
        for (std::size_t k = 0; k < fade; ++k)
            out[out.size() - 1 - k] = float(out[out.size() - 1 - k] * double(k) / fade);
    }
    return out;
}

}
