// One frame of the chain logic with 300 balls: two paths of 150 balls in five touching waves,
// all moving, every sprite following its ball. The frame is the chain update and the slow-down
// check. Uses only the stage layer's long-standing entry points, so the same file measures an
// older tree too (build both and run them back to back: bench/chain_side_by_side.sh).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "data/CConfigFileMgr.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/NullRenderer.h"
#include "engine/Sound.h"
#include "engine/UserDefault.h"
#include "progress/CGameStatusMgr.h"
#include "stage/HelloWorld.h"

namespace {

constexpr int kBallsPerPath = 150;
constexpr int kFramesPerLayout = 300;

struct ChainStage {
    mc::NullRenderer renderer;
    HelloWorld* layer = nullptr;
    std::vector<std::vector<BallDes>> layout;

    ChainStage() {
        mc::SoundService::instance().start(false);
        mc::UserDefault::instance().open(":memory:");
        mc::Clock::instance().setFixedSeed(1);
        const std::string assets = mc::FileUtils::defaultAssetsDir();
        mc::FileUtils::instance().setSearchPaths(
            {std::string(MC_SOURCE_DIR) + "/tests/fixtures/stage", assets, assets + "/data"});
        CConfigFileMgr& data = CConfigFileMgr::instance();
        data.LoadScenesConfig();
        data.LoadBallConfig();
        data.LoadGunConfig();
        data.LoadItemConfig();
        mc::Director& director = mc::Director::instance();
        director.setRenderer(&renderer);
        CGameStatusMgr::instance().setStage(3);  // the fixture stage with two paths
        mc::Scene* scene = HelloWorld::scene();
        director.runWithScene(scene);
        layer = dynamic_cast<HelloWorld*>(scene->getChildByTag(HelloWorld::kTag));
        if (!layer) return;
        layer->unscheduleAllSelectors();
        const int s = HelloWorld::ballSpacing();
        int id = 1000;
        for (size_t p = 0; p < layer->paths.size(); ++p) {
            OnePathDesInfo& path = layer->paths[p];
            for (const BallDes& b : path.balls) layer->RemoveBallSprites(b.id);
            path.balls.clear();
            for (int k = 0; k < kBallsPerPath; ++k) {
                BallDes b;
                b.id = ++id;
                b.type = 1 + k % 3;
                b.pos = 19300 - k * s;
                b.path = int(p);
                b.group = 1 + k / 30;  // five waves touching one another
                path.balls.push_back(b);
            }
            layout.push_back(path.balls);
        }
        reset();
        layer->baseSpeed = 1.2f;
        layer->inHoleLimit = 1000000;
        layer->UpdateAllPathSpeeds();
    }
    // The starting chains again, each ball with its sprite (balls that went into a hole lost it).
    void reset() {
        for (size_t p = 0; p < layout.size(); ++p) {
            OnePathDesInfo& path = layer->paths[p];
            for (const BallDes& b : path.balls) layer->RemoveBallSprites(b.id);
            path.balls = layout[p];
            for (const BallDes& b : path.balls) {
                layer->CreateBallSprite(b);
                layer->PlaceBallSprite(path, b, false);
            }
        }
    }
};

void BM_ChainStepFrame300(benchmark::State& state) {
    static ChainStage stage;
    if (!stage.layer) {
        state.SkipWithError("the fixture stage did not build");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        if (++frame == kFramesPerLayout) {
            state.PauseTiming();
            stage.reset();
            frame = 0;
            state.ResumeTiming();
        }
        stage.layer->ScheduleSelector(1.f / 60.f);
        stage.layer->SpeedCheckScheduleSelector(0.1f);
    }
    state.counters["balls"] = double(kBallsPerPath * 2);
}
BENCHMARK(BM_ChainStepFrame300);

}  // namespace
