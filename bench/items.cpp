// Items generated per second: equipment by level with its texture names resolved,
// over the real item data of the build's application folder.
#include "Game.h"
#include "engine/core/Random.h"
#include "globals/UserSettings.h"
#include "model/items/Item.h"
#include "model/items/ItemComponentsManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// Two benchmarks share one registry: the first makes a new item on each pass, at levels 1, 5 and
// 20, and the second keeps asking one finished item for its full name and sell value. Whichever
// runs first does the setup; a static flag turns later calls away, so the random sequence runs on
// from one benchmark to the next instead of starting over.
void setUpRegistry()
{
    static bool ready = false;
    if (ready)
        return;
    const auto storage = std::filesystem::temp_directory_path() / "zarkwell-bench-items";
    std::filesystem::create_directories(storage);
    Game::reset(ZW_APP_DIR, storage);
    Game::userSettings->locale = "en-US";
    Game::itemComponentsManager->load();
    engine::Random::install(std::make_unique<engine::SeededRandom>(7));
    ready = true;
}

void GenerateItems(benchmark::State& state)
{
    setUpRegistry();
    const auto level = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        auto item = Game::itemComponentsManager->generateItemByLevel(level);
        item->initTextures();
        benchmark::DoNotOptimize(item->textureNames.data());
    }
    state.counters["items_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}

void NameAndPrice(benchmark::State& state)
{
    setUpRegistry();
    // Made before the loop, so generating the item stays out of the measured time.
    auto item = Game::itemComponentsManager->generateItemByLevel(8, true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(item->fullName());
        benchmark::DoNotOptimize(item->sellValue());
    }
}

}

BENCHMARK(GenerateItems)->Arg(1)->Arg(5)->Arg(20);
BENCHMARK(NameAndPrice);
BENCHMARK_MAIN();
