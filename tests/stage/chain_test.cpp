// The chain update: the speed rule, the cap, contact, holes and the revive offer, decline.
#include "stage/StageFixture.h"

namespace stagetest {
namespace {

// Each test builds its chain by hand on the first path of stage 1, calls the chain update a set
// number of frames and checks positions. Balls are listed front to rear, so balls[0] leads, and
// positions grow towards the hole.
class ChainTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        w = enter(1);
        // A fatal failure in SetUp makes the framework skip the test body, so the tests use w
        // without checking it again.
        ASSERT_NE(w, nullptr);
        clearChains(w);
        // Timers stay out of the way: these tests call the chain update themselves.
        w->unscheduleAllSelectors();
    }
    // A path's speed is derived from the base speed, its slowFactor and the frame factor, so it
    // has to be worked out again once the base changes.
    void setSpeed(float base) {
        w->baseSpeed = base;
        w->UpdateAllPathSpeeds();
    }
    void update(int frames) {
        for (int i = 0; i < frames; ++i) w->ScheduleSelector(1.f / 60.f);
    }
    OnePathDesInfo& path() { return w->paths[0]; }
    HelloWorld* w = nullptr;
};

// Balls move in whole steps, so the total can fall short of speed times frames: at 1.5 the ball
// makes double steps in 7 of 10 frames, giving 14 and not 15.
TEST_F(ChainTest, SpeedRuleStepsPerTenFrames) {
    struct Case {
        float speed;
        int steps;
    } cases[] = {{0.5f, 5}, {1.5f, 14}, {0.3f, 3}, {1.0f, 10}, {2.0f, 20}};
    for (const Case& c : cases) {
        clearChains(w);
        // The same starting count for each speed makes every case measure the same stretch of
        // frames.
        path().frameCounter = 8000;
        path().balls.push_back(ball(1, 1, 19300, 1));
        setSpeed(c.speed);
        update(10);
        EXPECT_EQ(path().balls[0].pos - 19300, c.steps) << "speed " << c.speed;
    }
}

// The update writes the cap back into baseSpeed itself: 3.0 becomes 2.0 while playing, but stays
// 3.0 once the stage is ending.
TEST_F(ChainTest, SpeedIsCappedWhilePlayingOnly) {
    struct Case {
        bool ending;
        float expected;
    } cases[] = {{false, 2.0f}, {true, 3.0f}};
    for (const Case& c : cases) {
        w->phase = c.ending ? StagePhase::Ending : StagePhase::Playing;
        w->freezeOnEnd = false;
        setSpeed(3.0f);
        path().balls.assign(1, ball(1, 1, 19300, 1));
        update(1);
        EXPECT_FLOAT_EQ(w->baseSpeed, c.expected);
        EXPECT_FLOAT_EQ(path().speed, c.expected * w->frameFactor);
    }
}

// The rear ball moves 2 steps in a frame at speed 2.0; the ball ahead goes with it only when it
// stands exactly one spacing ahead.
TEST_F(ChainTest, ContactAtExactlySpacing) {
    struct Case {
        int gap;
        // With gap 1 the front ball stays put while the rear one moves 2, which leaves them S() -
        // 1 apart after this frame.
        int frontMoves;
    } cases[] = {{0, 2}, {1, 0}};
    for (const Case& c : cases) {
        clearChains(w);
        const int rear = 19300;
        path().balls.push_back(ball(2, 1, rear + S() + c.gap, 1));
        path().balls.push_back(ball(1, 2, rear, 1));
        setSpeed(2.0f);
        update(1);
        EXPECT_EQ(path().balls[1].pos, rear + 2);
        EXPECT_EQ(path().balls[0].pos - (rear + S() + c.gap), c.frontMoves) << "gap " << c.gap;
    }
}

