#pragma once
#include "engine/audio/AudioDevice.h"

#include <vector>

namespace engine::audio {

// Plays nothing, but a playback lasts as long as its sound on the one clock. It reads
// lengths from the WAV header or by walking the MP3 frames, so it needs no decoder.
class SilentAudioDevice : public AudioDevice {
public:
    std::shared_ptr<SoundData> decode(const std::vector<uint8_t>& bytes, SoundFormat format) override;
    std::shared_ptr<Playback> play(const std::shared_ptr<SoundData>& sound, double startMs, int repeats, double volume) override;
    void update() override;
    std::string name() const override { return "silent"; }

    // Lengths in milliseconds, or a negative value when the bytes are not a sound.
    static double wavLengthMs(const std::vector<uint8_t>& bytes);
    static double mp3LengthMs(const std::vector<uint8_t>& bytes);

private:
    class SilentPlayback;
    std::vector<std::weak_ptr<SilentPlayback>> _playing;
};

}
