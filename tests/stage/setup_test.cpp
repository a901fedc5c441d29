// Stage set-up: refused stage data back to the stage map, the frame-rate factor, paths and
// their resampling, the opening until play starts.
#include <algorithm>
#include <cmath>

#include "stage/StageFixture.h"
#include "stage/overlays/PauseLayer.h"

namespace stagetest {
namespace {

class SetupTest : public StageTest {};

TEST_F(SetupTest, UnplayableStagesGoBackToTheStageMap) {
    struct Case {
        int stage;
        const char* reason;
    } cases[] = {
        {4, "more than two paths"},
        {5, "no ball colours"},
        {6, "\"BallOutDisCondition\""},
        {7, "fewer than two points"},
        {99, "missing from the stage table"},
    };
    for (const Case& c : cases) {
        director().end();
        // The refusal is written while the stage is being entered, so the capture has to surround
        // enter() alone.
        testing::internal::CaptureStderr();
        HelloWorld* w = enter(c.stage);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(w, nullptr) << c.stage;
        // The player is back on the stage map.
        EXPECT_NE(scene()->getChildByTag(101), nullptr) << c.stage;
        EXPECT_NE(err.find("refused"), std::string::npos) << err;
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
        // The map has to keep running for a few frames after the refusal, not just be present.
        step(5);
    }
}

// The expected factors fit 54 / fps, held at 1.0 or above: 54 / 30 = 1.8 and 54 / 20 = 2.7, while
// 60 frames a second would give 0.9 and stays at 1.0.
TEST_F(SetupTest, FrameFactorFromTheFirstNineFrames) {
    struct Case {
        double fps;
        float factor;
    } cases[] = {{30.0, 1.8f}, {60.0, 1.0f}, {54.0, 1.0f}, {20.0, 2.7f}};
    for (const Case& c : cases) {
        director().end();
        HelloWorld* w = enter(1);
        ASSERT_NE(w, nullptr);
        // Twelve frames outlast the nine that are measured. By then the selector has to be
        // unscheduled, so the factor no longer changes.
        step(12, c.fps);
        EXPECT_NEAR(w->frameFactor, c.factor, 1e-4) << c.fps;
        EXPECT_FALSE(w->isScheduled(schedule_selector(HelloWorld::TestFrameSelector)));
    }
}

TEST_F(SetupTest, PathsAreResampledToOneStepApart) {
    for (int stage : {1, 2, 3}) {
        director().end();
        HelloWorld* w = enter(stage);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->paths.size(), stage == 3 ? 2u : 1u);
        for (const OnePathDesInfo& p : w->paths) {
            // Index of the last road point. The road starts at index 19200; the points before it
            // and the 1200 after the hole are padding, checked at its borders by x = -100. The
            // 1201 counts the hole's own point too.
            const int last = p.holeStep();
            ASSERT_GT(last, 19200 + 500);
            EXPECT_EQ(p.points.size() - size_t(last), 1201u);
            EXPECT_FLOAT_EQ(p.points[19199].x, -100.f);
            EXPECT_FLOAT_EQ(p.points[size_t(last) + 1].x, -100.f);
            float lo = 10.f, hi = 0.f;
            // Starts at 19201 so that the first pair is two road points; the pair before it would
            // measure the jump from the padding at x = -100.
            for (int i = 19201; i <= last; ++i) {
                float d = HelloWorld::CaculateDistanceBetween(p.points[size_t(i) - 1], p.points[size_t(i)]);
                lo = std::min(lo, d);
                hi = std::max(hi, d);
            }
            // Fixture roads are at most 760 points long between two input points.
            EXPECT_GE(lo, 0.999f) << stage;
            // A new point overshoots 1.0 by less than one search step, which is a 2000th of the
            // segment: 760 / 2000 = 0.38, so at most 1.38 apart, plus 0.001 for rounding.
            EXPECT_LE(hi, 1.f + 760.f / 2000.f + 0.001f) << stage;
        }
    }
}

TEST(Paths, ResamplingKeepsCornersAndSpacing) {
    std::vector<mc::Vec2> line = {{0, 0}, {10, 0}};
    HelloWorld::AveragePoints(line);
    ASSERT_GE(line.size(), 10u);
    // The step is 10 / 2000 = 0.005, so step 200 lands exactly on 1.0. Later points overshoot a
    // little, because what remains is divided afresh.
    EXPECT_FLOAT_EQ(line[1].x, 1.f);
    for (size_t i = 1; i < line.size(); ++i) {
        float d = line[i].x - line[i - 1].x;
        EXPECT_GE(d, 1.f) << i;
        EXPECT_LE(d, 1.f + 10.f / 2000.f) << i;
    }
    // The end point itself may be missing, since a remainder of 1.0 or less gives no further point
    // unless it is exactly 1.0.
    EXPECT_GT(line.back().x, 9.f);
    std::vector<mc::Vec2> corner = {{0, 0}, {5, 0}, {5, 5}};
    HelloWorld::AveragePoints(corner);
    float nearest = 10.f;
    // The corner need not be among the results, but some point must lie within one spacing of it,
    // or the path would cut across.
    for (const mc::Vec2& p : corner) nearest = std::min(nearest, HelloWorld::CaculateDistanceBetween(p, {5, 0}));
    EXPECT_LE(nearest, 1.f);
    EXPECT_NEAR(corner.back().x, 5.f, 1.f);
    EXPECT_NEAR(corner.back().y, 5.f, 1.f);
    std::vector<mc::Vec2> single = {{3, 4}};
    HelloWorld::AveragePoints(single);
    EXPECT_EQ(single.size(), 1u);
}

// Angles run against the usual mathematical direction: (5,5) gives 315, not 45. The third
// argument, 33, comes back unchanged when both points coincide and there is no direction.
TEST(Paths, AngleTowardsAPoint) {
    struct Case {
        mc::Vec2 from, to;
        float angle;
    } cases[] = {
        {{0, 0}, {0, 0}, 33.f},  {{0, 0}, {5, 0}, 0.f},    {{0, 0}, {-5, 0}, 180.f},
        {{0, 0}, {0, 5}, 270.f}, {{0, 0}, {0, -5}, 90.f},  {{0, 0}, {5, 5}, 315.f},
        {{0, 0}, {5, -5}, 45.f}, {{0, 0}, {-5, 5}, 225.f}, {{0, 0}, {-5, -5}, 135.f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(HelloWorld::CalculateAngel(c.from, c.to, 33.f), c.angle, 0.01f)
            << c.to.x << "," << c.to.y;
    }
    // The differences are cut to whole numbers, not the coordinates: 3.5 - 0.9 = 2.6 becomes 2,
    // and 4.2 becomes 4, giving 20. Cutting the coordinates first would give 3 and 4, hence 25.
    EXPECT_FLOAT_EQ(HelloWorld::CaculateNoSqrtDistanceBetween({0.9f, 0.f}, {3.5f, 4.2f}), 2.f * 2.f + 4.f * 4.f);
}

TEST_F(SetupTest, OpeningThenPlayWithTheFirstWavesEntering) {
    HelloWorld* w = enter(1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(HelloWorld::ballSpacing(), CConfigFileMgr::instance().survivalBallSize);
    EXPECT_FALSE(w->isTouchEnabled());
    ASSERT_EQ(w->paths[0].balls.size(), 6u);  // the listed first wave and its wave-end ball
    EXPECT_TRUE(w->paths[0].fastEntry);
    // Taps during the curtain and the path preview reach nothing; the Back key pauses the
    // opening as the pause button does, and the chains stay where they are.
    tap(mc::Vec2(300.f, 300.f));
    back();
    EXPECT_TRUE(w->flyingShots.empty());
    EXPECT_TRUE(w->touchForbidden);
    // The front ball still waits on the first road point, so neither the tap nor the opening has
    // moved the chain.
    EXPECT_EQ(w->paths[0].balls[0].pos, 19200);
    auto* pause = dynamic_cast<PauseLayer*>(scene()->getChildByTag(PauseLayer::kTag));
    ASSERT_NE(pause, nullptr);
    pause->menuResumeCallback(nullptr);
    EXPECT_FALSE(w->touchForbidden);
    playUntilStarted(w);
    EXPECT_TRUE(w->isTouchEnabled());
    // The limit of 600 frames turns an opening that never ends into a failed check instead of a
    // hang.
    for (int i = 0; i < 600 && w->InOpening(); ++i) step();
    EXPECT_FALSE(w->InOpening());
    // The fast entry has to bring the front ball at least four ball spacings down the road before
    // the opening is over.
    EXPECT_GE(w->paths[0].balls[0].pos, 19200 + 4 * S());
    EXPECT_TRUE(w->isScheduled(schedule_selector(HelloWorld::CheckGeneBallScheduleSelector)));
    EXPECT_TRUE(w->isScheduled(schedule_selector(HelloWorld::SpeedCheckScheduleSelector)));
}

TEST_F(SetupTest, DecorationsAreThinnedAtRandom) {
    struct Case {
        int stage;
        int shown;
    } cases[] = {{8, 7}, {9, 10}};
    for (const Case& c : cases) {
        for (long seed = 1; seed <= 3; ++seed) {
            director().end();
            // Seeded before enter(), because the decorations are picked while the stage is set up.
            // The number shown must be the same for each seed.
            mc::Clock::instance().setFixedSeed(seed);
            HelloWorld* w = enter(c.stage);
            ASSERT_NE(w, nullptr);
            int shown = 0;
            // Decorations are recognised by their drawing order, 90000, so other children at that
            // order would be counted as well.
            for (const mc::Node* child : w->getChildren()) shown += child->getZOrder() == 90000 ? 1 : 0;
            EXPECT_EQ(shown, c.shown) << "stage " << c.stage << " seed " << seed;
        }
    }
}

TEST_F(SetupTest, TwoPathsShareOnlyTheHoleCounter) {
    HelloWorld* w = enter(3);
    ASSERT_NE(w, nullptr);
    clearChains(w);
    // With all selectors stopped, only the direct ScheduleSelector calls below move the balls,
    // which makes the final position exact.
    w->unscheduleAllSelectors();
    // High enough that the one ball entering the hole cannot end the stage during the test.
    w->inHoleLimit = 5;
    w->baseSpeed = 0.5f;
    w->UpdateAllPathSpeeds();
    // This ball already stands on its path's hole step, so it drops in and must leave path 1
    // empty, while path 0 sees only the shared count go up.
    w->paths[1].balls.push_back(ball(1, 1, w->paths[1].holeStep(), 1, 1));
    w->paths[0].balls.push_back(ball(2, 1, 19300, 1, 0));
    for (int i = 0; i < 10; ++i) w->ScheduleSelector(1.f / 60.f);
    EXPECT_EQ(w->ballsInHole, 1);
    EXPECT_TRUE(w->paths[1].balls.empty());
    // Ten calls at speed 0.5 move the ball 5 steps, from 19300 to 19305. The loss on the other
    // path must not alter that.
    EXPECT_EQ(w->paths[0].balls[0].pos, 19305);
}

// The opening clouds cover the stage for their first second; pictures drawn in front of them
// (the counted target's icon and numbers, the energy frame and bar) wait for them to part, so
// the whole heads-up display appears at once.
TEST_F(SetupTest, NothingShowsOverTheOpeningCloudsAndTheHudAppearsTogether) {
    const int curtainZ = 100000000;
    useFixtures("creatures");
    // Has to precede enter(), since the energy bar is expected as soon as the stage exists.
    CGameStatusMgr::instance().OverrideCurrentGun(2);  // a gun with a skill has the energy bar
    HelloWorld* w = enter(2);                           // a counted target: the birds
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->targetLabel, nullptr);
    ASSERT_NE(w->energyBar, nullptr);
    std::vector<mc::Node*> clouds;
    for (mc::Node* c : w->getChildren()) {
        if (c->getZOrder() == curtainZ) clouds.push_back(c);
    }
    ASSERT_EQ(clouds.size(), 2u);
    // Collects visible children drawn at or above the clouds, leaving out the clouds themselves.
    // It reads the children anew on each call. The saved cloud pointers are only compared, never
    // followed, so it still works once the clouds have gone.
    auto overTheClouds = [&] {
        std::vector<mc::Node*> shown;
        for (mc::Node* c : w->getChildren()) {
            const bool cloud = std::find(clouds.begin(), clouds.end(), c) != clouds.end();
            if (!cloud && c->isVisible() && c->getZOrder() >= curtainZ) shown.push_back(c);
        }
        return shown;
    };
    // 58 frames stop just short of one second at 60 frames a second. Checking before each step
    // includes the state right after entering.
    for (int frame = 0; frame < 58; ++frame) {
        EXPECT_TRUE(overTheClouds().empty()) << "frame " << frame << ": " << overTheClouds().size() << " pictures";
        step();
    }
    runFor(0.1);
    const auto& children = w->getChildren();
    EXPECT_EQ(std::count_if(children.begin(), children.end(), [&](mc::Node* c) { return c->getZOrder() == curtainZ; }),
              0);  // the clouds have gone
    EXPECT_TRUE(w->targetLabel->isVisible());
    EXPECT_TRUE(w->energyBar->isVisible());
    EXPECT_EQ(overTheClouds().size(), 4u);  // counter icon and numbers, energy frame and bar
}

}  // namespace
}  // namespace stagetest
