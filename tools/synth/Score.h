#pragma once
#include <map>
#include <string>
#include <vector>

namespace synth {

// Parameters of one instrument: its kind ("pluck", "flute", "pad", "bass", "bell",
// "kick", "tom", "snare", "hat", "noise", "wood", "metal") and named numbers.
struct Instrument {
    std::string kind;
    std::map<std::string, double> params;
    double get(const std::string& key, double fallback) const
    {
        auto it = params.find(key);
        return it == params.end() ? fallback : it->second;
    }
};

struct Note {
    double beat = 0;      // start, in beats from the start of the piece
    double frequency = 0; // Hz; drums use it as their tuning
    double beats = 1;     // held length in beats
    double velocity = 0.8;
};

struct Track {
    std::string instrument;
    double volume = 0.5;
    double reverb = 0.2; // send to the reverb
    std::vector<Note> notes;
};

// A piece: a loop (rendered so its end runs on into its start) or a one-shot effect.
struct Score {
    int rate = 22050;
    double tempo = 100;    // beats per minute
    double lengthBeats = 0; // loop length; for a one-shot, its length
    bool loop = true;
    double loudness = -14;  // integrated LUFS for loops
    double peak = 0.8;      // for one-shots: peak level
    double room = 0.6;      // reverb size 0..1
    std::map<std::string, Instrument> instruments;
    std::vector<Track> tracks;
    unsigned seed = 1;

    double seconds(double beats) const { return beats * 60.0 / tempo; }
};

// Reads a score. Lines: "rate N", "tempo BPM", "length BEATS", "bars N [BEATS_PER_BAR]",
// "loop 0|1", "loudness LUFS", "peak LEVEL", "room SIZE", "seed N",
// "instrument NAME KIND key=value...", "track INSTRUMENT [vol=V] [reverb=R]", and
// under a track "n BEAT NOTE BEATS [VELOCITY]" (NOTE as C4, F#3, Bb2 or a frequency
// in Hz). "#" at the start of a word starts a comment. Errors name the file and line.
Score readScore(const std::string& path);

double noteFrequency(const std::string& name); // throws on a bad name

}
