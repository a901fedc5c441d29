// One frame of the chain logic on a heavy stage: two paths with 150 balls each, all moving.
// Goal: under 50 us a frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/NullRenderer.h"
#include "support/StageBench.h"

namespace {

constexpr int kBallsPerPath = 150;
constexpr int kFramesPerLayout = 400;

struct HeavyStage {
    mc::NullRenderer renderer;
    HelloWorld* layer = nullptr;
    std::vector<std::vector<BallDes>> layout;

    HeavyStage() {
        layer = benchsupport::OpenStage(benchsupport::StageData::Fixture, 3, &renderer);  // two paths
        if (!layer) return;
        layer->unscheduleAllSelectors();
        int id = 1000;
        for (size_t p = 0; p < layer->paths.size(); ++p) {
            benchsupport::LayChain(layer, p, kBallsPerPath, 19300, id, [](int k) { return 1 + k % 3; }, true);
            layout.push_back(layer->paths[p].balls);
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
    benchsupport::RunChainFrames(state, stage, kFramesPerLayout);
    state.counters["balls"] = double(kBallsPerPath * 2);
}
BENCHMARK(BM_StageChainFrame);

}  // namespace
