/*
 * Keeps timers in one vector in scheduling order and fires those whose elapsed time reaches their
 * interval. The schedule calls update a live timer with the same key in place, or else append one
 * through add. Call-backs may add or kill timers while update walks the vector, so removal only
 * marks a timer dead, and compact erases it once no update is running.
 */
#include "engine/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace mc {

namespace {
// 1e-9 s, plus the float rounding of the interval (0.1f is a little above 0.1).
double tolerance(double interval) { return 1e-9 + interval * 1.2e-7; }

// An interval read from data may be "inf", NaN or huge; with an infinite interval the tolerance
// is infinite too and the timer would fire every frame. Such a timer waits about 31 years.
const double kMaxInterval = 1e9;
// NaN needs its own test because comparing it with the limit gives false and would let it through.
double checkedInterval(double interval) {
    return std::isnan(interval) || interval > kMaxInterval ? kMaxInterval : interval;
}
}  // namespace

// Skips killed timers that still await removal, so scheduling again from a call-back appends a new
// timer. The pointer is valid only until timers_ grows or is compacted.
Scheduler::Timer* Scheduler::find(const Ref* target, SEL_SCHEDULE selector) {
    for (Timer& t : timers_)
        if (t.alive && t.target == target && t.selector == selector && !t.fn) return &t;
    return nullptr;
}

Scheduler::Timer* Scheduler::find(const Ref* target, const std::string& key) {
    for (Timer& t : timers_)
        if (t.alive && t.target == target && t.fn && t.key == key) return &t;
    return nullptr;
}

Scheduler::Timer& Scheduler::add(Ref* target, double interval, bool once, bool paused) {
    timers_.emplace_back();
    Timer& t = timers_.back();
    t.target = target;
    t.interval = checkedInterval(interval);
    t.once = once;
    t.birth = frame_;
    // A target paused earlier passes its pause on to timers added later.
    t.paused = paused || (target && paused_.count(target));
    return t;
}

void Scheduler::schedule(Ref* target, SEL_SCHEDULE selector, float interval, bool paused) {
    if (Timer* t = find(target, selector)) {
        t->interval = checkedInterval(interval);
        t->once = false;
        return;
    }
    // The pause covers the whole target, so its existing timers stop too until resumeTarget.
    if (paused && target) pauseTarget(target);
    add(target, interval, false, paused).selector = selector;
}

void Scheduler::scheduleOnce(Ref* target, SEL_SCHEDULE selector, float delay, bool paused) {
    if (Timer* t = find(target, selector)) {
        t->interval = checkedInterval(delay);
        t->once = true;
        return;
    }
    if (paused && target) pauseTarget(target);
    add(target, delay, true, paused).selector = selector;
}

void Scheduler::schedule(Callback fn, Ref* target, float interval, const std::string& key, bool paused) {
    if (Timer* t = find(target, key)) {
        t->interval = checkedInterval(interval);
        t->once = false;
        t->fn = std::move(fn);
        return;
    }
    if (paused && target) pauseTarget(target);
    Timer& t = add(target, interval, false, paused);
    t.fn = std::move(fn);
    t.key = key;
}

void Scheduler::scheduleOnce(Callback fn, Ref* target, float delay, const std::string& key, bool paused) {
    schedule(std::move(fn), target, delay, key, paused);
    // Set afterwards because schedule leaves the timer repeating, whether it was new or already
    // there.
    find(target, key)->once = true;
}

void Scheduler::kill(Timer& t) {
    t.alive = false;
    dirty_ = true;
}

void Scheduler::unschedule(Ref* target, SEL_SCHEDULE selector) {
    if (Timer* t = find(target, selector)) kill(*t);
    compact();
}

void Scheduler::unschedule(const Ref* target, const std::string& key) {
    if (Timer* t = find(target, key)) kill(*t);
    compact();
}

bool Scheduler::isScheduled(const Ref* target, SEL_SCHEDULE selector) const {
    return const_cast<Scheduler*>(this)->find(target, selector) != nullptr;
}

bool Scheduler::isScheduled(const Ref* target, const std::string& key) const {
    return const_cast<Scheduler*>(this)->find(target, key) != nullptr;
}

void Scheduler::unscheduleAllForTarget(const Ref* target) {
    for (Timer& t : timers_)
        if (t.alive && t.target == target) kill(t);
    compact();
}

void Scheduler::unscheduleAll() {
    for (Timer& t : timers_) kill(t);
    compact();
}

void Scheduler::pauseTarget(Ref* target) {
    paused_.insert(target);
    for (Timer& t : timers_)
        if (t.target == target) t.paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
    if (!paused_.erase(target)) return;
    for (Timer& t : timers_)
        if (t.target == target) t.paused = false;
}

void Scheduler::forgetTarget(const Ref* target) {
    paused_.erase(target);
    unscheduleAllForTarget(target);
}

void Scheduler::fire(Timer& t, float elapsed) {
    // The call-back may schedule timers (reallocating timers_), so nothing of t is used after it.
    Ref* target = t.target;
    // The call-back may drop the last other reference to its target; this one keeps the object
    // alive until the call returns.
    if (target) target->retain();
    if (t.fn) {
        Callback fn = t.fn;  // the timer may be rescheduled with another function meanwhile
        fn(elapsed);
    } else {
        (target->*t.selector)(elapsed);
    }
    if (target) target->release();
}

void Scheduler::update(double dt) {
    ++updating_;
    // Timers added during this loop sit past `count` or carry this frame's birth.
    const size_t count = timers_.size();
    for (size_t i = 0; i < count; ++i) {
        Timer& t = timers_[i];
        if (!t.alive || t.paused || t.birth == frame_) continue;
        t.elapsed += dt;
        // With interval 0.5 and frames of 0.2, the sums run 0.2, 0.4, 0.6: it fires on the third
        // frame with 0.6, and the extra 0.1 is not carried over.
        if (t.elapsed + tolerance(t.interval) < t.interval) continue;
        float elapsed = float(t.elapsed);
        t.elapsed = 0.0;
        // Killed before the call, so a one-shot that schedules itself again gets a fresh timer
        // instead of changing the one being removed.
        if (t.once) kill(t);
        fire(timers_[i], elapsed);
    }
    --updating_;
    compact();
}

void Scheduler::compact() {
    // Erasing during update would shift the entries under its index loop; dirty_ stays set, so the
    // call at the end of update does the work.
    if (updating_ || !dirty_) return;
    dirty_ = false;
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.alive; }),
                  timers_.end());
}

int Scheduler::timerCount() const {
    int n = 0;
    // Killed timers may still sit in the vector, so its size would be too high.
    for (const Timer& t : timers_) n += t.alive ? 1 : 0;
    return n;
}

}  // namespace mc
