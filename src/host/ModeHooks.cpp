/*
 * Starts the endless mode or today's daily boss without the menus. EnterMode writes the mode into
 * the shared CGameStatusMgr first, then HelloWorld::scene() builds the scene, and EnterScene hands
 * it to the Director.
 */
#include <cstdio>

#include "engine/Director.h"
#include "host/ModeHooks.h"
#include "progress/CGameStatusMgr.h"
#include "stage/HelloWorld.h"

namespace {

// A scene without the child tagged kTag is refused before the Director is touched. With no scene
// running yet there is nothing to replace, hence runWithScene.
bool EnterScene(mc::Scene* scene) {
    if (!scene->getChildByTag(HelloWorld::kTag)) return false;
    mc::Director& director = mc::Director::instance();
    if (director.getRunningScene()) {
        director.replaceScene(scene);
    } else {
        director.runWithScene(scene);
    }
    return true;
}

}  // namespace

bool EnterMode(const std::string& mode) {
    CGameStatusMgr& status = CGameStatusMgr::instance();
    if (mode == "endless") {
        status.playMode = CGameStatusMgr::kEndless;
        return EnterScene(HelloWorld::scene());
    }
    if (mode != "daily-boss") return false;
    if (!status.IsDailyBossOpen()) {
        // IsDailyBossOpen gives no reason, so the clamped reached stage tells the two refusals
        // apart: too early in the campaign, or already taken today.
        if (CGameStatusMgr::ClampStage(status.GetReachStage()) < CGameStatusMgr::kDailyBossFirstReachStage) {
            std::fprintf(stderr, "marblechain: the daily boss opens at reached stage %d\n",
                         CGameStatusMgr::kDailyBossFirstReachStage);
        } else {
            std::fprintf(stderr, "marblechain: today's daily boss challenge is taken; the next opens in %d s\n",
                         status.SecondsToNextDailyBoss());
        }
        return false;
    }
    status.StartDailyBossChallenge();
    status.playMode = CGameStatusMgr::kDailyBoss;
    status.dailyBossStage = status.TodayDailyBossStage();
    return EnterScene(HelloWorld::scene());
}
