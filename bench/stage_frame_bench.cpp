// One frame of the chain logic on a heavy stage: two paths with 150 balls each, all moving.
// Goal: under 50 us a frame.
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
constexpr int kFramesPerLayout = 400;

struct HeavyStage {
    mc::NullRenderer renderer;
    HelloWorld* layer = nullptr;
    std::vector<std::vector<BallDes>> layout;

    HeavyStage() {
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
                layer->CreateBallSprite(b);
                path.balls.push_back(b);
            }
            layout.push_back(path.balls);
        }
        layer->baseSpeed = 1.2f;
        layer->inHoleLimit = 1000;
        layer->UpdateAllPathSpeeds();
    }
    void reset() {
        for (size_t p = 0; p < layout.size(); ++p) layer->paths[p].balls = layout[p];
    }
};

void BM_StageChainFrame(benchmark::State& state) {
    static HeavyStage stage;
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
BENCHMARK(BM_StageChainFrame);

}  // namespace
