#pragma once
// Fixture for scene-level tests: a director with the null renderer, silent sound, a running
// scene, fixed frames and injected touches. Every test starts from an empty director and
// leaves one.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/NullRenderer.h"
#include "engine/Scene.h"
#include "engine/Sound.h"

namespace mctest {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        mc::Director& d = director();
        d.end();
        d.setRenderer(&renderer);
        d.setDesignResolution(800.f, 480.f);
        d.setFrameSize(800.f, 480.f);
        d.setAnimationInterval(1.0 / 60.0);
        d.resume();
        mc::SoundService::instance().start(false);
        mc::SoundService::instance().clearEvents();
    }
    void TearDown() override {
        director().end();
        director().setRenderer(nullptr);
    }

    static mc::Director& director() { return mc::Director::instance(); }

    // Runs the given scene (a new empty one by default) and returns it.
    mc::Scene* runScene(mc::Scene* scene = nullptr) {
        if (!scene) scene = mc::Scene::create();
        director().runWithScene(scene);
        return scene;
    }
    mc::Scene* scene() const { return director().getRunningScene(); }

    // n frames of 1/fps seconds each.
    void step(int n = 1, double fps = 60.0) {
        for (int i = 0; i < n; ++i) director().mainLoop(float(1.0 / fps));
    }

    // As many frames as make up the given time (rounded to the nearest frame).
    void runFor(double seconds, double fps = 60.0) { step(int(seconds * fps + 0.5), fps); }

    // Each of these queues one touch event and runs the frame that dispatches it.
    void press(const mc::Vec2& p, int id = 0) { touch(mc::TouchPhase::Began, p, id); }
    void drag(const mc::Vec2& p, int id = 0) { touch(mc::TouchPhase::Moved, p, id); }
    void lift(const mc::Vec2& p, int id = 0) { touch(mc::TouchPhase::Ended, p, id); }
    void cancel(const mc::Vec2& p, int id = 0) { touch(mc::TouchPhase::Cancelled, p, id); }
    void tap(const mc::Vec2& p, int id = 0) {
        press(p, id);
        lift(p, id);
    }
    void back() {
        director().queueBackKey();
        step();
    }
    void touch(mc::TouchPhase phase, const mc::Vec2& p, int id) {
        director().queueTouch(phase, id, p);
        step();
    }

    mc::NullRenderer renderer;
};

}  // namespace mctest
