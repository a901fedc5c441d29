// The rules behind the endless score table, sign-in awards, task and achievement claims and
// the daily boss challenge.
#include <vector>

#include "ProgressFixture.h"
#include "progress/StoreKeys.h"

using progresstest::kNow;
using progresstest::ProgressTest;

namespace {

class ModesRulesTest : public ProgressTest {
protected:
    // Moves the simulated clock; the store and the loaded status stay as they are, so a test can
    // step through days without reloading.
    static void At(long long t) { mc::Clock::instance().useSimulated(t); }
};

const long long kDay = 86400;

}  // namespace

// The scores are chosen to reach each kind of placement: a new best, a tie, a middle rank, a full
// table and a refused run. The tenth score, 650, fills the table; 800 then enters at rank 5 and
// pushes 50 out, 20 is too low, and 1500 enters at rank 2 and pushes 100 out.
TEST_F(ModesRulesTest, ScoreTableKeepsTheTenBestInOrder) {
    Load();
    const int scores[] = {500, 1200, 300, 1200, 50, 900, 700, 2000, 100, 650, 800, 20, 0, 1500};
    std::vector<int> ranks;
    for (int s : scores) ranks.push_back(Status().RecordEndlessScore(s));
    // A tie goes below the score it ties with; a run below the tenth (or of 0) takes no place.
    EXPECT_EQ(ranks, (std::vector<int>{1, 1, 3, 2, 5, 3, 4, 1, 8, 6, 5, 0, 0, 2}));
    const int best[] = {2000, 1500, 1200, 1200, 900, 800, 700, 650, 500, 300};
    for (int r = 1; r <= 10; ++r) {
        EXPECT_EQ(Status().GetEndlessTop(r), best[r - 1]) << "rank " << r;
        // The store must match memory at each rank, because one insertion shifts the scores below
        // it and those keys have to be rewritten too.
        EXPECT_EQ(Stored("EndlessTop" + std::to_string(r)), best[r - 1]) << "rank " << r;
    }
    // A rank past the end of the table reads as 0.
    EXPECT_EQ(Status().GetEndlessTop(11), 0);
    // The table comes back from the store as it was.
    Status().Reset();
    Load();
    for (int r = 1; r <= 10; ++r) EXPECT_EQ(Status().GetEndlessTop(r), best[r - 1]);
}

// An equal score counts as no improvement: with 1000 stored, 999 and 1000 are refused and 1001 is
// the first to be written.
TEST_F(ModesRulesTest, SurvivalScoreIsSavedOnlyWhenHigher) {
    Load({{"SurvivalScore", 1000}});
    EXPECT_FALSE(Status().UpdateSurvivalBestScore(999));
    EXPECT_FALSE(Status().UpdateSurvivalBestScore(1000));
    EXPECT_EQ(Stored("SurvivalScore"), 1000);
    EXPECT_TRUE(Status().UpdateSurvivalBestScore(1001));
    EXPECT_EQ(Stored("SurvivalScore"), 1001);
    EXPECT_EQ(Status().GetSurvivalBestScore(), 1001);
}

