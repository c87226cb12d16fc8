// The game's program: the window (or a headless stage), the device shell, and the loop.
//
//   zarkwell [--fullscreen] [--window WxH] [--app-dir D] [--storage-dir D] [--external-dir D]
//            [--renderer software|opengl]   (by default OpenGL, unless it is a software rasterizer)
//   zarkwell --headless --frames N [--screenshot FILE]   (manual clock, no sleeping, no sound)
//   zarkwell --test-loading   the developers' loading test: the map, the inventory, the
//                             journal and the town follow one another by themselves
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
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

namespace {

// Of the 33 ms of a frame, what uploading new textures may take.
constexpr double uploadBudgetMs = 10;

struct Options {
    bool headless = false;
    bool fullscreen = false;
    bool testLoading = false;
    engine::render::RendererRequest renderer = engine::render::RendererRequest::Automatic;
    long frames = 0;
    std::string screenshot;
    int width = 960;
    int height = 640;
};

Options parse(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--headless")
            o.headless = true;
        else if (a == "--fullscreen")
            o.fullscreen = true;
        else if (a == "--test-loading")
            o.testLoading = true;
        else if (a == "--frames")
            o.frames = std::strtol(next().c_str(), nullptr, 10);
        else if (a == "--screenshot")
            o.screenshot = next();
        else if (a == "--renderer") {
            const std::string kind = next();
            if (!engine::render::parseRendererRequest(kind, o.renderer))
                std::fprintf(stderr, "zarkwell: --renderer takes software or opengl, not \"%s\"\n", kind.c_str());
        }
        else if (a == "--window") {
            std::string size = next();
            if (std::sscanf(size.c_str(), "%dx%d", &o.width, &o.height) != 2 || o.width < 160 || o.height < 120) {
                o.width = 960;
                o.height = 640;
            }
        }
    }
    return o;
}

}

int main(int argc, char** argv)
{
    engine::io::Folders::instance().configure(argc, argv);
    try {
        engine::io::Folders::instance().prepareStorage();
    } catch (const std::exception& e) {
        // Better no game than the player's state in a folder others can read or replace.
        std::fprintf(stderr, "zarkwell: %s\n", e.what());
        return 1;
    }
    const Options options = parse(argc, argv);
    TestManager::testLoadingRequested = options.testLoading;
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
    appOptions.renderer = options.renderer;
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
