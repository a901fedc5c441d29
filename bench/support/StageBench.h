#pragma once
// What the stage benchmarks share: a game started as a headless run starts it (silent sound, an
// in-memory store, seed 1), one stage opened on a renderer, and chains laid on its paths.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "data/CConfigFileMgr.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Renderer.h"
#include "engine/Sound.h"
#include "engine/UserDefault.h"
#include "progress/CGameStatusMgr.h"
#include "stage/HelloWorld.h"

namespace benchsupport {

// Where a benchmark's stage comes from.
enum class StageData {
    // tests/fixtures/stage before the game's data (its stage 3 has two paths); the scene, ball,
    // gun and item files only; the real clock.
    Fixture,
    // The game's own data, every file; the clock simulated from a fixed day; every lesson done.
    Game,
};

// Stage `stage` running on renderer: its stage layer, or null when it did not start.
inline HelloWorld* OpenStage(StageData data, int stage, mc::Renderer* renderer) {
    mc::SoundService::instance().start(false);
    mc::UserDefault::instance().open(":memory:");
    if (data == StageData::Game) mc::Clock::instance().useSimulated(1797940800);
    mc::Clock::instance().setFixedSeed(1);
    const std::string assets = mc::FileUtils::defaultAssetsDir();
    CConfigFileMgr& config = CConfigFileMgr::instance();
    CGameStatusMgr& status = CGameStatusMgr::instance();
    if (data == StageData::Fixture) {
        mc::FileUtils::instance().setSearchPaths(
            {std::string(MC_SOURCE_DIR) + "/tests/fixtures/stage", assets, assets + "/data"});
        config.LoadScenesConfig();
        config.LoadBallConfig();
        config.LoadGunConfig();
        config.LoadItemConfig();
    } else {
        mc::FileUtils::instance().setSearchPaths({assets, assets + "/data"});
        config.LoadConfigFiles();
        for (int s = 1; s <= 8; ++s) status.SetStageBeGuided(s);
    }
    status.setStage(stage);
    mc::Director& director = mc::Director::instance();
    director.setRenderer(renderer);
    mc::Scene* scene = HelloWorld::scene();
    director.runWithScene(scene);
    return dynamic_cast<HelloWorld*>(scene->getChildByTag(HelloWorld::kTag));
}

// Replaces the balls of path p with count balls, the first at step front and each next one a
// ball's spacing behind it, ids counting up from nextId; ball k has colour type(k) and is in wave
// 1 + k / 30. withSprites: each ball gets its sprite at once (placed by the next frame).
inline void LayChain(HelloWorld* layer, size_t p, int count, int front, int& nextId, const std::function<int(int)>& type,
                     bool withSprites) {
    const int s = HelloWorld::ballSpacing();
    OnePathDesInfo& path = layer->paths[p];
    for (const BallDes& b : path.balls) layer->RemoveBallSprites(b.id);
    path.balls.clear();
    for (int k = 0; k < count; ++k) {
        BallDes b;
        b.id = ++nextId;
        b.type = type(k);
        b.pos = front - k * s;
        b.path = int(p);
        b.group = 1 + k / 30;  // waves touching one another
        if (withSprites) layer->CreateBallSprite(b);
        path.balls.push_back(b);
    }
}

// The timed loop of the chain benchmarks: one chain frame (the chain update and the slow-down
// check) an iteration, the starting chains laid again, untimed, every framesPerLayout frames.
template <class Stage>
void RunChainFrames(benchmark::State& state, Stage& stage, int framesPerLayout) {
    if (!stage.layer) {
        state.SkipWithError("the fixture stage did not build");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        if (++frame == framesPerLayout) {
            state.PauseTiming();
            stage.reset();
            frame = 0;
            state.ResumeTiming();
        }
        stage.layer->ScheduleSelector(1.f / 60.f);
        stage.layer->SpeedCheckScheduleSelector(0.1f);
    }
}

}  // namespace benchsupport
