// Reading the whole progress from the store at start.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "bridge/CJniCALLMgr.h"
#include "common/Checked.h"
#include "data/CConfigFileMgr.h"
#include "engine/Clock.h"
#include "engine/UserDefault.h"
#include "progress/CGameStatusMgr.h"
#include "progress/CUserDataMgr.h"

namespace {

int Get(const char* key, int def) { return mc::UserDefault::instance().getIntegerForKey(key, def); }

// The buffer holds the longest key used here: "AchievementComplete" is 19 characters, and with up
// to 11 for the number and the closing null that makes 31 of 32.
int GetIndexed(const char* format, int index, int def) {
    char key[32];
    snprintf(key, sizeof key, format, index);
    return Get(key, def);
}

// Times are stored as int, so a clock beyond its range stays at the limit instead of wrapping to a
// negative time.
int NowSeconds() {
    time_t t = mc::Clock::instance().now();
    return Saturate(static_cast<long long>(t));
}

int DayOfMonthUtc(time_t t) {
    struct tm parts = {};
    if (!gmtime_r(&t, &parts)) return -1;
    return parts.tm_mday;
}

CGameStatusMgr& Status() { return CGameStatusMgr::instance(); }

}  // namespace

// The order matters. ApplyDayChange compares the dailyTaskTime read by LoadSingleKeys and clears
// the tasks filled by LoadDailyTasks, so it follows both. The health recovery needs the health and
// recovery time from LoadSingleKeys.
void CUserDataMgr::LoadData() {
    mc::Clock::instance().reseedRandom();
    LoadStages();
    LoadSingleKeys();
    LoadDailyTasks();
    ApplyDayChange();
    LoadGunsAndItems();
    Status().UpdateHealthTimes();
    LoadModes();
}

void CUserDataMgr::LoadStages() {
    CGameStatusMgr& s = Status();
    for (int i = 1; i <= CGameStatusMgr::kStageCount; ++i) {
        s.bestScores[i] = GetIndexed("BestScore%d", i, 0);
        // Stars are counted and summed everywhere: a foreign value reads as the nearest of 0..3.
        s.stars[i] = std::min(3, std::max(0, GetIndexed("Star%d", i, 0)));
        s.stageGuided[i] = GetIndexed("Guide%d", i, 0);
    }
    // The first three big stages are open whatever the store says; the later ones need the 1 that
    // SetStageUnLock writes.
    for (int b = 1; b <= CGameStatusMgr::kBigStageCount; ++b)
        s.bigStageUnlocked[b] = b <= 3 ? 1 : GetIndexed("StageLock%d", b, 0);
    s.signInStatus = Get("Login", 1);
    // The reached stage is an index everywhere it is used, so a foreign value is brought
    // into 1..108 here; the stored value itself is left as it is.
    s.reachStage = CGameStatusMgr::ClampStage(Get("CurrentStage", 1));
    // Taken from the clamped value, so play starts at the furthest stage reached and the index is
    // valid.
    s.currentStage = s.reachStage;
    CJniCALLMgr::instance().SendAdsEvent(13, s.reachStage, 0);
}

void CUserDataMgr::LoadSingleKeys() {
    CGameStatusMgr& s = Status();
    s.survivalBestScore = Get("SurvivalScore", 0);
    // A negative total would refuse every later spend and award; it reads as none.
    s.SetCoinAmount(std::max(0, Get("Coin", 80)));
    // A new store starts with one diamond; a negative amount reads as none.
    s.diamonds = std::max(0, Get("Diamand", 1));
    int gun = Get("Gun", 1);
    // Only guns 1 to 5 exist, so any other number falls back to gun 1.
    s.currentGun = gun >= 1 && gun <= 5 ? gun : 1;
    Get("FirstLogin", 0);
    s.curHealth = Get("CurHealth", 10);
    s.maxHealth = Get("MaxHealth", 10);
    s.lastRecoverTime = Get("RecoverTime", 0);
    // Reserved keys are read in their place for stores that still hold them; nothing uses them.
    static const char* const kReservedBeforeBestAward[] = {"AwardTime", "AwardIndex"};
    // The values are dropped here; LoadModes reads both keys again into the sign-in fields.
    for (const char* key : kReservedBeforeBestAward) Get(key, 0);
    s.boughtBestAward = Get("BestAward", 0);
    Get("FirstSelectStage", 0);
    s.stagePassTimes = Get("StagePassTimes", 0);
    static const char* const kReservedBeforeDaily[] = {"PreFeeling", "DailyBossTime", "FirstDailyBoss",
                                                       "VipStatus",  "VipDays",       "GetMoneyTime"};
    for (const char* key : kReservedBeforeDaily) Get(key, 0);
    s.dailyTaskTime = Get("DailyTime", 0);
    s.dailyTaskGroup = Get("DailyIndex", 0);
    Get("DailyTaskTimes", 0);
    Get("DailyBossTimes", 0);
    s.itemUseTimes = Get("ItemUseTimes", 0);
    Get("SignInTimes", 0);
    s.specialItemUseTimes = Get("SpecialItemTimes", 0);
    Get("SaveBirdsTimes", 0);
    // The default is the present moment, and the next line writes it back at once. Without that
    // write, a store lacking the key would get a later time at each start.
    s.bestAwardLeftTime = Get("BestAwardLeftTime", NowSeconds());
    SaveBestAwardLeftTime(s.bestAwardLeftTime);
}

