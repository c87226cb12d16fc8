#pragma once
#include "engine/audio/AudioDevice.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine::audio {

// Sound through SDL_mixer: WAV and MP3 are decoded from memory into chunks, each
// playback takes a channel. Ends are found by polling the channels once a frame, so
// no callback ever runs on the mixer's thread.
class MixerAudioDevice : public AudioDevice {
public:
    // Gives null when SDL's audio or the mixer cannot be opened.
    static std::unique_ptr<MixerAudioDevice> open();
    ~MixerAudioDevice() override;

    std::shared_ptr<SoundData> decode(const std::vector<uint8_t>& bytes, SoundFormat format) override;
    std::shared_ptr<Playback> play(const std::shared_ptr<SoundData>& sound, double startMs, int repeats, double volume) override;
    void update() override;
    std::string name() const override { return "sdl-mixer"; }

    // The samples a decoded sound keeps for the mixer, and their size in bytes.
    static const uint8_t* samplesOf(const SoundData& sound);
    static std::size_t heldBytes(const SoundData& sound);
    int frequency() const { return _frequency; }
    int channels() const { return _channels; }

private:
    MixerAudioDevice(int frequency, int channels, int bytesPerSample);
    class MixerSound;
    class MixerPlayback;

    int _frequency;
    int _channels;
    int _bytesPerSample;
    std::vector<std::shared_ptr<MixerPlayback>> _byChannel;
};

}
