// Timers on frame time: which frame fires, with what elapsed time, in which order.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "TestScene.h"
#include "engine/ActionInterval.h"

using namespace mc;

namespace {

// Steps the engine through simulated frames and checks on which frame, in what order and with what
// elapsed time scheduled callbacks run. A test puts a Probe into the running scene, schedules its
// selectors, steps, and then compares what the probe recorded with frame numbers worked out by
// hand. Those numbers count from the probe's creation, so every frame stepped since then counts,
// including paused ones. Steps given no rate run at 60 frames per second, so half a second is 30
// frames.
class Probe : public Node {
public:
    static Probe* create() {
        auto* p = new Probe();
        p->autorelease();
        return p;
    }
    struct Fire {
        unsigned long frame;
        float elapsed;
    };
    // Filled by tickA and update only. tickB and tickC leave their trace in log alone, so an empty
    // fires says nothing about them.
    std::vector<Fire> fires;
    std::string log;
    // Runs after tickA has recorded its firing, so a hook that reads fires.size() already counts
    // the current one: size 1 means the first firing.
    std::function<void(Probe*)> onA;
    unsigned long base = Director::instance().getTotalFrames();

    // The first frame stepped after creation reads as 1, because the expected frames rely on the
    // total having advanced before timers run.
    unsigned long frame() const { return Director::instance().getTotalFrames() - base; }
    void tickA(float dt) {
        fires.push_back({frame(), dt});
        log += "A";
        if (onA) onA(this);
    }
    void tickB(float) { log += "B"; }
    void tickC(float) { log += "C"; }
    void update(float dt) override { fires.push_back({frame(), dt}); }
};

class TimerTest : public mctest::EngineTest {
protected:
    Probe* addProbe() {
        // A scene that already runs is kept, so one test can add several probes in turn.
        if (!scene()) runScene();
        Probe* p = Probe::create();
        scene()->addChild(p);
        return p;
    }
};

struct FiringCase {
    double fps;
    float interval;
    // Ascending and counted from 1. The last entry is also the number of frames stepped, so a
    // timer that runs late leaves fewer than three firings.
    std::vector<unsigned long> frames;  // the first three firings
};

class TimerFiringTest : public TimerTest, public ::testing::WithParamInterface<FiringCase> {};

TEST_P(TimerFiringTest, FiresOnTheFrameItsIntervalIsReachedWithTheElapsedTime) {
    const FiringCase& c = GetParam();
    Probe* p = addProbe();
    p->schedule(schedule_selector(Probe::tickA), c.interval);
    step(int(c.frames.back()), c.fps);
    ASSERT_EQ(p->fires.size(), 3u);
    unsigned long previous = 0;
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(p->fires[i].frame, c.frames[i]) << "firing " << i;
        // The elapsed time is the whole span since the last firing, not the interval. With 0.02 at
        // 60 fps, one frame (0.0167) is too short and the second gives 0.0333, which is reported.
        // The excess of 0.0133 is dropped: carried over, it would make the next firing come on
        // frame 3 instead of 4.
        EXPECT_NEAR(p->fires[i].elapsed, (c.frames[i] - previous) / c.fps, 1e-6) << "firing " << i;
        previous = c.frames[i];
    }
}

// The rows for 0.1 at 60 fps and 0.5 at 50 fps need a small tolerance in the comparison. For
// example, 25 frames of a float 1/50 total slightly less than 0.5, so a strict test could wait for
// frame 26.
INSTANTIATE_TEST_SUITE_P(Intervals, TimerFiringTest,
                         ::testing::Values(FiringCase{60, 0.f, {1, 2, 3}},          // every frame
                                           FiringCase{60, 0.01f, {1, 2, 3}},        // below the frame time
                                           FiringCase{60, 1.f / 60, {1, 2, 3}},     // equal to it
                                           FiringCase{60, 0.02f, {2, 4, 6}},        // a little above
                                           FiringCase{60, 0.1f, {6, 12, 18}},       // float 0.1 is above 0.1
                                           FiringCase{60, 0.5f, {30, 60, 90}},
                                           FiringCase{60, 2.0f, {120, 240, 360}},
                                           FiringCase{30, 0.01f, {1, 2, 3}},
                                           FiringCase{30, 1.f / 30, {1, 2, 3}},
                                           FiringCase{30, 0.05f, {2, 4, 6}},
                                           FiringCase{30, 0.5f, {15, 30, 45}},
                                           FiringCase{30, 2.0f, {60, 120, 180}},
                                           FiringCase{50, 0.5f, {25, 50, 75}}));  // float 1/50 is below 0.02

