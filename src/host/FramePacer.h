#pragma once
// Frame pacing of the window: one frame every period on absolute deadlines of the monotonic
// clock, so that lateness of one wake-up never shifts the frames after it.
#include <cstdint>
#include <string>
#include <vector>

// Nanoseconds of CLOCK_MONOTONIC.
int64_t MonotonicNs();
// Sleeps (clock_nanosleep, TIMER_ABSTIME) until spinNs before the deadline, then spins the rest.
void SleepUntilNs(int64_t deadline, int64_t spinNs);

class FramePacer {
public:
    explicit FramePacer(int64_t periodNs) : period_(periodNs) {}

    // With vsync the present already waits for the display's 60 Hz; a frame that comes back
    // within a little of a whole period was held by it and needs no sleep of its own.
    void setVsync(bool on) { vsync_ = on; }
    bool vsync() const { return vsync_; }
    void start(int64_t now) { deadline_ = now + period_; }

    // After a frame ended at `now`: when to wake (0: go on at once). A late frame starts the
    // chain again from now, so a slow spell brings no burst of catch-up frames.
    int64_t wakeAfterFrame(int64_t now) {
        const int64_t held = vsync_ ? period_ / 8 : 0;
        if (now + held < deadline_) {
            const int64_t wake = deadline_;
            deadline_ += period_;
            return wake;
        }
        deadline_ = now + period_;
        return 0;
    }

    // After sleeping to `wake`, woken at `now`: a wake-up late by more than 1/8 of a period
    // (a busy machine) moves the chain with it, so that the next frame is not squeezed.
    void woke(int64_t wake, int64_t now) {
        if (now - wake > period_ / 8) deadline_ = now + period_;
    }

private:
    int64_t period_;
    int64_t deadline_ = 0;
    bool vsync_ = false;
};

// Gaps between frame starts, for --frame-stats; keeps at most `capacity` (no allocation later).
class FrameGapLog {
public:
    explicit FrameGapLog(size_t capacity) { gaps_.reserve(capacity); }
    void add(int64_t gapNs) {
        if (gaps_.size() < gaps_.capacity()) gaps_.push_back(float(double(gapNs) / 1e6));
    }
    // "frame gaps: N frames, p1 A ms, p50 B ms, p99 C ms, max D ms"
    std::string summary() const;
    // The q-th quantile (0..1) in milliseconds; 0 when empty.
    double quantileMs(double q) const;

private:
    std::vector<float> gaps_;
};
