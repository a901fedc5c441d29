// Stars, the victory check, the first-clear notice against the victory run, and the results
// written into the player status.
#include "stage/StageFixture.h"

namespace stagetest {
namespace {

// Scores are out of 3000. The shares 0.5 and 0.25 are exact in single precision, so 1500 and 750
// earn their star. 0.6 and 0.3 come out slightly too large, so 1800 and 900 fall just short and
// one point more is needed.
TEST(Stars, SinglePrecisionThresholds) {
    struct Case {
        int score;
        float two, one;
        int stars;
    } cases[] = {
        {749, 0.5f, 0.25f, 0},  {750, 0.5f, 0.25f, 1},  {1499, 0.5f, 0.25f, 1}, {1500, 0.5f, 0.25f, 2},
        {2999, 0.5f, 0.25f, 2}, {3000, 0.5f, 0.25f, 3}, {1800, 0.6f, 0.3f, 1},  {1801, 0.6f, 0.3f, 2},
        {900, 0.6f, 0.3f, 0},   {901, 0.6f, 0.3f, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HelloWorld::CalculateStars(c.score, 3000, c.two, c.one), c.stars) << c.score;
    }
}

class EndTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        w = enter(1);
        ASSERT_NE(w, nullptr);
        clearChains(w);
        // With an empty chain the stage's own timers could end it in the middle of a test. After
        // this, a test has to call or schedule the selectors it wants.
        w->unscheduleAllSelectors();
    }
    // Plays the results as the end of a won stage does.
    void results(int score) {
        w->score = score;
        w->EndStage();
        w->GameOverScheduleSelector(1.f);
    }
    HelloWorld* w = nullptr;
};

TEST_F(EndTest, ResultsGoIntoTheStatus) {
    CGameStatusMgr& status = CGameStatusMgr::instance();
    // One health point is taken first, so that the point given back for the win shows up as health
    // + 1.
    status.ChangeHealth(-1);
    const int health = status.GetCurHealth();
    results(3000);
    EXPECT_EQ(w->result, StageResult::Won);
    EXPECT_EQ(w->stars, 3);
    EXPECT_EQ(status.GetStar(1), 3);
    EXPECT_EQ(status.GetBestScore(1), 3000);
    EXPECT_EQ(status.GetCurHealth(), health + 1);
    EXPECT_TRUE(w->touchForbidden);
}

TEST_F(EndTest, LowerReplayKeepsStarsBestScoreAndHealth) {
    CGameStatusMgr& status = CGameStatusMgr::instance();
    // A better result is already on record. The run below earns two stars with 1801 points, and
    // neither that nor the score may replace the record, nor does the win give health.
    status.UpdateStar(1, 3);
    status.UpdateBestScore(1, 3500);
    status.ChangeHealth(-1);
    const int health = status.GetCurHealth();
    results(1801);
    EXPECT_EQ(w->stars, 2);
    EXPECT_EQ(status.GetStar(1), 3);
    EXPECT_EQ(status.GetBestScore(1), 3500);
    EXPECT_EQ(status.GetCurHealth(), health);
}

// The newest stage shows its first-clear notice a second after the last ball; a replay of an
// older stage goes to the victory run at once. Neither moves the reached stage: the victory
// overlay opens the next stage.
TEST_F(EndTest, FirstClearNoticeOrVictoryRun) {
    struct Case {
        int reach;
        bool notice;
    } cases[] = {{1, true}, {5, false}};
    for (const Case& c : cases) {
        // The running scene is ended before the status is reset and a new stage is entered, so the
        // pointer from SetUp must not be used beyond this point until it is set again.
        director().end();
        CGameStatusMgr::instance().Reset();
        CGameStatusMgr::instance().SetBigStageUnlock(1);
        // Each pass opens one more stage: a reach of 5 takes four passes, with stages 1 to 4 as
        // the current one. Stage 1 is chosen again afterwards, so the second case is a replay.
        for (int i = 1; i < c.reach; ++i) {
            CGameStatusMgr::instance().setStage(i);
            CGameStatusMgr::instance().addStage();
        }
        CGameStatusMgr::instance().setStage(1);
        w = enter(1);
        ASSERT_NE(w, nullptr);
        clearChains(w);
        w->unscheduleAllSelectors();
        w->CheckOverScheduleSelector(0.1f);
        EXPECT_TRUE(w->StageEnding());
        EXPECT_EQ(w->isScheduled(schedule_selector(HelloWorld::DelayTargetOverShowScheduleSelector)), c.notice);
        // Stage 1 has one path, so the victory run starts with one beetle. With the notice first,
        // there is none yet.
        EXPECT_EQ(w->bonusBugs.size(), c.notice ? 0u : 1u);
        EXPECT_EQ(CGameStatusMgr::instance().GetReachStage(), c.reach);
    }
}