// Group 8 touches group 7 from behind at exactly one spacing, so a single frame is enough for the
// rear ball to take number 7, and the spacing holds while both move.
TEST_F(ChainTest, WaveThatMeetsTheGroupAheadTakesItsNumber) {
    path().frameCounter = 8000;
    path().balls.push_back(ball(2, 1, 19300 + S(), 7));
    path().balls.push_back(ball(1, 2, 19300, 8));
    setSpeed(1.0f);
    update(1);
    EXPECT_EQ(path().balls[1].group, 7);
    EXPECT_EQ(path().balls[0].pos, path().balls[1].pos + S());
}

TEST_F(ChainTest, SlowDownNearTheHole) {
    struct Case {
        int fromZoneStart;  // the front ball's distance past N - 1500
        int gapBehindFront; // extra steps between the first two balls
        int secondGroup;
        bool reverse;
        float slow;
    } cases[] = {
        {0, 0, 1, false, 0.3f},   {-1, 0, 1, false, 1.0f}, {50, 0, 1, false, 0.3f},
        {50, 10, 1, false, 1.0f}, {50, 10, 2, false, 0.3f}, {50, 0, 1, true, 1.0f},
    };
    for (const Case& c : cases) {
        clearChains(w);
        w->reverseMove = c.reverse;
        const int front = int(path().points.size()) - 1500 + c.fromZoneStart;
        path().balls.push_back(ball(1, 1, front, 1));
        path().balls.push_back(ball(2, 1, front - S() - c.gapBehindFront, c.secondGroup));
        setSpeed(0.5f);
        w->SpeedCheckScheduleSelector(0.1f);
        EXPECT_FLOAT_EQ(path().slowFactor, c.slow) << c.fromZoneStart << " " << c.gapBehindFront;
        EXPECT_FLOAT_EQ(path().speed, 0.5f * c.slow * w->frameFactor);
    }
    w->reverseMove = false;
}

// A path whose front ball is still near the start gets a fast entry: 8 steps a frame at 60
// frames a second (16 at 30), until the front ball is 6 spacings in.
TEST_F(ChainTest, FastEntryOfANearlyEmptyPath) {
    struct Case {
        double fps;
        int step;
    } cases[] = {{60.0, 8}, {30.0, 16}};
    for (const Case& c : cases) {
        clearChains(w);
        path().balls.push_back(ball(1, 1, 19300, 1));
        path().balls.push_back(ball(2, 2, 19300 - S(), 1));
        w->SpeedCheckScheduleSelector(0.1f);
        ASSERT_TRUE(path().fastEntry);
        w->FastMoveScheduleSelector(float(1.0 / c.fps));
        EXPECT_EQ(path().balls[0].pos, 19300 + c.step);
        EXPECT_EQ(path().balls[1].pos, 19300 - S() + c.step);
        // The bound of 200 calls keeps the test from hanging if the entry never ends.
        for (int i = 0; i < 200 && path().fastEntry; ++i) w->FastMoveScheduleSelector(float(1.0 / c.fps));
        EXPECT_FALSE(path().fastEntry);
        EXPECT_GE(path().balls[0].pos, 19200 + 6 * S());
        // Less than one step past the mark means the entry stopped in the very frame that reached
        // it.
        EXPECT_LT(path().balls[0].pos, 19200 + 6 * S() + c.step);
    }
}