TEST_F(TimerTest, TimersOfATargetFireInFirstScheduledOrderAndReschedulingKeepsThePlace) {
    Probe* p = addProbe();
    p->schedule(schedule_selector(Probe::tickA), 0.f);
    p->schedule(schedule_selector(Probe::tickB), 0.f);
    p->schedule(schedule_selector(Probe::tickC), 0.f);
    p->schedule(schedule_selector(Probe::tickA), 1.f / 60);  // new interval, same place
    step(2);
    // Had rescheduling moved A to the end, the log would read BCABCA; a second entry for A would
    // add extra letters.
    EXPECT_EQ(p->log, "ABCABC");
}

TEST_F(TimerTest, ReschedulingChangesTheInterval) {
    Probe* p = addProbe();
    p->schedule(schedule_selector(Probe::tickA), 0.f);
    step(2);
    p->schedule(schedule_selector(Probe::tickA), 0.5f);
    step(60);
    ASSERT_EQ(p->fires.size(), 4u);
    // The new interval counts from the rescheduling at frame 2: 2 + 30 = 32, then 62, which is
    // also the last frame stepped.
    EXPECT_EQ(p->fires[2].frame, 32u);
    EXPECT_EQ(p->fires[3].frame, 62u);
}

TEST_F(TimerTest, ATimerScheduledInACallBackFirstCountsTheNextFrame) {
    Probe* p = addProbe();
    p->onA = [](Probe* self) {
        // Limited to the first firing so that B is scheduled once. Frame 1 logs A, frames 2 and 3
        // log AB each; a timer that joined the running frame would give ABABAB.
        if (self->fires.size() == 1) self->schedule(schedule_selector(Probe::tickB), 0.f);
    };
    p->schedule(schedule_selector(Probe::tickA), 0.f);
    step(3);
    EXPECT_EQ(p->log, "AABAB");
}

TEST_F(TimerTest, UnschedulingInsideACallBackIsSafeAndImmediate) {
    Probe* p = addProbe();
    p->onA = [](Probe* self) {
        if (self->fires.size() == 2) {
            self->unschedule(schedule_selector(Probe::tickB));   // later in this frame: does not fire
            self->unschedule(schedule_selector(Probe::tickA));   // itself
        }
    };
    p->schedule(schedule_selector(Probe::tickA), 0.f);
    p->schedule(schedule_selector(Probe::tickB), 0.f);
    // Frame 1 logs AB and frame 2 only A. The two further frames show that neither timer comes
    // back.
    step(4);
    EXPECT_EQ(p->log, "ABA");
    EXPECT_FALSE(p->isScheduled(schedule_selector(Probe::tickA)));
}

TEST_F(TimerTest, RemovingTheTargetInsideItsCallBackIsSafe) {
    Probe* p = addProbe();
    // Removal drops the parent's reference while the callback is still running, and the log is
    // read afterwards, so the test holds its own reference.
    p->retain();
    p->onA = [](Probe* self) { self->removeFromParent(); };
    p->schedule(schedule_selector(Probe::tickA), 0.f);
    p->schedule(schedule_selector(Probe::tickB), 0.f);
    step(3);
    EXPECT_EQ(p->log, "A");  // cleanup unscheduled B in the same frame
    p->release();
}

TEST_F(TimerTest, OneShotTimerFiresOnceAfterItsDelay) {
    Probe* p = addProbe();
    p->scheduleOnce(schedule_selector(Probe::tickA), 0.5f);
    // Four times the delay, so a timer that repeated would record four firings instead of one.
    step(120);
    ASSERT_EQ(p->fires.size(), 1u);
    EXPECT_EQ(p->fires[0].frame, 30u);
    EXPECT_FALSE(p->isScheduled(schedule_selector(Probe::tickA)));
}

TEST_F(TimerTest, OneShotTimerMayRescheduleItselfFromItsCallBack) {
    Probe* p = addProbe();
    p->onA = [](Probe* self) {
        // Schedules again after the first and second firing only. The new entry uses the same
        // selector as the one now finishing, so ending the old one-shot must not remove the new
        // one.
        if (self->fires.size() < 3) self->scheduleOnce(schedule_selector(Probe::tickA), 0.1f);
    };
    p->scheduleOnce(schedule_selector(Probe::tickA), 0.1f);
    // Runs 42 frames past the last expected firing, long enough for an unwanted fourth to show.
    step(60);
    ASSERT_EQ(p->fires.size(), 3u);
    // A timer scheduled during frame 6 counts from frame 7: 6 more frames.
    EXPECT_EQ(p->fires[1].frame, 12u);
    EXPECT_EQ(p->fires[2].frame, 18u);
}

