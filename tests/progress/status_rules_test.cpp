// The rules of the player status, each with what it writes to the store.
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "progress/ProgressFixture.h"
#include "support/ScratchDir.h"

using namespace progresstest;

namespace {

// Drives the shared game status through its own calls and checks each result twice: through the
// getters, which show what is in memory, and through Stored, which reads the key back from the
// store. Load puts the given keys into the store and loads the status from them, so a test starts
// from exactly the progress it names. Tests about tasks or guns call UseGameData before Load. The
// last four tests then lay an item level file over the loaded status.
class StatusRulesTest : public ProgressTest {};

// One row of the stage table. reach goes into the store as CurrentStage and is used only when
// loaded is true; current is the stage being played when addStage runs. expectResult is 1 when the
// reached stage grew, and 0 otherwise.
struct OpenCase {
    const char* what;
    int reach, current;
    bool loaded;  // a loaded status has big stages 1 to 3 open
    int expectResult, expectCurrent, expectReach;
};

TEST_F(StatusRulesTest, OpeningTheNextStage) {
    // A big stage holds 18 stages, so finishing 18 leads to 19 in big stage 2, and finishing 54
    // leads to 55 in big stage 4, which is locked. A locked big stage keeps both numbers where
    // they are. Replaying stage 3 with 10 reached moves the player to 4 but leaves the reach at
    // 10. In the last row there is no stage 109, yet the reach still rises from 100 to 108 and the
    // result is 1.
    const OpenCase cases[] = {
        {"next stage opens", 5, 5, true, 1, 6, 6},
        {"replaying an earlier stage", 10, 3, true, 0, 4, 10},
        // A status not loaded from the store has every big stage locked.
        {"stage 18 with big stage 2 locked", 1, 18, false, 0, 18, 1},
        {"stage 54 with big stage 4 locked", 54, 54, true, 0, 54, 54},
        {"stage 18 into the open big stage 2", 18, 18, true, 1, 19, 19},
        {"stage 108 stays 108", 108, 108, true, 0, 108, 108},
        {"stage 108 reached from a lower stage", 100, 108, true, 1, 108, 108},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Status and store are shared by all rows, so each row starts with an empty store and a
        // reset status. Otherwise the reach of one row would decide the result of the next.
        mc::UserDefault::instance().open(":memory:");
        Status().Reset();
        if (c.loaded) Load({{"CurrentStage", c.reach}});
        // The list belongs to the test and not to the row. Emptying it here leaves only the
        // messages of setStage and addStage to be counted below.
        plugin.calls.clear();
        Status().setStage(c.current);
        EXPECT_EQ(Status().addStage(), c.expectResult);
        EXPECT_EQ(Status().getStage(), c.expectCurrent);
        EXPECT_EQ(Status().GetReachStage(), c.expectReach);
        // The store write and the plug-in message go with a grown reach. Moving on to an already
        // reached stage sends nothing.
        if (c.expectResult == 1) {
            EXPECT_EQ(Stored("CurrentStage"), c.expectReach);
            ASSERT_EQ(plugin.calls.size(), 1u);
            EXPECT_EQ(plugin.calls[0], (PluginCall{false, 13, c.expectReach, 0}));
        } else {
            EXPECT_TRUE(plugin.calls.empty());
        }
    }
}

TEST_F(StatusRulesTest, SetStageStaysInOneTo108) {
    // Values outside the range go to the nearer end, so 109 becomes 108 and -5 becomes 1. No Load
    // is needed, because the limits do not depend on saved progress.
    const int cases[][2] = {{1, 1}, {50, 50}, {108, 108}, {109, 108}, {0, 1}, {-5, 1}, {INT_MIN, 1}, {INT_MAX, 108}};
    for (const auto& c : cases) {
        Status().setStage(c[0]);
        EXPECT_EQ(Status().getStage(), c[1]) << c[0];
    }
}

TEST_F(StatusRulesTest, StarsAndBestScoresKeepTheLarger) {
    Load();
    // The lower second value for stage 5 must not replace the first. The stars then add up to 2 +
    // 3 + 1 = 6: stages 5 and 6 lie in big stage 1 and give 5, while stage 24 lies in big stage 2
    // (19 to 36) and gives 1.
    Status().UpdateStar(5, 2);
    Status().UpdateStar(5, 1);
    Status().UpdateStar(6, 3);
    Status().UpdateStar(24, 1);
    Status().UpdateBestScore(5, 900);
    Status().UpdateBestScore(5, 800);
    EXPECT_EQ(Status().GetStar(5), 2);
    EXPECT_EQ(Stored("Star5"), 2);
    EXPECT_EQ(Status().GetBestScore(5), 900);
    EXPECT_EQ(Stored("BestScore5"), 900);
    EXPECT_EQ(Status().GetTotalStars(), 6);
    EXPECT_EQ(Status().GetBigStageStarNum(1), 5);
    EXPECT_EQ(Status().GetBigStageStarNum(2), 1);
    // Stage numbers outside 1..108 change and store nothing.
    Status().UpdateStar(0, 3);
    Status().UpdateStar(109, 3);
    Status().UpdateBestScore(-1, 5);
    // Stored gives -999 for a key the store does not hold, which tells "not written" apart from a
    // stored 0.
    EXPECT_EQ(Stored("Star0"), -999);
    EXPECT_EQ(Stored("Star109"), -999);
    EXPECT_EQ(Status().GetStar(109), 0);
}

TEST_F(StatusRulesTest, CoinsRefusedBelowZeroStillCountForTheTasks) {
    UseGameData(&CConfigFileMgr::LoadDailyTaskConfig);
    // A DailyTime of today keeps Load from running the day change, which would clear the task
    // progress and could pick another group than 1.
    Load({{"Coin", 40}, {"DailyTime", kNow}, {"DailyIndex", 1}});
    // Spending 100 of 40 coins is refused as a whole, not cut to 40, but the task still counts the
    // full 100. The next 30 are paid, leaving 10 coins and a progress of 130.
    Status().AddCoin(-100);
    EXPECT_EQ(Status().GetCoinNum(), 40);
    EXPECT_EQ(Stored("Coin"), 40);
    EXPECT_EQ(Status().GetDailyTaskProgress().at(1).progress, 100);  // task 1 counts coins spent
    EXPECT_EQ(Stored("DailyTaskProcess1"), 100);
    Status().AddCoin(-30);
    EXPECT_EQ(Status().GetCoinNum(), 10);
    EXPECT_EQ(Stored("Coin"), 10);
    EXPECT_EQ(Status().GetDailyTaskProgress().at(1).progress, 130);
    Status().AddCoin(-1000);  // progress stops at the task's count
    EXPECT_EQ(Status().GetDailyTaskProgress().at(1).progress, 500);
    Status().AddCoin(55);
    EXPECT_EQ(Status().GetCoinNum(), 65);
    EXPECT_EQ(Stored("Coin"), 65);
}

TEST_F(StatusRulesTest, CoinAndDiamondTotalsNeverOverflow) {
    Load({{"Coin", INT_MAX}, {"Diamand", INT_MAX - 1}});
    // The coin total has a ceiling of its own a little below INT_MAX. The test reads it back
    // instead of naming it, and only requires it to lie within 100000 of INT_MAX.
    const int top = Status().GetCoinNum();
    EXPECT_GT(top, INT_MAX - 100000);
    Status().AddCoin(INT_MAX);
    EXPECT_EQ(Status().GetCoinNum(), top);
    EXPECT_EQ(Stored("Coin"), top);
    // Spending the exact total is allowed, since only a result below zero is refused.
    Status().AddCoin(-top);
    EXPECT_EQ(Status().GetCoinNum(), 0);
    // Diamonds may go right up to INT_MAX: INT_MAX - 1 plus 5 stops there instead of wrapping
    // round.
    Status().AddDiamand(5);
    EXPECT_EQ(Status().GetDiamondNum(), INT_MAX);
    EXPECT_EQ(Stored("Diamand"), INT_MAX);
    // Two steps are needed to reach the lower end: INT_MAX + INT_MIN is -1, and only the second
    // call would pass INT_MIN and has to stop at it.
    Status().AddDiamand(INT_MIN);
    Status().AddDiamand(INT_MIN);
    EXPECT_EQ(Status().GetDiamondNum(), INT_MIN);  // diamonds have no lower bound, only the int's
}

TEST_F(StatusRulesTest, Guns) {
    UseGameData(&CConfigFileMgr::LoadGunConfig);
    Load({{"CurrentStage", 5}, {"Gun4", 1}});
    // Gun 1: free (type 0) from level 0; gun 2: free once the reached stage passes 5;
    // gun 3: bought only (type 1); gun 4: owned in the store; gun 9: no such gun.
    EXPECT_EQ(Status().CheckHaveSomeGun(1), 1);
    EXPECT_EQ(Status().CheckHaveSomeGun(2), 0);
    EXPECT_EQ(Status().CheckHaveSomeGun(3), 0);
    EXPECT_EQ(Status().CheckHaveSomeGun(4), 1);
    EXPECT_EQ(Status().CheckHaveSomeGun(9), 0);
    // Finishing stage 5 raises the reach from 5 to 6. Gun 2 needs a reach above 5, so it was
    // refused at exactly 5 and is available now without being bought.
    Status().setStage(5);
    ASSERT_EQ(Status().addStage(), 1);
    EXPECT_EQ(Status().CheckHaveSomeGun(2), 1);
}

TEST_F(StatusRulesTest, SkillLevelFourOnStagesSevenAndTen) {
    Load({{"SkillLevel3", 2}});
    struct Case {
        int stage, id, flag, level;
    };
    // With flag 0, stages 7 and 10 give level 4 whatever is saved, even for the unknown item 99.
    // With flag 1, or on another stage, the saved level counts: 2 for item 3, and 1 where nothing
    // is saved. Other tests pass flag 1 to read the saved level.
    const Case cases[] = {{7, 1, 0, 4}, {10, 1, 0, 4}, {7, 3, 0, 4}, {7, 3, 1, 2}, {8, 3, 0, 2},
                          {8, 1, 0, 1}, {8, 99, 0, 1}, {10, 99, 0, 4}};
    for (const Case& c : cases) {
        Status().setStage(c.stage);
        EXPECT_EQ(Status().GetSillLevel(c.id, c.flag), c.level)
            << "stage " << c.stage << " item " << c.id << " flag " << c.flag;
    }
}

TEST_F(StatusRulesTest, ItemStock) {
    Load({{"Special2", 1}, {"Special5", 0}});
    // Normal items run from 1 to 15 and special items from 1 to 6, so 16 and 7 are the first
    // numbers past the end. The call sets the stock and does not add to it: item 3 starts with 2
    // and ends with 7, not 9.
    Status().UpdateNormalItemNum(3, 7);
    Status().UpdateNormalItemNum(16, 7);
    EXPECT_EQ(Status().GetNormalItemNum(3), 7);
    EXPECT_EQ(Stored("Normal3"), 7);
    EXPECT_EQ(Status().GetNormalItemNum(16), 0);
    EXPECT_EQ(Stored("Normal16"), -999);
    Status().UpdateSpecialItemNum(7, 3);
    EXPECT_EQ(Stored("Special7"), -999);

    // Choosing an item twice lists it once, and an item without stock, like 5, can still be
    // chosen.
    Status().SetChooseSpecialItem(2, true);
    Status().SetChooseSpecialItem(2, true);
    Status().SetChooseSpecialItem(5, true);
    Status().SetChooseSpecialItem(4, true);
    Status().SetChooseSpecialItem(4, false);
    EXPECT_EQ(Status().GetChooseSpecialItems(), (std::vector<int>{2, 5}));
    // Without arguments, the call takes one of each chosen item that is in stock and then empties
    // the choice, so a second call would take nothing more.
    Status().UpdateSpecialItemNum();
    EXPECT_EQ(Status().GetSpecialItemNum(2), 0);
    EXPECT_EQ(Stored("Special2"), 0);
    EXPECT_EQ(Status().GetSpecialItemNum(5), 0);  // no stock: nothing taken
    EXPECT_EQ(Stored("Special5"), 0);
    EXPECT_TRUE(Status().GetChooseSpecialItems().empty());
}

TEST_F(StatusRulesTest, HealthOperations) {
    Load({{"RecoverTime", kNow - 100000}});
    // Leaving full health starts the recovery clock.
    Status().ChangeHealth(-1);
    EXPECT_EQ(Status().GetCurHealth(), 9);
    EXPECT_EQ(Status().GetLastRecoverTime(), kNow);
    EXPECT_EQ(Stored("CurHealth"), 9);
    EXPECT_EQ(Stored("RecoverTime"), kNow);
    Status().ChangeHealth(-20);
    EXPECT_EQ(Status().GetCurHealth(), 0);
    // Gaining health short of full moves the clock on by whole intervals.
    Status().ChangeHealth(2);
    // With a maximum of 10 an interval is 600 seconds, so 2 points move the time by 1200, here to
    // a point ahead of the clock.
    EXPECT_EQ(Status().GetCurHealth(), 2);
    EXPECT_EQ(Status().GetLastRecoverTime(), kNow + 1200);
    Status().ChangeHealth(50);
    EXPECT_EQ(Status().GetCurHealth(), 10);
    EXPECT_EQ(Status().GetLastRecoverTime(), kNow);
    Status().ChangeHealth(-1);
    // The clock moves on 10 seconds so that the stored time can only come from AddHealth; the loss
    // just before it wrote kNow.
    mc::Clock::instance().useSimulated(kNow + 10);
    Status().AddHealth();
    EXPECT_EQ(Status().GetCurHealth(), 10);
    EXPECT_EQ(Stored("RecoverTime"), kNow + 10);
    Status().ChangeMaxHealth(20);
    EXPECT_EQ(Status().GetMaxHealth(), 20);
    EXPECT_EQ(Stored("MaxHealth"), 20);
    // Raising the maximum from 10 to 20 also halves the recovery interval from 600 to 300 seconds.
    EXPECT_EQ(Status().GetHealthRecoverInterval(), 300);
    Status().SaveLastRecoverTime(123);
    EXPECT_EQ(Stored("RecoverTime"), 123);
}

TEST_F(StatusRulesTest, DailyTaskEvents) {
    UseGameData(&CConfigFileMgr::LoadDailyTaskConfig);
    Load({{"DailyTime", kNow}, {"DailyIndex", 1}});
    // Type 9 feeds task 2 of group 1, where 2 + 5 is cut to the task's count of 3. Type 1 belongs
    // to task 3 in group 2, so it counts only after SaveLastedIndex(2) below, which takes effect
    // without a reload.
    Status().SendEvent(9, 2, 0);
    Status().SendEvent(9, 5, 0);
    Status().SendEvent(1, 1, 0);  // a task type of another group
    EXPECT_EQ(Status().GetDailyTaskProgress().at(2).progress, 3);
    EXPECT_EQ(Stored("DailyTaskProcess2"), 3);
    EXPECT_EQ(Status().GetDailyTaskProgress().at(3).progress, 0);
    Status().ClearDailyTask();
    EXPECT_EQ(Status().GetDailyTaskProgress().at(2).progress, 0);
    EXPECT_EQ(Stored("DailyTaskProcess2"), 0);
    Status().SaveLastedIndex(2);
    Status().SaveLastSaveDailyTask(kNow + 5);
    EXPECT_EQ(Stored("DailyIndex"), 2);
    EXPECT_EQ(Stored("DailyTime"), kNow + 5);
    Status().SendEvent(1, 1, 0);
    EXPECT_EQ(Status().GetDailyTaskProgress().at(3).progress, 1);
}

TEST_F(StatusRulesTest, GiftBundles) {
    Load({{"Coin", 10}, {"CurHealth", 4}});
    Status().GetStagePassGift();
    // Every normal item starts with 2, so the gift adds 4 to items 3, 6 and 7 and 2 to item 9.
    // Item 1 shows that others are left alone.
    EXPECT_EQ(Status().GetNormalItemNum(3), 6);
    EXPECT_EQ(Status().GetNormalItemNum(6), 6);
    EXPECT_EQ(Status().GetNormalItemNum(7), 6);
    EXPECT_EQ(Status().GetNormalItemNum(9), 4);
    EXPECT_EQ(Status().GetNormalItemNum(1), 2);
    EXPECT_EQ(Stored("Normal9"), 4);
    Status().GetGoodPlayGift();
    // 500 coins join the 10, the maximum doubles to 20, and health is filled to that new maximum
    // instead of growing from 4 by a fixed amount.
    EXPECT_EQ(Status().GetCoinNum(), 510);
    EXPECT_EQ(Status().GetMaxHealth(), 20);
    EXPECT_EQ(Status().GetCurHealth(), 20);
    EXPECT_EQ(Stored("Coin"), 510);
    EXPECT_EQ(Stored("MaxHealth"), 20);
    EXPECT_EQ(Stored("CurHealth"), 20);
}

TEST_F(StatusRulesTest, MarkersAndCounters) {
    Load();
    Status().SetStageBeGuided(4);
    Status().SetBigStageUnlock(5);
    Status().SetSignInStatus(0);
    Status().AddStagePassTimes();
    Status().AddItemUseTimes(3);
    Status().AddSpecialItemUseTimes(2);
    EXPECT_EQ(Status().GetStageGuideInfo(4), 1);
    EXPECT_EQ(Stored("Guide4"), 1);
    EXPECT_EQ(Status().GetBigStageUnlockStatus(5), 1);
    EXPECT_EQ(Stored("StageLock5"), 1);
    EXPECT_EQ(Stored("Login"), 0);
    EXPECT_EQ(Stored("StagePassTimes"), 1);
    EXPECT_EQ(Stored("ItemUseTimes"), 3);
    EXPECT_EQ(Stored("SpecialItemTimes"), 2);
    Status().SynAllDataTogoogle();
    // Comparing the whole list also fixes the order of the two messages and shows that none of the
    // setters above sent one.
    EXPECT_EQ(plugin.calls, (std::vector<PluginCall>{{true, 1, 1, 0}, {true, 1, 0, 1}}));
}

TEST_F(StatusRulesTest, ItemLevelOverride) {
    Load({{"SkillLevel2", 1}, {"Gun", 2}});
    // The override must follow Load, because it changes the level table that Load builds. It
    // raises item 2 from its saved 1 to 3 and the gun from 2 to 3.
    mc::FileUtils::instance().setSearchPaths({std::string(MC_FIXTURES_DIR) + "/data/itemlevel"});
    EXPECT_EQ(CConfigFileMgr::instance().LoadSKillLevelConfig(), 1);
    EXPECT_EQ(Status().GetSillLevel(2, 1), 3);   // "Pause"
    EXPECT_EQ(Status().GetSillLevel(7, 1), 2);   // "FireBall"
    EXPECT_EQ(Status().GetSillLevel(12, 1), 2);  // "SingleChangeColor"
    EXPECT_EQ(Status().GetSillLevel(9, 1), 1);   // not in the file
    EXPECT_EQ(Status().GetCurGunID(), 3);
    EXPECT_EQ(Stored("Gun"), 2);  // in memory only
    EXPECT_EQ(Stored("SkillLevel2"), 1);
}

TEST_F(StatusRulesTest, WithoutItemLevelTheSavedLevelsStay) {
    Load({{"SkillLevel2", 3}, {"Gun", 2}});
    mc::FileUtils::instance().setSearchPaths({std::string(MC_FIXTURES_DIR) + "/data/good"});
    EXPECT_EQ(CConfigFileMgr::instance().LoadSKillLevelConfig(), 0);
    EXPECT_EQ(Status().GetSillLevel(2, 1), 3);
    EXPECT_EQ(Status().GetCurGunID(), 2);
}

TEST_F(StatusRulesTest, BrokenItemLevelChangesNothing) {
    Load({{"SkillLevel2", 1}, {"Gun", 2}});
    std::string text;
    {
        std::ifstream in(std::string(MC_FIXTURES_DIR) + "/data/itemlevel/ItemLevel.xml");
        std::stringstream s;
        s << in.rdbuf();
        text = s.str();
    }
    const std::string back = "<Back value=\"2\"/>";
    // Removes one element and leaves the rest of the file intact. If the fixture's spelling of it
    // changes, find gives npos and erase throws, so the test fails instead of running on an
    // unbroken file.
    text.erase(text.find(back), back.size());
    const testsupport::ScratchDir scratch;
    const std::string dir = scratch.path();
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the loader reads it.
    std::ofstream(dir + "/ItemLevel.xml") << text;
    mc::FileUtils::instance().setSearchPaths({dir});
    EXPECT_EQ(CConfigFileMgr::instance().LoadSKillLevelConfig(), 0);
    // The entry for item 2 is still in the file and would give level 3. It stays at 1 because a
    // file with one missing element is refused as a whole.
    EXPECT_EQ(Status().GetSillLevel(2, 1), 1);
    EXPECT_EQ(Status().GetCurGunID(), 2);
}

TEST_F(StatusRulesTest, ItemLevelChangesOnlyLevelsTheStatusHolds) {
    // A status never loaded has no level table; the override adds nothing to it.
    mc::FileUtils::instance().setSearchPaths({std::string(MC_FIXTURES_DIR) + "/data/itemlevel"});
    // The file itself is good, so the loader reports 1 even though there is no level to change;
    // the 1 read below is the fallback for an item without an entry.
    EXPECT_EQ(CConfigFileMgr::instance().LoadSKillLevelConfig(), 1);
    Status().setStage(1);
    EXPECT_EQ(Status().GetSillLevel(2, 1), 1);
}

}  // namespace
