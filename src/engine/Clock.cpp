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
    if (simulated_) return simTime_;
    struct timeval tv;
    ::gettimeofday(&tv, nullptr);
    return double(tv.tv_sec) + double(tv.tv_usec) * 1e-6;
}

time_t Clock::now() const { return time_t(std::floor(nowPrecise())); }

void Clock::useSimulated(double t) {
    simulated_ = true;
    simTime_ = t;
}

void Clock::advance(double dt) {
    if (simulated_ && dt > 0.0) simTime_ += dt;
}

void Clock::reseedRandom() const { ::srand48(hasFixedSeed_ ? fixedSeed_ : long(now())); }

}  // namespace mc