// Gives each id from 1 to kDailyTaskCount an entry, even with nothing stored. ClaimDailyTask
// refuses a task that has no entry.
void CUserDataMgr::LoadDailyTasks() {
    CGameStatusMgr& s = Status();
    s.dailyTaskProgress.clear();
    for (int id = 1; id <= CGameStatusMgr::kDailyTaskCount; ++id) {
        DailyTaskState& t = s.dailyTaskProgress[id];
        t.progress = GetIndexed("DailyTaskProcess%d", id, 0);
        t.awarded = GetIndexed("DailyTaskAward%d", id, 0);
    }
    // These results are not kept; LoadModes fills the achievement flags from the same keys.
    for (int id = 1; id <= CGameStatusMgr::kDailyTaskCount; ++id) {
        GetIndexed("AchievementComplete%d", id, 0);
        GetIndexed("AchievementAward%d", id, 0);
    }
}

// Makes the same test as CGameStatusMgr::IsNewDay, turned round to leave early on the same day. A
// first start has a dailyTaskTime of 0, so it passes as a new day and draws its first group.
void CUserDataMgr::ApplyDayChange() {
    CGameStatusMgr& s = Status();
    const time_t now = mc::Clock::instance().now();
    const long long since = static_cast<long long>(now) - s.dailyTaskTime;
    if (DayOfMonthUtc(static_cast<time_t>(s.dailyTaskTime)) == DayOfMonthUtc(now) && since <= 86400) return;
    s.ClearDailyTask();
    // Stamped even when the config has no groups, so the next start on this day does not clear the
    // tasks again.
    s.SaveLastSaveDailyTask(NowSeconds());
    const size_t groups = CConfigFileMgr::instance().GetDailyTaskInfo().size();
    // lrand48 is never negative, so with 5 groups the remainder is 0..4 and the stored group 1..5.
    // With no groups the old number stays, and the modulo by zero is avoided.
    if (groups > 0) s.SaveLastedIndex(static_cast<int>(lrand48() % static_cast<long>(groups)) + 1);
}

void CUserDataMgr::LoadGunsAndItems() {
    CGameStatusMgr& s = Status();
    // Cleared first because the loop appends: a second load would otherwise list the guns twice.
    s.ownedGuns.clear();
    for (int id = 1; id <= 5; ++id)
        if (GetIndexed("Gun%d", id, 0) == 1) s.ownedGuns.push_back(id);
    s.gunLevels.clear();
    // Guns and skills without a stored level start at level 1, also those the player does not own.
    for (int id = 1; id <= 5; ++id) s.gunLevels[id] = GetIndexed("GunLevel%d", id, 1);
    s.skillLevels.clear();
    for (int id = 1; id <= 15; ++id) s.skillLevels[id] = GetIndexed("SkillLevel%d", id, 1);
    s.specialItemCounts.clear();
    for (int id = 1; id <= 6; ++id) s.specialItemCounts[id] = GetIndexed("Special%d", id, 0);
    s.normalItemCounts.clear();
    // A new store starts with two of each normal item, but with none of the special ones above.
    for (int id = 1; id <= 15; ++id) s.normalItemCounts[id] = GetIndexed("Normal%d", id, 2);
}
