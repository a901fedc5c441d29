#include "engine/Director.h"

#include <cmath>

#include "engine/Clock.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"

namespace mc {

namespace {

// A frame time that is 1/k of a second up to float rounding becomes exactly 1/k, so that timers
// and actions end on the frame the arithmetic says (a float 1/50 is a little below 0.02).
double exactFrameTime(float dt) {
    double d = dt;
    if (d <= 0.0) return 0.0;
    double k = std::round(1.0 / d);
    if (k >= 1.0 && std::fabs(d * k - 1.0) < 1e-6) return 1.0 / k;
    return d;
}

}  // namespace

Director& Director::instance() {
    // Never destroyed: nodes released during static destruction still reach the services.
    static Director* director = new Director();
    return *director;
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    swapTo(scene);
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) { replaceSceneWithFade(scene, 0.f); }

void Director::replaceSceneWithFade(Scene* scene, float seconds) {
    if (!scene) return;
    scene->retain();
    if (pending_) pending_->release();
    pending_ = scene;
    pendingFade_ = seconds;
}

Vec2 Director::frameToDesign(const Vec2& px) const {
    if (frame_.width <= 0.f || frame_.height <= 0.f) return px;
    return ViewFit::make(frame_, design_, policy_).toDesign(px.x, px.y);
}

void Director::queueTouch(TouchPhase phase, int id, const Vec2& designPoint) {
    InputEvent e;
    e.phase = phase;
    e.id = id;
    e.point = designPoint;
    input_.push_back(e);
}

void Director::queueBackKey() {
    InputEvent e;
    e.back = true;
    input_.push_back(e);
}

void Director::mainLoop(float dt) {
    const double step = exactFrameTime(dt);
    scheduler_.beginFrame();
    actions_.beginFrame();
    ++frames_;
    totalTime_ += step;
    Clock::instance().advance(step);

    dispatchInput();
    if (!paused_) {
        actions_.update(step);
        scheduler_.update(step);
        advanceFade(step);
    }
    applyPendingScene();
    if (!paused_ && renderer_) draw();
    if (renderer_ && !renderer_->isNull()) {
        if (unloadAtFrame_ != 0 && frames_ >= unloadAtFrame_) {
            unloadAtFrame_ = 0;
            renderer_->unloadTexturesIdleSince(unloadIdleSince_);
        }
        const uint64_t drawn = renderer_->frameNumber();
        if (frames_ % kSweepEveryFrames == 0 && drawn > kIdleSweepFrames)
            renderer_->unloadTexturesIdleSince(drawn - kIdleSweepFrames);
    }
    AutoreleasePool::instance().drain();
    // Once the old scene is gone, the pictures it decoded that nothing holds any more (those
    // never drawn are not the renderer's to unload) give their pixels back.
    if (unloadUnusedAfterDrain_ && renderer_ && !renderer_->isNull()) TextureCache::instance().unloadUnusedTextures();
    unloadUnusedAfterDrain_ = false;
}

void Director::dispatchInput() {
    dispatching_.swap(input_);
    // Nothing reaches either scene while a fade runs.
    if (!isInTransition()) {
        for (const InputEvent& e : dispatching_) {
            if (e.back) keypad_.dispatchBack();
            else touches_.dispatch(e.phase, e.id, e.point);
        }
    }
    dispatching_.clear();
}

void Director::applyPendingScene() {
    if (!pending_ || isInTransition()) return;
    Scene* next = pending_;
    pending_ = nullptr;
    if (pendingFade_ > 0.f && running_) {
        fadeTarget_ = next;  // keeps the reference taken by replaceSceneWithFade
        fadeDuration_ = pendingFade_;
        fadeElapsed_ = 0.0;
        touches_.clearTouches();
        return;
    }
    swapTo(next);
    next->release();
    next->onEnterTransitionDidFinish();
}

void Director::advanceFade(double dt) {
    if (!isInTransition()) return;
    fadeElapsed_ += dt;
    // Float seconds: their own rounding counts as reaching the mark.
    const double eps = 1e-9 + fadeDuration_ * 1.2e-7;
    if (fadeTarget_ && fadeElapsed_ + eps >= fadeDuration_ * 0.5) {
        Scene* next = fadeTarget_;
        fadeTarget_ = nullptr;
        swapTo(next);
        next->release();
    }
    if (fadeElapsed_ + eps >= fadeDuration_) {
        fadeDuration_ = 0.f;
        if (running_) running_->onEnterTransitionDidFinish();
    }
}

void Director::swapTo(Scene* scene) {
    scene->retain();
    Scene* old = running_;
    if (old) {
        old->onExit();
        old->cleanup();
    }
    touches_.clearTouches();
    running_ = scene;
    scene->onEnter();
    if (old) old->release();
    if (old && renderer_) {
        unloadIdleSince_ = renderer_->frameNumber() + 1;  // the frames the new scene draws
        unloadAtFrame_ = frames_ + kUnloadDelayFrames;
        unloadUnusedAfterDrain_ = true;
    }
}

void Director::draw() {
    renderer_->beginFrame(clearColor_);
    if (running_) {
        DrawContext ctx;
        ctx.renderer = renderer_;
        running_->visit(ctx);
    }
    if (isInTransition()) drawFadeCover();
    renderer_->flush();
    renderer_->endFrame();
}

void Director::drawFadeCover() {
    double half = fadeDuration_ * 0.5;
    double a = fadeElapsed_ < half ? fadeElapsed_ / half : 1.0 - (fadeElapsed_ - half) / half;
    a = std::fmin(1.0, std::fmax(0.0, a));
    Quad q;
    const Vec2 corners[4] = {{0.f, 0.f}, {design_.width, 0.f}, {design_.width, design_.height}, {0.f, design_.height}};
    for (int i = 0; i < 4; ++i) {
        q.v[i].x = corners[i].x;
        q.v[i].y = corners[i].y;
        q.v[i].color = Color4B(0, 0, 0, uint8_t(std::lround(a * 255.0)));
    }
    renderer_->submit(q, nullptr, BlendFunc::alphaPremultiplied());
}

void Director::end() {
    if (running_) {
        Scene* old = running_;
        running_ = nullptr;
        old->onExit();
        old->cleanup();
        old->release();
    }
    if (pending_) pending_->release();
    if (fadeTarget_) fadeTarget_->release();
    pending_ = fadeTarget_ = nullptr;
    fadeDuration_ = 0.f;
    input_.clear();
    touches_.clearTouches();
    paused_ = false;
    // Objects released by the drain may autorelease others; a few rounds settle it.
    for (int i = 0; i < 8 && AutoreleasePool::instance().size() > 0; ++i) AutoreleasePool::instance().drain();
}

}  // namespace mc
