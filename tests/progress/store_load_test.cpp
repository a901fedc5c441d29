// Loading the progress from the store: first run, key defaults, guards and the day change.
#include <climits>

#include "progress/ProgressFixture.h"

using namespace progresstest;

namespace {

// Fills an in-memory store, loads the status from it and checks both what the status then holds
// and what loading wrote back. Loading brings bad values into range in memory, while the day
// change and the recovered health also go to the store. Tests that loop over rows open a new store
// and reset the status first, because both are shared and would carry one row into the next.
class StoreLoadTest : public ProgressTest {};

TEST_F(StoreLoadTest, EmptyStoreGivesTheFirstRunState) {
    CUserDataMgr::instance().LoadData();
    const CGameStatusMgr& s = Status();
    EXPECT_EQ(s.GetReachStage(), 1);
    EXPECT_EQ(s.getStage(), 1);
    // The first three big stages are open from the start, so a new player can go as far as stage
    // 54 before a lock matters.
    for (int b = 1; b <= 6; ++b) EXPECT_EQ(s.GetBigStageUnlockStatus(b), b <= 3 ? 1 : 0) << b;
    EXPECT_EQ(s.GetCoinNum(), 80);
    EXPECT_EQ(s.GetDiamondNum(), 1);
    EXPECT_EQ(s.GetCurGunID(), 1);
    EXPECT_EQ(s.GetCurHealth(), 10);
    EXPECT_EQ(s.GetMaxHealth(), 10);
    EXPECT_EQ(s.GetSignInStatus(), 1);
    EXPECT_TRUE(s.GetOwnedGuns().empty());
    for (int id = 1; id <= 5; ++id) EXPECT_EQ(s.GetGunLevel(id), 1);
    for (int id = 1; id <= 15; ++id) EXPECT_EQ(s.GetSillLevel(id, 1), 1);
    for (int id = 1; id <= 15; ++id) EXPECT_EQ(s.GetNormalItemNum(id), 2);
    for (int id = 1; id <= 6; ++id) EXPECT_EQ(s.GetSpecialItemNum(id), 0);
    EXPECT_EQ(s.GetNormalItemNum(16), 0);
    EXPECT_EQ(s.GetTotalStars(), 0);
    // All 30 task entries exist even for a new player, so other tests can look one up with at()
    // without it throwing.
    EXPECT_EQ(s.GetDailyTaskProgress().size(), 30u);
    EXPECT_EQ(s.firstPlayFlag, 1);
    EXPECT_EQ(s.pendingUnlockFlag, 0);
    // The first run stores the current time as the best-award time and the day change's time.
    EXPECT_EQ(Stored("BestAwardLeftTime"), kNow);
    EXPECT_EQ(s.GetBestAwardLeftTime(), kNow);
    EXPECT_EQ(Stored("DailyTime"), kNow);
    // The reached stage goes to the plug-in.
    ASSERT_FALSE(plugin.calls.empty());
    EXPECT_EQ(plugin.calls[0], (PluginCall{false, 13, 1, 0}));
}

TEST_F(StoreLoadTest, StoredValuesAreRead) {
    // The values differ from the first-run ones, such as 1234 coins against 80 and 0 of normal
    // item 15 against 2, so a key that is not read shows up as its default. "Gun" alone is the gun
    // in use, "Gun2" says whether gun 2 is owned, and "GunLevel2" is its level.
    Load({{"CurrentStage", 40}, {"Star3", 2}, {"BestScore3", 777}, {"Guide3", 1}, {"Coin", 1234},
          {"Diamand", 9}, {"Gun", 4}, {"Gun2", 1}, {"Gun5", 1}, {"Gun3", 2}, {"GunLevel2", 3},
          {"SkillLevel11", 4}, {"Special6", 5}, {"Normal15", 0}, {"Login", 0}, {"StageLock4", 1},
          {"MaxHealth", 20}, {"CurHealth", 20}, {"SurvivalScore", 4321}, {"BestAward", 1},
          {"StagePassTimes", 12}, {"ItemUseTimes", 3}, {"SpecialItemTimes", 4}});
    const CGameStatusMgr& s = Status();
    EXPECT_EQ(s.GetReachStage(), 40);
    EXPECT_EQ(s.getStage(), 40);
    EXPECT_EQ(s.GetStar(3), 2);
    EXPECT_EQ(s.GetBestScore(3), 777);
    EXPECT_EQ(s.GetStageGuideInfo(3), 1);
    EXPECT_EQ(s.GetCoinNum(), 1234);
    EXPECT_EQ(s.GetDiamondNum(), 9);
    EXPECT_EQ(s.GetCurGunID(), 4);
    EXPECT_EQ(s.GetOwnedGuns(), (std::vector<int>{2, 5}));  // only the value 1 marks a gun owned
    EXPECT_EQ(s.GetGunLevel(2), 3);
    EXPECT_EQ(s.GetSillLevel(11, 1), 4);
    EXPECT_EQ(s.GetSpecialItemNum(6), 5);
    EXPECT_EQ(s.GetNormalItemNum(15), 0);
    EXPECT_EQ(s.GetSignInStatus(), 0);
    EXPECT_EQ(s.GetBigStageUnlockStatus(4), 1);
    EXPECT_EQ(s.GetBigStageUnlockStatus(5), 0);
    EXPECT_EQ(s.GetMaxHealth(), 20);
    EXPECT_EQ(s.GetSurvivalBestScore(), 4321);
    EXPECT_EQ(s.GetBoughtBestAward(), 1);
    EXPECT_EQ(s.GetStagePassTimes(), 12);
    EXPECT_EQ(s.GetItemUseTimes(), 3);
    EXPECT_EQ(s.GetSpecialItemUseTimes(), 4);
}

TEST_F(StoreLoadTest, GunOutsideOneToFiveReadsAsOne) {
    // A bad gun number falls back to 1 and is not moved to the nearest end: 9 and 6 give 1, not 5.
    // The stage number below is treated differently.
    const int cases[][2] = {{9, 1}, {0, 1}, {-1, 1}, {6, 1}, {5, 5}, {1, 1}, {3, 3}};
    for (const auto& c : cases) {
        mc::UserDefault::instance().open(":memory:");
        Status().Reset();
        Load({{"Gun", c[0]}});
        EXPECT_EQ(Status().GetCurGunID(), c[1]) << "stored " << c[0];
    }
}

TEST_F(StoreLoadTest, BigStagesOneToThreeAreAlwaysOpen) {
    // The zeros are stored on purpose, so the 1 read back comes from the rule and not from the
    // default for an absent key.
    Load({{"StageLock2", 0}, {"StageLock1", 0}, {"StageLock3", 0}});
    EXPECT_EQ(Status().GetBigStageUnlockStatus(2), 1);
}

TEST_F(StoreLoadTest, StoredStageOutsideTheRangeIsBroughtIntoIt) {
    // Here the nearer end is taken: 500 becomes 108 and -3 becomes 1. The player's stage and the
    // reached stage get the same value.
    const int cases[][2] = {{500, 108}, {109, 108}, {108, 108}, {0, 1}, {-3, 1}, {INT_MIN, 1}, {INT_MAX, 108}};
    for (const auto& c : cases) {
        mc::UserDefault::instance().open(":memory:");
        Status().Reset();
        Load({{"CurrentStage", c[0]}});
        EXPECT_EQ(Status().GetReachStage(), c[1]) << "stored " << c[0];
        EXPECT_EQ(Status().getStage(), c[1]) << "stored " << c[0];
        EXPECT_EQ(Stored("CurrentStage"), c[0]);  // the store keeps what it held
    }
}

TEST_F(StoreLoadTest, AnyValueUnderAnyKeyNeverBreaksTheStart) {
    // With task and gun data present, loading and the calls below also run their task and gun
    // rules on the extreme values.
    UseGameData(&CConfigFileMgr::LoadDailyTaskConfig);
    UseGameData(&CConfigFileMgr::LoadGunConfig);
    // Every key of the layout.
    std::vector<std::string> keys = {
        "Login", "CurrentStage", "SurvivalScore", "Coin", "Diamand", "Gun", "FirstLogin", "CurHealth",
        "MaxHealth", "RecoverTime", "AwardTime", "AwardIndex", "BestAward", "FirstSelectStage",
        "StagePassTimes", "PreFeeling", "DailyBossTime", "FirstDailyBoss", "VipStatus", "VipDays",
        "GetMoneyTime", "DailyTime", "DailyIndex", "DailyTaskTimes", "DailyBossTimes", "ItemUseTimes",
        "SignInTimes", "SpecialItemTimes", "SaveBirdsTimes", "BestAwardLeftTime"};
    // The number is the highest suffix of each family, so "Gun" here stands for Gun1 to Gun5
    // beside the plain "Gun" above. Nothing derives these lists from the code, so a new key has to
    // be added by hand to be covered.
    const std::pair<const char*, int> families[] = {
        {"BestScore", 108}, {"Star", 108}, {"Guide", 108}, {"StageLock", 6}, {"DailyTaskProcess", 30},
        {"DailyTaskAward", 30}, {"AchievementComplete", 30}, {"AchievementAward", 30}, {"Gun", 5},
        {"GunLevel", 5}, {"SkillLevel", 15}, {"Special", 6}, {"Normal", 15}};
    for (const auto& f : families)
        for (int i = 1; i <= f.second; ++i) keys.push_back(f.first + std::to_string(i));
    // The values at both ends of int make a plain sum or difference overflow. 20 is the maximum
    // health after the upgrade and 108 the last stage, each tried as a value for all keys at once.
    const int values[] = {INT_MIN, INT_MIN + 1, -1, 0, 1, 19, 20, 108, INT_MAX - 1, INT_MAX};
    for (int v : values) {
        mc::UserDefault::instance().open(":memory:");
        Status().Reset();
        std::map<std::string, int> store;
        for (const auto& k : keys) store[k] = v;
        Load(store);
        const CGameStatusMgr& s = Status();
        EXPECT_GE(s.getStage(), 1);
        EXPECT_LE(s.getStage(), 108);
        EXPECT_GE(s.GetCurHealth(), INT_MIN);
        // The operations the first screens run must stay defined too.
        Status().AddCoin(INT_MAX);
        // Signed overflow is undefined in C++, so each pair pushes a total first up and then down
        // from whatever was loaded. These calls have no expected value; they only have to run
        // through.
        Status().AddCoin(INT_MIN);
        Status().AddDiamand(INT_MAX);
        Status().AddDiamand(INT_MIN);
        Status().ChangeHealth(INT_MAX);
        Status().ChangeHealth(INT_MIN);
        Status().AddHealth();
        Status().SendEvent(14, INT_MAX, 0);
        Status().addStage();
    }
}

// One stored task time, and whether loading must treat it as another day.
struct DayCase {
    const char* what;
    int dailyTime;
    bool changes;
};

TEST_F(StoreLoadTest, DayChange) {
    UseGameData(&CConfigFileMgr::LoadDailyTaskConfig);
    // The month-old row catches a comparison of the day of the month alone. The 12-hour row is the
    // same day only while kNow lies in the second half of its day, so a new kNow has to keep to
    // that.
    const DayCase cases[] = {
        {"a minute ago", kNow - 60, false},
        {"yesterday", kNow - 86400, true},
        {"earlier the same day", kNow - 12 * 3600, false},
        {"a month ago on the same day of month", kNow - 30 * 86400, true},
        {"never", 0, true},
    };
    for (const DayCase& c : cases) {
        SCOPED_TRACE(c.what);
        mc::UserDefault::instance().open(":memory:");
        Status().Reset();
        // Progress and award both start at 1, so a cleared task can be told from one that was left
        // alone.
        Load({{"DailyTime", c.dailyTime}, {"DailyIndex", 2}, {"DailyTaskProcess3", 1}, {"DailyTaskAward3", 1}});
        const DailyTaskState& t = Status().GetDailyTaskProgress().at(3);
        if (c.changes) {
            EXPECT_EQ(t.progress, 0);
            EXPECT_EQ(t.awarded, 0);
            EXPECT_EQ(Stored("DailyTaskProcess3"), 0);
            EXPECT_EQ(Stored("DailyTaskAward3"), 0);
            EXPECT_EQ(Stored("DailyTime"), kNow);
            EXPECT_EQ(Status().GetDailyTaskTime(), kNow);
            // The day change may pick either group of the task data, so both are accepted. What
            // must hold is that memory and store name the same one.
            int group = Stored("DailyIndex");
            EXPECT_TRUE(group == 1 || group == 2) << group;
            EXPECT_EQ(Status().GetDailyTaskGroup(), group);
        } else {
            EXPECT_EQ(t.progress, 1);
            EXPECT_EQ(t.awarded, 1);
            EXPECT_EQ(Stored("DailyTime"), c.dailyTime);
            EXPECT_EQ(Status().GetDailyTaskGroup(), 2);
        }
    }
}

TEST_F(StoreLoadTest, DayChangeWithoutTaskGroupsKeepsTheGroup) {
    // No task data is set up here, so there is no group to pick from and the stored 5 stays. The
    // change of day still clears the progress from 4 to 0.
    Load({{"DailyTime", kNow - 86400}, {"DailyIndex", 5}, {"DailyTaskProcess1", 4}});
    EXPECT_EQ(Status().GetDailyTaskGroup(), 5);
    EXPECT_EQ(Stored("DailyIndex"), 5);
    EXPECT_EQ(Status().GetDailyTaskProgress().at(1).progress, 0);
}

// sinceRecover is how many seconds before kNow the recovery time lies, negative for a time still
// to come. expectRecoverFromNow is the expected time as an offset from kNow.
struct HealthCase {
    const char* what;
    int maxHealth, curHealth, sinceRecover;
    int expectHealth, expectRecoverFromNow;
};

TEST_F(StoreLoadTest, HealthRecoversByWholeIntervalsAtStart) {
    // In the first row, 1250 seconds hold two intervals of 600, so health goes from 3 to 5 and the
    // 50 seconds left over stay on the clock. With a maximum of 20 the interval is 300, which
    // gives four points and the same 50. In the third row one point fills the health, and the
    // remaining time is dropped. A recovery time in the future changes nothing.
    const HealthCase cases[] = {
        {"600 s interval, remainder carried", 10, 3, 1250, 5, -50},
        {"300 s interval with the upgrade", 20, 3, 1250, 7, -50},
        {"fills up: recovery time becomes now", 10, 9, 5000, 10, 0},
        {"less than one interval", 10, 3, 599, 3, -599},
        {"already full", 10, 10, 99999, 10, -99999},
        {"clock before the recovery time", 10, 3, -5000, 3, 5000},
    };
    for (const HealthCase& c : cases) {
        SCOPED_TRACE(c.what);
        mc::UserDefault::instance().open(":memory:");
        Status().Reset();
        Load({{"MaxHealth", c.maxHealth}, {"CurHealth", c.curHealth}, {"RecoverTime", kNow - c.sinceRecover}});
        EXPECT_EQ(Status().GetCurHealth(), c.expectHealth);
        EXPECT_EQ(Status().GetLastRecoverTime(), kNow + c.expectRecoverFromNow);
        // Health and time must be written together. If only the health were saved, the next start
        // would count the same intervals again.
        EXPECT_EQ(Stored("CurHealth"), c.expectHealth);
        EXPECT_EQ(Stored("RecoverTime"), kNow + c.expectRecoverFromNow);
    }
}

}  // namespace
