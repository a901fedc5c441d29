// The one wall clock: simulated time and repeatable seeding.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/Clock.h"

using mc::Clock;

namespace {

TEST(ClockTest, SimulatedTimeMovesOnlyWithFrames) {
    Clock& c = Clock::instance();
    c.useSimulated(1700000000.0);
    EXPECT_EQ(c.now(), time_t(1700000000));
    for (int i = 0; i < 59; ++i) c.advance(1.0 / 60.0);
    EXPECT_EQ(c.now(), time_t(1700000000));  // 59 frames are still under a second
    c.advance(1.0 / 60.0);
    EXPECT_EQ(c.now(), time_t(1700000001));
    for (int i = 0; i < 60 * 3600; ++i) c.advance(1.0 / 60.0);  // an hour of frames keeps its count
    EXPECT_EQ(c.now(), time_t(1700003601));
    c.advance(-5.0);  // a negative step never turns time back
    EXPECT_EQ(c.now(), time_t(1700003601));
    c.useReal();
    EXPECT_NEAR(double(c.now()), double(std::time(nullptr)), 2.0);
    c.advance(3600.0);  // ignored by the real clock
    EXPECT_NEAR(double(c.now()), double(std::time(nullptr)), 2.0);
}

TEST(ClockTest, FixedSeedMakesEveryReseedRepeat) {
    Clock& c = Clock::instance();
    c.setFixedSeed(42);
    c.reseedRandom();
    long a = lrand48(), b = lrand48();
    c.reseedRandom();
    EXPECT_EQ(lrand48(), a);
    EXPECT_EQ(lrand48(), b);
    c.clearFixedSeed();
    c.useSimulated(1234.0);
    c.reseedRandom();  // seeded from the clock
    long fromClock = lrand48();
    srand48(1234);
    EXPECT_EQ(lrand48(), fromClock);
    c.useReal();
}

}  // namespace
