// One frame of the engine: scheduler, actions, visit and quad building into the null renderer.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/NullRenderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

using namespace mc;

namespace {

// Measures the engine's per-frame cost in two benchmarks that share a fixture: it gives the
// director a null renderer and an empty scene, and takes both away again at the end. The first
// fills the scene with moving sprites and times whole director frames; the second hangs timers on
// nodes and times the scheduler alone. Both run one frame before the timed loop, so first-frame
// work stays out of the figures.
class Ticker : public Node {
public:
    static Ticker* create() {
        auto* t = new Ticker();
        t->autorelease();
        return t;
    }
    void tick(float dt) { total += dt; }
    double total = 0.0;
};

struct Stage {
    NullRenderer renderer;
    Stage() {
        Director::instance().end();
        Director::instance().setRenderer(&renderer);
        Director::instance().runWithScene(Scene::create());
    }
    ~Stage() {
        // The renderer member is destroyed after this body, so the director must end its scene and
        // drop the pointer first.
        Director::instance().end();
        Director::instance().setRenderer(nullptr);
    }
    Scene* scene() { return Director::instance().getRunningScene(); }
};

// 2,000 sprites, each moving back and forth and turning for ever.
void BM_FrameOf2000SpritesWithActions(benchmark::State& state) {
    Stage stage;
    Texture2D* tex = Texture2D::createWithPixels(std::vector<uint8_t>(32 * 32 * 4, 200), 32, 32);
    for (int i = 0; i < 2000; ++i) {
        Sprite* s = Sprite::createWithTexture(tex);
        s->setPosition(float(i % 800), float((i * 7) % 480));
        stage.scene()->addChild(s, i % 5);
        // The two moves cancel out after two seconds, so the sprites never drift, however many
        // frames run.
        s->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(1.f, Vec2(10, 0)), MoveBy::create(1.f, Vec2(-10, 0)), nullptr)));
        s->runAction(RepeatForever::create(RotateBy::create(2.f, 360.f)));
    }
    Director::instance().mainLoop(1.f / 60);
    for (auto _ : state) Director::instance().mainLoop(1.f / 60);
    state.counters["quads"] = stage.renderer.quadCount();
}
BENCHMARK(BM_FrameOf2000SpritesWithActions)->Unit(benchmark::kMicrosecond);

// 500 timers on 50 nodes (10 each), half of them firing every frame.
void BM_SchedulerTickOf500Timers(benchmark::State& state) {
    Stage stage;
    Scheduler& sched = Director::instance().getScheduler();
    for (int i = 0; i < 50; ++i) {
        Ticker* t = Ticker::create();
        stage.scene()->addChild(t);
        for (int k = 0; k < 10; ++k) {
            // Distinct (target, selector) keys: each node's ten timers are ten function timers.
            if (k == 0) t->schedule(schedule_selector(Ticker::tick), 0.f);
            else
                sched.schedule([t](float dt) { t->total += dt; }, t, k % 2 ? 0.f : 0.5f, "t" + std::to_string(k));
        }
    }
    Director::instance().mainLoop(1.f / 60);
    for (auto _ : state) {
        sched.beginFrame();
        sched.update(1.0 / 60);
    }
    state.counters["timers"] = sched.timerCount();
}
BENCHMARK(BM_SchedulerTickOf500Timers)->Unit(benchmark::kMicrosecond);

}  // namespace
