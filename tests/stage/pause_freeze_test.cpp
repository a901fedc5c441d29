// The pause overlay stops the whole stage: the animations of the stage's pictures stand still
// with the chains and go on from where they stood once play resumes.
#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "stage/StageFixture.h"
#include "stage/overlays/PauseLayer.h"

namespace {

class PauseFreezeTest : public stagetest::StageTest {};

TEST_F(PauseFreezeTest, PicturesOnTheStageStandStillWhilePausedAndGoOnAfter) {
    HelloWorld* w = enter(1);
    ASSERT_NE(w, nullptr);
    playUntilStarted(w);
    // A picture in flight on the stage, and one nested inside it, as a ball flying to the boss.
    mc::Sprite* flying = mc::Sprite::create();
    mc::Sprite* inner = mc::Sprite::create();
    w->addChild(flying, 5);
    flying->addChild(inner);
    flying->setPosition(0.f, 0.f);
    flying->runAction(mc::MoveTo::create(1.f, mc::Vec2(600.f, 0.f)));
    inner->runAction(mc::RotateBy::create(1.f, 360.f));
    runFor(0.25);
    const float x = flying->getPositionX();
    const float turn = inner->getRotation();
    ASSERT_GT(x, 0.f);

    w->menuPauseCallback(nullptr);
    auto* pause = dynamic_cast<PauseLayer*>(scene()->getChildByTag(PauseLayer::kTag));
    ASSERT_NE(pause, nullptr);
    runFor(2.0);
    EXPECT_FLOAT_EQ(flying->getPositionX(), x);
    EXPECT_FLOAT_EQ(inner->getRotation(), turn);

    runFor(0.7);  // the overlay's buttons have faded in
    pause->menuResumeCallback(nullptr);
    runFor(0.25);
    EXPECT_GT(flying->getPositionX(), x);
    EXPECT_GT(inner->getRotation(), turn);
    runFor(1.0);
    EXPECT_FLOAT_EQ(flying->getPositionX(), 600.f);
    EXPECT_FALSE(w->touchForbidden);
}

}  // namespace
