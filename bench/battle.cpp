// Automatic battles per second between the reference hero of a level and an
// even-weighted monster of the same level: the speed of the balancing simulation.
#include "Game.h"
#include "engine/core/Random.h"
#include "mechanics/BattleSimulation.h"
#include "model/characters/Monster.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

using mechanics::BattleSimulation;

// One benchmark body serves levels 1, 10 and 30. The registry is prepared once per process, while
// the random source and both fighters are made anew on each call, before the timed loop. Each pass
// then simulates a batch of 1000 battles and adds the rounds from its tally to a running total.
constexpr unsigned battlesPerIteration = 1000;

void prepareRegistry()
{
    static bool ready = false;
    if (ready)
        return;
    auto storage = std::filesystem::temp_directory_path() / "zarkwell-bench-battle";
    std::filesystem::create_directories(storage);
    Game::reset(ZW_APP_DIR, storage);
    ready = true;
}

void automaticBattles(benchmark::State& state)
{
    prepareRegistry();
    // Seeding here makes each level start from the same random sequence, whichever ran before it.
    engine::Random::install(std::make_unique<engine::SeededRandom>(1));
    auto level = static_cast<unsigned>(state.range(0));
    auto player = BattleSimulation::referencePlayer(level);
    auto monster = BattleSimulation::balancedMonster(level);
    std::uint64_t rounds = 0;
    for (auto _ : state) {
        BattleSimulation::Tally tally = BattleSimulation::simulate(player, monster, battlesPerIteration);
        rounds += tally.rounds;
        benchmark::DoNotOptimize(tally);
    }
    // Passes times batch size: 50 passes make 50,000 battles.
    double battles = static_cast<double>(state.iterations()) * battlesPerIteration;
    state.counters["battles_per_s"] = benchmark::Counter(battles, benchmark::Counter::kIsRate);
    state.counters["rounds_per_battle"] = static_cast<double>(rounds) / battles;
}

}

BENCHMARK(automaticBattles)->ArgName("level")->Arg(1)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
