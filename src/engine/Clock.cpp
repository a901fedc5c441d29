#include "engine/Clock.h"

#include <sys/time.h>

#include <cmath>
#include <cstdlib>

namespace mc {

Clock& Clock::instance() {
    static Clock clock;
    return clock;
}

double Clock::nowPrecise() const {
    if (simulated_) return simStart_ + simElapsed_;
    struct timeval tv;
    ::gettimeofday(&tv, nullptr);
    return double(tv.tv_sec) + double(tv.tv_usec) * 1e-6;
}

// Simulated frame steps such as 60 x 1/60 may sum to a hair under a whole second; they count as it.
time_t Clock::now() const { return time_t(std::floor(nowPrecise() + (simulated_ ? 1e-6 : 0.0))); }

void Clock::useSimulated(double t) {
    simulated_ = true;
    simStart_ = t;
    simElapsed_ = 0.0;
}

void Clock::advance(double dt) {
    if (simulated_ && dt > 0.0) simElapsed_ += dt;
}

void Clock::reseedRandom() const { ::srand48(hasFixedSeed_ ? fixedSeed_ : long(now())); }

}  // namespace mc
