#include "engine/audio/AudioDevice.h"

#include "engine/audio/MixerAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"

#include <cstdio>

namespace engine::audio {

namespace {
std::unique_ptr<AudioDevice>& current()
{
    static std::unique_ptr<AudioDevice> device = std::make_unique<SilentAudioDevice>();
    return device;
}
}

AudioDevice& AudioDevice::instance()
{
    return *current();
}

void AudioDevice::install(std::unique_ptr<AudioDevice> device)
{
    current() = device ? std::move(device) : std::make_unique<SilentAudioDevice>();
}

std::unique_ptr<AudioDevice> AudioDevice::openBest()
{
    if (auto mixer = MixerAudioDevice::open())
        return mixer;
    std::fprintf(stderr, "zarkwell: no audio device could be opened; the game runs silent\n");
    return std::make_unique<SilentAudioDevice>();
}

}
