// zarkwell-dev play: the whole game played headless from the studio logo by a scripted
// player's taps, ending with one line of what happened:
//
//   zarkwell-dev play --seed 9 --turns 300 --storage /tmp/zw-play [--screenshots DIR] [--memory-every 250]
//                     [--app-dir DIR] [--clumsy]
//
// --clumsy plays with a clumsy player's fingers (double and triple taps, taps during
// fades and walks, drags that begin on buttons, Escape answered no) and adds
// stranded=N (stretches of ten seconds with nothing to tap) and misfires=N (drags that
// fired a control) to the line; both must be 0.
//
// The storage folder is emptied first, so every run is a first start. The exit code is
// 0 when the tutorial was finished, no error reached the log and Continue brought back
// the state the exit left.
#include "DevCommand.h"
#include "GamePlayer.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Random.h"

#include <cstdio>
#include <filesystem>

#include <malloc.h>

namespace {

int runPlay(const std::vector<std::string>& words)
{
    const dev::DevArgs args(words);
    dev::GamePlayer::Options options;
    options.seed = static_cast<uint64_t>(args.getInt("--seed", 9));
    options.turns = static_cast<unsigned>(args.getInt("--turns", 300));
    options.appDir = args.get("--app-dir", ZW_APP_DIR);
    options.storageDir = args.get("--storage", (std::filesystem::temp_directory_path() / "zarkwell-dev-play").string());
    options.screenshotDir = args.get("--screenshots", "");
    options.memoryEvery = static_cast<unsigned>(args.getInt("--memory-every", 0));
    options.clumsy = args.has("--clumsy");
    options.onMemorySample = [](const std::string& when, double mib) {
        std::printf("memory %s rss_mib=%.1f\n", when.c_str(), mib);
        std::fflush(stdout);
    };
    std::filesystem::remove_all(options.storageDir);

    // Headless runs keep no real time: silent, and pictures decode in step with frames.
    // The allocator still behaves as in the game, whose decode workers have every big
    // pixel buffer mapped on its own and given back when freed; without that the
    // memory figures would count the holes a screen's pictures leave in the heap.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    engine::audio::AudioDevice::install(nullptr);
    engine::Random::install(std::make_unique<engine::SeededRandom>(options.seed));
    dev::GamePlayer player(options);
    const dev::GamePlayer::Tally tally = player.run();
    if (!player.firstMismatch().empty())
        std::fprintf(stderr, "first mismatch:\n%s\n", player.firstMismatch().c_str());
    if (options.memoryEvery)
        std::printf("memory end rss_mib=%.1f play_peak_rss_mib=%.1f peak_rss_mib=%.1f\n",
            dev::GamePlayer::residentMib(), player.playPeakMib(), dev::GamePlayer::residentMib(true));
    std::printf("%s\n", dev::GamePlayer::summary(tally).c_str());
    std::fflush(stdout);
    return tally.tutorialDone && tally.errors == 0 && tally.mismatches == 0 && tally.faults == 0 && tally.stranded == 0
            && tally.misfires == 0
        ? 0
        : 1;
}

const dev::DevCommandRegistration command({"play",
    "play [--seed S] [--turns N] [--storage DIR] [--screenshots DIR] [--memory-every N] [--app-dir D] [--clumsy]: the whole game by taps, "
    "from the studio logo through the tutorial and N turns to an exit and Continue",
    runPlay});

}
