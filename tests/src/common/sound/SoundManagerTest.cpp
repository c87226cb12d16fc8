/*
 * Plays sounds through two SoundManagers, one for music and one for effects, on a silent device
 * and a clock moved by hand, and checks what sounds, how loud it is and when it ends. The files
 * come from a fetcher in memory, so their lengths are known and the times in the checks follow
 * from them. Two views are compared throughout: the manager's own list of what is playing, and the
 * sound object, which may go on fading after the manager has dropped it. The clock, the device,
 * the random source, the decode pool and the hook for undecodable sounds are shared by the
 * process.
 */
#include "common/sound/SoundManager.h"
#include "SoundTestSupport.h"

#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Clock.h"
#include "engine/core/DecodePool.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

using engine::Clock;
using soundtest::wav;

namespace {

// Advances the clock a frame at a time, letting the silent device report ends as the
// app loop does.
void run(double ms)
{
    // The last step is shortened so that exactly ms pass: run(250) makes seven whole frames and
    // one of about 16.7 ms. The 1e-9 keeps rounding in the sum from adding one more, almost empty
    // step.
    const double frame = 1000.0 / 30.0;
    for (double t = 0; t < ms - 1e-9; t += frame) {
        Clock::instance().advance(std::min(frame, ms - t));
        engine::audio::AudioDevice::instance().update();
    }
}

class SoundManagerTest : public ::testing::Test {
protected:
    // The clock, device and random source are set up before any sound is loaded, and both managers
    // get their fetcher first, since loading without one registers nothing.
    void SetUp() override
    {
        Clock::instance().reset();
        engine::audio::AudioDevice::install(std::make_unique<engine::audio::SilentAudioDevice>());
        // The one scripted number, 0.5, makes a random start begin in the middle of a piece.
        engine::Random::install(std::make_unique<engine::ScriptedRandom>(std::deque<double>{0.5}));
        fetcher = std::make_shared<soundtest::MemoryFetcher>();
        fetcher->files["music/WalkTheme.mp3"] = soundtest::mp3(400);  // about 10.4 s
        fetcher->files["music/TownTheme.mp3"] = soundtest::mp3(400);
        fetcher->files["music/LOOP_MAIN_MENU.wav"] = wav(4000);
        fetcher->files["sounds/click.wav"] = wav(100);
        fetcher->files["sounds/sword_hit.wav"] = wav(3000);
        // A header cut off after six bytes, which cannot be decoded.
        fetcher->files["sounds/broken.wav"] = {'R', 'I', 'F', 'F', 0, 0};
        music.soundFetcher = fetcher;
        effects.soundFetcher = fetcher;
        music.loadFile("music/WalkTheme.mp3", "music");
        music.loadFile("music/TownTheme.mp3", "music");
        music.loadFile("music/LOOP_MAIN_MENU.wav", "music");
        effects.loadDir("sounds");
    }
    void TearDown() override { Clock::instance().reset(); }

    std::shared_ptr<soundtest::MemoryFetcher> fetcher;
    // With true, starting a piece takes the one before it off the list, even when the new id is
    // unknown.
    SoundManager music{true};
    SoundManager effects{false};
};

}

// The id is the file name without its extension, with the group in front if loadFile was given
// one. The folder passed to loadDir does not become part of the id. The broken file is already
// gone here, without a clock step.
TEST_F(SoundManagerTest, RegistersIdsByGroupAndBareNames)
{
    EXPECT_EQ(music.soundIds(), (std::vector<std::string>{"music/LOOP_MAIN_MENU", "music/TownTheme", "music/WalkTheme"}));
    EXPECT_TRUE(effects.hasSound("click"));
    EXPECT_TRUE(effects.hasSound("sword_hit"));
    EXPECT_FALSE(effects.hasSound("broken"));
    EXPECT_FALSE(effects.hasSound("sounds/click"));
}

