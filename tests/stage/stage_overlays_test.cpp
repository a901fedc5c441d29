// The stage opens its own overlays: the pause button and the Back key the pause overlay, a won
// stage the victory overlay with its numbers, a lost one the failure overlay; and closing the
// item choice that the pause overlay's retry opened gives the pause overlay its buttons back.
#include "data/CConfigFileMgr.h"
#include "engine/Menu.h"
#include "screens/ChooseItemLayer.h"
#include "stage/StageFixture.h"
#include "stage/overlays/GameFailureLayer.h"
#include "stage/overlays/GameVictoryLayer.h"
#include "stage/overlays/PauseLayer.h"

namespace {

class StageOverlaysTest : public stagetest::StageTest {
protected:
    void SetUp() override {
        stagetest::StageTest::SetUp();
        CConfigFileMgr::instance().LoadSpecialInfoConfig();
        CGameStatusMgr& status = CGameStatusMgr::instance();
        status.SetStageBeGuided(1);  // no lesson over the stage
        status.ChangeMaxHealth(10);
        status.ChangeHealth(10);
    }

    template <class T>
    std::vector<T*> onScene() const {
        std::vector<T*> found;
        for (mc::Node* c : scene()->getChildren()) {
            if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
        }
        return found;
    }
    void tapNode(const mc::Node* node) {
        const mc::Size s = node->getContentSize();
        tap(node->convertToWorldSpace(mc::Vec2(s.width / 2.f, s.height / 2.f)));
    }
};

const mc::Vec2 kPauseButton(780.f, 455.f);

}  // namespace

TEST_F(StageOverlaysTest, PauseButtonAndBackOpenOnePauseOverlay) {
    for (bool byBack : {false, true}) {
        HelloWorld* w = enter(1);
        playUntilStarted(w);
        ASSERT_FALSE(w->touchForbidden);
        if (byBack) {
            back();
        } else {
            tap(kPauseButton);
        }
        auto* pause = dynamic_cast<PauseLayer*>(scene()->getChildByTag(PauseLayer::kTag));
        ASSERT_NE(pause, nullptr) << byBack;
        EXPECT_EQ(pause->getZOrder(), 0);
        EXPECT_TRUE(w->touchForbidden);
        // A second press finds the stage paused: still one overlay. (Back now goes to the
        // overlay, which resumes.)
        w->menuPauseCallback(nullptr);
        step();
        EXPECT_EQ(onScene<PauseLayer>().size(), 1u) << byBack;
        runFor(0.7);
        tapNode(pause->resumeItem);
        EXPECT_TRUE(onScene<PauseLayer>().empty());
        EXPECT_FALSE(w->touchForbidden);
    }
}

TEST_F(StageOverlaysTest, ResultsOpenTheirOverlaysOverTheStage) {
    HelloWorld* w = enter(1);
    playUntilStarted(w);
    w->score = 4321;
    w->bestScore = 5000;
    w->stars = 2;
    w->DoGameAward();
    std::vector<GameVictoryLayer*> victory = onScene<GameVictoryLayer>();
    ASSERT_EQ(victory.size(), 1u);
    EXPECT_EQ(victory[0]->getZOrder(), 100);
    EXPECT_EQ(victory[0]->score, 4321);
    EXPECT_EQ(victory[0]->bestScore, 5000);
    EXPECT_EQ(victory[0]->stars, 2);
    EXPECT_EQ(victory[0]->scoreLabel->getString(), "4321");
    EXPECT_TRUE(w->touchForbidden);

    w = enter(2);
    playUntilStarted(w);
    w->GameFailureShow();
    std::vector<GameFailureLayer*> failure = onScene<GameFailureLayer>();
    ASSERT_EQ(failure.size(), 1u);
    EXPECT_EQ(failure[0]->getZOrder(), 100);
    EXPECT_TRUE(onScene<GameVictoryLayer>().empty());
}

TEST_F(StageOverlaysTest, ClosingTheRetryItemChoiceFreesThePauseOverlay) {
    HelloWorld* w = enter(1);
    playUntilStarted(w);
    tap(kPauseButton);
    auto* pause = dynamic_cast<PauseLayer*>(scene()->getChildByTag(PauseLayer::kTag));
    ASSERT_NE(pause, nullptr);
    runFor(0.7);
    tapNode(pause->retryItem);
    auto* choice = dynamic_cast<ChooseItemLayer*>(scene()->getChildByTag(ChooseItemLayer::kTag));
    ASSERT_NE(choice, nullptr);
    EXPECT_TRUE(pause->isTouchBanned());
    runFor(0.7);
    tapNode(choice->buttonMenu->getChildren()[1]);  // close
    EXPECT_EQ(scene()->getChildByTag(ChooseItemLayer::kTag), nullptr);
    EXPECT_FALSE(pause->isTouchBanned());
    tapNode(pause->resumeItem);
    EXPECT_EQ(scene()->getChildByTag(PauseLayer::kTag), nullptr);
    EXPECT_FALSE(w->touchForbidden);
}
