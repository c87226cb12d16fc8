// The road's costs.
//
//   bench_road --tiles N    a road of N tiles: one step that adds a batch (the median of
//                           twenty), the model's start-up over that road in a fresh
//                           process, and with a bench_startup beside it that takes
//                           --storage, the whole start-up to the title in a fresh process:
//                           tiles=N step_ms=... startup_ms=... model_startup_ms=... file_bytes=... road_bytes=...
//   bench_road [benchmark flags]
//                           making 100,000 tiles in batches of 100 and writing them, and
//                           each half alone.
#include "Game.h"
#include "globals/MapTilesSaveData.h"
#include "model/MapModel.h"
#include "model/MapTileModel.h"

#include "engine/core/Random.h"
#include "engine/io/Folders.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr uint32_t roadLength = 100000;
using WallClock = std::chrono::steady_clock;

double msSince(WallClock::time_point start)
{
    return std::chrono::duration<double, std::milli>(WallClock::now() - start).count();
}

struct BenchWorld {
    BenchWorld()
    {
        folder = std::filesystem::temp_directory_path() / ("zarkwell-bench-road-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        Game::reset(folder / "app", folder / "storage");
        engine::Random::install(std::make_unique<engine::SeededRandom>(7));
    }
    ~BenchWorld() { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

std::uintmax_t roadBytes(const std::filesystem::path& storage)
{
    std::uintmax_t bytes = 0;
    for (const std::string& name : globals::MapTilesSaveData::fileNames())
        bytes += std::filesystem::file_size(storage / name);
    return bytes;
}

void generateAndWrite(benchmark::State& state)
{
    BenchWorld world;
    for (auto _ : state) {
        Game::mapTilesSaveData->deleteSave();
        benchmark::DoNotOptimize(Game::mapModel->getTile(roadLength - 1));
    }
    // The rate multiplies this by the passes: 10 passes count as 1,000,000 tiles over the elapsed
    // time.
    state.counters["tiles/s"] = benchmark::Counter(roadLength, benchmark::Counter::kIsIterationInvariantRate);
}

void generateOnly(benchmark::State& state)
{
    BenchWorld world;
    for (auto _ : state) {
        model::MapModel::Tiles road;
        road.reserve(roadLength);
        while (road.size() < roadLength) {
            // Each batch is generated from the road so far, so it must be appended before the next
            // is asked for. Batches of 100 take 1000 turns.
            auto batch = Game::mapModel->_generateTiles(road);
            road.insert(road.end(), batch.begin(), batch.end());
        }
        benchmark::DoNotOptimize(road.back());
    }
    state.counters["tiles/s"] = benchmark::Counter(roadLength, benchmark::Counter::kIsIterationInvariantRate);
}

void writeOnly(benchmark::State& state)
{
    BenchWorld world;
    Game::mapModel->getTile(roadLength - 1);
    for (auto _ : state)
        Game::mapTilesSaveData->saveAll();
    state.counters["file MB"] = static_cast<double>(roadBytes(world.folder / "storage")) / 1e6;
}

void readBack(benchmark::State& state)
{
    BenchWorld world;
    Game::mapModel->getTile(roadLength - 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(Game::mapModel->getTiles(0, roadLength));
}

BENCHMARK(generateAndWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(generateOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(writeOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(readBack)->Unit(benchmark::kMillisecond);

// The child's part: the model's start-up over the storage folder, as the game runs it.
int modelStartUp(const std::filesystem::path& storage)
{
    const auto start = WallClock::now();
    engine::io::Folders::instance().set(ZW_APP_DIR, storage, storage / "external");
    Game::startUp();
    // The map's first look: the tiles around the hero.
    Game::mapModel->getTiles(0, 1);
    std::printf("%.2f\n", msSince(start));
    return 0;
}

// Runs a command and gives the number after `key=` in its output; negative when none.
double figureOf(const std::string& command, const std::string& key)
{
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    if (pclose(pipe) != 0)
        return -1;
    if (key.empty())
        return std::atof(output.c_str());
    const auto at = output.rfind(key + "=");
    return at == std::string::npos ? -1 : std::atof(output.c_str() + at + key.size() + 1);
}

int measureRoad(uint32_t tiles, const std::string& self)
{
    BenchWorld world;
    const auto storage = world.folder / "storage";
    Game::mapModel->getTile(tiles - 1);  // the road grows in whole batches

    std::vector<double> steps;
    std::uintmax_t written = 0;
    for (int i = 0; i < 20; ++i) {
        const auto start = WallClock::now();
        Game::mapModel->getTile(Game::mapTilesSaveData->size());
        steps.push_back(msSince(start));
        const auto names = globals::MapTilesSaveData::fileNames();
        written = std::filesystem::file_size(storage / names.back());
    }
    std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());

    // The start-ups read the folder as a returning player's game finds it.
    const std::string quoted = "'" + storage.string() + "'";
    std::vector<double> model;
    for (int i = 0; i < 5; ++i)
        model.push_back(figureOf("'" + self + "' --model-startup " + quoted, ""));
    std::sort(model.begin(), model.end());
    const auto sibling = std::filesystem::path(self).parent_path() / "bench_startup";
    double toTitle = std::filesystem::exists(sibling)
        ? figureOf("'" + sibling.string() + "' --storage " + quoted + " 2>/dev/null", "startup_ms")
        : -1;

    char title[32] = "n/a";
    if (toTitle >= 0)
        std::snprintf(title, sizeof title, "%.1f", toTitle);
    std::printf("tiles=%u step_ms=%.3f startup_ms=%s model_startup_ms=%.2f file_bytes=%ju road_bytes=%ju\n",
        tiles, steps[steps.size() / 2], title, model[model.size() / 2], written, roadBytes(storage));
    return 0;
}

}

int main(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--model-startup") == 0)
            return modelStartUp(argv[i + 1]);
        if (std::strcmp(argv[i], "--tiles") == 0) {
            const long tiles = std::atol(argv[i + 1]);
            if (tiles < 1) {
                std::fprintf(stderr, "bench_road: --tiles needs a number of tiles above 0\n");
                return 2;
            }
            return measureRoad(static_cast<uint32_t>(tiles), std::filesystem::canonical("/proc/self/exe").string());
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
