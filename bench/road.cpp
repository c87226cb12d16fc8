// The road's costs: making 100,000 tiles in batches of 100 and writing the road file
// once, and each half alone.
#include "Game.h"
#include "globals/MapTilesSaveData.h"
#include "model/MapModel.h"
#include "model/MapTileModel.h"

#include "engine/core/Random.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

// Four benchmarks time the road's making and saving together, the making alone, the saving alone
// and the construction of the save object. Each call builds its own BenchWorld, which resets the
// game over a temporary folder, seeds the random source and removes the folder when the call ends.
// The last two make the whole road before their loops, so only the file side is timed.
constexpr uint32_t roadLength = 100000;

struct BenchWorld {
    BenchWorld()
    {
        folder = std::filesystem::temp_directory_path() / "zarkwell-bench-road";
        std::filesystem::create_directories(folder);
        Game::reset(folder / "app", folder / "storage");
        engine::Random::install(std::make_unique<engine::SeededRandom>(7));
    }
    ~BenchWorld() { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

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
    // Measured once after the loop, in units of a million bytes.
    auto size = std::filesystem::file_size(world.folder / "storage" / globals::MapTilesSaveData::fileName);
    state.counters["file MB"] = static_cast<double>(size) / 1e6;
}

void readBack(benchmark::State& state)
{
    BenchWorld world;
    Game::mapModel->getTile(roadLength - 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(std::make_shared<globals::MapTilesSaveData>());
}

}

BENCHMARK(generateAndWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(generateOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(writeOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(readBack)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
