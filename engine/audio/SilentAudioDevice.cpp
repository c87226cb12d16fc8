/*
 * Replaces sound output by arithmetic on time. Decoding reduces a file to its length, playing
 * turns that length into an end time on the clock, and the per-frame update reports the playbacks
 * whose end time has passed. The device keeps only weak references, so a playback that its caller
 * lets go is forgotten and its onEnded is not called.
 */
#include "engine/audio/SilentAudioDevice.h"

#include "engine/core/Clock.h"

#include <cstring>

namespace engine::audio {

namespace {

class SilentSound : public SoundData {
public:
    explicit SilentSound(double lengthMs) : _lengthMs(lengthMs) {}
    double lengthMs() const override { return _lengthMs; }

private:
    double _lengthMs;
};

// Each byte is widened before its shift, so a high top byte cannot overflow a signed int. The
// caller makes sure four bytes are there.
uint32_t readLe32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}


}

class SilentAudioDevice::SilentPlayback : public Playback {
public:
    SilentPlayback(double endMs, double volume) : _endMs(endMs), _volume(volume) {}
    void setVolume(double volume) override { _volume = volume; }
    double volume() const override { return _volume; }
    void stop() override { _playing = false; }
    bool isPlaying() const override { return _playing; }

    bool hasEnded(double now) const { return _playing && now >= _endMs; }
    void end() { _playing = false; }

private:
    double _endMs;
    double _volume;
    bool _playing = true;
};

double SilentAudioDevice::wavLengthMs(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return -1;
    uint32_t byteRate = 0;
    std::size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + pos;
        uint32_t size = readLe32(chunk + 4);
        // The byte rate lies 8 bytes into the chunk's body, which follows an 8-byte header.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && pos + 8 + 16 <= bytes.size())
            byteRate = readLe32(chunk + 8 + 8);
        if (std::memcmp(chunk, "data", 4) == 0) {
            if (byteRate == 0)
                return -1;
            // A data size larger than the file is cut to the bytes present. At 22050 Hz, mono, 16
            // bits the byte rate is 44100, so 22050 bytes last 500 ms.
            std::size_t available = bytes.size() - pos - 8;
            return 1000.0 * double(std::min<std::size_t>(size, available)) / byteRate;
        }
        // Chunks are padded to an even size: one of 5 bytes moves on by 8 + 5 + 1 = 14.
        pos += 8 + std::size_t(size) + (size & 1);
    }
    return -1;
}

double SilentAudioDevice::mp3LengthMs(const std::vector<uint8_t>& bytes)
{
    // MPEG-1/2 layer III frames: each holds 1152 (MPEG-1) or 576 samples.
    static const int bitratesV1[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int bitratesV2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
    static const int ratesV1[3] = {44100, 48000, 32000};
    std::size_t pos = 0;
    if (bytes.size() >= 10 && std::memcmp(bytes.data(), "ID3", 3) == 0) {
        // The tag size has 7 bits a byte: 0, 0, 2, 1 gives 2 * 128 + 1 = 257, so the frames are
        // sought from 267.
        std::size_t tagSize = (bytes[6] & 0x7f) << 21 | (bytes[7] & 0x7f) << 14 | (bytes[8] & 0x7f) << 7 | (bytes[9] & 0x7f);
        pos = 10 + tagSize;
    }
    double ms = 0;
    int frames = 0;
    while (pos + 4 <= bytes.size()) {
        const uint8_t* h = bytes.data() + pos;
        if (h[0] != 0xff || (h[1] & 0xe0) != 0xe0) {
            ++pos;
            continue;
        }
        int version = (h[1] >> 3) & 3;  // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
        int layer = (h[1] >> 1) & 3;    // 1: layer III
        int bitrateIndex = h[2] >> 4;
        int rateIndex = (h[2] >> 2) & 3;
        int padding = (h[2] >> 1) & 1;
        // With such values this is no usable frame header, and the search goes on at the next
        // byte. It also keeps rateIndex within the three entries of ratesV1.
        if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
            ++pos;
            continue;
        }
        int rate = ratesV1[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
        int kbps = version == 3 ? bitratesV1[bitrateIndex] : bitratesV2[bitrateIndex];
        int samples = version == 3 ? 1152 : 576;
        // MPEG-1 at 128 kbps and 44100 Hz: 144 * 128000 / 44100 gives 417 bytes, plus padding, for
        // about 26.1 ms of sound.
        std::size_t frameBytes = std::size_t(samples / 8 * kbps * 1000 / rate + padding);
        if (frameBytes < 4)
            break;
        ms += 1000.0 * samples / rate;
        ++frames;
        pos += frameBytes;
    }
    return frames > 0 ? ms : -1;
}

std::shared_ptr<SoundData> SilentAudioDevice::decode(const std::vector<uint8_t>& bytes, SoundFormat format)
{
    double ms = format == SoundFormat::Wav ? wavLengthMs(bytes) : mp3LengthMs(bytes);
    if (ms < 0)
        return nullptr;
    return std::make_shared<SilentSound>(ms);
}

std::shared_ptr<Playback> SilentAudioDevice::play(const std::shared_ptr<SoundData>& sound, double startMs, int repeats, double volume)
{
    if (!sound)
        return nullptr;
    double length = sound->lengthMs();
    // Only the first pass starts late: a 1000 ms sound from 400 with 2 repeats lasts 600 + 2000 =
    // 2600 ms.
    double first = std::max(0.0, length - std::max(0.0, startMs));
    double total = first + length * std::max(0, repeats);
    auto playback = std::make_shared<SilentPlayback>(Clock::instance().now() + total, volume);
    _playing.push_back(playback);
    return playback;
}

void SilentAudioDevice::update()
{
    double now = Clock::instance().now();
    std::vector<std::shared_ptr<SilentPlayback>> ended;
    std::vector<std::weak_ptr<SilentPlayback>> still;
    for (auto& weak : _playing) {
        auto p = weak.lock();
        if (!p || !p->isPlaying())
            continue;
        if (p->hasEnded(now))
            ended.push_back(p);
        else
            still.push_back(weak);
    }
    // The list is replaced before the callbacks run, so a playback started from onEnded joins the
    // new list and is kept.
    _playing = std::move(still);
    for (auto& p : ended) {
        p->end();
        if (p->onEnded)
            p->onEnded();
    }
}

}
