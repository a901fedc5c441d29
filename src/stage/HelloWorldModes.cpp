// The stage when it plays a mode around the campaign: which scene it plays and how it ends.
#include <algorithm>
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
    // The endless arena is drawn with the stage's own generator (seeded at set-up step 3).
    const std::vector<int>& arenas = EndlessArenas();
    return arenas[size_t(lrand48() % long(arenas.size()))];
}

void HelloWorld::ModeResults(bool won) {
    CAudioMgr::instance().StopCurrentBgMusic(false);
    CGameStatusMgr& status = CGameStatusMgr::instance();
    ModeOverLayer* board = nullptr;
    if (playMode == CGameStatusMgr::kDailyBoss) {
        std::vector<AwardInfo> awards;
        if (won) awards = status.GrantDailyBossWin();
        board = ModeOverLayer::createDailyBoss(won, awards);
    } else if (playMode == CGameStatusMgr::kEndless) {
        status.AddEndlessRun();
        const int rank = status.RecordEndlessScore(score);
        status.UpdateSurvivalBestScore(score);
        board = ModeOverLayer::createEndless(score, status.GetSurvivalBestScore(), rank);
    }
    Decide(won ? StageResult::Won : StageResult::Lost);
    if (board && getParent()) getParent()->addChild(board, ModeBoardLayer::kZ);
    ForbidTouch(true);
}

// ---- the endless mode

namespace {

// Balls of the first wave on each path, and the most a wave ever brings.
constexpr int kFirstWaveSize = 24;
constexpr int kMaxWaveSize = 64;
// The chain's first speed, in steps a frame: a calm start like the second big stage's.
constexpr float kStartSpeed = 0.6f;

}  // namespace

const std::vector<int>& HelloWorld::EndlessArenas() {
    // The seventeenth stage of each big stage: the last before its boss, with the roads of its
    // island and room for a long chain.
    static const std::vector<int> arenas = {17, 35, 53, 71, 89, 107};
    return arenas;
}

float HelloWorld::EndlessSpeedAfter(int released) const {
    const float speed = endlessStartSpeed + endlessSpeedStep * float(released);
    return speed < endlessMaxSpeed ? speed : endlessMaxSpeed;
}

void HelloWorld::AdaptEndlessInfo(SceneInfo& info) {
    const CConfigFileMgr& data = CConfigFileMgr::instance();
    endlessStartSpeed = kStartSpeed;
    endlessSpeedStep = float(data.survivalAddSpeed) / 100.f;
    endlessMaxSpeed = data.survivalMaxSpeed > 0.f ? data.survivalMaxSpeed : kStartSpeed;
    if (endlessStartSpeed > endlessMaxSpeed) endlessStartSpeed = endlessMaxSpeed;
    endlessWaves = 0;
    endlessNextWaveSize = kFirstWaveSize;
    info.type = stagetype::kClearBalls;
    GameTarget& t = info.target;
    t.minContinusBallNum = data.survivalMinContinusBall;
    t.maxContinusBallNum = data.survivalMaxContinusBall;
    t.inHoleNumLimit = 0;
    t.ballSpeed = endlessStartSpeed;
    // Every wave joins the rear of the chain as soon as that has come into view: one chain
    // that never ends.
    t.ballOutDisCondition.assign(info.paths.size(), 0);
    BallOutDes wave;
    wave.type = 0;
    wave.num = kFirstWaveSize;
    t.ballOut.assign(info.paths.size(), std::vector<BallOutDes>{wave});
    // No first-clear award and no stones: the score is all there is to win.
    info.awards.clear();
    info.other.stoneNum = 0;
}

void HelloWorld::EndlessWaveReleased(size_t path, int released) {
    ++endlessWaves;
    if (endlessReleased.size() < paths.size()) endlessReleased.resize(paths.size());
    if (path < endlessReleased.size()) endlessReleased[path].push_back(released);
    const int added = CConfigFileMgr::instance().survivalAddBall;
    endlessNextWaveSize = std::min(kMaxWaveSize, std::max(2, endlessNextWaveSize + added));
    BallOutDes wave;
    wave.type = 0;
    wave.num = endlessNextWaveSize;
    if (path < waves.size() && waves[path].empty()) waves[path].push_back(wave);
    // The queue always holds the next wave, so the progress bar counts a full chain ahead.
    totalBalls += wave.num;
    baseSpeed = EndlessSpeedAfter(endlessWaves - 1) - speedReduction;
    UpdateAllPathSpeeds();
    UpdateBanner(EndlessWaveReached());
}

int HelloWorld::EndlessWaveReached() const {
    size_t most = 0;
    for (const std::vector<int>& path : endlessReleased) most = std::max(most, path.size());
    return int(most);
}
