// The rules of the modes around the campaign: the endless score table, the sign-in award,
// daily task and achievement claims, and the one-a-day boss challenge.
#include <algorithm>
#include <climits>
#include <ctime>

#include "common/Checked.h"
#include "data/CConfigFileMgr.h"
#include "engine/Clock.h"
#include "progress/CGameStatusMgr.h"
#include "progress/CUserDataMgr.h"

namespace {

constexpr long long kDay = 86400;

CUserDataMgr& Store() { return CUserDataMgr::instance(); }

long long NowSeconds() { return static_cast<long long>(mc::Clock::instance().now()); }

// Gives -1 when the time can't be converted. No real day of the month is -1, so IsNewDay sees a
// failed conversion and a good one as different days.
int DayOfMonthUtc(long long t) {
    const time_t at = static_cast<time_t>(t);
    struct tm parts = {};
    if (!gmtime_r(&at, &parts)) return -1;
    return parts.tm_mday;
}

}  // namespace

// Two tests are needed because the day of month repeats. From 23:59 to 00:01 the day of month
// differs, so two minutes are enough; from 5 March to 5 April it is the same, but 31 days exceed
// kDay. A stored time of 0, the default for a mode not yet used, is far more than a day ago and so
// counts as new.
bool CGameStatusMgr::IsNewDay(long long then, long long now) {
    return DayOfMonthUtc(then) != DayOfMonthUtc(now) || now - then > kDay;
}

// Does no check of its own: the claim methods decide whether an award is due and store their mark
// before calling this. Counts are added in 64 bits and then saturated, so a nearly full item count
// stays at the limit instead of wrapping. An award of another type is skipped and the rest are
// still given.
void CGameStatusMgr::GrantAwards(const std::vector<AwardInfo>& awards) {
    for (const AwardInfo& a : awards) {
        switch (a.type) {
            case 1: AddCoin(a.number); break;
            case 2: UpdateSpecialItemNum(a.id, Saturate(static_cast<long long>(GetSpecialItemNum(a.id)) + a.number)); break;
            case 3: UpdateNormalItemNum(a.id, Saturate(static_cast<long long>(GetNormalItemNum(a.id)) + a.number)); break;
            default: break;
        }
    }
}

// ---- the endless score table ----

int CGameStatusMgr::GetEndlessTop(int rank) const {
    // Ranks start at 1. Any rank outside the table reads as 0, the same value as a place not yet
    // filled.
    return rank >= 1 && rank <= kEndlessTopCount ? endlessTop[rank] : 0;
}

// Returns the rank taken, or 0 when the score gets no place. The table is kept in descending
// order, and both the search and the shift depend on that.
int CGameStatusMgr::RecordEndlessScore(int score) {
    // A run that scored nothing is not worth a place.
    if (score <= 0) return 0;
    // The >= puts a new score below its equals, so the earlier run keeps its rank. With 500, 300
    // and 200 on top, a new 300 passes 500 and the old 300 and takes rank 3.
    int rank = 1;
    while (rank <= kEndlessTopCount && endlessTop[rank] >= score) ++rank;
    if (rank > kEndlessTopCount) return 0;
    // Moves from the bottom up, so a place is copied down before it is overwritten; the lowest
    // score drops out. Going downwards would spread one score over all the places below.
    for (int r = kEndlessTopCount; r > rank; --r) {
        // Equal neighbours need no move, which spares the store a write for the empty places of a
        // young table.
        if (endlessTop[r] == endlessTop[r - 1]) continue;
        endlessTop[r] = endlessTop[r - 1];
        Store().SaveEndlessTop(r, endlessTop[r]);
    }
    endlessTop[rank] = score;
    Store().SaveEndlessTop(rank, score);
    return rank;
}

// Equalling the best is not a new best: it returns false and writes nothing.
bool CGameStatusMgr::UpdateSurvivalBestScore(int score) {
    if (score <= survivalBestScore) return false;
    survivalBestScore = score;
    Store().SaveSurvivalHighScore(score);
    return true;
}

void CGameStatusMgr::AddEndlessRun() {
    endlessRuns = Saturate(static_cast<long long>(endlessRuns) + 1);
    Store().SaveEndlessRuns(endlessRuns);
}

// ---- sign-in award ----

