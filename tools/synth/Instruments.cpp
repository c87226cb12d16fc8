/*
 * Synthesises single notes as mono float samples. renderNote picks a recipe by the instrument's
 * kind, sizes a zeroed buffer, fills it sample by sample and scales the result by the velocity.
 * Sustained kinds take their length from the held time and are shaped by envelope; struck kinds
 * ignore the held time, take their length from the decay and end through fadeEnd. Phases and
 * filter states are locals, so notes share nothing but the caller's Rng.
 */
#include "Instruments.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace synth {

namespace {

constexpr double kTau = 6.283185307179586;

// One plucked string (Karplus-Strong) with a fractional delay, so high notes stay in tune.
void pluckString(std::vector<float>& out, double frequency, double decaySeconds, double brightness,
                 double gain, int rate, Rng& rng)
{
    const double period = rate / frequency;
    // One trip round the string must last exactly one period. The averaging below delays by half a
    // sample and the line by whole samples, so the all-pass supplies the rest. At 44100 Hz, 440 Hz
    // has a period of 100.23: 99 cells, 0.5 for the averaging and 0.73 for the all-pass, whose
    // coefficient is 0.27 / 1.73 = 0.16.
    const int length = std::max(2, int(period - 0.5));
    const double fraction = period - length - 0.5;
    const double allpass = (1 - fraction) / (1 + fraction);
    std::vector<double> line(std::size_t(length), 0.0);
    double smooth = 0;
    for (auto& v : line) {
        // The pluck is a burst of noise through a low pass. A brightness of 1 leaves the noise
        // raw; 0 moves only 15 % of the way to each new value and sounds dull.
        smooth += (rng.noise() - smooth) * (0.15 + 0.85 * brightness);
        v = smooth;
    }
    // Loss per trip round the string, from the time to fall by 60 dB.
    const double loss = std::pow(0.001, period / (decaySeconds * rate));
    double previous = 0, apIn = 0, apOut = 0;
    std::size_t index = 0;
    for (std::size_t n = 0; n < out.size(); ++n) {
        double current = line[index];
        // Averaging two neighbouring samples damps high partials faster than low ones, as on a
        // real string.
        double averaged = 0.5 * (current + previous) * loss;
        double y = allpass * averaged + apIn - allpass * apOut;
        apIn = averaged;
        apOut = y;
        previous = current;
        line[index] = y;
        index = (index + 1) % line.size();
        // Adds to the buffer instead of overwriting it, so several strings can be mixed; the
        // caller must pass it zeroed.
        out[n] += float(current * gain);
    }
}

// One step of a low pass. The state must live across the samples of a note; a coefficient of 1
// passes the input through, and smaller ones smooth more.
double onePole(double& state, double input, double coefficient)
{
    state += (input - state) * coefficient;
    return state;
}

// Fades in over attack, holds, then falls linearly to zero after heldSeconds. The minimum times
// prevent clicks and a division by zero. The two ramps multiply, so a note let go during its
// attack falls from the level it had reached: with a = 100, h = 50 and r = 100 samples, sample 60
// gets 0.6 * 0.9 = 0.54.
void envelope(std::vector<float>& out, int rate, double attack, double heldSeconds, double release)
{
    const std::size_t a = std::size_t(std::max(attack, 0.002) * rate);
    const std::size_t h = std::size_t(heldSeconds * rate);
    const std::size_t r = std::size_t(std::max(release, 0.004) * rate);
    for (std::size_t n = 0; n < out.size(); ++n) {
        double g = 1;
        if (n < a)
            g = double(n) / a;
        if (n >= h)
            g *= n >= h + r ? 0.0 : 1.0 - double(n - h) / r;
        out[n] = float(out[n] * g);
    }
}

// The tail of a percussive note: at most `seconds`, always faded out at the end.
void fadeEnd(std::vector<float>& out, int rate)
{
    // Counts back from the end, so the last sample becomes exactly 0. The limit to the buffer size
    // keeps both ramps inside very short notes.
    const std::size_t fade = std::min(out.size(), std::size_t(0.01 * rate));
    for (std::size_t i = 0; i < fade; ++i)
        out[out.size() - 1 - i] = float(out[out.size() - 1 - i] * double(i) / fade);
    // A 2 ms ramp at the start as well, since noise may begin at any level and would click.
    const std::size_t in = std::min(out.size(), std::size_t(0.002 * rate));
    for (std::size_t i = 0; i < in; ++i)
        out[i] = float(out[i] * double(i) / in);
}

}

