// Wave generation: the run rule, placement behind the rear ball, wave-end balls, colour lists.
#include <cstdlib>

#include "stage/ShotSprite.h"
#include "stage/StageFixture.h"

namespace stagetest {
namespace {

// Setup enters stage 1, empties its chains and stops its scheduled selectors, so balls come and go
// just through what a test does itself. A test writes a wave into w->waves[0] or balls into
// w->paths[0].balls, calls the HelloWorld method under test and reads that same vector back. The
// vector runs from the front ball to the rear one, new waves are appended behind, and type 100
// marks the ball that closes a wave. Random waves draw from w->colourSet.
class GenerationTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        w = enter(1);
        ASSERT_NE(w, nullptr);
        clearChains(w);
        w->unscheduleAllSelectors();
    }
    HelloWorld* w = nullptr;
};

// a = 2, b = 4 in the fixture: every run is 2 to 4 balls long, except the one the wave-end
// ball cuts short.
TEST_F(GenerationTest, RunRuleWithMinTwoMaxFour) {
    for (long seed = 1; seed <= 5; ++seed) {
        srand48(seed);
        clearChains(w);
        BallOutDes wave;
        wave.type = 0;
        wave.num = 150;
        w->waves[0] = {wave};
        ASSERT_TRUE(w->CreateSprites());
        const std::vector<BallDes>& balls = w->paths[0].balls;
        // num counts the wave-end ball too: 149 coloured balls and one of type 100.
        ASSERT_EQ(balls.size(), 150u);
        EXPECT_EQ(balls.back().type, 100);
        std::vector<int> runs;
        // The wave-end ball is left out of the runs. A run opens at the first ball and at each
        // colour change, so colours 1 1 3 3 3 count as {2, 3}.
        for (size_t k = 0; k + 1 < balls.size(); ++k) {
            if (k == 0 || balls[k].type != balls[k - 1].type) runs.push_back(0);
            ++runs.back();
        }
        for (size_t r = 0; r < runs.size(); ++r) {
            EXPECT_LE(runs[r], 4) << "seed " << seed << " run " << r;
            if (r + 1 < runs.size()) {
                EXPECT_GE(runs[r], 2) << "seed " << seed << " run " << r;
            }
        }
    }
}

TEST_F(GenerationTest, NewWaveWaitsForTheRearBallThenFollowsIt) {
    const int c = 2;  // BallOutDisCondition of the fixture
    BallOutDes listed;
    listed.type = 1;
    listed.nums = {1, 2};
    struct Case {
        int rearPos;
        bool released;
    } cases[] = {{19200 + c * S(), false}, {19200 + c * S() + 1, true}};
    // The rear ball must be more than two spacings past 19200 before a wave may come: at exactly
    // 19200 + 2 * S() it is held back, one unit further it is let in.
    for (const Case& k : cases) {
        clearChains(w);
        w->paths[0].balls.push_back(ball(1000, 3, k.rearPos, 1));
        w->waves[0] = {listed};
        w->CreateSprites();
        EXPECT_EQ(w->paths[0].balls.size(), k.released ? 4u : 1u) << k.rearPos;
        if (!k.released) continue;
        const std::vector<BallDes>& balls = w->paths[0].balls;
        // The wave starts at 19200 itself, not against the rear ball, so a gap stays between them
        // and their groups have to differ.
        EXPECT_EQ(balls[1].pos, 19200);
        EXPECT_EQ(balls[2].pos, 19200 - S());
        EXPECT_EQ(balls[3].type, 100);
        EXPECT_NE(balls[1].group, balls[0].group);
    }
}

TEST_F(GenerationTest, RandomWaveStartsWithAnotherColourThanTheRearBall) {
    for (long seed = 1; seed <= 20; ++seed) {
        srand48(seed);
        clearChains(w);
        w->paths[0].balls.push_back(ball(1000, 2, 19200 + 10 * S(), 1));
        BallOutDes wave;
        wave.type = 0;
        wave.num = 5;
        w->waves[0] = {wave};
        w->CreateSprites();
        ASSERT_EQ(w->paths[0].balls.size(), 6u);
        EXPECT_NE(w->paths[0].balls[1].type, 2) << "seed " << seed;
    }
}

