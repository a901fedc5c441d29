// Drawing cost through the SDL back end (offscreen): a screenful of sprites from one atlas
// picture, and a particle system's simulation and quads.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/ParticleSystem.h"
#include "engine/SdlRenderer.h"
#include "engine/Sprite.h"

using namespace mc;

namespace {

SdlRenderer* offscreen() {
    static SdlRenderer* r = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        return SdlRenderer::createOffscreen(800, 480).release();
    }();
    return r;
}

Texture2D* atlasPicture() {
    std::vector<uint8_t> px(64 * 64 * 4, 255);
    return Texture2D::createWithPixels(std::move(px), 64, 64);
}

// n ball-sized sprites sharing one picture, turned and scaled like a chain on the stage.
void BM_SpritesOneTexture(benchmark::State& state) {
    SdlRenderer* r = offscreen();
    if (!r) {
        state.SkipWithError("no offscreen video");
        return;
    }
    Node* root = Node::create();
    root->retain();
    Texture2D* t = atlasPicture();
    for (int i = 0; i < state.range(0); ++i) {
        Sprite* s = Sprite::createWithTexture(t, Rect(0, 0, 32, 32));
        s->setPosition(Vec2(float(i * 37 % 800), float(i * 53 % 480)));
        s->setRotation(float(i % 360));
        s->setScale(0.85f);
        root->addChild(s);
    }
    AutoreleasePool::instance().drain();
    for (auto _ : state) {
        r->beginFrame(Color4B(0, 0, 0, 255));
        DrawContext ctx;
        ctx.renderer = r;
        root->visit(ctx);
        r->flush();
        SDL_RenderFlush(r->sdlRenderer());
        r->endFrame();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    root->release();
    AutoreleasePool::instance().drain();
}
BENCHMARK(BM_SpritesOneTexture)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// A 300-particle emitter: one simulated frame plus its quads through the SDL back end.
void BM_ParticleFrame(benchmark::State& state) {
    SdlRenderer* r = offscreen();
    if (!r) {
        state.SkipWithError("no offscreen video");
        return;
    }
    ParticleConfig c;
    c.maxParticles = 300;
    c.duration = -1.f;
    c.life = 1.f;
    c.lifeVar = 0.3f;
    c.emissionRate = 300.f;
    c.speed = 120.f;
    c.speedVar = 40.f;
    c.angleVar = 180.f;
    c.startSize = 16.f;
    c.endSize = 4.f;
    ParticleSystemQuad* p = ParticleSystemQuad::createWithConfig(c, atlasPicture());
    p->retain();
    p->setPosition(Vec2(400, 240));
    for (int i = 0; i < 120; ++i) p->update(1.f / 60.f);  // warm up to a steady count
    AutoreleasePool::instance().drain();
    for (auto _ : state) {
        p->update(1.f / 60.f);
        r->beginFrame(Color4B(0, 0, 0, 255));
        DrawContext ctx;
        ctx.renderer = r;
        p->visit(ctx);
        r->endFrame();
    }
    state.counters["particles"] = p->getParticleCount();
    p->release();
}
BENCHMARK(BM_ParticleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
