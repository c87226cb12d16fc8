// Time from the start of the program to the title menu on the headless stage. The
// manual clock moves 1/30 s a frame without sleeping, so the waits the start-up
// prescribes (the studio logo, the loading pauses) cost no wall time: what is
// measured is the work alone, with pictures decoding on the worker pool as in the game.
//
// Beside it, the floor: the same picture files decoded and uploaded on one thread by
// SDL_image alone, which is what the start-up would cost if it did nothing else.
// Prints one line per run and then, for the best run,
//   startup_ms=... longest_frame_ms=... floor_ms=... ratio=...
//
// With --with-sound every run is a first start with sound: the expansion archive is in
// place to be unpacked and the sounds decode for SDL_mixer (on SDL_AUDIODRIVER=dummy
// when there is no sound card).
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

Run runOnce(const std::filesystem::path& root, bool withSound)
{
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "storage");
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

}

int main(int argc, char** argv)
{
    bool withSound = false;
    for (int i = 1; i < argc; ++i)
        withSound = withSound || std::strcmp(argv[i], "--with-sound") == 0;
    // Silent unless asked: the silent device keeps no real time, as headless runs need.
    engine::audio::AudioDevice::install(withSound ? engine::audio::AudioDevice::openBest() : nullptr);
    engine::DecodePool::install(std::make_unique<engine::ThreadDecodePool>());
    engine::assets::PictureLoader::instance().setFrameBudgetMs(10);
    const auto root = std::filesystem::temp_directory_path() / "zw-bench-startup";
    Run best;
    for (int i = 0; i < 5; ++i) {
        Run run = runOnce(root, withSound);
        if (run.toTitleMs < 0) {
            std::printf("run %d: the title menu was not reached in 20 s\n", i + 1);
            return 1;
        }
        std::printf("run %d: title menu after %.1f ms of work (%d frames, longest frame %.1f ms); "
                    "floor %.1f ms for its %zu pictures\n",
            i + 1, run.toTitleMs, run.frames, run.longestFrameMs, run.floorMs, run.pictures);
        if (best.toTitleMs < 0 || run.toTitleMs < best.toTitleMs)
            best = run;
    }
    std::printf("startup_ms=%.1f longest_frame_ms=%.1f floor_ms=%.1f ratio=%.2f "
                "(best of 5%s; goals: under 100 ms, no frame over 33 ms, ratio under 0.6)\n",
        best.toTitleMs, best.longestFrameMs, best.floorMs, best.floorMs > 0 ? best.toTitleMs / best.floorMs : 0.0,
        withSound ? ", first starts with sound" : "");
    engine::audio::AudioDevice::install(nullptr);
    engine::DecodePool::install(nullptr);
    std::filesystem::remove_all(root);
    return 0;
}
