#pragma once
// The one director: the running scene, the frame loop and the shared services.
//
// mainLoop(dt) runs, in order: (1) the input queued since the last frame; (2) the scheduler:
// first the action manager, then the timers; (3) a pending scene replacement (a replacement
// asked for in steps 1-2 happens in the same frame, one asked for later in the next);
// (4) drawing (skipped without a renderer); (5) the autorelease pool drain.
// While paused, steps 2 and 4 are skipped; input, replacements and the drain still run.
#include <vector>

#include "engine/ActionManager.h"
#include "engine/KeypadDispatcher.h"
#include "engine/Scheduler.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "engine/Types.h"
#include "engine/ViewFit.h"

namespace mc {

class Renderer;
class Scene;

class Director {
public:
    static Director& instance();

    void setRenderer(Renderer* r) { renderer_ = r; }  // not owned
    Renderer* getRenderer() const { return renderer_; }

    // Starts the first scene at once (onEnter runs before this returns).
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    // Through black: the old scene fades out over the first half, the new one in over the
    // second; the swap happens at the half. No input reaches either scene meanwhile.
    void replaceSceneWithFade(Scene* scene, float seconds);
    Scene* getRunningScene() const { return running_; }
    bool isInTransition() const { return fadeDuration_ > 0.f; }

    void mainLoop(float dt);
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // Tears the running scene down (onExit, cleanup, release), drops pending scenes and input,
    // and drains the pool. Tests call it between cases.
    void end();

    Size getWinSize() const { return design_; }
    Size getVisibleSize() const { return design_; }
    Vec2 getVisibleOrigin() const { return Vec2(); }
    // The design area in the frame: exact fit (stretched both ways) unless the host asks for
    // show all (one scale, centred, bars beside it); see ViewFit.h.
    void setDesignResolution(float w, float h) { design_ = Size(w, h); }
    void setViewPolicy(ViewPolicy p) { policy_ = p; }
    ViewPolicy getViewPolicy() const { return policy_; }
    void setFrameSize(float w, float h) { frame_ = Size(w, h); }
    Size getFrameSize() const { return frame_; }
    // Window pixels (origin top left) to design points (origin bottom left).
    Vec2 frameToDesign(const Vec2& pixels) const;

    void setAnimationInterval(double s) { interval_ = s; }
    double getAnimationInterval() const { return interval_; }
    // Frames begun so far, the current one included (frame N's call-backs read N), and their time.
    unsigned long getTotalFrames() const { return frames_; }
    double getTotalTime() const { return totalTime_; }

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actions_; }
    TouchDispatcher& getTouchDispatcher() { return touches_; }
    KeypadDispatcher& getKeypadDispatcher() { return keypad_; }

    // Input from the host, dispatched at step 1 of the next frame.
    void queueTouch(TouchPhase phase, int id, const Vec2& designPoint);
    void queueBackKey();

    // Colour the frame is cleared to.
    void setClearColor(const Color4B& c) { clearColor_ = c; }

private:
    Director() = default;
    struct InputEvent {
        bool back = false;
        TouchPhase phase = TouchPhase::Began;
        int id = 0;
        Vec2 point;
    };
    void dispatchInput();
    void applyPendingScene();
    void advanceFade(double dt);
    void swapTo(Scene* scene);
    void draw();
    void drawFadeCover();

    Renderer* renderer_ = nullptr;
    Scene* running_ = nullptr;  // retained
    Scene* pending_ = nullptr;  // retained
    float pendingFade_ = 0.f;
    Scene* fadeTarget_ = nullptr;  // retained until the swap at the half
    float fadeDuration_ = 0.f;
    double fadeElapsed_ = 0.0;
    bool paused_ = false;
    Size design_{800.f, 480.f};
    Size frame_{800.f, 480.f};
    ViewPolicy policy_ = ViewPolicy::ExactFit;
    double interval_ = 1.0 / 60.0;
    unsigned long frames_ = 0;
    // A second after a scene replacement, the pictures not drawn since are unloaded (the old
    // scene's; they load again if ever drawn).
    static constexpr unsigned long kUnloadDelayFrames = 60;
    // And every second, the pictures not drawn for five (a static layer's sources once composed,
    // an opening's curtains): soon enough that they are gone before the scene's own pictures
    // have all been drawn once, long enough that a picture shown now and then stays.
    static constexpr unsigned long kIdleSweepFrames = 300;
    static constexpr unsigned long kSweepEveryFrames = 60;
    unsigned long unloadAtFrame_ = 0;  // 0: nothing planned
    bool unloadUnusedAfterDrain_ = false;
    uint64_t unloadIdleSince_ = 0;
    double totalTime_ = 0.0;
    Color4B clearColor_{0, 0, 0, 255};
    std::vector<InputEvent> input_;
    std::vector<InputEvent> dispatching_;
    Scheduler scheduler_;
    ActionManager actions_;
    TouchDispatcher touches_;
    KeypadDispatcher keypad_;
};

}  // namespace mc
