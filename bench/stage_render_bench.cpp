// One drawn frame of stage 12 in play through the SDL back end on the offscreen renderer (the
// software rasterizer on a machine without a GPU), drawn two ways in one run:
//   /0  every picture blended and linearly filtered, the ground and track as two pictures;
//   /1  the ground composed once into one opaque picture, opaque and pixel-exact pictures
//       drawn without blending and with nearest sampling.
// Each iteration draws the frame and waits until the rasterizer has finished it.
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DMC_BENCH=ON
//   cmake --build build-bench --target stage_render_bench && build-bench/stage_render_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Director.h"
#include "engine/SdlRenderer.h"
#include "engine/StaticLayer.h"
#include "support/StageBench.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kStage = 12;

struct DrawnStage {
    std::unique_ptr<mc::SdlRenderer> renderer;
    HelloWorld* layer = nullptr;

    DrawnStage() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        renderer = mc::SdlRenderer::createOffscreen(800, 480);
        if (!renderer) return;
        mc::Director& director = mc::Director::instance();
        director.setFrameSize(800.f, 480.f);
        layer = benchsupport::OpenStage(benchsupport::StageData::Game, kStage, renderer.get());
        // Into play, with the chains on the road.
        for (int i = 0; layer && i < 400; ++i) director.mainLoop(kFrame);
        if (layer && layer->paths.size() < 2) layer = nullptr;
        if (layer) layer->pauseSchedulerAndActions();  // the same frame again and again
    }
};

DrawnStage& Stage() {
    static DrawnStage stage;
    return stage;
}

void BM_Stage12FrameDrawn(benchmark::State& state) {
    DrawnStage& stage = Stage();
    if (!stage.renderer || !stage.layer) {
        state.SkipWithError("no offscreen renderer, or stage 12 did not start");
        return;
    }
    const bool fast = state.range(0) != 0;
    mc::StaticLayer::setCachingEnabled(fast);
    stage.renderer->setDrawShortcuts(fast);
    mc::Director& director = mc::Director::instance();
    SDL_Rect one{0, 0, 1, 1};
    uint8_t pixel[4];
    director.mainLoop(kFrame);  // composes (or not) outside the timing
    int quads = 0;
    for (auto _ : state) {
        director.mainLoop(kFrame);
        quads = stage.renderer->quadCount();
        // Reading a pixel waits until the rasterizer has drawn everything queued.
        SDL_RenderReadPixels(stage.renderer->sdlRenderer(), &one, SDL_PIXELFORMAT_ABGR8888, pixel, 4);
    }
    state.counters["quads"] = double(quads);
    state.counters["batches"] = double(stage.renderer->batchCount());
    mc::StaticLayer::setCachingEnabled(true);
    stage.renderer->setDrawShortcuts(true);
}
BENCHMARK(BM_Stage12FrameDrawn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
