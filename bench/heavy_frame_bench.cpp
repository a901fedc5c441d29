// One frame of a heavy stage in play: two paths with 150 balls each, every stage timer running,
// and a meteor shower throwing its rocks (flights, shock waves, score labels, destruction, gap
// closing). Goal: under 50 us a frame for the logic (input, actions, timers).
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DMC_BENCH=ON
//   cmake --build build-bench --target heavy_frame_bench && build-bench/heavy_frame_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "engine/NullRenderer.h"
#include "support/StageBench.h"

namespace {

constexpr int kBallsPerPath = 150;
// The chains are laid out again every second, so that the rocks always fall on full chains; a
// shower that has thrown its last rock is followed by a new one.
constexpr int kFramesPerLayout = 60;
constexpr float kFrame = 1.f / 60.f;
constexpr int kStage = 12;  // the first stage of the game with two paths

struct HeavyStage {
    mc::NullRenderer renderer;
    HelloWorld* layer = nullptr;
    std::vector<int> colours;
    int nextId = 1000000;

    HeavyStage() {
        layer = benchsupport::OpenStage(benchsupport::StageData::Game, kStage, &renderer);
        mc::Director& director = mc::Director::instance();
        if (!layer) return;
        for (int i = 0; i < 1200 && !layer->isScheduled(schedule_selector(HelloWorld::ScheduleSelector)); ++i) {
            director.mainLoop(kFrame);
        }
        if (!layer->isScheduled(schedule_selector(HelloWorld::ScheduleSelector)) || layer->paths.size() < 2) {
            layer = nullptr;
            return;
        }
        // The same chains for every layout: no new waves, no result.
        layer->unschedule(schedule_selector(HelloWorld::CheckGeneBallScheduleSelector));
        layer->unschedule(schedule_selector(HelloWorld::CheckOverScheduleSelector));
        layer->phase = StagePhase::Playing;
        layer->baseSpeed = 1.2f;
        layer->inHoleLimit = 1000000;
        layer->UpdateAllPathSpeeds();
        // The stage loads the atlases of its own colours only: the chains are made of those.
        layer->CalculateBallTypes(colours);
        if (colours.empty()) layer = nullptr;
    }

    // Fresh chains, and a new shower once the last one has thrown all its rocks.
    void reset(bool shower) {
        const int s = HelloWorld::ballSpacing();
        for (size_t p = 0; p < 2; ++p) {
            OnePathDesInfo& path = layer->paths[p];
            // From well before the hole back over the visible road (the rest waits in the lead-in).
            const int front = std::min(path.holeStep() - 10 * s, kPathLeadIn + kBallsPerPath * s);
            path.fastEntry = false;
            // Pairs of three colours, five waves each ending in a beetle.
            benchsupport::LayChain(layer, p, kBallsPerPath, front, nextId, [this](int k) {
                return k % 30 == 29 ? 100 : colours[size_t(k / 2 % 3) % colours.size()];
            }, true);
        }
        if (shower && !layer->isScheduled(schedule_selector(HelloWorld::AtombScheduleSelector))) {
            layer->HandAtombomb(mc::Vec2(0.f, 0.f));
        }
    }
};

HeavyStage& Stage() {
    static HeavyStage stage;
    return stage;
}

// state.range(0): 1 with the meteor shower, 0 without it (the same chains, for comparison).
void RunFrames(benchmark::State& state, mc::Renderer* renderer) {
    HeavyStage& stage = Stage();
    if (!stage.layer) {
        state.SkipWithError("the two-path stage did not start");
        return;
    }
    const bool shower = state.range(0) != 0;
    mc::Director& director = mc::Director::instance();
    director.setRenderer(renderer);
    stage.reset(shower);
    int frame = 0;
    long balls = 0;
    for (auto _ : state) {
        if (++frame == kFramesPerLayout) {
            state.PauseTiming();
            stage.reset(shower);
            frame = 0;
            state.ResumeTiming();
        }
        director.mainLoop(kFrame);
        balls += long(stage.layer->paths[0].balls.size() + stage.layer->paths[1].balls.size());
    }
    // Let a running shower end, so that the next benchmark starts from a quiet stage.
    stage.layer->unschedule(schedule_selector(HelloWorld::AtombScheduleSelector));
    stage.layer->atomShowers = 0;
    for (int k = 0; k < 120; ++k) director.mainLoop(kFrame);
    director.setRenderer(&stage.renderer);
    state.counters["ballsPerFrame"] = benchmark::Counter(double(balls), benchmark::Counter::kAvgIterations);
    state.counters["visibleSteps"] = double(stage.layer->paths[0].holeStep() - kPathLeadIn);
}

// Input, actions and timers of one frame: the game's logic.
void BM_HeavyStageFrameLogic(benchmark::State& state) { RunFrames(state, nullptr); }
BENCHMARK(BM_HeavyStageFrameLogic)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The same with the scene walked into the null renderer (quads built, nothing drawn).
void BM_HeavyStageFrameWithDraw(benchmark::State& state) { RunFrames(state, &Stage().renderer); }
BENCHMARK(BM_HeavyStageFrameWithDraw)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
