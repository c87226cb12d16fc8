// Time from the start of the program to the title menu on the headless stage. The
// manual clock moves 1/30 s a frame without sleeping, so the waits the start-up
// prescribes (the studio logo, the loading pauses) cost no wall time: what is
// measured is the work alone. Prints one line per run and the best of them.
#include "GameStage.h"
#include "ZarkwellMobile.h"
#include "engine/app/App.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Clock.h"
#include "engine/io/Folders.h"
#include "screens/ScreenManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

namespace {

struct Run {
    double toTitleMs = -1;
    double firstFrameMs = 0;
    int frames = 0;
};

Run runOnce(const std::filesystem::path& root)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto ms = [&] { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); };

    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "storage");
    engine::Clock::instance().reset();
    engine::io::Folders::instance().set(ZW_APP_DIR, root / "storage", root / "external");
    engine::app::AppOptions options;
    options.headless = true;
    engine::app::App app(options);
    ZarkwellMobile shell(app);

    Run run;
    for (int i = 0; i < 30 * 30; ++i) {
        app.frame(1000.0 / 30.0);
        if (i == 0)
            run.firstFrameMs = ms();
        auto& manager = GameStage::screenManager;
        if (manager && manager->activeScreenName() == "MainMenuScreen" && !manager->isSwitching()) {
            run.toTitleMs = ms();
            run.frames = i + 1;
            break;
        }
    }
    return run;
}

}

int main()
{
    engine::audio::AudioDevice::install(nullptr);  // silent: headless keeps no real time
    const auto root = std::filesystem::temp_directory_path() / "zw-bench-startup";
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        Run run = runOnce(root);
        if (run.toTitleMs < 0) {
            std::printf("run %d: the title menu was not reached in 900 frames\n", i + 1);
            return 1;
        }
        std::printf("run %d: title menu after %.1f ms of work (%d frames of game time, first frame at %.1f ms)\n",
            i + 1, run.toTitleMs, run.frames, run.firstFrameMs);
        best = std::min(best, run.toTitleMs);
    }
    std::printf("startup_to_title_ms=%.1f (best of 5; goal under 300)\n", best);
    std::filesystem::remove_all(root);
    return 0;
}
