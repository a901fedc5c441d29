// The stage when it plays a mode around the campaign: which scene it plays and how it ends.
#include <cstdlib>

#include "common/CAudioMgr.h"
#include "data/CConfigFileMgr.h"
#include "progress/CGameStatusMgr.h"
#include "stage/HelloWorld.h"
#include "stage/overlays/ModeOverLayer.h"

int HelloWorld::ModeSceneId() const {
    const CGameStatusMgr& status = CGameStatusMgr::instance();
    if (playMode == CGameStatusMgr::kDailyBoss) {
        return status.dailyBossStage != 0 ? status.dailyBossStage : status.TodayDailyBossStage();
    }
    return 0;
}

void HelloWorld::ModeResults(bool won) {
    CAudioMgr::instance().StopCurrentBgMusic(false);
    CGameStatusMgr& status = CGameStatusMgr::instance();
    ModeOverLayer* board = nullptr;
    if (playMode == CGameStatusMgr::kDailyBoss) {
        std::vector<AwardInfo> awards;
        if (won) awards = status.GrantDailyBossWin();
        board = ModeOverLayer::createDailyBoss(won, awards);
    }
    Decide(won ? StageResult::Won : StageResult::Lost);
    if (board && getParent()) getParent()->addChild(board, ModeBoardLayer::kZ);
    ForbidTouch(true);
}
