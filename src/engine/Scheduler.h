#pragma once
// Timers on frame time.
//
// A timer adds each frame's dt to its own elapsed time (double precision) and fires once, with
// that elapsed time, on the first frame at which it reaches its interval (within 1e-9 s and
// the float rounding of the interval); its
// elapsed time then starts again from 0. It fires at most once per frame, so an interval below
// the frame time fires every frame. Timers fire in the order they were first scheduled;
// scheduling a timer that exists changes its interval (and one-shot flag) and keeps its place.
// A timer scheduled during a frame (any step of Director::mainLoop) first counts in the next
// frame. Unscheduling, also from inside a call-back, takes effect at once. The scheduler retains
// nothing except the target for the length of its own call-back.
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/Ref.h"

namespace mc {

class Scheduler {
public:
    using Callback = std::function<void(float)>;

    // A member timer keyed by (target, selector).
    void schedule(Ref* target, SEL_SCHEDULE selector, float interval, bool paused = false);
    void scheduleOnce(Ref* target, SEL_SCHEDULE selector, float delay, bool paused = false);
    void unschedule(Ref* target, SEL_SCHEDULE selector);
    bool isScheduled(const Ref* target, SEL_SCHEDULE selector) const;
    // A function timer keyed by (target, key), for engine-internal use; target may be null.
    void schedule(Callback fn, Ref* target, float interval, const std::string& key, bool paused = false);
    void scheduleOnce(Callback fn, Ref* target, float delay, const std::string& key, bool paused = false);
    void unschedule(const Ref* target, const std::string& key);
    bool isScheduled(const Ref* target, const std::string& key) const;
    void unscheduleAllForTarget(const Ref* target);
    void unscheduleAll();

    // A paused target's timers keep their elapsed time and do not count.
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const { return paused_.count(target) != 0; }
    // Drops every trace of a target that is going away.
    void forgetTarget(const Ref* target);

    // Director::mainLoop calls beginFrame first, then update at step 2.
    void beginFrame() { ++frame_; }
    void update(double dt);

    int timerCount() const;

private:
    struct Timer {
        Ref* target = nullptr;
        SEL_SCHEDULE selector = nullptr;
        Callback fn;
        std::string key;
        double interval = 0.0;
        double elapsed = 0.0;
        unsigned long birth = 0;  // frame in which it was scheduled
        bool once = false;
        bool paused = false;
        bool alive = true;
    };
    Timer* find(const Ref* target, SEL_SCHEDULE selector);
    Timer* find(const Ref* target, const std::string& key);
    Timer& add(Ref* target, double interval, bool once, bool paused);
    void kill(Timer& t);
    void fire(Timer& t, float elapsed);
    void compact();

    std::vector<Timer> timers_;
    std::unordered_set<const Ref*> paused_;
    unsigned long frame_ = 0;
    int updating_ = 0;
    bool dirty_ = false;
};

}  // namespace mc