// A path cleared during the opening entry must still end the opening, or no wave would follow.
TEST_F(ChainTest, OpeningEndsWhenItsPathIsClearedDuringTheEntry) {
    path().balls.push_back(ball(1, 1, 19250, 1));
    path().fastEntry = true;
    w->phase = StagePhase::Opening;
    // SetUp removed all timers, so this one is put back by hand; otherwise the later check that it
    // is gone would prove nothing.
    w->schedule(schedule_selector(HelloWorld::FastMoveScheduleSelector), 0.01f);
    w->FastMoveScheduleSelector(1.f / 60.f);
    ASSERT_TRUE(path().fastEntry);
    clearChains(w);
    // Set again after the clearing, so that the next call meets an empty path still marked as
    // entering.
    path().fastEntry = true;  // the player erased the whole chain while it was entering
    w->FastMoveScheduleSelector(1.f / 60.f);
    EXPECT_FALSE(w->InOpening());
    EXPECT_FALSE(w->isScheduled(schedule_selector(HelloWorld::FastMoveScheduleSelector)));
    // Ending the opening must also start these two timers, neither of which was running after
    // SetUp.
    EXPECT_TRUE(w->isScheduled(schedule_selector(HelloWorld::SpeedCheckScheduleSelector)));
    EXPECT_TRUE(w->isScheduled(schedule_selector(HelloWorld::CheckGeneBallScheduleSelector)));
}

// The limit is the number of balls the holes may take. The ball that would exceed it stays on the
// path and opens the offer: with limit 2 and three balls, two are swallowed and one remains.
TEST_F(ChainTest, HoleLimitAndReviveOffer) {
    struct Case {
        int limit;
        int swallowed;
    } cases[] = {{0, 0}, {2, 2}};
    for (const Case& c : cases) {
        clearChains(w);
        // The count, phase and panel left by the previous case are reset, or the second case would
        // start with an offer already made.
        w->ballsInHole = 0;
        w->phase = StagePhase::Playing;
        w->removeChildByTag(13579);
        w->removeChildByTag(135799);
        w->inHoleLimit = c.limit;
        const int hole = path().holeStep();
        // All three balls start past the hole, at +10, +9 and +8, so no travel is needed before
        // they count.
        for (int i = 0; i < 3; ++i) path().balls.push_back(ball(i + 1, 1, hole + 10 - i, 1));
        setSpeed(0.5f);
        for (int frame = 0; frame < 5 && !w->ReviveOffered(); ++frame) update(1);
        EXPECT_TRUE(w->ReviveOffered()) << "limit " << c.limit;
        EXPECT_EQ(w->ballsInHole, c.swallowed);
        EXPECT_EQ(int(path().balls.size()), 3 - c.swallowed);
        EXPECT_NE(w->getChildByTag(13579), nullptr);
        // The offer freezes the chains.
        const int front = path().balls[0].pos;
        update(3);
        EXPECT_EQ(path().balls[0].pos, front);
    }
}

TEST_F(ChainTest, DeclineDrainsIntoTheHolesThenFails) {
    w->inHoleLimit = 0;
    const int hole = path().holeStep();
    for (int i = 0; i < 4; ++i) path().balls.push_back(ball(i + 1, 1, hole - 5 - i * S(), 1));
    setSpeed(0.5f);
    // Here step() runs the frames, so both the chain update and the end check need their timers
    // back.
    w->schedule(schedule_selector(HelloWorld::ScheduleSelector), 0.01f);
    w->schedule(schedule_selector(HelloWorld::CheckOverScheduleSelector), 0.1f);
    for (int i = 0; i < 120 && !w->ReviveOffered(); ++i) step();
    ASSERT_TRUE(w->ReviveOffered());
    w->menuRealiveCloseCallback(nullptr);
    EXPECT_TRUE(w->reviveDeclined);
    EXPECT_TRUE(w->StageEnding());
    EXPECT_EQ(w->getChildByTag(13579), nullptr);
    for (int i = 0; i < 300 && w->result == StageResult::None; ++i) {
        step();
        // Every ball drained now exceeds the limit of 0, yet a declined offer must not open again.
        EXPECT_FALSE(w->ReviveOffered());
    }
    EXPECT_EQ(w->result, StageResult::Lost);
    // The loop stops at the first result, so an empty path here shows that the loss waits for the
    // last ball.
    EXPECT_TRUE(path().balls.empty());
    EXPECT_EQ(w->ballsInHole, 4);
}

}  // namespace
}  // namespace stagetest
