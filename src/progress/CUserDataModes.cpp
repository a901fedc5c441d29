// Loading and saving the keys of the modes around the campaign (StoreKeys.h) and the progress
// keys they share with the rest of the game ("AwardTime", "AwardIndex", "DailyBossTime", ...).
#include <cstdio>

#include "engine/UserDefault.h"
#include "progress/CGameStatusMgr.h"
#include "progress/CUserDataMgr.h"
#include "progress/StoreKeys.h"

namespace {

int Get(const char* key, int def) { return mc::UserDefault::instance().getIntegerForKey(key, def); }

int GetIndexed(const char* format, int index, int def) {
    char key[32];
    std::snprintf(key, sizeof key, format, index);
    return Get(key, def);
}

// The store is keyed by the finished string, so the index must be the same 1-based one that
// LoadModes uses.
void PutIndexed(const char* format, int index, int v) {
    char key[32];
    std::snprintf(key, sizeof key, format, index);
    mc::UserDefault::instance().setIntegerForKey(key, v);
}

}  // namespace

void CUserDataMgr::SaveEndlessTop(int rank, int v) { PutIndexed(storekeys::kEndlessTop, rank, v); }
void CUserDataMgr::SaveEndlessRuns(int v) { mc::UserDefault::instance().setIntegerForKey(storekeys::kEndlessRuns, v); }
void CUserDataMgr::SaveAchievementProgress(int id, int v) { PutIndexed(storekeys::kAchievementProgress, id, v); }

// Runs as the last step of LoadData and fills the fields the sign-in, boss and achievement methods
// work on. Until then they must not be asked what is due.
void CUserDataMgr::LoadModes() {
    CGameStatusMgr& s = CGameStatusMgr::instance();
    // Scores are taken in their stored order without sorting; RecordEndlessScore counts on rank 1
    // being the highest.
    for (int r = 1; r <= CGameStatusMgr::kEndlessTopCount; ++r) s.endlessTop[r] = GetIndexed(storekeys::kEndlessTop, r, 0);
    s.endlessRuns = Get(storekeys::kEndlessRuns, 0);
    // With no stored time the 0 lies decades back, so the first sign-in award is due at once.
    s.signInAwardTime = Get("AwardTime", 0);
    s.signInAwardIndex = Get("AwardIndex", 0);
    s.signInTimes = Get("SignInTimes", 0);
    s.dailyBossTime = Get("DailyBossTime", 0);
    s.dailyBossTimes = Get("DailyBossTimes", 0);
    for (int id = 1; id <= CGameStatusMgr::kAchievementCount; ++id) {
        auto& a = s.achievements[id];
        a.progress = GetIndexed(storekeys::kAchievementProgress, id, 0);
        // Any non-zero flag becomes 1, while the progress above is taken as stored and is capped
        // only when CountAchievements next adds to it.
        a.complete = GetIndexed("AchievementComplete%d", id, 0) != 0 ? 1 : 0;
        a.awarded = GetIndexed("AchievementAward%d", id, 0) != 0 ? 1 : 0;
    }
}
