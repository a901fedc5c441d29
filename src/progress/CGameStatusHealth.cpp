// Health, daily tasks and gift bundles of the player status.
#include <algorithm>
#include <climits>

#include "common/Checked.h"
#include "data/CConfigFileMgr.h"
#include "progress/CGameStatusMgr.h"
#include "progress/CUserDataMgr.h"

namespace {

CUserDataMgr& Store() { return CUserDataMgr::instance(); }

}  // namespace

// Applies a gain or loss, keeps health within 0 and maxHealth, and moves the recovery time that
// UpdateHealthTimes measures from.
void CGameStatusMgr::ChangeHealth(int d) {
    // Recovery starts counting when health leaves full.
    if (d < 0 && curHealth == maxHealth) {
        lastRecoverTime = Now();
        Store().SaveLastRecoverTime(lastRecoverTime);
    }
    // Summed in 64 bits, because a large d could overflow int before the clamp.
    long long health = static_cast<long long>(curHealth) + d;
    curHealth = static_cast<int>(std::min<long long>(std::max<long long>(health, 0), std::max(maxHealth, 0)));
    if (d > 0) {
        // At full health the wait restarts from now. Below it, the time advances by just the
        // seconds the points cost, so a remainder still counts: 1500 s at 600 a point gives 2
        // points, moves the time 1200 s and leaves 300 s.
        if (curHealth == maxHealth)
            lastRecoverTime = Now();
        else
            lastRecoverTime = Saturate(static_cast<long long>(lastRecoverTime) +
                                       static_cast<long long>(d) * GetHealthRecoverInterval());
        Store().SaveLastRecoverTime(lastRecoverTime);
    }
    Store().SaveCurHealth(curHealth);
}

// Leaves the recovery time alone unless the point fills health, so seconds already waited still
// count toward the next one.
void CGameStatusMgr::AddHealth() {
    curHealth = Saturate(static_cast<long long>(curHealth) + 1);
    if (curHealth == maxHealth) {
        lastRecoverTime = Now();
        Store().SaveLastRecoverTime(lastRecoverTime);
    }
    Store().SaveCurHealth(curHealth);
}

// Recovery restarts because the interval depends on maxHealth: 600 s waited for one point would
// otherwise pay two once the maximum becomes 20.
void CGameStatusMgr::ChangeMaxHealth(int m) {
    lastRecoverTime = Now();
    maxHealth = m;
    Store().SaveLastRecoverTime(lastRecoverTime);
    Store().SaveMaxHealth(maxHealth);
}

void CGameStatusMgr::SaveLastRecoverTime(int t) {
    lastRecoverTime = t;
    Store().SaveLastRecoverTime(t);
}

void CGameStatusMgr::UpdateHealthTimes() {
    if (curHealth == maxHealth) return;
    // A clock set back before the recovery time gives nothing and takes nothing.
    long long elapsed = static_cast<long long>(Now()) - lastRecoverTime;
    if (elapsed <= 0) return;
    long long n = elapsed / GetHealthRecoverInterval();
    if (n != 0) ChangeHealth(Saturate(n));
}

// Achievements count first, so they advance even when no daily task group matches.
void CGameStatusMgr::SendEvent(int type, int amount, int /*extra*/) {
    CountAchievements(type, amount);
    const auto& groups = CConfigFileMgr::instance().GetDailyTaskInfo();
    auto group = groups.find(dailyTaskGroup);
    if (group == groups.end()) return;
    for (const auto& task : group->second) {
        if (task.second.type != type) continue;
        auto entry = dailyTaskProgress.find(task.first);
        if (entry == dailyTaskProgress.end()) continue;
        long long progress = static_cast<long long>(entry->second.progress) + amount;
        // Progress stops at the task's target: 8 of 10 plus 5 is stored as 10.
        entry->second.progress = Saturate(std::min<long long>(progress, task.second.operateTimes));
        Store().SaveDailyTask(task.first, entry->second.progress);
    }
}

// Resets the values but keeps the ids, since SendEvent skips tasks without an entry.
void CGameStatusMgr::ClearDailyTask() {
    for (auto& entry : dailyTaskProgress) {
        entry.second = DailyTaskState();
        Store().SaveDailyTask(entry.first, 0);
        Store().SaveDailyTaskAward(entry.first, 0);
    }
}

void CGameStatusMgr::SaveLastSaveDailyTask(int t) {
    dailyTaskTime = t;
    Store().SaveLastRefreshTime(t);
}

void CGameStatusMgr::SaveLastedIndex(int group) {
    dailyTaskGroup = group;
    Store().SaveLastDailyIndex(group);
}

void CGameStatusMgr::GetStagePassGift() {
    static const int kFour[] = {3, 6, 7};
    for (int id : kFour) UpdateNormalItemNum(id, Saturate(static_cast<long long>(GetNormalItemNum(id)) + 4));
    UpdateNormalItemNum(9, Saturate(static_cast<long long>(GetNormalItemNum(9)) + 2));
}

void CGameStatusMgr::GetGoodPlayGift() {
    AddCoin(500);
    // Sets the maximum first, which also restarts recovery at the 300 s interval; health is then
    // filled directly, so ChangeHealth's clamp plays no part.
    ChangeMaxHealth(20);
    curHealth = 20;
    Store().SaveCurHealth(curHealth);
}
