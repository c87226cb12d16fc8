// The expansion step of a start with the sounds already unpacked: the whole step, the
// unpacked files held against the note of their unpack alone (one look at each file's
// size and time), and,
// for comparison, the full check of every file against the archive's checksums that
// an unpack without a note gets once. The shipped archive is unpacked once, outside
// the timing.
#include "common/TcpLogger.h"
#include "globals/ExpansionArchive.h"
#include "globals/ExpansionManifest.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

const fs::path& unpackedRoot()
{
    static const fs::path root = [] {
        const fs::path dir = fs::temp_directory_path() / "zw-bench-expansion";
        fs::remove_all(dir);
        const fs::path obb = dir / ExpansionArchive::folder;
        fs::create_directories(obb);
        fs::copy_file(fs::path(ZW_APP_DIR) / "main.1.air.Zarkwell.obb", obb / "main.1.air.Zarkwell.obb");
        TcpLogger::setCapture([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
        if (!ExpansionArchive::prepare(dir))
            std::fprintf(stderr, "the shipped archive did not unpack\n");
        return dir;
    }();
    return root;
}

void BM_StartWithTheNote(benchmark::State& state)
{
    const fs::path& root = unpackedRoot();
    for (auto _ : state)
        benchmark::DoNotOptimize(ExpansionArchive::prepare(root));
}
BENCHMARK(BM_StartWithTheNote)->Unit(benchmark::kMicrosecond);

// The check alone: what it adds to the step.
void BM_CheckAgainstTheNote(benchmark::State& state)
{
    const fs::path dir = unpackedRoot() / ExpansionArchive::folder;
    for (auto _ : state)
        benchmark::DoNotOptimize(ExpansionManifest::mend(dir, "main.1.air.Zarkwell"));
}
BENCHMARK(BM_CheckAgainstTheNote)->Unit(benchmark::kMicrosecond);

void BM_StartWithoutANote(benchmark::State& state)
{
    const fs::path& root = unpackedRoot();
    const fs::path note = root / ExpansionArchive::folder / ExpansionManifest::fileName("main.1.air.Zarkwell");
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(note);
        state.ResumeTiming();
        benchmark::DoNotOptimize(ExpansionArchive::prepare(root));
    }
}
BENCHMARK(BM_StartWithoutANote)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
