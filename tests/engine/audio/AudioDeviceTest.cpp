/*
 * Checks the two sound devices through one interface: decode turns file bytes into a sound, play
 * starts it, and update reports the ends that have come due. The silent device takes its lengths
 * from headers and its time from the shared Clock, so its tests move that clock by hand and then
 * call update. The mixer tests need a driver that opens, and skip themselves where there is none.
 * They also compare the sample bytes the mixer holds with those that went in.
 */
#include "engine/audio/MixerAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Clock.h"

#include "support/SoundBytes.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace engine::audio;

TEST(SilentAudioDevice, ReadsLengthsFromHeadersAndRejectsOtherBytes)
{
    EXPECT_DOUBLE_EQ(SilentAudioDevice::wavLengthMs(soundtest::wav(1500)), 1500.0);
    // An MP3 frame carries 1152 samples, so 100 frames at 44100 Hz last about 2612.24 ms.
    EXPECT_NEAR(SilentAudioDevice::mp3LengthMs(soundtest::mp3(100)), 100 * 1152 * 1000.0 / 44100, 1e-6);
    // A negative length means the header could not be read, which keeps it apart from a sound of
    // zero length.
    EXPECT_LT(SilentAudioDevice::wavLengthMs({'R', 'I', 'F', 'F'}), 0);
    EXPECT_LT(SilentAudioDevice::mp3LengthMs(std::vector<uint8_t>(1000, 0)), 0);
    SilentAudioDevice device;
    EXPECT_EQ(device.decode({1, 2, 3}, SoundFormat::Wav), nullptr);
}

TEST(SilentAudioDevice, PlaybackEndsOnTheClockIncludingRepeatsAndLateStart)
{
    // The clock is shared by the whole process, so it is reset here and again at the end to keep
    // time from leaking between tests.
    engine::Clock::instance().reset();
    SilentAudioDevice device;
    auto sound = device.decode(soundtest::wav(1000), SoundFormat::Wav);
    ASSERT_TRUE(sound);
    int ended = 0;
    // The second argument is the start offset in ms and the third the number of extra passes: this
    // one ends at 2000 ms, the next one at 1000 - 600 = 400 ms.
    auto twice = device.play(sound, 0, 1, 1.0);
    auto late = device.play(sound, 600, 0, 1.0);
    twice->onEnded = [&] { ++ended; };
    // Adding 10 here and 1 above lets a single total tell which playback ended.
    late->onEnded = [&] { ended += 10; };
    engine::Clock::instance().advance(300);
    device.update();
    EXPECT_EQ(ended, 0);
    engine::Clock::instance().advance(200);  // the late start had 400 ms left
    device.update();
    EXPECT_EQ(ended, 10);
    // The clock now stands at 1900 ms, just short of the end of the second pass.
    engine::Clock::instance().advance(1400);
    device.update();
    EXPECT_EQ(ended, 10);
    engine::Clock::instance().advance(200);  // two passes of 1 s
    device.update();
    EXPECT_EQ(ended, 11);
    EXPECT_FALSE(twice->isPlaying());
    engine::Clock::instance().reset();
}

TEST(MixerAudioDevice, DecodesWavFromMemoryOnTheDummyDriver)
{
    auto device = MixerAudioDevice::open();
    if (!device)
        GTEST_SKIP() << "no audio driver here";
    auto sound = device->decode(soundtest::wav(1000), SoundFormat::Wav);
    ASSERT_TRUE(sound);
    EXPECT_NEAR(sound->lengthMs(), 1000, 5);
    EXPECT_EQ(device->decode({'n', 'o', 'p', 'e'}, SoundFormat::Wav), nullptr);
    auto playback = device->play(sound, 400, 0, 0.5);
    ASSERT_TRUE(playback);
    EXPECT_TRUE(playback->isPlaying());
    playback->setVolume(0.2);
    playback->stop();
    EXPECT_FALSE(playback->isPlaying());
    device->update();
}

namespace {
// 16-bit mono WAV at 22050 Hz, the format the game's sounds are made in.
std::vector<uint8_t> gameWav(const std::vector<int16_t>& samples)
{
    // Writes the lowest byte first, as WAV fields require: 22050 is 0x5622 and goes out as 22 56
    // 00 00.
    auto le32 = [](std::vector<uint8_t>& v, uint32_t x) {
        for (int i = 0; i < 4; ++i)
            v.push_back(uint8_t(x >> (8 * i)));
    };
    auto le16 = [](std::vector<uint8_t>& v, uint16_t x) {
        v.push_back(uint8_t(x));
        v.push_back(uint8_t(x >> 8));
    };
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::vector<uint8_t> b = {'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own tag and size field, 8 bytes of the 44-byte header. One
    // second of sound has 44100 data bytes, so 44136 is written here.
    le32(b, 36 + dataBytes);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    le32(b, 16);
    le16(b, 1);
    le16(b, 1);
    le32(b, 22050);
    // Bytes per second: 22050 samples of 2 bytes each. It must agree with the rate above and the
    // block size below.
    le32(b, 44100);
    le16(b, 2);
    le16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    le32(b, dataBytes);
    for (int16_t s : samples)
        le16(b, uint16_t(s));
    return b;
}
}

TEST(MixerAudioDevice, HoldsEachSoundAsItsFileHasItWithNoConversionCopy)
{
    auto device = MixerAudioDevice::open();
    if (!device)
        GTEST_SKIP() << "no audio driver here";
    EXPECT_EQ(device->frequency(), 22050);
    EXPECT_EQ(device->channels(), 1);

    // A second of a ramp: the mixer keeps exactly these samples, at their own size.
    std::vector<int16_t> samples(22050);
    // The ramp steps by 37 and wraps, so it sweeps nearly the full 16-bit range: sample 0 is
    // -32768, sample 1771 is 32759 and sample 1772 is back at -32740.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t(int(i * 37 % 65536) - 32768);
    auto wav = device->decode(gameWav(samples), SoundFormat::Wav);
    ASSERT_TRUE(wav);
    // The size has to match before the memcmp below, which would otherwise read past the held
    // buffer.
    ASSERT_EQ(MixerAudioDevice::heldBytes(*wav), samples.size() * 2);
    const uint8_t* held = MixerAudioDevice::samplesOf(*wav);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(std::memcmp(held, samples.data(), samples.size() * 2), 0);
    EXPECT_NEAR(wav->lengthMs(), 1000, 1);

    // An MP3 is decoded straight to the mixer's format: two bytes a sample at 22050 Hz
    // for its length, not a buffer sized for a conversion.
    auto mp3 = device->decode(soundtest::mp3(200), SoundFormat::Mp3);
    ASSERT_TRUE(mp3);
    // The 200 frames last about 5224.5 ms, which makes about 230400 bytes at 22050 Hz mono. The
    // margin of 4 bytes is two samples.
    const double expectedBytes = mp3->lengthMs() / 1000.0 * 22050 * 2;
    EXPECT_NEAR(double(MixerAudioDevice::heldBytes(*mp3)), expectedBytes, 4);
    // The margin of 60 ms is a little over two frames of about 26 ms each.
    EXPECT_NEAR(mp3->lengthMs(), 200 * 1152 * 1000.0 / 44100, 60);
}
