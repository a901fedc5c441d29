// Start-up cost of the game data: every shipped data file read and parsed, as step 3 of the
// application start does. Goal: under 30 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "data/CConfigFileMgr.h"
#include "engine/FileUtils.h"

namespace {

std::string DataDir() { return std::string(MC_SOURCE_DIR) + "/assets/data"; }

double DataBytes() {
    double total = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(DataDir(), ec))
        if (e.path().extension() == ".xml") total += static_cast<double>(e.file_size());
    return total;
}

void BM_LoadConfigFiles(benchmark::State& state) {
    mc::FileUtils::instance().setSearchPaths({DataDir()});
    CConfigFileMgr& data = CConfigFileMgr::instance();
    data.ClearAll();
    if (!data.LoadConfigFiles()) {
        state.SkipWithError("the shipped data did not load completely");
        return;
    }
    for (auto _ : state) {
        data.ClearAll();
        benchmark::DoNotOptimize(data.LoadConfigFiles());
    }
    const double bytes = DataBytes();
    state.counters["files_bytes"] = bytes;
    state.counters["stages"] = static_cast<double>(data.GetSceneInfo(0).size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_LoadConfigFiles)->Unit(benchmark::kMillisecond);

// The largest file alone: the stage descriptions with their path point lists.
void BM_LoadScenes(benchmark::State& state) {
    mc::FileUtils::instance().setSearchPaths({DataDir()});
    CConfigFileMgr& data = CConfigFileMgr::instance();
    for (auto _ : state) {
        data.ClearAll();
        benchmark::DoNotOptimize(data.LoadScenesConfig());
    }
}
BENCHMARK(BM_LoadScenes)->Unit(benchmark::kMillisecond);

}  // namespace
