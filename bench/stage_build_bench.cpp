// Building a stage from nothing, as entering it does: its atlases, pictures and emitters read,
// its layer and gun made. Also the property-list reader alone over every shipped plist.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/CConfigFileMgr.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/NullRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Plist.h"
#include "engine/Sound.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"
#include "progress/CGameStatusMgr.h"
#include "stage/HelloWorld.h"

namespace {

// Times two parts of loading: parsing property lists, and entering a stage with cold caches. The
// first benchmark reads every document into memory beforehand, so its loop measures parsing
// without file access. The second loads the game data once, then for each iteration tears down the
// previous stage untimed and times building the scene, starting it and running its first frame.
void BM_PlistReadAllShipped(benchmark::State& state) {
    std::vector<std::string> docs;
    double bytes = 0;
    // With an error code the iterator doesn't throw on a missing folder but comes out empty, which
    // the check on docs then reports.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(mc::FileUtils::defaultAssetsDir(), ec)) {
        if (e.path().extension() != ".plist") continue;
        std::string data;
        if (!mc::FileUtils::instance().getFileData(e.path().filename().string(), data)) continue;
        bytes += double(data.size());
        docs.push_back(std::move(data));
    }
    if (docs.empty()) {
        state.SkipWithError("no shipped plist found");
        return;
    }
    for (auto _ : state) {
        for (const std::string& d : docs) {
            mc::PlistValue v;
            benchmark::DoNotOptimize(mc::parsePlist(d, v));
        }
    }
    state.counters["files"] = double(docs.size());
    state.SetBytesProcessed(int64_t(double(state.iterations()) * bytes));
}
BENCHMARK(BM_PlistReadAllShipped)->Unit(benchmark::kMillisecond);

// Each build starts with empty frame, picture and emitter caches, as the first stage of a run does.
void BM_StageBuildCold(benchmark::State& state) {
    // Static because the director still holds this pointer after the function returns.
    static mc::NullRenderer renderer;
    mc::SoundService::instance().start(false);
    mc::UserDefault::instance().open(":memory:");
    mc::Clock::instance().setFixedSeed(1);
    const std::string assets = mc::FileUtils::defaultAssetsDir();
    mc::FileUtils::instance().setSearchPaths({assets, assets + "/data"});
    CConfigFileMgr& data = CConfigFileMgr::instance();
    data.ClearAll();
    if (!data.LoadConfigFiles()) {
        state.SkipWithError("the shipped data did not load completely");
        return;
    }
    mc::Director& director = mc::Director::instance();
    director.setRenderer(&renderer);
    mc::TextureCache::instance().setDeferredDecoding(true);
    // The scene factory takes no argument, so the stage number has to be set here before the loop.
    CGameStatusMgr::instance().setStage(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        // The old scene goes before the caches are emptied, so its teardown is neither timed nor
        // left to overlap the new build.
        director.end();
        mc::SpriteFrameCache::instance().removeSpriteFrames();
        mc::TextureCache::instance().removeAll();
        mc::ParticleConfigCache::instance().removeAll();
        state.ResumeTiming();
        mc::Scene* scene = HelloWorld::scene();
        benchmark::DoNotOptimize(scene);
        director.runWithScene(scene);
        // The first frame is timed too, so work the stage puts off until it runs still counts.
        director.mainLoop(1.f / 60.f);
    }
    director.end();
}
BENCHMARK(BM_StageBuildCold)->Arg(1)->Arg(19)->Arg(36)->Unit(benchmark::kMillisecond);

}  // namespace
