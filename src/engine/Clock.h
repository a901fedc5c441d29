#pragma once
// The one wall clock of the game. Real by default; a headless run starts it at a given time
// and advances it with simulated frame time, so time-based rules are repeatable.
#include <cstdint>
#include <ctime>

namespace mc {

class Clock {
public:
    static Clock& instance();

    // Seconds since the epoch.
    time_t now() const;
    double nowPrecise() const;

    // Switch to simulated time starting at t (seconds since the epoch).
    void useSimulated(double t);
    bool isSimulated() const { return simulated_; }
    void useReal() { simulated_ = false; }
    // Called by the director each frame; moves simulated time on, ignored for the real clock.
    void advance(double dt);

    // Random seeding: with a fixed seed set, every re-seed of the game uses it.
    void setFixedSeed(long seed) { fixedSeed_ = seed; hasFixedSeed_ = true; }
    void clearFixedSeed() { hasFixedSeed_ = false; }
    // srand48 with the fixed seed if any, else with now().
    void reseedRandom() const;

private:
    bool simulated_ = false;
    // Kept apart so that frame steps add up in a small number without losing precision.
    double simStart_ = 0.0;
    double simElapsed_ = 0.0;
    bool hasFixedSeed_ = false;
    long fixedSeed_ = 0;
};

}  // namespace mc
