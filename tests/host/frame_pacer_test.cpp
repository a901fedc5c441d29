// The window's frame pacing: absolute deadlines, no catch-up after a late frame, and vsync
// trusted only while the present really holds frames to the display's rate.
#include <gtest/gtest.h>

#include "host/FramePacer.h"

namespace {

constexpr int64_t kMs = 1000000;
constexpr int64_t kPeriod = 16666667;

struct Step {
    int64_t frameEnd;  // when the frame (present included) came back
    int64_t wake;      // what the pacer answers: 0 = no sleep
};

void Play(FramePacer& pacer, const std::vector<Step>& steps) {
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(pacer.wakeAfterFrame(steps[i].frameEnd), steps[i].wake) << "step " << i;
    }
}

TEST(FramePacerTest, ClockPacingKeepsAbsoluteDeadlines) {
    FramePacer pacer(kPeriod);
    pacer.start(0);
    Play(pacer, {
        {5 * kMs, kPeriod},                  // quick frame: sleep to the first deadline
        {kPeriod + 9 * kMs, 2 * kPeriod},    // a late wake-up does not shift the next deadline
        {2 * kPeriod + 16 * kMs, 3 * kPeriod},
    });
}

TEST(FramePacerTest, LateFrameRestartsTheChainWithoutBurst) {
    FramePacer pacer(kPeriod);
    pacer.start(0);
    Play(pacer, {
        {40 * kMs, 0},                       // a slow frame: go on at once ...
        {45 * kMs, 40 * kMs + kPeriod},      // ... and the next one waits a whole period from it
        {40 * kMs + kPeriod + 2 * kMs, 40 * kMs + 2 * kPeriod},
    });
}

TEST(FramePacerTest, LateWakeUpMovesTheChain) {
    FramePacer pacer(kPeriod);
    pacer.start(0);
    ASSERT_EQ(pacer.wakeAfterFrame(5 * kMs), kPeriod);
    pacer.woke(kPeriod, kPeriod + kMs);  // a little late: the deadlines stay
    ASSERT_EQ(pacer.wakeAfterFrame(kPeriod + 6 * kMs), 2 * kPeriod);
    pacer.woke(2 * kPeriod, 2 * kPeriod + 9 * kMs);  // very late: the next frame still gets a period
    EXPECT_EQ(pacer.wakeAfterFrame(2 * kPeriod + 12 * kMs), 3 * kPeriod + 9 * kMs);
}

TEST(FramePacerTest, VsyncThatHoldsFramesNeedsNoSleep) {
    FramePacer pacer(kPeriod);
    pacer.setVsync(true);
    pacer.start(0);
    // Presents come back on a 59.9 Hz display's refresh: never a sleep of our own.
    const int64_t refresh = 16694490;
    for (int k = 1; k <= 120; ++k) ASSERT_EQ(pacer.wakeAfterFrame(k * refresh), 0) << "frame " << k;
}

TEST(FramePacerTest, VsyncIgnoredByTheDriverFallsBackToTheClock) {
    FramePacer pacer(kPeriod);
    pacer.setVsync(true);
    pacer.start(0);
    Play(pacer, {
        {3 * kMs, kPeriod},                  // the present did not wait: the clock paces
        {kPeriod + 3 * kMs, 2 * kPeriod},
        {2 * kPeriod + 15 * kMs, 0},         // within 1/8 of a period: taken as held by the display
    });
}

TEST(FramePacerTest, GapQuantiles) {
    FrameGapLog log(8);
    for (int64_t ms : {16, 17, 16, 18, 15, 16, 17, 40, 99}) log.add(ms * kMs);  // the ninth is beyond capacity
    EXPECT_DOUBLE_EQ(log.quantileMs(0.0), 15.0);
    EXPECT_DOUBLE_EQ(log.quantileMs(0.5), 17.0);  // nearest rank of eight: the fifth
    EXPECT_DOUBLE_EQ(log.quantileMs(1.0), 40.0);
    EXPECT_NE(log.summary().find("8 frames"), std::string::npos);
}

TEST(FramePacerTest, SleepUntilReachesTheDeadline) {
    const int64_t deadline = MonotonicNs() + 2 * kMs;
    SleepUntilNs(deadline, 100000);
    EXPECT_GE(MonotonicNs(), deadline);
}

}  // namespace