// Here f is the pitch in Hz, held the key time in seconds and velocity a plain gain. Settings the
// instrument lacks take the defaults given at each call of get. Snare, hat and noise ignore f, and
// an unknown kind throws.
std::vector<float> renderNote(const Instrument& ins, double f, double held, double velocity, int rate, Rng& rng)
{
    const std::string& kind = ins.kind;
    std::vector<float> out;
    // At least 10 ms, so no recipe works on an empty buffer at ordinary sample rates.
    auto size = [&](double seconds) { out.assign(std::size_t(std::max(seconds, 0.01) * rate), 0.0f); };

    if (kind == "pluck") {
        // A lute course: two strings a few cents apart, plucked together.
        const double decay = ins.get("decay", 1.6), bright = ins.get("bright", 0.5);
        const double release = ins.get("release", 0.25);
        // By 1.2 times the decay the string has dropped more than 60 dB, so a longer buffer would
        // hold next to nothing: held for 4 s with the defaults, the note is 1.92 s long.
        size(std::min(held + release, decay * 1.2));
        pluckString(out, f, decay, bright, 0.6, rate, rng);
        // Detune is in cents, 1200 to the octave: 3 cents turn 440 Hz into 440.76, a slow beat
        // against the first string.
        pluckString(out, f * std::pow(2.0, ins.get("detune", 3) / 1200), decay, bright, 0.4, rate, rng);
        // Mixes a low-passed copy into the sound to strengthen its lower part, like the body of
        // the instrument.
        double body = 0;
        for (auto& s : out)
            s = float(s * 0.8 + onePole(body, s, 0.3) * 0.4);
        envelope(out, rate, 0.002, std::min(held, out.size() / double(rate)), release);
    } else if (kind == "flute" || kind == "pad") {
        const bool flute = kind == "flute";
        const double attack = ins.get("attack", flute ? 0.06 : 0.4), release = ins.get("release", flute ? 0.2 : 0.8);
        size(held + release);
        const double vibRate = ins.get("vib", flute ? 5.2 : 0.3), vibDepth = ins.get("vibdepth", flute ? 12 : 4);
        const double breath = ins.get("breath", flute ? 0.08 : 0);
        const double cutoff = ins.get("cutoff", 1800);
        const double detune = ins.get("detune", 9);
        // The pad's three oscillators start at different phases, so their jumps do not fall
        // together; the flute uses just the first.
        double phase[3] = {0, 0.31, 0.67}, lp1 = 0, lp2 = 0, noiseLp = 0;
        // Turns a cutoff in Hz into a onePole coefficient: 1800 Hz at a rate of 44100 gives about
        // 0.23.
        const double coefficient = 1 - std::exp(-kTau * cutoff / rate);
        for (std::size_t n = 0; n < out.size(); ++n) {
            const double t = double(n) / rate;
            // Vibrato as a frequency factor, with its depth in cents. It grows from nothing to
            // full depth over the first third of a second.
            const double vib = std::pow(2.0, vibDepth / 1200 * std::sin(kTau * vibRate * t) * std::min(1.0, t * 3));
            double s = 0;
            if (flute) {
                phase[0] += f * vib / rate;
                const double p = kTau * phase[0];
                s = std::sin(p) + 0.22 * std::sin(2 * p) + 0.08 * std::sin(3 * p);
                s += breath * onePole(noiseLp, rng.noise(), 0.35) * 1.5;
            } else {
                for (int v = 0; v < 3; ++v) {
                    // The three sawtooths lie at minus detune, in tune and plus detune. Wrapping
                    // the phase into 0 to 1 is what gives the saw its shape.
                    phase[v] += f * vib * std::pow(2.0, (v - 1) * detune / 1200) / rate;
                    phase[v] -= std::floor(phase[v]);
                    s += (2 * phase[v] - 1) / 3;
                }
                // Two low passes in a row cut twice as steeply as one, so each needs its own
                // state.
                s = onePole(lp2, onePole(lp1, s, coefficient), coefficient) * 1.6;
            }
            out[n] = float(s * 0.5);
        }
        envelope(out, rate, attack, held, release);
    } else if (kind == "bass") {
        const double decay = ins.get("decay", 0.9), release = ins.get("release", 0.12);
        size(held + release);
        double phase = 0;
        for (std::size_t n = 0; n < out.size(); ++n) {
            const double t = double(n) / rate;
            phase += f / rate;
            const double p = kTau * phase;
            out[n] = float((std::sin(p) + 0.35 * std::sin(2 * p) + 0.12 * std::sin(3 * p)) * std::exp(-t / decay) * 0.6);
        }
        envelope(out, rate, 0.004, held, release);
    } else if (kind == "bell") {
        const double decay = ins.get("decay", 1.8), ratio = ins.get("ratio", 3.5), index = ins.get("index", 2.5);
        size(decay * 2.5);
        for (std::size_t n = 0; n < out.size(); ++n) {
            const double t = double(n) / rate;
            // Frequency modulation: the modulation dies 2.5 times as fast as the loudness, so a
            // bright strike settles into a nearly pure tone. A ratio that is not whole gives the
            // partials of a bell.
            const double mod = index * std::exp(-t / (decay * 0.4)) * std::sin(kTau * f * ratio * t);
            out[n] = float(std::sin(kTau * f * t + mod) * std::exp(-t / decay) * 0.5);
        }
        fadeEnd(out, rate);
    } else if (kind == "kick" || kind == "tom") {
        const bool kick = kind == "kick";
        const double decay = ins.get("decay", kick ? 0.25 : 0.35);
        // A kick has its own fixed pitch, while a tom follows the note.
        const double base = kick ? ins.get("pitch", 52) : f, sweep = ins.get("sweep", kick ? 3.0 : 1.6);
        size(decay * 3);
        double phase = 0, noiseLp = 0;
        for (std::size_t n = 0; n < out.size(); ++n) {
            const double t = double(n) / rate;
            // The pitch drops quickly to base: the default kick starts at 156 Hz, is near 90 after
            // 30 ms and settles at 52. The phase is summed step by step because the frequency
            // keeps changing.
            const double freq = base * (1 + (sweep - 1) * std::exp(-t / 0.03));
            phase += freq / rate;
            double s = std::sin(kTau * phase) * std::exp(-t / decay);
            s += onePole(noiseLp, rng.noise(), 0.2) * std::exp(-t / 0.015) * (kick ? 0.3 : 0.8);
            out[n] = float(s * 0.8);
        }
        fadeEnd(out, rate);
    } else if (kind == "snare" || kind == "hat") {
        const bool snare = kind == "snare";
        const double decay = ins.get("decay", snare ? 0.14 : 0.045), attack = ins.get("attack", 0.001);
        size(decay * 4 + attack);
        double lp = 0, previous = 0;
        for (std::size_t n = 0; n < out.size(); ++n) {
            const double t = double(n) / rate;
            const double white = rng.noise();
            const double high = white - previous; // a rough high pass
            previous = white;
            double s = (snare ? onePole(lp, white, 0.5) : high * 0.7) * std::exp(-t / decay);
            // A short 185 Hz tone under the noise stands for the drum's skin.
            if (snare)
                s += 0.5 * std::sin(kTau * 185 * t) * std::exp(-t / 0.06);
            if (t < attack)
                s *= t / attack;
            out[n] = float(s * 0.6);
        }
        fadeEnd(out, rate);
    } else if (kind == "noise") {
        // A swept band of noise: a whoosh or a shimmer.
        const double from = ins.get("from", 400), to = ins.get("to", 2400), q = ins.get("q", 2.5);
        size(held);
        double low = 0, band = 0;
        for (std::size_t n = 0; n < out.size(); ++n) {
            const double x = double(n) / out.size();
            // Sweeps by equal ratios, so the pitch seems to move evenly: from 400 to 2400 the
            // midpoint is 980, not 1400. Both ends must be above zero.
            const double centre = from * std::pow(to / from, x);
            // Coefficient of a state-variable filter, whose band output is used. Holding the
            // centre to a fifth of the sample rate keeps the feedback stable.
            const double fc = 2 * std::sin(M_PI * std::min(centre, rate * 0.2) / rate);
            const double high = rng.noise() - low - band / q;
            // The order matters: band takes the new high, and low then takes the new band.
            band += fc * high;
            low += fc * band;
            // The half sine swells from silence to the middle and back.
            out[n] = float(band * std::sin(M_PI * x) * 0.9);
        }
        fadeEnd(out, rate);
    } else if (kind == "wood") {
        const double decay = ins.get("decay", 0.03);
        size(decay * 6);
        for (std::size_t n = 0; n < out.size(); ++n) {
            const double t = double(n) / rate;
            // The second partial, at 2.7 times the pitch, dies twice as fast, and the noise added
            // below is a click of about 2 ms.
            double s = std::sin(kTau * f * t) * std::exp(-t / decay) + 0.6 * std::sin(kTau * f * 2.7 * t) * std::exp(-t / (decay * 0.5));
            s += rng.noise() * std::exp(-t / 0.002) * 0.5;
            out[n] = float(s * 0.6);
        }
        fadeEnd(out, rate);
    } else if (kind == "metal") {
        const double decay = ins.get("decay", 0.6);
        size(decay * 3);
        static const double ratios[] = {1.0, 2.76, 5.40, 8.93, 13.34, 3.9};
        static const double levels[] = {0.5, 0.35, 0.25, 0.18, 0.12, 0.2};
        double lp = 0;
        for (std::size_t n = 0; n < out.size(); ++n) {
            const double t = double(n) / rate;
            double s = 0;
            // Six partials at uneven ratios. The offset of k radians keeps them from starting in
            // step, and later ones die sooner: the last falls four times as fast as the first.
            for (int k = 0; k < 6; ++k)
                s += levels[k] * std::sin(kTau * f * ratios[k] * t + k) * std::exp(-t * (1 + k * 0.6) / decay);
            s += onePole(lp, rng.noise(), 0.6) * std::exp(-t / 0.03) * 0.9;
            out[n] = float(s * 0.6);
        }
        fadeEnd(out, rate);
    } else {
        throw std::runtime_error("unknown instrument kind '" + kind + "'");
    }
    // Applied last, so velocity changes the loudness but not the tone.
    for (auto& s : out)
        s = float(s * velocity);
    return out;
}

}
