#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::audio {

// A decoded sound, ready to play any number of times.
class SoundData {
public:
    virtual ~SoundData() = default;
    virtual double lengthMs() const = 0;
    // What plays: the sound itself, or, for one still decoding, its samples once they
    // are there (waiting for them). Null when it did not decode.
    virtual std::shared_ptr<SoundData> samples(const std::shared_ptr<SoundData>& self) { return self; }
};

// One playback of a sound on a channel. It ends by itself (the device reports that
// through `onEnded`, between frames) or by stop(), which reports nothing.
class Playback {
public:
    virtual ~Playback() = default;
    virtual void setVolume(double volume) = 0;  // 0 to 1
    virtual double volume() const = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;

    std::function<void()> onEnded;
};

enum class SoundFormat { Wav, Mp3 };

// The sound output of the program. The SDL_mixer device plays for real; the silent
// device plays nothing but keeps time on the one clock, so playbacks end when they
// would have and the game behaves the same without a sound card.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Gives null when the bytes do not decode. Safe on a worker thread.
    virtual std::shared_ptr<SoundData> decode(const std::vector<uint8_t>& bytes, SoundFormat format) = 0;
    // Decodes on the decode pool: the sound is given at once and plays once its samples
    // are there (playing it sooner waits for them). When the bytes do not decode,
    // `onFailed` is called later on the main thread, or null is given at once when the
    // decoding is already over (a pool that runs jobs inline).
    std::shared_ptr<SoundData> decodeLater(std::vector<uint8_t> bytes, SoundFormat format, std::function<void()> onFailed);
    // Plays from `startMs` into the sound; `repeats` more times after the first pass
    // (0: once). Gives null when no channel is free.
    virtual std::shared_ptr<Playback> play(const std::shared_ptr<SoundData>& sound, double startMs, int repeats, double volume) = 0;
    // Reports the playbacks that ended since the last call. Called once a frame.
    virtual void update() = 0;
    virtual std::string name() const = 0;

    // The program's device: SDL_mixer when it opens, else the silent one.
    static AudioDevice& instance();
    static void install(std::unique_ptr<AudioDevice> device);
    // Opens SDL_mixer, falling back to the silent device with a line on stderr.
    static std::unique_ptr<AudioDevice> openBest();
};

}
