/*
 * Reads the text form of a score line by line into a Score, turning note names into frequencies on
 * the way. The order of lines matters: a track needs its instrument defined above it, and a note
 * joins the latest track. Whatever a line leaves out keeps the default from the structs. Parsing
 * errors are gathered in one place, which adds the file and line, and the values that later
 * arithmetic divides by or sizes buffers with are checked at the end.
 */
#include "Score.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace synth {

double noteFrequency(const std::string& name)
{
    if (name.empty())
        throw std::runtime_error("empty note");
    if (std::isdigit(static_cast<unsigned char>(name[0])))
        return std::stod(name);
    // Semitones above C, because octave numbers change at C and not at A.
    static const int steps[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    char letter = char(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G')
        throw std::runtime_error("bad note '" + name + "'");
    int semitone = steps[letter - 'A'];
    std::size_t i = 1;
    // Accidentals add up, so a double sharp works. The first letter is already consumed, which
    // lets "bb2" read as B flat.
    for (; i < name.size() && (name[i] == '#' || name[i] == 'b'); ++i)
        semitone += name[i] == '#' ? 1 : -1;
    if (i >= name.size())
        throw std::runtime_error("note '" + name + "' has no octave");
    int octave = std::stoi(name.substr(i));
    // A4 is 69 and sounds at 440 Hz. "Bb2" gives 11 - 1 = 10 and (2 + 1) * 12 + 10 = 46, which is
    // 23 semitones below A4, or about 116.5 Hz.
    int midi = (octave + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Consumes the rest of the line, so it must come after the fixed words are read. When a key is
// repeated, the last value wins. A value that is no number throws a logic_error from stod, which
// readScore reports as a bad number.
static std::map<std::string, double> readParams(std::istringstream& words, const std::string& where)
{
    std::map<std::string, double> params;
    std::string word;
    while (words >> word) {
        auto eq = word.find('=');
        if (eq == std::string::npos)
            throw std::runtime_error(where + ": expected key=value, got '" + word + "'");
        params[word.substr(0, eq)] = std::stod(word.substr(eq + 1));
    }
    return params;
}

Score readScore(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error(path + ": cannot read");
    Score score;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string where = path + ":" + std::to_string(number);
        // "#" at the start of a word is a comment; inside a note name it is a sharp.
        for (std::size_t i = 0; i < line.size(); ++i)
            if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
                line.erase(i);
                break;
            }
        std::istringstream words(line);
        std::string key;
        // Blank and comment lines end here, but they still count towards the line number.
        if (!(words >> key))
            continue;
        try {
            if (key == "n") {
                if (score.tracks.empty())
                    throw std::runtime_error("a note before any track");
                Note note;
                std::string pitch;
                if (!(words >> note.beat >> pitch >> note.beats))
                    throw std::runtime_error("expected n BEAT NOTE BEATS [VELOCITY]");
                note.frequency = noteFrequency(pitch);
                // With nothing left on the line the extraction leaves the value alone, so the
                // default velocity of 0.8 stands.
                words >> note.velocity;
                score.tracks.back().notes.push_back(note);
            } else if (key == "rate") {
                words >> score.rate;
            } else if (key == "tempo") {
                words >> score.tempo;
            } else if (key == "length") {
                words >> score.lengthBeats;
            } else if (key == "bars") {
                // "bars 8" makes 32 beats and "bars 8 3" makes 24. This sets the same field as
                // "length", so the later line wins.
                double bars = 0, perBar = 4;
                words >> bars;
                words >> perBar;
                score.lengthBeats = bars * perBar;
            } else if (key == "loop") {
                // A bare "loop" means on.
                int loop = 1;
                words >> loop;
                score.loop = loop != 0;
            } else if (key == "loudness") {
                words >> score.loudness;
            } else if (key == "peak") {
                words >> score.peak;
            } else if (key == "room") {
                words >> score.room;
            } else if (key == "seed") {
                words >> score.seed;
            } else if (key == "instrument") {
                std::string name;
                Instrument instrument;
                if (!(words >> name >> instrument.kind))
                    throw std::runtime_error("expected instrument NAME KIND");
                instrument.params = readParams(words, where);
                // Tracks hold the instrument's name, not a copy, so defining a name again also
                // changes the tracks already above it.
                score.instruments[name] = instrument;
            } else if (key == "track") {
                Track track;
                if (!(words >> track.instrument))
                    throw std::runtime_error("expected track INSTRUMENT");
                if (!score.instruments.count(track.instrument))
                    throw std::runtime_error("unknown instrument '" + track.instrument + "'");
                auto params = readParams(words, where);
                // Testing with count first keeps the track's default when the key is absent, since
                // operator[] would insert a zero.
                if (params.count("vol"))
                    track.volume = params["vol"];
                if (params.count("reverb"))
                    track.reverb = params["reverb"];
                score.tracks.push_back(track);
            } else {
                throw std::runtime_error("unknown word '" + key + "'");
            }
        } catch (const std::runtime_error& e) {
            // readParams has already put the file and line in front; adding them again would
            // double the prefix.
            if (std::string(e.what()).rfind(path, 0) == 0)
                throw;
            throw std::runtime_error(where + ": " + e.what());
        } catch (const std::logic_error& e) {
            throw std::runtime_error(where + ": bad number");
        }
    }
    // Checked once the whole file is read, because these lines may come in any order. Tempo is a
    // divisor in Score::seconds, and the lower limit on the rate keeps the reverb's delay lines
    // from being empty.
    if (score.lengthBeats <= 0)
        throw std::runtime_error(path + ": no length");
    if (score.rate < 8000 || score.tempo <= 0)
        throw std::runtime_error(path + ": bad rate or tempo");
    return score;
}

}