bool CGameStatusMgr::IsSignInAwardDue() const {
    // An empty award list is never due. TakeSignInAward relies on this, as it divides by the
    // length of the list.
    return !CConfigFileMgr::instance().GetDailyAwardsInfo().empty() && IsNewDay(signInAwardTime, NowSeconds());
}

// Stamps the time without giving an award or moving the index, so the next award falls due on the
// following day.
void CGameStatusMgr::BeginSignInRound() {
    signInAwardTime = Saturate(NowSeconds());
    Store().SaveLastAwardTime(signInAwardTime);
}

// Returns the 1-based day of the round that was paid, or 0 when nothing is due. The awards are
// copied to given only on success; a null given is allowed.
int CGameStatusMgr::TakeSignInAward(std::vector<AwardInfo>* given) {
    if (!IsSignInAwardDue()) return 0;
    const auto& days = CConfigFileMgr::instance().GetDailyAwardsInfo();
    const int count = static_cast<int>(days.size());
    // A foreign stored index restarts the round instead of pointing past the list.
    const int last = signInAwardIndex >= 1 && signInAwardIndex <= count ? signInAwardIndex : 0;
    // Steps to the next day and wraps at the end. With 7 days, a last of 3 gives 4, 7 gives 7 % 7
    // + 1 = 1, and 0 (no award yet) also gives 1.
    const int day = last % count + 1;
    // The day is written before the award is given, so a crash in between never pays twice.
    signInAwardTime = Saturate(NowSeconds());
    signInAwardIndex = day;
    Store().SaveLastAwardTime(signInAwardTime);
    Store().SaveLastestAwardIndex(day);
    signInTimes = Saturate(static_cast<long long>(signInTimes) + 1);
    Store().SaveSignInTimes(signInTimes);
    GrantAwards(days[day - 1]);
    if (given) *given = days[day - 1];
    return day;
}

// ---- daily tasks ----

const DailyTaskDes* CGameStatusMgr::TodayTask(int taskId) const {
    const auto& groups = CConfigFileMgr::instance().GetDailyTaskInfo();
    // The group number is the one ApplyDayChange drew. A number missing from the config, such as 0
    // before any draw, yields null, and ClaimDailyTask then refuses.
    auto group = groups.find(dailyTaskGroup);
    if (group == groups.end()) return nullptr;
    auto task = group->second.find(taskId);
    return task == group->second.end() ? nullptr : &task->second;
}

// Pays once per task: it must belong to today's group, have reached operateTimes and not be marked
// as awarded. A refused claim changes nothing and leaves given as it was.
bool CGameStatusMgr::ClaimDailyTask(int taskId, std::vector<AwardInfo>* given) {
    const DailyTaskDes* task = TodayTask(taskId);
    auto entry = dailyTaskProgress.find(taskId);
    if (!task || entry == dailyTaskProgress.end()) return false;
    if (entry->second.awarded != 0 || entry->second.progress < task->operateTimes) return false;
    // The mark is set and saved before the award is given, in the same order as the sign-in award.
    entry->second.awarded = 1;
    Store().SaveDailyTaskAward(taskId, 1);
    GrantAwards(task->awards);
    if (given) *given = task->awards;
    return true;
}

// ---- achievements ----

const DailyTaskDes* CGameStatusMgr::AchievementOf(int id) const {
    // Ids are looked up across all groups, and the first group that holds the id wins.
    for (const auto& group : CConfigFileMgr::instance().GetAchievementInfo()) {
        auto it = group.second.find(id);
        if (it != group.second.end()) return &it->second;
    }
    return nullptr;
}

int CGameStatusMgr::GetAchievementProgress(int id) const {
    return id >= 1 && id <= kAchievementCount ? achievements[id].progress : 0;
}

int CGameStatusMgr::GetAchievementComplete(int id) const {
    return id >= 1 && id <= kAchievementCount ? achievements[id].complete : 0;
}

int CGameStatusMgr::GetAchievementAwarded(int id) const {
    return id >= 1 && id <= kAchievementCount ? achievements[id].awarded : 0;
}

