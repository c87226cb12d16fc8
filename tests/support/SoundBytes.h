#pragma once
#include <cstdint>
#include <vector>

// Sound files made in memory: WAV of 1000 bytes a second (8-bit mono at 1000 Hz), so
// a sound's length in bytes is its length in milliseconds; MP3 as silent frames.
namespace soundtest {

inline std::vector<uint8_t> wav(unsigned ms)
{
    auto le32 = [](std::vector<uint8_t>& v, uint32_t x) {
        for (int i = 0; i < 4; ++i)
            v.push_back(uint8_t(x >> (8 * i)));
    };
    auto le16 = [](std::vector<uint8_t>& v, uint16_t x) {
        v.push_back(uint8_t(x));
        v.push_back(uint8_t(x >> 8));
    };
    std::vector<uint8_t> b = {'R', 'I', 'F', 'F'};
    le32(b, 36 + ms);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    le32(b, 16);
    le16(b, 1);     // PCM
    le16(b, 1);     // mono
    le32(b, 1000);  // sample rate
    le32(b, 1000);  // byte rate
    le16(b, 1);
    le16(b, 8);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    le32(b, ms);
    b.insert(b.end(), ms, 128);
    return b;
}

// MPEG-1 layer III, 128 kbit/s, 44.1 kHz: 417 bytes and 1152 samples a frame.
inline std::vector<uint8_t> mp3(unsigned frames)
{
    std::vector<uint8_t> b;
    for (unsigned i = 0; i < frames; ++i) {
        std::vector<uint8_t> frame(417, 0);
        frame[0] = 0xff;
        frame[1] = 0xfb;
        frame[2] = 0x90;
        b.insert(b.end(), frame.begin(), frame.end());
    }
    return b;
}

}