TEST_F(ModesRulesTest, SignInAwardOncePerDayWithTheIndexWrapping) {
    UseGameData(&CConfigFileMgr::LoadDailyAwardConfig);  // three days: 100 coins; 200 coins + normal 2; special 1
    Load();
    // Coins are compared with this starting amount, so the test does not depend on what a new
    // player is given.
    const int coins = Status().GetCoinNum();
    std::vector<AwardInfo> given;
    ASSERT_TRUE(Status().IsSignInAwardDue());
    EXPECT_EQ(Status().TakeSignInAward(&given), 1);
    ASSERT_EQ(given.size(), 1u);
    EXPECT_EQ(Status().GetCoinNum(), coins + 100);
    EXPECT_EQ(Stored("AwardIndex"), 1);
    EXPECT_EQ(Stored("AwardTime"), kNow);
    // The same day gives nothing more, even after a restart.
    EXPECT_EQ(Status().TakeSignInAward(), 0);
    Status().Reset();
    Load();
    EXPECT_FALSE(Status().IsSignInAwardDue());
    EXPECT_EQ(Status().GetCoinNum(), coins + 100);

    // The first claim took day 1, so the next four days pay 2, 3, then wrap to 1 and 2.
    const int days[] = {2, 3, 1, 2};
    for (int i = 0; i < 4; ++i) {
        At(kNow + (i + 1) * kDay);
        EXPECT_EQ(Status().TakeSignInAward(), days[i]) << "day " << i + 2;
        // A second claim at the same moment returns 0 and must not advance the index, or the next
        // day's expected value would be off.
        EXPECT_EQ(Status().TakeSignInAward(), 0);
    }
    EXPECT_EQ(Status().GetNormalItemNum(2), 2 + 2);  // days 2 twice
    EXPECT_EQ(Status().GetSpecialItemNum(1), 1);
    // One claim before the loop and four in it; the refused ones are not counted.
    EXPECT_EQ(Stored("SignInTimes"), 5);
}

TEST_F(ModesRulesTest, SignInIndexFromAForeignStoreRestartsTheRound) {
    UseGameData(&CConfigFileMgr::LoadDailyAwardConfig);
    // Index 77 lies far outside the three-day table, and the last award is two days old so that
    // one is due. Merely wrapping 77 by three would lead to day 3, so the expected 1 shows a real
    // restart.
    Load({{"AwardIndex", 77}, {"AwardTime", kNow - 2 * kDay}});
    EXPECT_EQ(Status().TakeSignInAward(), 1);
}

TEST_F(ModesRulesTest, DailyTaskClaimedOnceWhenItsCountIsReached) {
    UseGameData(&CConfigFileMgr::LoadDailyTaskConfig);
    // Stamping the store with today's time and group 1 fixes which tasks are on offer, so the
    // claims below do not depend on a group being picked.
    Load({{"DailyTime", kNow}, {"DailyIndex", 1}});
    const int coins = Status().GetCoinNum();
    EXPECT_FALSE(Status().ClaimDailyTask(2));  // 0 of 3 stars
    Status().SendEvent(9, 2, 0);
    EXPECT_FALSE(Status().ClaimDailyTask(2));
    // Progress adds up over events: 2 and then 1 reach the 3 that the task asks for.
    Status().SendEvent(9, 1, 0);
    std::vector<AwardInfo> given;
    ASSERT_TRUE(Status().ClaimDailyTask(2, &given));
    EXPECT_EQ(given.size(), 2u);
    EXPECT_EQ(Status().GetCoinNum(), coins + 50);
    EXPECT_EQ(Status().GetNormalItemNum(1), 3);
    EXPECT_EQ(Stored("DailyTaskAward2"), 1);
    EXPECT_EQ(Status().GetDailyTaskProgress().at(2).awarded, 1);
    EXPECT_FALSE(Status().ClaimDailyTask(2));
    EXPECT_EQ(Status().GetCoinNum(), coins + 50);
    // A task of another day's group cannot be claimed today.
    EXPECT_FALSE(Status().ClaimDailyTask(3));
}

