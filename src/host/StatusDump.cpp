// Fills the state line's "status" from the player status.
#include <string>

#include "host/StateDump.h"
#include "progress/CGameStatusMgr.h"

namespace {

// The modes around the campaign: the endless table, the daily gift, today's tasks, the
// achievements started, and the daily boss.
void FillModes(nlohmann::ordered_json& out) {
    const CGameStatusMgr& s = CGameStatusMgr::instance();
    out["survivalScore"] = s.GetSurvivalBestScore();
    nlohmann::ordered_json top = nlohmann::ordered_json::array();
    for (int r = 1; r <= CGameStatusMgr::kEndlessTopCount; ++r) top.push_back(s.GetEndlessTop(r));
    out["endlessTop"] = top;
    out["signInAward"] = {{"day", s.GetSignInIndex()}, {"time", s.GetSignInTime()}};
    nlohmann::ordered_json tasks = nlohmann::ordered_json::object();
    for (const auto& entry : s.GetDailyTaskProgress()) {
        if (s.TodayTask(entry.first)) tasks[std::to_string(entry.first)] = {entry.second.progress, entry.second.awarded};
    }
    out["dailyTaskGroup"] = s.GetDailyTaskGroup();
    out["dailyTasks"] = tasks;
    nlohmann::ordered_json achievements = nlohmann::ordered_json::object();
    for (int id = 1; id <= CGameStatusMgr::kAchievementCount; ++id) {
        if (s.GetAchievementProgress(id) == 0 && !s.GetAchievementComplete(id)) continue;
        achievements[std::to_string(id)] = {s.GetAchievementProgress(id), s.GetAchievementComplete(id),
                                            s.GetAchievementAwarded(id)};
    }
    out["achievements"] = achievements;
    out["dailyBossTime"] = s.GetDailyBossTime();
    out["dailyBossOpen"] = s.IsDailyBossOpen();
}

}  // namespace

void FillStatusState(nlohmann::ordered_json& out) {
    const CGameStatusMgr& s = CGameStatusMgr::instance();
    out["currentStage"] = s.getStage();
    out["reachStage"] = s.GetReachStage();
    out["coins"] = s.GetCoinNum();
    out["diamonds"] = s.GetDiamondNum();
    out["curHealth"] = s.GetCurHealth();
    out["maxHealth"] = s.GetMaxHealth();
    out["currentGun"] = s.GetCurGunID();
    out["signInStatus"] = s.GetSignInStatus();
    // Every stage is listed so that a reader never has to guess what a missing key means.
    nlohmann::ordered_json stars = nlohmann::ordered_json::object();
    nlohmann::ordered_json best = nlohmann::ordered_json::object();
    for (int stage = 1; stage <= CGameStatusMgr::kStageCount; ++stage) {
        stars[std::to_string(stage)] = s.GetStar(stage);
        best[std::to_string(stage)] = s.GetBestScore(stage);
    }
    out["stars"] = stars;
    out["bestScores"] = best;
    FillModes(out);
}
