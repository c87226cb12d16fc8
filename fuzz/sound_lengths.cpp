// Reads arbitrary bytes as a WAV and as an MP3 file for their lengths: what is no sound
// gives a negative length, what is one a finite length, never a crash or a hang.
#include "FuzzSupport.h"

#include "engine/audio/SilentAudioDevice.h"

#include <cmath>
#include <cstdlib>

using engine::audio::SilentAudioDevice;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::vector<uint8_t> bytes(data, data + size);
    for (double ms : {SilentAudioDevice::wavLengthMs(bytes), SilentAudioDevice::mp3LengthMs(bytes)}) {
        if (!std::isfinite(ms))
            std::abort();
    }
    return 0;
}
