// The game's program: the window (or a headless stage), the device shell, and the loop.
//
//   zarkwell [--fullscreen] [--window WxH] [--app-dir D] [--storage-dir D] [--external-dir D]
//            [--renderer software|opengl]   (by default OpenGL, unless it is a software rasterizer)
//   zarkwell --headless --frames N [--screenshot FILE]   (manual clock, no sleeping, no sound)
//   zarkwell --test-loading   the developers' loading test: the map, the inventory, the
//                             journal and the town follow one another by themselves
//   zarkwell --ad-stand-in    the desktop's stand-ins for the ad services: a strip where
//                             the banner would be, a paying countdown for the video
//   zarkwell --help | --version
#include "CommandLine.h"
#include "TestManager.h"
#include "ZarkwellMobile.h"
#include "common/Helper.h"
#include "engine/app/App.h"
#include "engine/assets/PictureLoader.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/DecodePool.h"
#include "engine/core/Random.h"
#include "engine/display/Event.h"
#include "engine/io/Folders.h"
#include "engine/render/RendererChoice.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

namespace {

// Of the 33 ms of a frame, what uploading new textures may take.
constexpr double uploadBudgetMs = 10;

}

int main(int argc, char** argv)
{
    // The command line is read, and the display looked for, before anything is made:
    // a question, a typing error or a missing display leaves no folder behind.
    const CommandLine options = CommandLine::parse(argc, argv);
    switch (options.action) {
    case CommandLine::Action::PrintHelp: std::fputs(CommandLine::usage().c_str(), stdout); return 0;
    case CommandLine::Action::PrintVersion: std::fputs(CommandLine::versionLine().c_str(), stdout); return 0;
    case CommandLine::Action::Refuse:
        std::fprintf(stderr, "zarkwell: %s\n", options.error.c_str());
        return CommandLine::refusedExitCode;
    case CommandLine::Action::Play: break;
    }
    if (!options.headless)
        if (const std::string problem = engine::app::App::displayProblem(); !problem.empty()) {
            std::fprintf(stderr, "zarkwell: %s\n", problem.c_str());
            return 1;
        }
    engine::io::Folders::instance().configure(argc, argv);
    try {
        engine::io::Folders::instance().prepareStorage();
    } catch (const std::exception& e) {
        // Better no game than the player's state in a folder others can read or replace.
        std::fprintf(stderr, "zarkwell: %s\n", e.what());
        return 1;
    }
    TestManager::testLoadingRequested = options.testLoading;
    TestManager::adStandIn = options.adStandIn;
    engine::Random::install(std::make_unique<engine::SeededRandom>());
    // Pictures and sounds decode on a few worker threads from here on; the main thread
    // uploads them a few a frame, so the loading animation never stops. Headless runs
    // keep no real time: they decode in step with their frames, so the same number of
    // frames always shows the same picture.
    if (!options.headless) {
        engine::DecodePool::install(std::make_unique<engine::ThreadDecodePool>());
        engine::assets::PictureLoader::instance().setFrameBudgetMs(uploadBudgetMs);
    }
    // The workers finish before anything they hand results to is torn down.
    struct JoinWorkers {
        ~JoinWorkers() { engine::DecodePool::install(nullptr); }
    } joinWorkers;

    engine::app::AppOptions appOptions;
    appOptions.headless = options.headless;
    appOptions.fullscreen = options.fullscreen;
    appOptions.windowWidth = options.width;
    appOptions.windowHeight = options.height;
    // The command line has checked the word already.
    if (!options.renderer.empty())
        engine::render::parseRendererRequest(options.renderer, appOptions.renderer);
    try {
        engine::app::App app(appOptions);
        if (!options.headless)
            std::fprintf(stderr, "zarkwell: renderer %s: %s\n", engine::render::nameOf(app.rendererChoice().kind),
                app.rendererChoice().reason.c_str());
        // Headless runs keep no real time, so they play silently.
        engine::audio::AudioDevice::install(options.headless ? nullptr : engine::audio::AudioDevice::openBest());
        app.setErrorHandler([](const std::string& message) {
            std::fprintf(stderr, "zarkwell: %s\n", message.c_str());
            Helper::logError("main loop", message, true);
        });
        auto audio = app.stage()->addEventListener(engine::display::Event::ENTER_FRAME,
            [](engine::display::Event&) { engine::audio::AudioDevice::instance().update(); });

        ZarkwellMobile shell(app);
        if (!options.headless)
            return app.run();

        for (long i = 0; i < options.frames && app.isRunning(); ++i)
            app.frame(1000.0 / 30.0);
        if (!options.screenshot.empty())
            app.screenshot(options.screenshot);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zarkwell: %s\n", e.what());
        return 1;
    }
}
