/*
 * Writes mono float samples to disk as WAV or MP3. Both writers first go through toPcm16, so
 * clipping and rounding are the same in either format. The WAV header is put together by hand,
 * field by field, while the MP3 is encoded completely in memory and then written in two steps.
 */
#include "AudioFiles.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace synth {

// Clamps before scaling, so samples that are too loud clip instead of wrapping round. The range is
// symmetric: -1 gives -32767, and 0.5 gives 16384.
std::vector<short> toPcm16(const std::vector<float>& samples)
{
    std::vector<short> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        pcm[i] = short(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767));
    return pcm;
}

// Writes the lowest byte first, as WAV requires, whatever the byte order of the machine.
static void put32(std::ofstream& out, std::uint32_t v)
{
    char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    out.write(b, 4);
}

static void put16(std::ofstream& out, std::uint16_t v)
{
    char b[2] = {char(v), char(v >> 8)};
    out.write(b, 2);
}

void writeWav(const std::string& path, const std::vector<float>& samples, int rate)
{
    std::ofstream out(path, std::ios::binary);
    if (!out)
        throw std::runtime_error(path + ": cannot write");
    const std::vector<short> pcm = toPcm16(samples);
    const std::uint32_t bytes = std::uint32_t(pcm.size() * 2);
    out.write("RIFF", 4);
    // This field counts everything after itself: 36 more header bytes and the data. 1000 samples
    // make 2000 data bytes, so it holds 2036 in a file of 2044.
    put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    // The format chunk: its size, PCM, one channel, sample rate, bytes per second, bytes per
    // sample frame, bits per sample.
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, std::uint32_t(rate));
    put32(out, std::uint32_t(rate * 2));
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, bytes);
    for (short s : pcm)
        put16(out, std::uint16_t(s));
    // A failed write leaves the stream in its error state, so one check at the end covers them
    // all.
    if (!out)
        throw std::runtime_error(path + ": write failed");
}

void writeMp3(const std::string& path, const std::vector<float>& samples, int rate, int kbps)
{
    lame_global_flags* lame = lame_init();
    lame_set_in_samplerate(lame, rate);
    lame_set_out_samplerate(lame, rate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, kbps);
    lame_set_quality(lame, 2);
    // Makes LAME reserve the first frame for the header that is filled in after encoding.
    lame_set_bWriteVbrTag(lame, 1);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        throw std::runtime_error(path + ": LAME refused the settings");
    }
    std::vector<short> pcm = toPcm16(samples);
    // LAME's worst case is 1.25 bytes per sample plus 7200; the further 16384 leave room for the
    // flush.
    std::vector<unsigned char> mp3(pcm.size() * 5 / 4 + 7200 + 16384);
    int n = lame_encode_buffer(lame, pcm.data(), pcm.data(), int(pcm.size()), mp3.data(), int(mp3.size()));
    if (n < 0) {
        lame_close(lame);
        throw std::runtime_error(path + ": LAME failed");
    }
    int tail = lame_encode_flush(lame, mp3.data() + n, int(mp3.size()) - n);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(mp3.data()), n + std::max(tail, 0));
    // The header frame, written last, tells players the encoder's delay and padding.
    std::vector<unsigned char> tag(8192);
    // Fetched after the flush, when the totals are known, and written over the reserved frame at
    // the start of the file. A size larger than the buffer means that nothing was copied into it.
    std::size_t tagSize = lame_get_lametag_frame(lame, tag.data(), tag.size());
    if (tagSize > 0 && tagSize <= tag.size()) {
        out.seekp(0);
        out.write(reinterpret_cast<const char*>(tag.data()), std::streamsize(tagSize));
    }
    lame_close(lame);
    if (!out)
        throw std::runtime_error(path + ": write failed");
}

}
