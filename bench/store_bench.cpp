// What one settings write costs: the game writes at every change, each write synced to disk.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/UserDefault.h"

namespace {

// Compares the cost of settings writes to a database file and to memory, and of reads from memory.
// The three benchmarks share the one store instance, so each opens its own database first and
// closes it before the next begins.
void BM_StoreSetFile(benchmark::State& state) {
    char tmpl[] = "/tmp/mc_store_bench_XXXXXX";
    // Fills in the X's in place, so the template must be a writable array.
    if (!mkdtemp(tmpl)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string dir = tmpl;
    mc::UserDefault& store = mc::UserDefault::instance();
    store.open(dir + "/progress.db");
    int i = 0;
    // The counter gives every write a value different from the last.
    for (auto _ : state) store.setIntegerForKey("Coin", ++i);
    store.close();
    std::system(("rm -rf '" + dir + "'").c_str());
}
BENCHMARK(BM_StoreSetFile)->Unit(benchmark::kMicrosecond);

void BM_StoreSetMemory(benchmark::State& state) {
    mc::UserDefault& store = mc::UserDefault::instance();
    store.open(":memory:");
    int i = 0;
    for (auto _ : state) store.setIntegerForKey("Coin", ++i);
    store.close();
}
BENCHMARK(BM_StoreSetMemory)->Unit(benchmark::kMicrosecond);

void BM_StoreGet(benchmark::State& state) {
    mc::UserDefault& store = mc::UserDefault::instance();
    store.open(":memory:");
    for (int s = 1; s <= 108; ++s) store.setIntegerForKey(("Star" + std::to_string(s)).c_str(), s % 4);
    // Looks up one key among 108; its stored value is 57 % 4 = 1, not the default 0.
    for (auto _ : state) benchmark::DoNotOptimize(store.getIntegerForKey("Star57", 0));
    store.close();
}
BENCHMARK(BM_StoreGet)->Unit(benchmark::kMicrosecond);

}  // namespace