TEST_F(SoundManagerTest, UndecodableSoundIsReportedOnceAndStaysSilent)
{
    std::vector<std::string> reported;
    SoundManager::onUndecodable = [&](const std::string& id) { reported.push_back(id); };
    SoundManager other(false);
    other.soundFetcher = fetcher;
    other.loadDir("sounds");
    other.loadDir("sounds");
    // The hook is static and captures a local vector by reference, so it must be cleared before
    // that vector goes away.
    SoundManager::onUndecodable = nullptr;
    EXPECT_EQ(reported, (std::vector<std::string>{"broken"}));
    other.playSound("broken");
    EXPECT_FALSE(other.isSoundPlaying("broken"));
}

TEST_F(SoundManagerTest, NewPieceFadesInWhileTheOldFadesOutAndStops)
{
    auto walk = music.getSound("music/WalkTheme");
    auto town = music.getSound("music/TownTheme");
    music.playSound("music/WalkTheme");
    ASSERT_TRUE(music.isSoundPlaying("music/WalkTheme"));
    EXPECT_DOUBLE_EQ(walk->volume(), 1.0);
    // Fades in over 1.5 s while the piece before fades out over 0.5 s.
    music.playSound("music/TownTheme", true, 1.5, 0.5);
    EXPECT_FALSE(music.isSoundPlaying("music/WalkTheme"));  // dropped at once, though still fading
    EXPECT_DOUBLE_EQ(town->volume(), 0.0);
    run(250);
    // After 250 ms the old piece is at 1 - 0.25 / 0.5 = 0.5 and the new one at 0.25 / 1.5 = 1/6.
    // The tolerances allow for about one frame: 33 ms is 0.067 of the short fade and 0.022 of the
    // long one.
    EXPECT_NEAR(walk->volume(), 0.5, 0.07);
    EXPECT_NEAR(town->volume(), 1.0 / 6, 0.03);
    EXPECT_TRUE(walk->isSounding());
    // 550 ms in all, past the 500 ms fade-out. The next run goes past the 1.5 s fade-in.
    run(300);
    EXPECT_FALSE(walk->isSounding());
    EXPECT_DOUBLE_EQ(walk->volume(), 0.0);
    run(1000);
    EXPECT_DOUBLE_EQ(town->volume(), 1.0);
    EXPECT_TRUE(music.isSoundPlaying("music/TownTheme"));
}

TEST_F(SoundManagerTest, PieceBackBeforeItsFadeOutEndsKeepsPlaying)
{
    // Town and straight back: the walk's own fade-out must not silence it afterwards.
    auto walk = music.getSound("music/WalkTheme");
    music.playSound("music/WalkTheme", true);
    music.playSound("music/TownTheme", true, -1, 0.5);
    run(100);
    // The walk comes back after 100 ms of its 500 ms fade-out. The next run passes the time at
    // which the old fade would have stopped it, and the end of the new fade-in as well.
    music.playSound("music/WalkTheme", true, 0.3);
    run(1000);
    EXPECT_TRUE(music.isSoundPlaying("music/WalkTheme"));
    EXPECT_TRUE(walk->isSounding());
    EXPECT_DOUBLE_EQ(walk->volume(), 1.0);
    EXPECT_FALSE(music.isSoundPlaying("music/TownTheme"));
}

TEST_F(SoundManagerTest, MuteAndVolumeNoLongerReachASoundFadingOut)
{
    auto walk = music.getSound("music/WalkTheme");
    auto town = music.getSound("music/TownTheme");
    music.playSound("music/WalkTheme");
    music.playSound("music/TownTheme", false, -1, 2.0);
    run(100);
    // No clock step follows, so the fade itself cannot change this value and any difference would
    // come from the mute or the master volume.
    const double fading = walk->volume();
    music.muteAll(true);
    EXPECT_DOUBLE_EQ(town->volume(), 0.0);
    EXPECT_DOUBLE_EQ(walk->volume(), fading);
    music.muteAll(false);
    music.setMasterVolume(0.4);
    EXPECT_DOUBLE_EQ(town->volume(), 0.4);
    EXPECT_DOUBLE_EQ(walk->volume(), fading);
}