TEST_F(ModesRulesTest, AchievementsCountCompleteAndClaimOnce) {
    UseGameData(&CConfigFileMgr::LoadAchievementConfig);  // 100 stars for 1000 coins
    Load();
    const int coins = Status().GetCoinNum();
    Status().SendEvent(9, 60, 1);
    EXPECT_EQ(Status().GetAchievementProgress(1), 60);
    EXPECT_EQ(Stored("AchievementProgress1"), 60);
    EXPECT_EQ(Status().GetAchievementComplete(1), 0);
    EXPECT_FALSE(Status().ClaimAchievement(1));
    Status().SendEvent(14, 50, 0);  // another event type
    Status().SendEvent(9, 70, 1);
    // 60 and 70 make 130, but progress stops at the target of 100, and reaching it sets the
    // complete flag. Claiming is a separate step with its own stored flag.
    EXPECT_EQ(Status().GetAchievementProgress(1), 100);
    EXPECT_EQ(Stored("AchievementComplete1"), 1);
    ASSERT_TRUE(Status().ClaimAchievement(1));
    EXPECT_EQ(Stored("AchievementAward1"), 1);
    EXPECT_EQ(Status().GetCoinNum(), coins + 1000);
    EXPECT_FALSE(Status().ClaimAchievement(1));
    EXPECT_EQ(Status().GetCoinNum(), coins + 1000);
    Status().Reset();
    Load();
    EXPECT_EQ(Status().GetAchievementAwarded(1), 1);
    EXPECT_FALSE(Status().ClaimAchievement(1));
}

TEST_F(ModesRulesTest, DailyBossOnceADay) {
    UseGameData(&CConfigFileMgr::LoadDailyBossSceneConfig);
    ASSERT_EQ(CConfigFileMgr::instance().LoadDailyBossAwardsConfig(), 1);
    Load({{"CurrentStage", 7}});
    EXPECT_FALSE(Status().IsDailyBossOpen()) << "opens from reached stage 8";
    Status().Reset();
    // Health starts at 0 so that the refill checked after the win is visible.
    Load({{"CurrentStage", 8}, {"CurHealth", 0}});
    ASSERT_TRUE(Status().IsDailyBossOpen());
    ASSERT_NE(Status().TodayDailyBossStage(), 0);
    EXPECT_EQ(Status().SecondsToNextDailyBoss(), 0);
    // Starting the challenge, not winning it, uses up the day: the time and count are stored here
    // and the boss closes at once.
    Status().StartDailyBossChallenge();
    EXPECT_EQ(Stored("DailyBossTime"), kNow);
    EXPECT_EQ(Stored("DailyBossTimes"), 1);
    EXPECT_FALSE(Status().IsDailyBossOpen());
    EXPECT_EQ(Status().SecondsToNextDailyBoss(), 12 * 3600);  // kNow is noon
    const int coins = Status().GetCoinNum();
    std::vector<AwardInfo> won = Status().GrantDailyBossWin();
    EXPECT_FALSE(won.empty());
    EXPECT_GT(Status().GetCoinNum(), coins);
    EXPECT_EQ(Status().GetCurHealth(), Status().GetMaxHealth());
    // The boss reopens at midnight rather than 24 hours after the start: one second before it is
    // still closed, and at 12 hours it is open.
    At(kNow + 12 * 3600 - 1);
    EXPECT_FALSE(Status().IsDailyBossOpen());
    At(kNow + 12 * 3600);
    EXPECT_TRUE(Status().IsDailyBossOpen());
    // Day numbers pick the stages of the table in turn.
    const int today = Status().TodayDailyBossStage();
    At(kNow + 12 * 3600 + kDay);
    // With a single stage in the table, consecutive days would rightly give the same one, so the
    // comparison needs at least two.
    if (CConfigFileMgr::instance().GetSceneInfo(1).size() > 1) {
        EXPECT_NE(Status().TodayDailyBossStage(), today);
    }
}

// Calendar days decide, not elapsed hours: from noon, 11 hours later is still the same day and 12
// hours later is a new one. The 31-day case would fail if only the day of the month were compared,
// and a time of 0 counts as an earlier day.
TEST_F(ModesRulesTest, NewDayRule) {
    struct Case {
        long long then, now;
        bool newDay;
    } cases[] = {
        {kNow, kNow, false},
        {kNow, kNow + 11 * 3600, false},
        {kNow, kNow + 12 * 3600, true},  // midnight
        {kNow, kNow + 31 * kDay, true},  // the same day of the next month
        {0, kNow, true},
    };
    for (const Case& c : cases) EXPECT_EQ(CGameStatusMgr::IsNewDay(c.then, c.now), c.newDay) << c.then << " " << c.now;
}
