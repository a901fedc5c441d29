// The screen shake, the boss's cloud curtain, and the cloud and ice covers of chain balls.
#include "engine/ActionInterval.h"
#include "progress/DesktopSettings.h"
#include "stage/CreaturesFixture.h"

namespace stagetest {
namespace {

// The clouds are looked up by this z-order among the layer's children. The two cover tags below
// belong to children of a ball's sprite instead.
constexpr int kBossCloudZ = 1215752194;
constexpr int kCloudCoverTag = 1000001;
constexpr int kIceCoverTag = 1001;

class ShakeTest : public CreaturesTest {
protected:
    void SetUp() override {
        CreaturesTest::SetUp();
        w = enterStill(8);
        ASSERT_NE(w, nullptr);
    }
    // The shake runs as a scheduled selector and takes itself off at its end, so being scheduled
    // means still shaking.
    bool shaking() const { return w->isScheduled(schedule_selector(HelloWorld::ShakyScheduleSelector)); }
    HelloWorld* w = nullptr;
};

TEST_F(ShakeTest, EightCyclesGoRightLeftUpDownAndEndAtTheOrigin) {
    w->ShakeScene(8, 0.01f, 2.f, true);
    // Layer position after each of the four ticks of a cycle: out to the right, back, up, back.
    // Eight cycles make 32 ticks, and the selector is still scheduled after the 31st.
    const mc::Vec2 cycle[4] = {{2.f, 0.f}, {0.f, 0.f}, {0.f, 2.f}, {0.f, 0.f}};
    for (int tick = 0; tick < 31; ++tick) {
        step();
        const mc::Vec2 at = w->getPosition();
        EXPECT_FLOAT_EQ(at.x, cycle[tick % 4].x) << tick;
        EXPECT_FLOAT_EQ(at.y, cycle[tick % 4].y) << tick;
        EXPECT_TRUE(shaking()) << tick;
    }
    step();
    EXPECT_EQ(w->shakeStep, 32);
    EXPECT_FLOAT_EQ(w->getPosition().x, 0.f);
    EXPECT_FLOAT_EQ(w->getPosition().y, 0.f);
    EXPECT_FALSE(shaking());
}

TEST_F(ShakeTest, LessFlashingKeepsTheScreenStill) {
    desktopsettings::SetReducedFlashing(true);
    w->ShakeScene(8, 0.01f, 2.f, true);
    // Eight ticks are far fewer than the 32 of a full shake, so an unscheduled selector here means
    // that the setting stopped it and not that it ran out.
    for (int tick = 0; tick < 8; ++tick) {
        step();
        EXPECT_FLOAT_EQ(w->getPosition().x, 0.f) << tick;
        EXPECT_FLOAT_EQ(w->getPosition().y, 0.f) << tick;
    }
    EXPECT_FALSE(shaking());
    // The setting is not part of the stage, so it has to be put back or the shakes in later tests
    // would stand still.
    desktopsettings::SetReducedFlashing(false);
}

TEST_F(ShakeTest, ANewShakeRunsItsFullLengthFromWhereTheOldOneLeftTheLayer) {
    w->ShakeScene(8, 0.01f, 2.f, true);
    // Tick 17 is the first of the fifth cycle, so the layer is out to the right by 2.
    step(17);  // the old shake stands at +2 x
    ASSERT_FLOAT_EQ(w->getPosition().x, 2.f);
    w->ShakeScene(8, 0.01f, 2.f, true);
    EXPECT_EQ(w->shakeStep, 0);
    step();
    // The moves are relative: 2 left over plus 2 from the first tick gives 4.
    EXPECT_FLOAT_EQ(w->getPosition().x, 4.f);  // not put back first
    step(30);
    EXPECT_TRUE(shaking());
    step();
    EXPECT_FALSE(shaking());
    // Undoing the moves one by one would leave the layer at 2, where the new shake began. The last
    // tick sets the origin itself, so an interrupted shake leaves no lasting offset.
    EXPECT_FLOAT_EQ(w->getPosition().x, 0.f);
    EXPECT_FLOAT_EQ(w->getPosition().y, 0.f);
}

TEST_F(ShakeTest, LengthFollowsTheCount) {
    struct Case {
        int count;
        int ticks;
    } cases[] = {{1, 4}, {8, 32}, {68, 272}};
    for (const Case& c : cases) {
        w->ShakeScene(c.count, 0.01f, 2.f, true);
        step(c.ticks - 1);
        EXPECT_TRUE(shaking()) << c.count;
        step();
        EXPECT_FALSE(shaking()) << c.count;
    }
}

TEST_F(ShakeTest, StopsTheLayersOwnActionsButNotItsChildrens) {
    mc::Sprite* child = mc::Sprite::create();
    w->addChild(child, 5);
    child->runAction(mc::MoveBy::create(1.f, mc::Vec2(100.f, 0.f)));
    w->runAction(mc::MoveBy::create(1.f, mc::Vec2(0.f, 100.f)));
    step(5);
    // A move of the layer itself would fight with the shake over its position, so it is stopped.
    // The child's move goes on and carries it past 40 while the layer returns to height 0.
    w->ShakeScene(8, 0.01f, 2.f, true);
    EXPECT_EQ(w->numberOfRunningActions(), 0);
    EXPECT_EQ(child->numberOfRunningActions(), 1);
    step(40);
    EXPECT_FLOAT_EQ(w->getPosition().y, 0.f);
    EXPECT_GT(child->getPosition().x, 40.f);
}

// ---- boss clouds

class CloudTest : public ShakeTest {
protected:
    // Gives the first cloud found, or null once none is left. With several clouds in the air, a
    // count is needed instead.
    mc::Node* cloud() {
        for (mc::Node* c : w->getChildren()) {
            if (c->getZOrder() == kBossCloudZ) return c;
        }
        return nullptr;
    }
};

TEST_F(CloudTest, GrowsOnItsWayFromTheBossAndIsGoneAfterLifetimeAndAHalf) {
    w->bossPos = mc::Vec2(120.f, 400.f);
    FiveNum record;
    record.num1 = 40;
    // Lifetime in seconds. The next two fields are the point the cloud flies to, num5 is its final
    // size in percent (200 gives a scale of 2), and num6 is its rotation in degrees.
    record.num2 = 6;
    record.num3 = 400;
    record.num4 = 240;
    record.num5 = 200;
    record.num6 = 30;
    w->GenerateClound(record);
    mc::Node* c = cloud();
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->getScale(), 0.1f);
    EXPECT_FLOAT_EQ(c->getRotation(), 30.f);
    EXPECT_FLOAT_EQ(c->getPosition().x, 120.f);
    // The flight from the boss takes half a second: at 0.25 the scale lies between 0.1 and 2, and
    // at 0.52 cloud and scale have arrived.
    runFor(0.25);
    EXPECT_GT(c->getScale(), 0.5f);
    EXPECT_LT(c->getScale(), 1.9f);
    runFor(0.27);
    EXPECT_FLOAT_EQ(c->getScale(), 2.f);
    EXPECT_FLOAT_EQ(c->getPosition().x, 400.f);
    EXPECT_FLOAT_EQ(c->getPosition().y, 240.f);
    runFor(4.9);  // 5.42 s: still standing
    EXPECT_EQ(c->getOpacity(), 255);
    // The fade lasts from 5.5 to 6.5 seconds, half a second either side of the lifetime of 6. At
    // 5.92 the cloud is partly transparent, at 6.52 it is gone.
    runFor(0.5);  // fading
    EXPECT_LT(c->getOpacity(), 255);
    ASSERT_EQ(cloud(), c);
    runFor(0.6);  // 6.52 s
    EXPECT_EQ(cloud(), nullptr);
}

TEST_F(CloudTest, ALifetimeOfOneFadesAsSoonAsTheCloudHasArrived) {
    FiveNum record;
    // The shortest case: the fade starts at 0.5 seconds, exactly on arrival, so there is no time
    // at full strength. It ends at 1.5, between the last two checks.
    record.num2 = 1;
    record.num3 = 400;
    record.num4 = 240;
    record.num5 = 100;
    w->GenerateClound(record);
    mc::Node* c = cloud();
    ASSERT_NE(c, nullptr);
    runFor(0.55);
    EXPECT_LT(c->getOpacity(), 255);
    runFor(0.5);
    EXPECT_NE(cloud(), nullptr);
    runFor(0.5);
    EXPECT_EQ(cloud(), nullptr);
}

TEST_F(CloudTest, CloudsLiveSideBySideAndTheNoticeRisesAndGoes) {
    auto count = [&](int z) {
        int n = 0;
        for (mc::Node* c : w->getChildren()) n += c->getZOrder() == z ? 1 : 0;
        return n;
    };
    const int hud = count(1000002);  // the notices share their z-order with parts of the HUD
    FiveNum longer;
    longer.num2 = 4;
    FiveNum shorter;
    shorter.num2 = 1;
    w->GenerateClound(longer);
    w->GenerateClound(shorter);
    EXPECT_EQ(count(kBossCloudZ), 2);
    EXPECT_EQ(count(1000002), hud + 2);
    // The lifetimes of 1 and 4 end at 1.5 and 4.5 seconds, so at 2.0 one cloud is left and at 4.6
    // none. Both notices are gone by 3.1 seconds, whatever the lifetime of their cloud.
    runFor(2.0);
    EXPECT_EQ(count(kBossCloudZ), 1);
    runFor(1.1);
    EXPECT_EQ(count(1000002), hud);
    runFor(1.5);
    EXPECT_EQ(count(kBossCloudZ), 0);
}

// ---- covers on chain balls

TEST_F(CreaturesTest, EveryColourBallUnderACloudStillMatchesByItsColour) {
    HelloWorld* w = enter(5);
    ASSERT_NE(w, nullptr);
    playUntilStarted(w);
    int covered = 0;
    for (const BallDes& b : w->paths[0].balls) {
        mc::Sprite* sprite = w->BallSprite(b.id);
        ASSERT_NE(sprite, nullptr);
        mc::Node* cover = sprite->getChildByTag(kCloudCoverTag);
        // Beetles get no cover. For the others the type stored in the chain is still a plain
        // colour of the stage, because the cloud is just a child picture on top.
        if (b.type == 100) {
            EXPECT_EQ(cover, nullptr);
            continue;
        }
        ASSERT_NE(cover, nullptr) << b.id;
        EXPECT_EQ(cover->getZOrder(), 2);
        EXPECT_TRUE(HelloWorld::CheckTypeInList(b.type, w->colourSet)) << b.type;
        ++covered;
    }
    EXPECT_GT(covered, 0);
    // A run of three clouded balls of one colour goes like any other.
    clearChains(w);
    // The speed of the paths is worked out from baseSpeed, so it must be updated after the change
    // for the chains to stand still.
    w->baseSpeed = 0.f;
    w->UpdateAllPathSpeeds();
    for (int k = 0; k < 3; ++k) {
        // Built by hand, so that the cover can be hung on the picture before the ball enters the
        // chain. The three balls stand one spacing apart in one wave, as a run of one colour
        // needs.
        BallDes b = ball(++w->nextBallTag, 2, 19800 - k * S(), 1);
        mc::Sprite* sprite = w->CreateBallSprite(b);
        mc::Sprite* cover = mc::Sprite::create("Clound.png");
        ASSERT_NE(cover, nullptr);
        sprite->addChild(cover, 2, kCloudCoverTag);
        w->paths[0].balls.push_back(b);
    }
    EXPECT_TRUE(w->ClearSameTypeBalls(1, 0));
    EXPECT_TRUE(w->paths[0].balls.empty());
}

TEST_F(CreaturesTest, IceKeepsABallThroughOneEraseAndThenBreaks) {
    HelloWorld* w = enter(6);
    ASSERT_NE(w, nullptr);
    playUntilStarted(w);
    int iced = 0;
    for (const BallDes& b : w->paths[0].balls) {
        mc::Sprite* sprite = w->BallSprite(b.id);
        ASSERT_NE(sprite, nullptr);
        const bool cover = sprite->getChildByTag(kIceCoverTag) != nullptr;
        EXPECT_EQ(cover, b.type != 100) << b.id;
        // The ice exists twice, as a flag on the ball and as a child picture. They must agree
        // here, since the erase goes by the flag.
        EXPECT_EQ(b.frozen, b.type != 100 ? 1 : 0) << b.id;
        iced += cover ? 1 : 0;
    }
    ASSERT_GT(iced, 0);
    // A copy, because the erases below change the list and a reference into it could end up on
    // another ball or on none.
    const BallDes first = w->paths[0].balls[0];
    ASSERT_NE(first.type, 100);
    mc::Sprite* sprite = w->BallSprite(first.id);
    const int score = w->score;
    // The first erase uses up the ice: the flag drops at once, the ball keeps its place and
    // nothing is paid. The cracked picture follows within 0.3 seconds.
    w->EraseSomeBall(0, first.id);
    ASSERT_FALSE(w->paths[0].balls.empty());
    EXPECT_EQ(w->paths[0].balls[0].id, first.id);
    EXPECT_EQ(w->paths[0].balls[0].frozen, 0);
    EXPECT_EQ(w->score, score);
    runFor(0.3);  // the ice cracks and falls away
    EXPECT_EQ(sprite->getChildByTag(kIceCoverTag), nullptr);
    // Without its ice the ball goes like any other and pays 50. The check below also allows for a
    // chain that is now empty.
    w->EraseSomeBall(0, first.id);
    EXPECT_NE(w->paths[0].balls.empty() ? 0 : w->paths[0].balls[0].id, first.id);
    EXPECT_EQ(w->score, score + 50);
}

}  // namespace
}  // namespace stagetest