// 3000, 0.6, 0.3: T1 = 900.00006 (t1 900), T2 = 1800.0001 (t2 1800).
TEST_F(EndTest, StarMeterFillsTheBarsOneAfterTheOther) {
    struct Case {
        int score;
        float bars[3];
    } cases[] = {
        {0, {0, 0, 0}},      {450, {50, 0, 0}},    {900, {100, 0, 0}},   {901, {100, 0, 0}},
        {1350, {100, 50, 0}}, {1801, {100, 100, 0}}, {2400, {100, 100, 50}}, {3000, {100, 100, 100}},
    };
    // The bars cover 0 to 900, 900 to 1800 and 1800 to 3000. A score of 1350 gives 450 / 900 = 50
    // percent in the second, and 2400 gives 600 / 1200 = 50 in the third. Percentages are whole
    // numbers, so 901 still shows 0 there.
    for (const Case& c : cases) {
        w->score = c.score;
        w->UpdateStarProcessShow();
        for (int i = 0; i < 3; ++i) {
            ASSERT_NE(w->starBars[i], nullptr);
            EXPECT_FLOAT_EQ(w->starBars[i]->getPercentage(), c.bars[i]) << c.score << " bar " << i;
        }
    }
    EXPECT_TRUE(w->starMarked[0] && w->starMarked[1] && w->starMarked[2]);
}

TEST_F(EndTest, ProgressBarNeverGoesBack) {
    ASSERT_NE(w->progressBar, nullptr);
    w->totalBalls = 10;
    struct Step {
        int onPath;
        float scale;
    } steps[] = {{10, 0.f}, {6, 0.4f}, {8, 0.4f}, {0, 1.f}};
    for (const Step& s : steps) {
        // Copies of one ball are enough, because the bar depends on how many there are.
        w->paths[0].balls.assign(size_t(s.onPath), ball(1, 1, 19300, 1));
        w->UpdateProcessShow();
        EXPECT_FLOAT_EQ(w->progressBar->getScaleX(), s.scale) << s.onPath;
    }
}

TEST_F(EndTest, VictoryRunEndsInTheResults) {
    CGameStatusMgr::instance().setStage(1);
    w->EndStage();
    w->ShowLastBonus();
    ASSERT_EQ(w->bonusBugs.size(), 1u);
    // The run ends by itself in the results; the limit of 600 frames turns a run that hangs into a
    // failed check.
    for (int i = 0; i < 600 && w->result == StageResult::None; ++i) step();
    EXPECT_EQ(w->result, StageResult::Won);
    EXPECT_TRUE(w->bonusBugs.empty());
    EXPECT_GT(w->score, 0);
    // The beetles pay in tens, so any other remainder would mean points from elsewhere.
    EXPECT_EQ(w->score % 10, 0);
}

TEST_F(EndTest, ReviveDrivesTheChainsBackThenBringsThemIn) {
    const int hole = w->paths[0].holeStep();
    w->paths[0].balls.push_back(ball(1, 1, hole - 100, 1));
    w->paths[0].balls.push_back(ball(2, 2, hole - 100 - S(), 1));
    w->ballsInHole = 3;
    w->OpenReviveOffer();
    w->baseSpeed = 0.5f;
    // SetUp took every selector off the schedule, and the retreat needs the main one to move the
    // chains.
    w->schedule(schedule_selector(HelloWorld::ScheduleSelector), 0.01f);
    w->menuRealiveCallback(nullptr);
    EXPECT_FALSE(w->ReviveOffered());
    EXPECT_EQ(w->ballsInHole, 0);
    EXPECT_EQ(w->reviveCount, 1);
    // Retreat and reverse move must end together, with the speed factor back at 1; otherwise the
    // chains would go on backwards or at the wrong speed.
    for (int i = 0; i < 600 && w->reviveRetreat; ++i) step();
    EXPECT_FALSE(w->reviveRetreat);
    EXPECT_FALSE(w->reverseMove);
    EXPECT_FLOAT_EQ(w->itemSpeedFactor, 1.f);
    // The front ball started 100 steps before the hole and has been driven back to the path start
    // or behind it, so the chain comes in anew.
    EXPECT_LE(w->paths[0].balls[0].pos, 19200);
    EXPECT_EQ(w->ballsInHole, 0);
    EXPECT_TRUE(w->isScheduled(schedule_selector(HelloWorld::SpeedCheckScheduleSelector)));
}

}  // namespace
}  // namespace stagetest
