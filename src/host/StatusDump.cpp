// Fills the state line's "status" from the player status.
#include <string>

#include "host/HostHooks.h"
#include "progress/CGameStatusMgr.h"

namespace {

void FillStatus(nlohmann::ordered_json& out) {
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
}

HostHookRegistrar registrar([](HostHooks& hooks) { hooks.statusState = FillStatus; });

}  // namespace