TEST_F(SoundManagerTest, StopWithFadeOutStopsEffectsWhenTheFadeEnds)
{
    effects.playSound("sword_hit");
    effects.playSound("click");
    effects.playSound("click");  // still sounding: not doubled
    // The ids leave the list at once, while the sounds fade for another half second.
    effects.stop(0.5);
    EXPECT_FALSE(effects.isSoundPlaying("sword_hit"));
    EXPECT_FALSE(effects.isSoundPlaying("click"));
    effects.playSound("sword_hit");  // restarted before the old fade ends: that fade must not stop it
    run(1000);
    EXPECT_TRUE(effects.isSoundPlaying("sword_hit"));
    // 3.5 s after the restart, so the 3 s sound has reached its own end.
    run(2500);
    EXPECT_FALSE(effects.isSoundPlaying("sword_hit"));  // ended by itself after its 3 s
}

TEST_F(SoundManagerTest, MutedPieceStartsSilentAndUnmutingRestoresMasterVolume)
{
    auto menu = music.getSound("music/LOOP_MAIN_MENU");
    music.setMasterVolume(0.7);
    music.muteAll(true);
    music.playSound("music/LOOP_MAIN_MENU", true, 2.0);
    // Runs past the 2 s fade-in: muting outranks the fade, so the volume stays at 0.
    run(3000);
    EXPECT_DOUBLE_EQ(menu->volume(), 0.0);
    music.stop(0.5);  // muted: stopped at once
    EXPECT_FALSE(menu->isSounding());

    music.playSound("music/LOOP_MAIN_MENU", true);
    EXPECT_DOUBLE_EQ(menu->volume(), 0.0);
    // With no fade-in asked for, unmuting goes straight to the master volume set before the mute.
    music.muteAll(false);
    EXPECT_DOUBLE_EQ(menu->volume(), 0.7);
}

TEST_F(SoundManagerTest, EndlessLoopKeepsSoundingAndRandomStartLoopsFromTheBeginning)
{
    music.playSound("music/LOOP_MAIN_MENU", true);
    // Seven and a half times the length of the 4 s piece.
    run(30000);
    EXPECT_TRUE(music.isSoundPlaying("music/LOOP_MAIN_MENU"));

    // Random start at 0.5 of 4 s: 2 s to the end, then the endless part.
    music.stop();
    auto menu = music.getSound("music/LOOP_MAIN_MENU");
    music.playSound("music/LOOP_MAIN_MENU", true, -1, -1, true);
    // Muting and unmuting during the first, shorter pass must work as it does in the endless part
    // that follows.
    music.muteAll(true);
    EXPECT_DOUBLE_EQ(menu->volume(), 0.0);
    music.muteAll(false);
    // 2.5 s is past the 2 s that were left, so the endless part is sounding now.
    run(2500);
    EXPECT_TRUE(music.isSoundPlaying("music/LOOP_MAIN_MENU"));
    music.setMasterVolume(0.3);  // reaches the endless part too
    EXPECT_DOUBLE_EQ(menu->volume(), 0.3);
    run(20000);
    EXPECT_TRUE(music.isSoundPlaying("music/LOOP_MAIN_MENU"));
    music.playSound("music/WalkTheme");
    EXPECT_FALSE(music.isSoundPlaying("music/LOOP_MAIN_MENU"));
}

TEST_F(SoundManagerTest, CompletionDropsTheSoundAndUnknownIdStillStopsMusic)
{
    effects.playSound("click");
    run(200);
    EXPECT_FALSE(effects.isSoundPlaying("click"));

    music.playSound("music/WalkTheme");
    music.playSound("music/NoSuchPiece");
    EXPECT_FALSE(music.isSoundPlaying("music/WalkTheme"));
}

