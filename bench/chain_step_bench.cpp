// One frame of the chain logic with 300 balls: two paths of 150 balls in five touching waves,
// all moving, every sprite following its ball. The frame is the chain update and the slow-down
// check. Uses only the stage layer's long-standing entry points, so the same file measures an
// older tree too (build both and run them back to back: bench/chain_side_by_side.sh).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/NullRenderer.h"
#include "support/StageBench.h"

namespace {

constexpr int kBallsPerPath = 150;
constexpr int kFramesPerLayout = 300;

struct ChainStage {
    mc::NullRenderer renderer;
    HelloWorld* layer = nullptr;
    std::vector<std::vector<BallDes>> layout;

    ChainStage() {
        layer = benchsupport::OpenStage(benchsupport::StageData::Fixture, 3, &renderer);  // two paths
        if (!layer) return;
        layer->unscheduleAllSelectors();
        int id = 1000;
        for (size_t p = 0; p < layer->paths.size(); ++p) {
            benchsupport::LayChain(layer, p, kBallsPerPath, 19300, id, [](int k) { return 1 + k % 3; }, false);
            layout.push_back(layer->paths[p].balls);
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
    benchsupport::RunChainFrames(state, stage, kFramesPerLayout);
    state.counters["balls"] = double(kBallsPerPath * 2);
}
BENCHMARK(BM_ChainStepFrame300);

}  // namespace
