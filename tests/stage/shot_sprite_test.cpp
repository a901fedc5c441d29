// The gun's two balls: moving on, swapping with their power flags, recolouring that spares power
// balls, the power colours and the shot status.
#include "stage/ShooterFixture.h"

namespace stagetest {
namespace {

class ShotSpriteTest : public ShooterTest {
protected:
    ShotSprite& gun() { return *w->gun; }
};

TEST_F(ShotSpriteTest, NextBallMovesUpAndSwapTradesPlaces) {
    gun().UpdateBalls(1, 2);
    EXPECT_EQ(gun().GetCurrentColor(), 1);
    EXPECT_EQ(gun().GetNextColor(), 2);
    gun().UpdateNextBall(3);
    EXPECT_EQ(gun().GetCurrentColor(), 2);
    EXPECT_EQ(gun().GetNextColor(), 3);
    gun().nextPower = true;
    gun().SwitchBall();
    EXPECT_EQ(gun().GetCurrentColor(), 3);
    EXPECT_EQ(gun().GetNextColor(), 2);
    EXPECT_TRUE(gun().currentPower);
    EXPECT_FALSE(gun().nextPower);
}

TEST_F(ShotSpriteTest, RecolouringKeepsPowerBallsAndMinusOne) {
    struct Case {
        bool currentPower;
        int current, next;
        int expectCurrent, expectNext;
    } cases[] = {{false, 4, -1, 4, 2}, {false, -1, 4, 1, 4}, {true, 4, 3, 1, 3}};
    for (const Case& c : cases) {
        gun().ResetAllPropInfo();
        gun().UpdateBalls(1, 2);
        gun().currentPower = c.currentPower;
        gun().UpdateBallType(c.current, c.next);
        EXPECT_EQ(gun().GetCurrentColor(), c.expectCurrent);
        EXPECT_EQ(gun().GetNextColor(), c.expectNext);
    }
}

TEST_F(ShotSpriteTest, PowerColoursLeaveOutCoinsAndBirds) {
    gun().UpdateCurBallColor({20, 3, 21, 5});
    EXPECT_EQ(gun().powerColours, (std::vector<int>{3, 5}));
    gun().UpdateCurBallColor({20, 21});
    EXPECT_EQ(gun().powerColours, (std::vector<int>{1}));
}

TEST_F(ShotSpriteTest, PowerBallsFromTheGunAndTheirSupply) {
    gun().UpdateToPowerBall(5, 2);
    EXPECT_TRUE(gun().currentPower);
    EXPECT_TRUE(gun().nextPower);
    EXPECT_EQ(gun().GetCurrentPropType(), 5);
    gun().UpdateNextPowerBall(false);
    EXPECT_TRUE(gun().currentPower);
    EXPECT_FALSE(gun().nextPower);
    gun().ResetAllPropInfo();
    EXPECT_FALSE(gun().currentPower);
    EXPECT_EQ(gun().GetCurrentPropType(), 0);
}

// Every power ball shows in the gun: kinds with a look in the ball data play it, the rainbow and
// the colour balls wear their shot's picture.
TEST_F(ShotSpriteTest, EveryPowerBallShowsInTheGun) {
    for (int kind : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) {
        gun().ResetAllPropInfo();
        gun().UpdateBalls(1, 2);
        gun().UpdateToPowerBall(kind, 2);
        EXPECT_NE(gun().currentBall->getChildByTag(100), nullptr) << kind;
        EXPECT_NE(gun().nextBall->getChildByTag(100), nullptr) << kind;
    }
    gun().ResetAllPropInfo();
    EXPECT_EQ(gun().currentBall->getChildByTag(100), nullptr);
}

// A power shot carries its kind (the rainbow kind 3 as 100); while the item has balls left the
// gun's new next ball is a power ball too.
TEST_F(ShotSpriteTest, PowerShotCarriesItsKind) {
    struct Case {
        int kind;
        int prop;
    } cases[] = {{3, 100}, {5, 5}};
    for (const Case& c : cases) {
        w->flyingShots.clear();
        gun().ResetAllPropInfo();
        gun().UpdateBalls(1, 2);
        gun().UpdateToPowerBall(c.kind, 1);
        w->gunItemKind = c.kind;
        w->gunItemBallsLeft = 1;
        step(15);
        tap(gunAt() + mc::Vec2(-200.f, -100.f));
        ASSERT_EQ(w->flyingShots.size(), 1u);
        EXPECT_EQ(w->flyingShots[0].prop, c.prop);
        // The plain next ball moved up; the one behind it is the item's last power ball.
        EXPECT_FALSE(gun().currentPower);
        EXPECT_TRUE(gun().nextPower);
        EXPECT_EQ(w->gunItemKind, 0);
        EXPECT_EQ(w->gunItemBallsLeft, 0);
    }
}

TEST_F(ShotSpriteTest, ShotStatusLastsAFifthOfASecond) {
    gun().ShowShooting();
    EXPECT_EQ(gun().AcquireShotStatus(), 1);
    step(11);
    EXPECT_EQ(gun().AcquireShotStatus(), 1);
    step(2);
    EXPECT_EQ(gun().AcquireShotStatus(), 0);
}

}  // namespace
}  // namespace stagetest