// Reloading a file swaps the registered sound, while the start already made plays on. Unloading
// the id must still find and stop that older start.
TEST_F(SoundManagerTest, ReplacedSoundKeepsPlayingUntilItsIdIsUnloaded)
{
    effects.playSound("sword_hit");
    effects.loadFile("sounds/sword_hit.wav");  // replaces the registry entry only
    run(500);
    EXPECT_TRUE(effects.isSoundPlaying("sword_hit"));
    effects.unLoadSound("sword_hit");
    EXPECT_FALSE(effects.isSoundPlaying("sword_hit"));
    EXPECT_FALSE(effects.hasSound("sword_hit"));
    effects.unLoadSound("sword_hit");  // not registered: ignored
}

TEST_F(SoundManagerTest, NoFetcherOrMissingFileLoadsNothing)
{
    SoundManager silent(false);
    silent.loadFile("sounds/click.wav");
    silent.soundFetcher = fetcher;
    silent.loadFile("sounds/none.wav");
    EXPECT_TRUE(silent.soundIds().empty());
}

TEST_F(SoundManagerTest, SoundsDecodedOnThePoolPlayAndAFailureLeavesTheRegistryLater)
{
    // The manual pool decodes nothing until runAll is called. Ownership passes to install, so the
    // raw pointer is kept to drive it and is valid only while the pool is installed.
    auto manual = std::make_unique<engine::ManualDecodePool>();
    engine::ManualDecodePool* pool = manual.get();
    engine::DecodePool::install(std::move(manual));
    std::vector<std::string> reported;
    SoundManager::onUndecodable = [&](const std::string& id) { reported.push_back(id); };
    SoundManager other(false);
    other.soundFetcher = fetcher;
    other.loadFile("sounds/broken.wav");
    other.loadFile("sounds/sword_hit.wav");
    // Registered at once, decoded later.
    EXPECT_TRUE(other.hasSound("broken"));
    EXPECT_TRUE(other.hasSound("sword_hit"));
    pool->runAll();
    EXPECT_TRUE(reported.empty()) << "reported on the worker";
    // The failure found by the pool is handed over at a clock step: one frame later it is reported
    // and the id leaves the registry.
    run(1000.0 / 30.0);
    EXPECT_EQ(reported, (std::vector<std::string>{"broken"}));
    EXPECT_FALSE(other.hasSound("broken"));
    other.playSound("sword_hit");
    EXPECT_TRUE(other.isSoundPlaying("sword_hit"));
    // Just past the 3 s of the sound, so the length found by the later decoding is the one in use.
    run(3100);
    EXPECT_FALSE(other.isSoundPlaying("sword_hit")) << "played with the decoded length";
    // Both settings are process-wide, and the hook captures a local vector, so they are put back
    // for the tests that follow.
    SoundManager::onUndecodable = nullptr;
    engine::DecodePool::install(nullptr);
}

TEST_F(SoundManagerTest, PlayingAnIdThatStillSoundsNeitherRestartsNorStopsIt)
{
    struct Case {
        SoundManager* player;
        const char* id;
        double again, after; // ms: asked again, then looked at past its first end
    };
    // The effect lasts 3 s and is asked for again at 2 s; a restart would still sound at the check
    // at 3.3 s. The piece lasts about 10.4 s, is asked for again at 9 s and checked at 11 s.
    for (const Case& c : {Case{&effects, "sword_hit", 2000, 1300}, Case{&music, "music/WalkTheme", 9000, 2000}}) {
        SCOPED_TRACE(c.id);
        auto sound = c.player->getSound(c.id);
        c.player->playSound(c.id);
        run(c.again);
        c.player->playSound(c.id);
        EXPECT_TRUE(c.player->isSoundPlaying(c.id));
        EXPECT_DOUBLE_EQ(sound->volume(), 1.0);
        run(c.after); // past the end of the first start: no second one runs on
        EXPECT_FALSE(sound->isSounding());
        EXPECT_FALSE(c.player->isSoundPlaying(c.id));
    }
}
