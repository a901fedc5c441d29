// The gun's energy: the bar, energy from erased balls, the release of the skill, the drain each
// second, and the boss attacks on the gun (the energy cut and the spin).
#include "BossFixture.h"
#include "stage/ShotSprite.h"

namespace stagetest {
namespace {

class EnergyTest : public BossTest {
protected:
    // Stage 5 (no boss) with the skilled gun 2 at a level.
    HelloWorld* enterWithSkill(int level = 2) {
        CGameStatusMgr::instance().OverrideCurrentGun(2);
        CGameStatusMgr::instance().SetGunLevel(2, level);
        return enterStill(15);
    }
    static int carriers(HelloWorld* w) { return childrenAtZ(w, 1000000010); }
};

TEST_F(EnergyTest, AGunWithoutSkillHasNoBarAndGainsNoEnergy) {
    HelloWorld* w = enterStill(15);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->energyBar, nullptr);
    EXPECT_EQ(childrenAtZ(w, 1410065508), 0);  // no bar frame either
    w->AddEnergy(500.f, mc::Vec2(100.f, 100.f));
    EXPECT_EQ(w->energy, 0.f);
    EXPECT_EQ(carriers(w), 0);
    w->energy = 50.f;
    w->DoDeduceGunPower(30);
    EXPECT_EQ(w->energy, 50.f);
}

TEST_F(EnergyTest, BarStandsBesideTheScreenEdgeNearlyEmpty) {
    HelloWorld* w = enterWithSkill();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->energyBar, nullptr);
    EXPECT_EQ(w->energyBar->getPosition(), mc::Vec2(770.f, 197.f));
    EXPECT_EQ(w->energyBar->getAnchorPoint(), mc::Vec2(0.5f, 0.f));
    EXPECT_EQ(childrenAtZ(w, 1410065508), 1);
}

TEST_F(EnergyTest, TwentyBallsFillTheBarAndTheReleaseKeepsTheExcess) {
    HelloWorld* w = enterWithSkill();
    ASSERT_NE(w, nullptr);
    // After the first drain tick a ball brings the level's 5 (power 100).
    step(61);
    EXPECT_FLOAT_EQ(w->energyPerBall, 5.f);
    w->energy = 0.f;
    for (int k = 0; k < 19; ++k) w->AddEnergy(w->energyPerBall, mc::Vec2(300.f, 300.f));
    EXPECT_FLOAT_EQ(w->energy, 95.f);
    EXPECT_NEAR(w->energyBar->getScaleY(), 0.95f, 1e-5f);
    EXPECT_EQ(carriers(w), 0);
    w->AddEnergy(w->energyPerBall, mc::Vec2(300.f, 300.f));
    EXPECT_FLOAT_EQ(w->energy, 0.f);
    EXPECT_EQ(carriers(w), 1);  // the release flies to the gun
    w->AddEnergy(108.f, mc::Vec2(300.f, 300.f));
    EXPECT_FLOAT_EQ(w->energy, 8.f);
    EXPECT_EQ(carriers(w), 2);  // a second full bar during a flight starts a second flight
    step(62);
    EXPECT_EQ(carriers(w), 0);
}

TEST_F(EnergyTest, EveryBallOfAMatchBringsEnergyPerBall) {
    HelloWorld* w = enterWithSkill();
    ASSERT_NE(w, nullptr);
    w->energy = 0.f;
    lay(w, {2, 1, 1, 1, 3});
    ASSERT_TRUE(w->ClearSameTypeBalls(2, 0));
    EXPECT_FLOAT_EQ(w->energy, 3.f * w->energyPerBall);
}

TEST_F(EnergyTest, TheFirstSecondCountsOneABallThenTheGunLevels) {
    struct Case {
        int level;
        float perBall;
    };
    for (const Case c : {Case{1, 4.f}, Case{2, 5.f}, Case{3, 6.f}, Case{9, 6.f}}) {
        CGameStatusMgr::instance().OverrideCurrentGun(2);
        CGameStatusMgr::instance().SetGunLevel(2, c.level);
        HelloWorld* w = enter(15);
        ASSERT_NE(w, nullptr);
        EXPECT_FLOAT_EQ(w->energyPerBall, 1.f) << "level " << c.level;
        step(61);
        EXPECT_FLOAT_EQ(w->energyPerBall, c.perBall) << "level " << c.level;
    }
}

TEST_F(EnergyTest, DrainTakesDecEverySecondAndStopsAtZero) {
    HelloWorld* w = enterWithSkill();
    ASSERT_NE(w, nullptr);
    w->energy = 5.f;
    const float expected[] = {3.f, 1.f, 0.f, 0.f};
    for (float e : expected) {
        step(60);
        EXPECT_FLOAT_EQ(w->energy, e);
    }
    EXPECT_FLOAT_EQ(w->energyBar->getScaleY(), 0.f);
}

TEST_F(EnergyTest, BossCutTakesItsPercentOfEnergyAndBar) {
    HelloWorld* w = enterWithSkill();
    ASSERT_NE(w, nullptr);
    w->energy = 0.f;
    w->AddEnergy(50.f, mc::Vec2(300.f, 300.f));
    ASSERT_FLOAT_EQ(w->energyBar->getScaleY(), 0.5f);
    w->DoDeduceGunPower(30);
    EXPECT_FLOAT_EQ(w->energy, 35.f);
    EXPECT_FLOAT_EQ(w->energyBar->getScaleY(), 0.35f);
    EXPECT_EQ(carriers(w), 1);                 // the sparkle flies to the boss
    EXPECT_EQ(childrenAtZ(w, 1000000000), 1);  // the notice
    step(200);
    EXPECT_EQ(carriers(w), 0);
    EXPECT_EQ(childrenAtZ(w, 1000000000), 0);
}

TEST_F(EnergyTest, SpinningGunFiresWhereItPointsUntilTheSpinEnds) {
    HelloWorld* w = enterWithSkill();
    ASSERT_NE(w, nullptr);
    step(15);
    w->DoBadToGuns(2);
    EXPECT_TRUE(w->gunSpinning);
    step(30);
    EXPECT_TRUE(w->gunSpinning);
    const float turned = w->gun->getRotation();
    // A tap fires along the gun and does not turn it.
    w->touchEnded(mc::Vec2(400.f, 400.f));
    ASSERT_EQ(w->flyingShots.size(), 1u);
    EXPECT_EQ(w->gun->getRotation(), turned);
    step(95);
    EXPECT_FALSE(w->gunSpinning);
}

TEST_F(EnergyTest, ASpinEndsEvenWhenItsGunIsReplacedMidway) {
    HelloWorld* w = enterWithSkill();
    ASSERT_NE(w, nullptr);
    w->DoBadToGuns(1);
    step(20);
    CGameStatusMgr::instance().OverrideCurrentGun(1);
    w->CheckGunTypeChange();  // the spinning gun leaves with its rotation
    EXPECT_TRUE(w->gunSpinning);
    step(50);
    EXPECT_FALSE(w->gunSpinning);
}

}  // namespace
}  // namespace stagetest
