// Screen switches as a player makes them: a fight on the road (map -> battle -> map)
// and the same again, then a town visit (map -> town -> shop, back to the map) and the
// same again. For each, the
// work from the request (the tap) to the first frame that shows the new screen, with
// pictures decoding on the worker pool as in the game. The manual clock moves 1/30 s a
// frame without sleeping, so the fade's and the overlay's fixed times cost no wall
// time: what is measured is the work. Every frame is drawn (at 960 x 640 on the
// software renderer of the headless stage), but the drawing, the same few frames of
// the overlay and the fade in both rounds, is left out of the switch's time and is in
// its longest frame (of both rounds).
//
// Prints one line a switch:
//   switch=map-battle first_ms=... again_ms=... longest_frame_ms=... first_cpu_ms=... again_cpu_ms=...
//       first_pictures=N again_pictures=N
// (cpu: the processor time of every thread, the decoding workers' included, which a
// loaded machine disturbs less) and the peak resident memory of the run.
// Goals: a second map -> battle -> map decodes no picture (again_ms at most 0.3 x
// first_ms), and no frame of any switch over 33 ms.
#include "GameShell.h"
#include "engine/assets/PictureLoader.h"
#include "engine/core/DecodePool.h"
#include "model/battle/BattleModel.h"
#include "model/characters/Monster.h"
#include "base/BaseScreen.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double frameMs = 1000.0 / 30;
using WallClock = std::chrono::steady_clock;

double msSince(WallClock::time_point start)
{
    return std::chrono::duration<double, std::milli>(WallClock::now() - start).count();
}

double peakRssMib()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return -1;
}

struct Switch {
    const char* name;
    std::function<void()> request;
};

// The same battle every time: the same monster, background and music.
void startBattle()
{
    engine::Random::install(std::make_unique<engine::SeededRandom>(11));
    auto monster = model::characters::Monster::generateMonsterByLevel(4);
    GameStage::screenManager->activateBattle(std::make_shared<model::battle::BattleModel>(Game::player, monster));
}

template <class Screen>
std::function<void()> to()
{
    return [] { GameStage::screenManager->activateScreen<Screen>(); };
}

std::vector<Switch> switches()
{
    return {
        {"map-battle", startBattle},
        {"battle-map", to<MapScreen>()},
        {"map-town", to<TownScreen>()},
        {"town-shop", to<ShopScreen>()},
    };
}

double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Measure {
    double ms = -1;
    double cpuMs = -1;
    double longestFrameMs = 0;
    std::size_t pictures = 0;
};

// One frame, drawn; returns its time without the drawing (a window's frame draws itself).
double frame(engine::app::App& app, double& longest)
{
    const auto start = WallClock::now();
    app.frame(frameMs);
    const double work = msSince(start);
    if (app.isHeadless())
        app.render();
    longest = std::max(longest, msSince(start));
    return work;
}

// Frames until the switch in progress is over and its screen has settled (the fade
// out, the figures' entrance), so the next request starts from a screen at rest.
void settle(engine::app::App& app)
{
    double ignored = 0;
    for (int i = 0; i < 900 && GameStage::screenManager->isSwitching(); ++i)
        frame(app, ignored);
    for (int i = 0; i < 60; ++i)
        frame(app, ignored);
}

Measure run(engine::app::App& app, const Switch& s)
{
    auto& loader = engine::assets::PictureLoader::instance();
    loader.clearUploadedFiles();
    const auto before = GameStage::screenManager->activeScreen();
    Measure m;
    const auto start = WallClock::now();
    const double startCpu = processCpuMs();
    s.request();
    double work = msSince(start);
    for (int i = 0; i < 3000; ++i) {
        work += frame(app, m.longestFrameMs);
        const auto& now = GameStage::screenManager->activeScreen();
        if (now && now != before && now->stage()) {
            m.ms = work;
            m.cpuMs = processCpuMs() - startCpu;
            break;
        }
    }
    settle(app);
    m.pictures = loader.uploadedFiles().size();
    if (std::getenv("ZW_BENCH_LIST")) {
        std::printf("  %s: textures %.1f MiB, of them kept %.1f MiB\n", s.name,
            double(engine::render::Renderer::current()->textureBytes()) / 1048576.0,
            double(loader.keptBytes()) / 1048576.0);
        for (const auto& f : loader.uploadedFiles())
            std::printf("  %s: %s\n", s.name, f.c_str());
    }
    return m;
}

}

int main(int argc, char** argv)
{
    bool windowed = false;
    for (int i = 1; i < argc; ++i) {
        windowed = windowed || std::strcmp(argv[i], "--window") == 0;
        if (std::strcmp(argv[i], "--budget-mib") == 0 && i + 1 < argc)
            engine::assets::PictureLoader::instance().setTextureBudgetBytes(std::strtoul(argv[++i], nullptr, 10) << 20);
    }
    engine::DecodePool::install(std::make_unique<engine::ThreadDecodePool>());
    engine::assets::PictureLoader::instance().setFrameBudgetMs(10);
    int failures = 0;
    {
        engine::app::AppOptions options;
        options.headless = !windowed;
        engine::app::App app(options);
        std::printf("renderer %s: %s\n", engine::render::nameOf(app.rendererChoice().kind),
            app.rendererChoice().reason.c_str());
        bench::startShell(app, "zarkwell-bench-switch");
        bench::makePlayer();
        bool ready = false;
        Assets::init([&] {
            GameStage::screenManager->activateScreen<MapScreen>();
            ready = true;
        });
        for (int i = 0; i < 3000 && !(ready && GameStage::screenManager->activeScreen()); ++i)
            app.frame(frameMs);
        settle(app);
        const auto list = switches();
        std::vector<Measure> first(list.size()), again(list.size());
        // The fight, then the visit, each twice; a visit ends back on the map.
        for (const auto& [from, to] : {std::pair<std::size_t, std::size_t>{0, 2}, {2, 4}})
            for (auto* round : {&first, &again}) {
                for (std::size_t i = from; i < to; ++i)
                    (*round)[i] = run(app, list[i]);
                if (GameStage::screenManager->activeScreenName() != "MapScreen") {
                    GameStage::screenManager->activateScreen<MapScreen>();
                    settle(app);
                }
            }
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (first[i].ms < 0 || again[i].ms < 0)
                ++failures;
            std::printf("switch=%s first_ms=%.1f again_ms=%.1f longest_frame_ms=%.1f first_cpu_ms=%.1f "
                        "again_cpu_ms=%.1f first_pictures=%zu again_pictures=%zu\n",
                list[i].name, first[i].ms, again[i].ms, std::max(first[i].longestFrameMs, again[i].longestFrameMs),
                first[i].cpuMs, again[i].cpuMs, first[i].pictures, again[i].pictures);
        }
        std::printf("texture_budget_mib=%zu peak_rss_mib=%.1f (goals: again_ms at most 0.3 x first_ms for map-battle and battle-map, "
                    "no frame over 33 ms)\n",
            engine::assets::PictureLoader::instance().textureBudgetBytes() >> 20, peakRssMib());
        GameStage::reset();
    }
    engine::DecodePool::install(nullptr);
    return failures == 0 ? 0 : 1;
}