TEST_F(TimerTest, PausingATargetPausesItsTimersAndActionsAndResumingKeepsTheirTime) {
    Probe* p = addProbe();
    p->schedule(schedule_selector(Probe::tickA), 0.5f);
    // 60 units in one second is one unit per frame, so the x position tells how many frames the
    // action has run.
    p->runAction(MoveBy::create(1.f, Vec2(60.f, 0.f)));
    step(20);
    p->pauseSchedulerAndActions();
    step(100);
    EXPECT_TRUE(p->fires.empty());
    EXPECT_NEAR(p->getPositionX(), 20.f, 1e-3);
    p->resumeSchedulerAndActions();
    step(10);
    ASSERT_EQ(p->fires.size(), 1u);
    // 20 frames before the pause, 100 during it and 10 after it make 130. The timer itself counted
    // only 20 + 10 = 30 frames, so it reports 0.5 seconds.
    EXPECT_EQ(p->fires[0].frame, 130u);
    EXPECT_NEAR(p->fires[0].elapsed, 0.5f, 1e-6);
    EXPECT_NEAR(p->getPositionX(), 30.f, 1e-3);
}

TEST_F(TimerTest, ANodeOutsideTheRunningSceneHasItsTimersPausedUntilItEnters) {
    runScene();
    Probe* p = Probe::create();
    // No parent holds the probe before it is added or between its removal and return, so this
    // reference keeps it alive over the steps.
    p->retain();
    p->schedule(schedule_selector(Probe::tickA), 0.f);
    step(5);
    EXPECT_TRUE(p->fires.empty());
    scene()->addChild(p);
    step(2);
    EXPECT_EQ(p->fires.size(), 2u);
    p->removeFromParentAndCleanup(false);  // leaves: paused, still scheduled
    step(3);
    EXPECT_EQ(p->fires.size(), 2u);
    EXPECT_TRUE(p->isScheduled(schedule_selector(Probe::tickA)));
    scene()->addChild(p);
    step(1);
    EXPECT_EQ(p->fires.size(), 3u);
    p->release();
}

TEST_F(TimerTest, CleanupStopsTimersAndTheSchedulerRetainsNothing) {
    Probe* p = addProbe();
    unsigned before = p->getReferenceCount();
    p->schedule(schedule_selector(Probe::tickA), 0.f);
    // The scheduler holds no reference, so a scheduled timer does not keep its target alive.
    // Cleanup on removal has to take the timers out before the node goes.
    EXPECT_EQ(p->getReferenceCount(), before);
    // Keeps the probe valid for the isScheduled query after its parent lets go.
    p->retain();
    p->removeFromParent();
    EXPECT_FALSE(p->isScheduled(schedule_selector(Probe::tickA)));
    p->release();
}

TEST_F(TimerTest, UpdateRunsEveryFrameWithTheFrameTime) {
    Probe* p = addProbe();
    p->scheduleUpdate();
    step(3, 30);
    ASSERT_EQ(p->fires.size(), 3u);
    // update shares the fires list with tickA, so only one of the two may be scheduled when a test
    // counts entries.
    EXPECT_NEAR(p->fires[2].elapsed, 1.0 / 30, 1e-7);
    p->unscheduleUpdate();
    step(2);
    EXPECT_EQ(p->fires.size(), 3u);
}

TEST_F(TimerTest, APausedDirectorRunsNoTimers) {
    Probe* p = addProbe();
    p->schedule(schedule_selector(Probe::tickA), 0.f);
    director().pause();
    step(5);
    EXPECT_TRUE(p->fires.empty());
    director().resume();
    step(1);
    // One firing, not six: the frames stepped while paused are not made up for after resuming.
    EXPECT_EQ(p->fires.size(), 1u);
}

TEST_F(TimerTest, FunctionTimersAreKeyedByTargetAndKey) {
    Probe* p = addProbe();
    int a = 0, b = 0;
    Scheduler& s = director().getScheduler();
    s.schedule([&](float) { ++a; }, p, 0.f, "a");
    s.schedule([&](float) { ++b; }, p, 0.f, "b");
    step(2);
    s.unschedule(p, "a");
    step(2);
    // Both timers share the target, so only the key tells them apart. Removing "a" after two
    // frames stops it at 2 while b goes on to 4.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 4);
    EXPECT_TRUE(s.isScheduled(p, "b"));
}

}  // namespace

// An interval from data may be infinite, NaN or huge: such a timer waits instead of firing
// every frame (an infinite tolerance once made "inf" reach every frame).
TEST_F(TimerTest, NonFiniteAndHugeIntervalsNeverFire) {
    for (float interval : {INFINITY, NAN, 1e30f, 3e38f}) {
        // A new probe for each value, removed at the end of the pass, keeps one interval's timers
        // from affecting the next.
        Probe* p = addProbe();
        p->schedule(schedule_selector(Probe::tickA), interval);
        p->scheduleOnce(schedule_selector(Probe::tickB), interval);
        step(600);
        EXPECT_TRUE(p->fires.empty()) << interval;
        // This check covers the one-shot too, since tickB writes only to the log.
        EXPECT_EQ(p->log, "") << interval;
        p->removeFromParent();
    }
}
