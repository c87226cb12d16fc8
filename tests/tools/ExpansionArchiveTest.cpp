// The expansion archive: exactly the sound files the game loads, as 22,050 Hz mono WAV
// or MP3, loops that join without a click, nothing clipped, under 40 MB in all.
#include "ArtTestSupport.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

using namespace arttest;

namespace {

const std::string kArchive = "/main.1.air.Zarkwell.obb";

// Builds the full list of entry paths: ten fixed names, five dice throws and nine battle loops, 24
// in all. A sound added to or dropped from the archive must be changed here too.
std::set<std::string> expectedEntries()
{
    std::set<std::string> out = {"audio/sounds/click.wav", "audio/sounds/tolvane_appearing.wav",
                                 "audio/sounds/sword_hit.wav", "audio/sounds/battle_dice_remove.wav",
                                 "audio/music/LOOP_MAIN_MENU.wav", "audio/music/Dice_intro_mp3.mp3",
                                 "audio/music/WalkTheme.mp3", "audio/music/PrepareForBattle.mp3",
                                 "audio/music/TownTheme.mp3", "audio/battle/LOOP_BOSS1.wav"};
    for (int n = 1; n <= 5; ++n)
        out.insert("audio/sounds/battle_dice_throw" + std::to_string(n) + ".wav");
    for (int n = 1; n <= 9; ++n)
        out.insert("audio/battle/LOOP_BATTLE" + std::to_string(n) + ".wav");
    return out;
}

// Owns the zip handle for the life of a test. A failed open leaves the handle null, so callers
// must check isOpen before asking for names or contents. Closing uses zip_discard, which never
// writes to the archive.
class Archive {
public:
    Archive() { _zip = zip_open((appDir() + kArchive).c_str(), ZIP_RDONLY, nullptr); }
    ~Archive()
    {
        if (_zip)
            zip_discard(_zip);
    }
    bool isOpen() const { return _zip != nullptr; }
    // Returns a vector rather than a set so that a name stored twice stays visible to the caller.
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (zip_int64_t i = 0; i < zip_get_num_entries(_zip, 0); ++i)
            out.push_back(zip_get_name(_zip, zip_uint64_t(i), 0));
        return out;
    }
    std::string read(const std::string& name) const
    {
        zip_stat_t st;
        // The stat supplies the uncompressed size, which sets the buffer's length before reading.
        // An absent entry gives an empty string, which the callers treat as a failure.
        if (zip_stat(_zip, name.c_str(), 0, &st) != 0)
            return {};
        zip_file_t* f = zip_fopen(_zip, name.c_str(), 0);
        std::string bytes(st.size, '\0');
        zip_fread(f, bytes.data(), st.size);
        zip_fclose(f);
        return bytes;
    }

private:
    zip_t* _zip = nullptr;
};

// A loop must come round to where it started: the last sample sits on the first one's
// level, and the step across the join is no larger than the loop's usual steps.
void expectSeamlessLoop(const PcmSound& sound, const std::string& name)
{
    SCOPED_TRACE(name);
    // parseWav reports rate 0 for bytes it rejects, so this fatal check also protects the division
    // by the rate below.
    ASSERT_EQ(sound.rate, 22050);
    ASSERT_EQ(sound.channels, 1);
    const auto& s = sound.samples;
    const double seconds = double(s.size()) / sound.rate;
    EXPECT_GE(seconds, 30.0);
    EXPECT_LE(seconds, 60.0);
    EXPECT_LE(std::abs(int(s.front()) - int(s.back())), 2);
    std::vector<int> steps;
    for (std::size_t i = 1; i < s.size(); ++i)
        steps.push_back(std::abs(int(s[i]) - int(s[i - 1])));
    // Puts the 99th percentile step in its place without sorting the rest; of 1000 steps it is the
    // one at index 990. Using it rather than the largest keeps a few sharp attacks from loosening
    // the limit.
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    // The floor of 2 keeps a very quiet loop, whose usual steps may be 0, from needing an exact
    // match.
    EXPECT_LE(std::abs(int(s.front()) - int(s.back())), std::max(2, steps[steps.size() * 99 / 100]));
}

void expectUnclipped(const PcmSound& sound, const std::string& name)
{
    int peak = 0;
    // Widening to int first matters for -32768, whose absolute value does not fit in 16 bits.
    for (std::int16_t v : sound.samples)
        peak = std::max(peak, std::abs(int(v)));
    // Full scale is 32767, so the limit leaves a margin of a little over one percent.
    EXPECT_LT(peak, 32300) << name << " touches full scale";
    EXPECT_GT(peak, 3000) << name << " is nearly silent";
}

}

TEST(ExpansionArchive, HoldsExactlyTheGameSounds)
{
    Archive archive;
    ASSERT_TRUE(archive.isOpen()) << "build the media target first";
    auto names = archive.names();
    std::set<std::string> held(names.begin(), names.end());
    // The set drops repeats, so the two sizes differ exactly when a name occurs more than once.
    EXPECT_EQ(names.size(), held.size()) << "an entry is stored twice";
    EXPECT_EQ(held, expectedEntries());
    EXPECT_LT(std::filesystem::file_size(appDir() + kArchive), 40u * 1024 * 1024);
}

TEST(ExpansionArchive, SoundsAreMonoAtTheirRateAndUnclipped)
{
    Archive archive;
    ASSERT_TRUE(archive.isOpen());
    for (const auto& name : expectedEntries()) {
        const std::string bytes = archive.read(name);
        ASSERT_FALSE(bytes.empty()) << name;
        if (name.size() > 4 && name.substr(name.size() - 4) == ".mp3") {
            // An MP3 starts with its first frame's sync bits (our encoder writes no ID3 tag).
            ASSERT_GE(bytes.size(), 2u);
            EXPECT_EQ(std::uint8_t(bytes[0]), 0xFF) << name;
            // The frame sync is eleven set bits: all of the first byte and the top three of the
            // second. The mask ignores the rest, so 0xFB passes, as 0xFB & 0xE0 is 0xE0.
            EXPECT_EQ(std::uint8_t(bytes[1]) & 0xE0, 0xE0) << name;
            continue;
        }
        PcmSound sound = parseWav(bytes);
        EXPECT_EQ(sound.rate, 22050) << name;
        EXPECT_EQ(sound.channels, 1) << name;
        expectUnclipped(sound, name);
    }
}

TEST(ExpansionArchive, LoopsJoinWithoutAClick)
{
    Archive archive;
    ASSERT_TRUE(archive.isOpen());
    // The LOOP_ marker picks the main menu, boss and nine battle loops, all WAV entries that
    // parseWav can read.
    for (const auto& name : expectedEntries())
        if (name.find("LOOP_") != std::string::npos)
            expectSeamlessLoop(parseWav(archive.read(name)), name);
    // The MP3 pieces are checked on the samples they were encoded from.
    for (const char* piece : {"WalkTheme", "PrepareForBattle", "TownTheme", "Dice_intro_mp3"}) {
        // These sources lie beside the application folder, not in the archive. The same length,
        // join and level limits apply to them as to the WAV loops.
        const std::string path = appDir() + "/../art/loops/" + piece + ".wav";
        PcmSound sound = parseWav(readFile(path));
        ASSERT_GT(sound.rate, 0) << path;
        expectSeamlessLoop(sound, piece);
        expectUnclipped(sound, piece);
    }
}