TEST_F(GenerationTest, WaveEndBallLeavesWithTheLastBallOfItsWave) {
    w->paths[0].balls.push_back(ball(1, 1, 20100, 5));
    w->paths[0].balls.push_back(ball(2, 100, 20100 - S(), 5));
    w->paths[0].balls.push_back(ball(3, 2, 20100 - 2 * S(), 6));
    // Ball 1 still belongs to group 5, so this call removes nothing. Once it is erased, the
    // wave-end ball is alone in its group and goes, while group 6 stays.
    w->CheckAndHandleBallAllEraseInWave(5, 0);
    EXPECT_EQ(w->paths[0].balls.size(), 3u);
    w->paths[0].balls.erase(w->paths[0].balls.begin());
    w->CheckAndHandleBallAllEraseInWave(5, 0);
    ASSERT_EQ(w->paths[0].balls.size(), 1u);
    EXPECT_EQ(w->paths[0].balls[0].id, 3);
}

// With every colour removed (the one-colour-less item on a one-colour stage), a random wave has
// nothing to draw: only its wave-end ball comes.
TEST_F(GenerationTest, RandomWaveWithNoColoursSendsItsWaveEndBallOnly) {
    w->colourSet.clear();
    BallOutDes wave;
    wave.type = 0;
    wave.num = 5;
    w->waves[0] = {wave};
    w->CreateSprites();
    ASSERT_EQ(w->paths[0].balls.size(), 1u);
    EXPECT_EQ(w->paths[0].balls[0].type, 100);
}

// After an erase the gun keeps a ball whose colour is still on the paths and replaces the other.
TEST_F(GenerationTest, GunBallsFollowTheColoursOnThePaths) {
    ASSERT_NE(w->gun, nullptr);
    struct Case {
        int current, next;
        bool keepCurrent, keepNext;
    } cases[] = {{1, 3, true, true}, {1, 2, true, false}, {2, 3, false, true}, {2, 4, false, false}};
    w->paths[0].balls.push_back(ball(1, 1, 19300, 1));
    w->paths[0].balls.push_back(ball(2, 3, 19300 - S(), 1));
    // Type 100 must not count as a colour on the path: a gun ball replaced by it would fail the
    // check for 1 or 3.
    w->paths[0].balls.push_back(ball(3, 100, 19300 - 2 * S(), 1));
    for (const Case& c : cases) {
        w->gun->UpdateBalls(c.current, c.next);
        w->CheckAndHandleGunBallType();
        const int cur = w->gun->GetCurrentColor();
        const int next = w->gun->GetNextColor();
        if (c.keepCurrent) {
            EXPECT_EQ(cur, c.current);
        }
        if (c.keepNext) {
            EXPECT_EQ(next, c.next);
        }
        EXPECT_TRUE(cur == 1 || cur == 3) << cur;
        EXPECT_TRUE(next == 1 || next == 3) << next;
    }
}

TEST_F(GenerationTest, ColourLists) {
    std::vector<int> list = {5, 20, 3, 21, 5};
    HelloWorld::EraseCoinAndBirdBall(list);
    EXPECT_EQ(list, (std::vector<int>{5, 3, 5}));
    std::vector<int> empty;
    w->colourSet = {20, 4, 21, 6};
    w->GenerateAddBalls(empty);
    EXPECT_EQ(empty, (std::vector<int>{4, 6}));
    // A draw from an empty list draws nothing.
    EXPECT_EQ(HelloWorld::RandomElement({}), -1);
    w->colourSet = {1, 2};
    // Both colours are excluded and no other is left, so the second exclusion gives way: the
    // answer is 2, not 1. With a third colour both exclusions hold.
    EXPECT_EQ(w->GetBallTypeExcept(1, 2), 2);
    w->colourSet = {1, 2, 3};
    EXPECT_EQ(w->GetBallTypeExcept(1, 2), 3);
    std::vector<int> colours = {1, 2, 20, 2};
    // The result does not depend on the draw: 1, given in the third argument, stays, 20 stays too,
    // and both copies of 2 go.
    HelloWorld::RandomEraseSomeBall(2, colours, {1});
    EXPECT_EQ(colours, (std::vector<int>{1, 20}));
}

}  // namespace
}  // namespace stagetest
