/*
 * Reads and waits on the monotonic clock, and sums up recorded frame gaps as quantiles.
 */
#include "host/FramePacer.h"

#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

int64_t MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

void SleepUntilNs(int64_t deadline, int64_t spinNs) {
    const int64_t wake = deadline - spinNs;
    if (MonotonicNs() < wake) {
        timespec ts{};
        ts.tv_sec = time_t(wake / 1000000000);
        ts.tv_nsec = long(wake % 1000000000);
        // A signal can end the sleep early with EINTR; the wake time is absolute, so the same ts
        // is passed again without lengthening the wait.
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
        }
    }
    // The kernel wakes a little late as a rule; this short spin covers an early wake only.
    while (MonotonicNs() < deadline) {
    }
}

double FrameGapLog::quantileMs(double q) const {
    if (gaps_.empty()) return 0.0;
    std::vector<float> sorted(gaps_);
    std::sort(sorted.begin(), sorted.end());
    // Picks the nearest rank without interpolating: 101 gaps at q 0.99 give 99 + 0.5, cut to index
    // 99.
    size_t at = size_t(q * double(sorted.size() - 1) + 0.5);
    return double(sorted[std::min(at, sorted.size() - 1)]);
}

std::string FrameGapLog::summary() const {
    char line[160];
    std::snprintf(line, sizeof line, "frame gaps: %zu frames, p1 %.2f ms, p50 %.2f ms, p99 %.2f ms, max %.2f ms",
                  gaps_.size(), quantileMs(0.01), quantileMs(0.5), quantileMs(0.99), quantileMs(1.0));
    return line;
}