// Adds the amount to all unfinished achievements of this type. Zero and negative amounts are
// ignored, so progress never goes down here.
void CGameStatusMgr::CountAchievements(int type, int amount) {
    if (amount <= 0) return;
    for (const auto& group : CConfigFileMgr::instance().GetAchievementInfo()) {
        for (const auto& entry : group.second) {
            const int id = entry.first;
            const DailyTaskDes& task = entry.second;
            // Ids come from the config, so they are checked before they index the achievements
            // array.
            if (task.type != type || id < 1 || id > kAchievementCount) continue;
            AchievementState& a = achievements[id];
            if (a.complete) continue;
            // Progress stops at the goal: with 8 of 10 done, an amount of 5 gives 13, stored as
            // 10. The sum is made in 64 bits so that a large amount can't overflow before the cap.
            const int progress = Saturate(std::min<long long>(static_cast<long long>(a.progress) + amount, task.operateTimes));
            if (progress != a.progress) {
                a.progress = progress;
                Store().SaveAchievementProgress(id, progress);
            }
            // Tested even when progress did not change, so an achievement loaded with its goal
            // reached but no complete flag is completed by the next count of its type.
            if (a.progress >= task.operateTimes) {
                a.complete = 1;
                Store().SaveAchievementCompleteInfo(id, 1);
            }
        }
    }
}

// The complete flag opens the claim, not the progress count, so an achievement stored as complete
// can be claimed whatever its count says.
bool CGameStatusMgr::ClaimAchievement(int id, std::vector<AwardInfo>* given) {
    const DailyTaskDes* task = AchievementOf(id);
    if (!task || id < 1 || id > kAchievementCount) return false;
    AchievementState& a = achievements[id];
    if (!a.complete || a.awarded) return false;
    a.awarded = 1;
    Store().SaveAchievementAwardInfo(id, 1);
    GrantAwards(task->awards);
    if (given) *given = task->awards;
    return true;
}

// ---- the daily boss ----

bool CGameStatusMgr::IsDailyBossOpen() const {
    // Three gates: the campaign has come far enough, a boss stage exists for today, and the last
    // challenge was on another day.
    if (ClampStage(reachStage) < kDailyBossFirstReachStage) return false;
    if (TodayDailyBossStage() == 0) return false;
    return IsNewDay(dailyBossTime, NowSeconds());
}

int CGameStatusMgr::TodayDailyBossStage() const {
    const auto& table = CConfigFileMgr::instance().GetSceneInfo(1);
    if (table.empty()) return 0;
    const long long day = NowSeconds() / kDay;
    auto it = table.begin();
    // Walks through the table one entry per UTC day and starts over at its end. Day 20000 with 7
    // entries gives 20000 % 7 = 1, the second key. Adding the size before the second modulo keeps
    // the index in range for a clock before 1970, where the first one is negative: -2 + 7 = 5.
    std::advance(it, static_cast<long>(((day % static_cast<long long>(table.size())) + table.size()) % table.size()));
    return it->first;
}

// Returns 0 when the day already allows a new challenge. Otherwise, with the last one at 100000,
// the next midnight is (1 + 1) * 86400 = 172800, and at 150000 there are 22800 seconds to wait.
int CGameStatusMgr::SecondsToNextDailyBoss() const {
    const long long now = NowSeconds();
    if (IsNewDay(dailyBossTime, now)) return 0;
    // The next UTC midnight after the challenge changes the day of month; it always comes
    // before the 86 400 s rule does.
    const long long next = (static_cast<long long>(dailyBossTime) / kDay + 1) * kDay;
    return Saturate(std::max<long long>(next - now, 0));
}

// The day's try is spent here, at the start and not at the win: once the time is stamped,
// IsDailyBossOpen stays false until the next day, even after a loss.
void CGameStatusMgr::StartDailyBossChallenge() {
    dailyBossTime = Saturate(NowSeconds());
    Store().SaveChallengeDailyBossTime(dailyBossTime);
    dailyBossTimes = Saturate(static_cast<long long>(dailyBossTimes) + 1);
    Store().SaveDailyBossTimes(dailyBossTimes);
}

// Pays on each call; the limit of one a day comes from IsDailyBossOpen and the stamp of
// StartDailyBossChallenge. Returns a copy of the awards for the caller to show.
std::vector<AwardInfo> CGameStatusMgr::GrantDailyBossWin() {
    const std::vector<AwardInfo>& awards = CConfigFileMgr::instance().GetGameAwardDes(1).playerGet;
    GrantAwards(awards);
    // The recovery popup sends a player without health here, so a win gives it all back.
    if (curHealth < maxHealth) ChangeHealth(maxHealth - curHealth);
    return awards;
}
