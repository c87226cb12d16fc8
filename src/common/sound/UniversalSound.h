#pragma once
#include "engine/audio/AudioDevice.h"
#include "engine/core/EventDispatcher.h"

#include <memory>
#include <string>

// One sound of a player's registry, MP3 or WAV, with the same operations for both:
// endless loops, and a loop that first plays from a random point to the end and then
// repeats from the beginning. It reports EVENT_COMPLETE when a playback ends by itself.
class UniversalSound : public engine::EventDispatcher, public std::enable_shared_from_this<UniversalSound> {
public:
    static inline const std::string EVENT_COMPLETE = "complete";

    static std::shared_ptr<UniversalSound> CreateFromMP3(std::shared_ptr<engine::audio::SoundData> sound);
    static std::shared_ptr<UniversalSound> CreateFromWav(std::shared_ptr<engine::audio::SoundData> sound);

    void play(double volume = 1, bool loop = false, bool randomStart = false);
    void stop();

    double volume() const { return _volume; }
    void setVolume(double volume);
    bool isSounding() const { return _playback && _playback->isPlaying(); }
    double lengthMs() const { return _sound ? _sound->lengthMs() : 0; }

    std::string id;

private:
    explicit UniversalSound(std::shared_ptr<engine::audio::SoundData> sound) : _sound(std::move(sound)) {}
    void start(double startMs, int repeats);
    void onPlaybackEnded();

    static constexpr int kEndlessRepeats = 9999;

    std::shared_ptr<engine::audio::SoundData> _sound;
    std::shared_ptr<engine::audio::Playback> _playback;
    double _volume = 0;
    bool _loopPending = false;
    bool _stopped = false;
};
