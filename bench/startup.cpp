// Time from the start of the program to the title menu on the headless stage. The
// manual clock moves 1/30 s a frame without sleeping, so the waits the start-up
// prescribes (the studio logo, the loading pauses) cost no wall time: what is
// measured is the work alone, with pictures decoding on the worker pool as in the game.
//
// Beside it, the floor: the same picture files decoded and uploaded on one thread by
// SDL_image alone, which is what the start-up would cost if it did nothing else.
// Each run is the first start of a fresh process (this program started again with
// --one-run), so nothing of an earlier start is reused. Prints one line per run and
// then the median run, with the range of the runs:
//   startup_ms=... longest_frame_ms=... floor_ms=... ratio=...
//
// With --with-sound every run is a first start with sound: the expansion archive is in
// place to be unpacked and the sounds decode for SDL_mixer (on SDL_AUDIODRIVER=dummy
// when there is no sound card).
// With --storage DIR every run starts on a copy of that storage folder: a returning
// player's (make one with `zarkwell-dev play --storage DIR`).
#include "GameStage.h"
#include "ZarkwellMobile.h"
#include "engine/app/App.h"
#include "engine/assets/PictureLoader.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Clock.h"
#include "engine/core/DecodePool.h"
#include "engine/io/Folders.h"
#include "engine/render/Renderer.h"
#include "screens/ScreenManager.h"

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using WallClock = std::chrono::steady_clock;

double msSince(WallClock::time_point start)
{
    return std::chrono::duration<double, std::milli>(WallClock::now() - start).count();
}

struct Run {
    double toTitleMs = -1;
    double longestFrameMs = 0;
    double floorMs = 0;
    int frames = 0;
    std::size_t pictures = 0;
};

// Every picture of the run, read and uploaded the plain way, one after another.
double floorOf(const std::vector<std::string>& files)
{
    SDL_Renderer* renderer = engine::render::Renderer::current()->sdl();
    const auto start = WallClock::now();
    for (const std::string& file : files)
        if (SDL_Texture* texture = IMG_LoadTexture(renderer, file.c_str()))
            SDL_DestroyTexture(texture);
    return msSince(start);
}

Run runOnce(const std::filesystem::path& root, bool withSound, const std::string& storage)
{
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "storage");
    if (!storage.empty())
        std::filesystem::copy(storage, root / "storage", std::filesystem::copy_options::recursive);
    if (withSound) {
        const auto obb = root / "external/Android/obb/air.Zarkwell";
        std::filesystem::create_directories(obb);
        std::filesystem::copy_file(std::filesystem::path(ZW_APP_DIR) / "main.1.air.Zarkwell.obb",
            obb / "main.1.air.Zarkwell.obb");
    }
    engine::Clock::instance().reset();
    engine::assets::PictureLoader::instance().clearUploadedFiles();
    const auto start = WallClock::now();
    engine::io::Folders::instance().set(ZW_APP_DIR, root / "storage", root / "external");
    engine::app::AppOptions options;
    options.headless = true;
    engine::app::App app(options);
    ZarkwellMobile shell(app);

    // Frames of the manual clock cost next to nothing, so the start waits for the
    // workers by wall time, not by a count of frames.
    Run run;
    for (int i = 0; msSince(start) < 20000; ++i) {
        const auto frameStart = WallClock::now();
        app.frame(1000.0 / 30.0);
        run.longestFrameMs = std::max(run.longestFrameMs, msSince(frameStart));
        auto& manager = GameStage::screenManager;
        if (manager && manager->activeScreenName() == "MainMenuScreen" && !manager->isSwitching()) {
            run.toTitleMs = msSince(start);
            run.frames = i + 1;
            break;
        }
    }
    const auto files = engine::assets::PictureLoader::instance().uploadedFiles();
    run.pictures = files.size();
    run.floorMs = floorOf(files);
    return run;
}

// One start in this process; prints its figures as one machine-read line.
int oneRun(bool withSound, const std::string& storage)
{
    // Silent unless asked: the silent device keeps no real time, as headless runs need.
    engine::audio::AudioDevice::install(withSound ? engine::audio::AudioDevice::openBest() : nullptr);
    engine::DecodePool::install(std::make_unique<engine::ThreadDecodePool>());
    engine::assets::PictureLoader::instance().setFrameBudgetMs(10);
    const auto root = std::filesystem::temp_directory_path() / ("zw-bench-startup-" + std::to_string(getpid()));
    const Run run = runOnce(root, withSound, storage);
    std::printf("%.3f %.3f %.3f %d %zu\n", run.toTitleMs, run.longestFrameMs, run.floorMs, run.frames, run.pictures);
    engine::audio::AudioDevice::install(nullptr);
    engine::DecodePool::install(nullptr);
    std::filesystem::remove_all(root);
    return run.toTitleMs < 0 ? 1 : 0;
}

// The same program started again for one run; false when it failed.
bool freshProcess(const std::string& self, bool withSound, const std::string& storage, Run& run)
{
    std::string command = "'" + self + "' --one-run";
    if (withSound)
        command += " --with-sound";
    if (!storage.empty())
        command += " --storage '" + storage + "'";
    FILE* child = popen(command.c_str(), "r");
    if (!child)
        return false;
    char line[256] = {};
    bool read = false;
    while (std::fgets(line, sizeof line, child))
        read = std::sscanf(line, "%lf %lf %lf %d %zu", &run.toTitleMs, &run.longestFrameMs, &run.floorMs, &run.frames,
                   &run.pictures) == 5;
    return pclose(child) == 0 && read;
}

}

int main(int argc, char** argv)
{
    bool withSound = false, one = false;
    std::string storage;
    for (int i = 1; i < argc; ++i) {
        withSound = withSound || std::strcmp(argv[i], "--with-sound") == 0;
        one = one || std::strcmp(argv[i], "--one-run") == 0;
        if (std::strcmp(argv[i], "--storage") == 0 && i + 1 < argc)
            storage = std::filesystem::absolute(argv[++i]).string();
    }
    if (!storage.empty() && !std::filesystem::is_directory(storage)) {
        std::fprintf(stderr, "no storage folder %s\n", storage.c_str());
        return 2;
    }
    if (one)
        return oneRun(withSound, storage);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<Run> runs;
    for (int i = 0; i < 5; ++i) {
        Run run;
        if (!freshProcess(self, withSound, storage, run)) {
            std::printf("run %d: the title menu was not reached in 20 s\n", i + 1);
            return 1;
        }
        std::printf("run %d: title menu after %.1f ms of work (%d frames, longest frame %.1f ms); "
                    "floor %.1f ms for its %zu pictures\n",
            i + 1, run.toTitleMs, run.frames, run.longestFrameMs, run.floorMs, run.pictures);
        runs.push_back(run);
    }
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.toTitleMs < b.toTitleMs; });
    const Run& median = runs[runs.size() / 2];
    std::printf("startup_ms=%.1f longest_frame_ms=%.1f floor_ms=%.1f ratio=%.2f "
                "(median of 5 first starts, %.1f to %.1f ms%s%s; goals: under 100 ms, no frame over 33 ms, "
                "ratio under 0.6)\n",
        median.toTitleMs, median.longestFrameMs, median.floorMs,
        median.floorMs > 0 ? median.toTitleMs / median.floorMs : 0.0, runs.front().toTitleMs, runs.back().toTitleMs,
        withSound ? ", with sound" : "", storage.empty() ? ", fresh folder" : ", returning player's folder");
    return 0;
}
