// The savers: one key per call, written at once.
#include "progress/CUserDataMgr.h"

#include <cstdio>

#include "engine/UserDefault.h"

namespace {

// Values go straight to the settings store with no check or clamp; the limits are applied by
// CGameStatusMgr and by the loaders. While a StoreBatch lives, the writes are held for its
// transaction.
void Put(const char* key, int v) { mc::UserDefault::instance().setIntegerForKey(key, v); }

// The key is built in a fixed buffer, and snprintf would cut a longer one short without an error.
// A new format must stay within 31 characters, digits included, or two indexes could end up
// sharing one key.
void PutIndexed(const char* format, int index, int v) {
    char key[32];
    snprintf(key, sizeof key, format, index);
    Put(key, v);
}

}  // namespace

// Built on the first call and shared from then on; since C++11 the language makes that first
// construction thread-safe.
CUserDataMgr& CUserDataMgr::instance() {
    static CUserDataMgr mgr;
    return mgr;
}

void CUserDataMgr::SaveSignStatus(int v) { Put("Login", v); }
// The format must match the one LoadStages reads. If only one side changes, the stored scores stay
// under the old key and load as 0.
void CUserDataMgr::SaveStageBestScoreInfo(int stage, int v) { PutIndexed("BestScore%d", stage, v); }
void CUserDataMgr::SaveStageStarInfo(int stage, int v) { PutIndexed("Star%d", stage, v); }
void CUserDataMgr::SaveStageGuideInfo(int stage, int v) { PutIndexed("Guide%d", stage, v); }
// Writes only a 1, so a big stage can be opened but not closed again through this saver.
void CUserDataMgr::SetStageUnLock(int bigStage) { PutIndexed("StageLock%d", bigStage, 1); }
// The key says current, but the value is the furthest stage reached: LoadStages reads it into
// reachStage.
void CUserDataMgr::SaveCurrentReachStage(int v) { Put("CurrentStage", v); }
void CUserDataMgr::SaveSurvivalHighScore(int v) { Put("SurvivalScore", v); }
// Takes the whole new total, not the change, as do the other counters saved here.
void CUserDataMgr::SaveCoin(int v) { Put("Coin", v); }
// The spelling of the key is part of the stored data; correcting it would make existing players
// load the default of one diamond.
void CUserDataMgr::SaveDiamand(int v) { Put("Diamand", v); }
void CUserDataMgr::SaveCurGun(int v) { Put("Gun", v); }
void CUserDataMgr::SaveLoginInfo(int v) { Put("FirstLogin", v); }
void CUserDataMgr::SaveCurHealth(int v) { Put("CurHealth", v); }
void CUserDataMgr::SaveMaxHealth(int v) { Put("MaxHealth", v); }
void CUserDataMgr::SaveLastRecoverTime(int v) { Put("RecoverTime", v); }
// This time and the index below belong together: LoadModes reads both, and TakeSignInAward saves
// both before it pays.
void CUserDataMgr::SaveLastAwardTime(int v) { Put("AwardTime", v); }
void CUserDataMgr::SaveLastestAwardIndex(int v) { Put("AwardIndex", v); }
void CUserDataMgr::SaveAcquireBestAward(int v) { Put("BestAward", v); }
void CUserDataMgr::SaveAlreadyEnterStageSelect(int v) { Put("FirstSelectStage", v); }
void CUserDataMgr::SaveStagePassTimes(int v) { Put("StagePassTimes", v); }
void CUserDataMgr::SetPlayPreFeeling(int v) { Put("PreFeeling", v); }
void CUserDataMgr::SaveChallengeDailyBossTime(int v) { Put("DailyBossTime", v); }
void CUserDataMgr::SaveFirstDailyBoss(int v) { Put("FirstDailyBoss", v); }
void CUserDataMgr::SaveVipStatus(int v) { Put("VipStatus", v); }
void CUserDataMgr::SaveVipAlreadyDays(int v) { Put("VipDays", v); }
void CUserDataMgr::SaveLastGetMoneyTime(int v) { Put("GetMoneyTime", v); }
// Holds the time of the last daily task change, which ApplyDayChange compares with the clock at
// start.
void CUserDataMgr::SaveLastRefreshTime(int v) { Put("DailyTime", v); }
void CUserDataMgr::SaveLastDailyIndex(int v) { Put("DailyIndex", v); }
void CUserDataMgr::SaveDailyTaskTimes(int v) { Put("DailyTaskTimes", v); }
void CUserDataMgr::SaveDailyBossTimes(int v) { Put("DailyBossTimes", v); }
void CUserDataMgr::SaveItemUseTimes(int v) { Put("ItemUseTimes", v); }
void CUserDataMgr::SaveSignInTimes(int v) { Put("SignInTimes", v); }
void CUserDataMgr::SaveSpecialItemUseTimes(int v) { Put("SpecialItemTimes", v); }
void CUserDataMgr::SaveSaveBirdsTimes(int v) { Put("SaveBirdsTimes", v); }
// Also called by LoadSingleKeys during loading, to fix the default time in the store.
void CUserDataMgr::SaveBestAwardLeftTime(int v) { Put("BestAwardLeftTime", v); }
void CUserDataMgr::SaveDailyTask(int id, int v) { PutIndexed("DailyTaskProcess%d", id, v); }
void CUserDataMgr::SaveDailyTaskAward(int id, int v) { PutIndexed("DailyTaskAward%d", id, v); }
// Only the flag is kept under this key; the count towards the goal has its own key and saver,
// SaveAchievementProgress.
void CUserDataMgr::SaveAchievementCompleteInfo(int id, int v) { PutIndexed("AchievementComplete%d", id, v); }
void CUserDataMgr::SaveAchievementAwardInfo(int id, int v) { PutIndexed("AchievementAward%d", id, v); }
// Owning is stored as exactly 1, the one value LoadGunsAndItems accepts for adding the gun to
// ownedGuns.
void CUserDataMgr::SaveGunInfo(int id) { PutIndexed("Gun%d", id, 1); }
void CUserDataMgr::SaveGunLevelInfo(int id, int v) { PutIndexed("GunLevel%d", id, v); }
void CUserDataMgr::SaveSkillLevelInfo(int id, int v) { PutIndexed("SkillLevel%d", id, v); }
void CUserDataMgr::SaveNormalItemNum(int id, int v) { PutIndexed("Normal%d", id, v); }
void CUserDataMgr::SaveSpecialItemNum(int id, int v) { PutIndexed("Special%d", id, v); }

// Asks the store and not CGameStatusMgr, so it works before LoadModes has run. It gives 0 when no
// challenge was ever started.
int CUserDataMgr::GetChallengeDailyBossTime() const {
    return mc::UserDefault::instance().getIntegerForKey("DailyBossTime", 0);
}

// Begin and end are tied to the object's scope, so an early return or an exception still closes
// the batch and the nesting stays balanced.
StoreBatch::StoreBatch() { mc::UserDefault::instance().beginBatch(); }
StoreBatch::~StoreBatch() { mc::UserDefault::instance().endBatch(); }
