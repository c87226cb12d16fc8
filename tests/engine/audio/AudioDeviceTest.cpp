#include "engine/audio/MixerAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Clock.h"

#include "support/SoundBytes.h"

#include <gtest/gtest.h>

using namespace engine::audio;

TEST(SilentAudioDevice, ReadsLengthsFromHeadersAndRejectsOtherBytes)
{
    EXPECT_DOUBLE_EQ(SilentAudioDevice::wavLengthMs(soundtest::wav(1500)), 1500.0);
    EXPECT_NEAR(SilentAudioDevice::mp3LengthMs(soundtest::mp3(100)), 100 * 1152 * 1000.0 / 44100, 1e-6);
    EXPECT_LT(SilentAudioDevice::wavLengthMs({'R', 'I', 'F', 'F'}), 0);
    EXPECT_LT(SilentAudioDevice::mp3LengthMs(std::vector<uint8_t>(1000, 0)), 0);
    SilentAudioDevice device;
    EXPECT_EQ(device.decode({1, 2, 3}, SoundFormat::Wav), nullptr);
}

TEST(SilentAudioDevice, PlaybackEndsOnTheClockIncludingRepeatsAndLateStart)
{
    engine::Clock::instance().reset();
    SilentAudioDevice device;
    auto sound = device.decode(soundtest::wav(1000), SoundFormat::Wav);
    ASSERT_TRUE(sound);
    int ended = 0;
    auto twice = device.play(sound, 0, 1, 1.0);
    auto late = device.play(sound, 600, 0, 1.0);
    twice->onEnded = [&] { ++ended; };
    late->onEnded = [&] { ended += 10; };
    engine::Clock::instance().advance(300);
    device.update();
    EXPECT_EQ(ended, 0);
    engine::Clock::instance().advance(200);  // the late start had 400 ms left
    device.update();
    EXPECT_EQ(ended, 10);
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
