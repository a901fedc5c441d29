// The shooter: the tap, the rate of fire, flight, the hit distance, masks and insertion.
#include "stage/ShooterFixture.h"

namespace stagetest {
namespace {

TEST_F(ShooterTest, TapNearTheGunSwapsFartherFires) {
    struct Case {
        float distance;
        bool fires;
    } cases[] = {{59.f, false}, {60.f, true}};
    for (const Case& c : cases) {
        w->flyingShots.clear();
        w->gun->UpdateBalls(1, 2);
        step(15);
        tap(gunAt() + mc::Vec2(0.f, -c.distance));
        EXPECT_EQ(w->flyingShots.size(), c.fires ? 1u : 0u) << c.distance;
        if (!c.fires) {
            EXPECT_EQ(w->gun->GetCurrentColor(), 2);
            EXPECT_EQ(w->gun->GetNextColor(), 1);
        } else {
            EXPECT_EQ(w->flyingShots[0].type, 1);
            EXPECT_EQ(w->gun->GetCurrentColor(), 2);
        }
    }
}

// The next ball is drawn from the colours on the paths, else from the stage's colours less the
// coin and bird balls; with none of either the tap fires nothing.
TEST_F(ShooterTest, NextBallComesFromTheColoursInPlay) {
    struct Case {
        std::vector<int> onPath;
        std::vector<int> stageColours;
        int next;  // -1: nothing fired
    } cases[] = {{{3, 3}, {1, 2, 3}, 3}, {{}, {20, 4, 21}, 4}, {{}, {20, 21}, -1}};
    for (const Case& c : cases) {
        clearChains(w);
        int pos = 19600;
        for (int t : c.onPath) add(t, pos -= S());
        w->colourSet = c.stageColours;
        w->gun->UpdateBalls(1, 2);
        step(15);
        const int tag = w->nextBallTag;
        tap(gunAt() + mc::Vec2(-200.f, -100.f));
        if (c.next < 0) {
            EXPECT_EQ(w->nextBallTag, tag);
            EXPECT_EQ(w->gun->GetCurrentColor(), 1);
        } else {
            EXPECT_EQ(w->nextBallTag, tag + 1);
            EXPECT_EQ(w->gun->GetCurrentColor(), 2);
            EXPECT_EQ(w->gun->GetNextColor(), c.next);
        }
    }
}

TEST_F(ShooterTest, OneShotPerFifthOfASecond) {
    // Every shot takes the next ball tag.
    const int tag = w->nextBallTag;
    const mc::Vec2 down = gunAt() + mc::Vec2(0.f, -150.f);
    tap(down);
    EXPECT_EQ(w->nextBallTag, tag + 1);
    EXPECT_EQ(w->gun->AcquireShotStatus(), 1);
    step(4);
    tap(down);  // 0.1 s after the first
    EXPECT_EQ(w->nextBallTag, tag + 1);
    step(8);
    EXPECT_EQ(w->gun->AcquireShotStatus(), 0);
    tap(down);
    EXPECT_EQ(w->nextBallTag, tag + 2);
}

// Straight right is exactly 20 points a frame, whatever the gun's speed; the shot leaves the
// screen and is dropped, ending the erase streak.
TEST_F(ShooterTest, ShotStraightRightFliesTwentyPointsAFrame) {
    w->eraseStreak = 5;
    tap(gunAt() + mc::Vec2(200.f, 0.f));
    ASSERT_EQ(w->flyingShots.size(), 1u);
    EXPECT_FLOAT_EQ(w->flyingShots[0].vx, 20.f);
    EXPECT_FLOAT_EQ(w->flyingShots[0].vy, 0.f);
    const float x = w->BallSprite(w->flyingShots[0].id)->getPositionX();
    step();
    EXPECT_FLOAT_EQ(w->BallSprite(w->flyingShots[0].id)->getPositionX(), x + 20.f);
    step(40);
    EXPECT_TRUE(w->flyingShots.empty());
    EXPECT_EQ(w->eraseStreak, 0);
}

// On a stage with bouncing shots a shot turns at the screen's edges instead of leaving it.
TEST_F(ShooterTest, ShotsBounceOffTheEdgesWhereTheStageSaysSo) {
    struct Case {
        int bounce;
        bool stays;
    } cases[] = {{0, false}, {1, true}};
    for (const Case& c : cases) {
        // The fixture stages do not bounce; the record is changed for this test only.
        const_cast<SceneInfo*>(w->sceneInfo)->backMoveAdd = c.bounce;
        w->flyingShots.clear();
        placeShot(1, mc::Vec2(100.f, 400.f));
        w->flyingShots.back().vx = 20.f;
        w->flyingShots.back().vy = 20.f;
        step(10);  // off the top edge after four frames
        ASSERT_EQ(w->flyingShots.size(), c.stays ? 1u : 0u) << c.bounce;
        if (!c.stays) continue;
        EXPECT_LT(w->flyingShots[0].vy, 0.f);
        step(20);  // and off the bottom one
        ASSERT_EQ(w->flyingShots.size(), 1u);
        EXPECT_GT(w->flyingShots[0].vy, 0.f);
        const mc::Vec2 at = w->BallSprite(w->flyingShots[0].id)->getPosition();
        EXPECT_GE(at.y, 0.f);
        EXPECT_LE(at.y, 480.f);
    }
    const_cast<SceneInfo*>(w->sceneInfo)->backMoveAdd = 0;
}

TEST_F(ShooterTest, HitDistanceIs36PointsIncluded) {
    struct Case {
        float dy;
        bool hit;
    } cases[] = {{36.f, true}, {37.f, false}};
    for (const Case& c : cases) {
        clearChains(w);
        w->flyingShots.clear();
        add(2, 19400);
        placeShot(3, point(19400) + mc::Vec2(0.f, -c.dy));
        step();
        EXPECT_EQ(path().balls.size(), c.hit ? 2u : 1u) << c.dy;
        EXPECT_EQ(w->flyingShots.size(), c.hit ? 0u : 1u) << c.dy;
    }
}

TEST_F(ShooterTest, BallUnderAMaskCannotBeHit) {
    const BallDes b = add(2, 19400);
    SpaceNodeDes mask;
    mask.x = short(point(19400).x);
    mask.y = 300;
    mask.radius = 50;
    mask.zOrder = w->BallSprite(b.id)->getZOrder();
    w->maskAreas.push_back(mask);
    placeShot(3, point(19400) + mc::Vec2(0.f, -20.f));
    step();
    EXPECT_EQ(path().balls.size(), 1u);
    w->maskAreas[0].zOrder -= 1;  // the mask lies under the road
    step();
    EXPECT_EQ(path().balls.size(), 2u);
}

// Chain of three (front A, hit B, rear C); the shot comes in nearer the point ahead of B or
// nearer the point behind it.
TEST_F(ShooterTest, InsertionInFrontOrBehindTheHitBall) {
    const int s = S();
    struct Case {
        float dx;
        int index;
        int posOffset;
    } cases[] = {{12.f, 1, s}, {-12.f, 2, 0}};
    for (const Case& c : cases) {
        clearChains(w);
        w->flyingShots.clear();
        const int p = 19500;
        add(1, p + s);
        const int hit = add(2, p).id;
        add(1, p - s);
        placeShot(3, point(p) + mc::Vec2(c.dx, -20.f));
        step();
        ASSERT_EQ(path().balls.size(), 4u) << c.dx;
        const BallDes& inserted = path().balls[size_t(c.index)];
        EXPECT_EQ(inserted.type, 3);
        EXPECT_EQ(inserted.pos, p + c.posOffset);
        EXPECT_FALSE(path().chainFree);
        step(20);
        // The push made room: every ball at least one spacing ahead of the one behind it.
        for (size_t k = 1; k < path().balls.size(); ++k) {
            EXPECT_GE(path().balls[k - 1].pos - path().balls[k].pos, s) << c.dx << " ball " << k;
        }
        EXPECT_EQ(path().balls[c.index == 1 ? 2 : 1].id, hit);
        EXPECT_TRUE(path().chainFree);
    }
}

// Behind a wave-end ball there is no room; with no other ball in reach the shot flies on.
TEST_F(ShooterTest, NoInsertionBehindAWaveEndBall) {
    const int p = 19500;
    add(1, p + S());
    add(100, p);
    placeShot(3, point(p) + mc::Vec2(-20.f, -12.f));
    step();
    EXPECT_EQ(types(), (std::vector<int>{1, 100}));
    EXPECT_EQ(w->flyingShots.size(), 1u);
}

// In front of the front ball nothing is pushed; the match check runs when the move ends.
TEST_F(ShooterTest, InsertionInFrontOfTheFrontBallMatchesAfterTheMove) {
    const int p = 19500;
    add(1, p);
    add(1, p - S());
    add(2, p - 2 * S());
    placeShot(1, point(p) + mc::Vec2(14.f, -20.f));
    step();
    ASSERT_EQ(types(), (std::vector<int>{1, 1, 1, 2}));
    EXPECT_EQ(path().balls[0].pos, p + S());
    EXPECT_EQ(path().balls[1].pos, p);
    EXPECT_EQ(w->score, 0);
    runFor(0.2);
    EXPECT_EQ(types(), (std::vector<int>{2}));
    EXPECT_EQ(w->score, 10 + 20 + 30);
}

// A real tap: the shot flies from the gun into the chain and makes a match of three.
TEST_F(ShooterTest, TapIntoTheChainMakesAMatch) {
    const int p = 19200 + 380;  // x = 400, straight above the gun
    add(2, p + S());
    add(1, p);
    add(1, p - S());
    add(2, p - 2 * S());
    w->gun->UpdateBalls(1, 2);
    tap(mc::Vec2(point(p).x - 10.f, 300.f));
    runFor(1.0);
    EXPECT_EQ(types(), (std::vector<int>{2, 2}));
    EXPECT_EQ(w->score, 60);
    EXPECT_TRUE(w->flyingShots.empty());
}

}  // namespace
}  // namespace stagetest
