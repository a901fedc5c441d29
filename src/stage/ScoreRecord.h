#pragma once
// The stage's description, score and stars.
#include <memory>

#include "progress/CUserDataMgr.h"

struct SceneInfo;

struct StageInfoRecord {
    int stageId = 0;
    // CGameStatusMgr::PlayMode: the campaign, the endless mode or the daily boss. The modes play
    // with stageId = kModeLookStage (late-stage items and awards, no lessons) and keep the
    // campaign's stars and best scores out of it.
    int playMode = 0;
    int modeSceneId = 0;  // the scene of the mode's own table
    int stageType = 0;   // target kind (stagetype:: in StageIds.h)
    long startTime = 0;
    const SceneInfo* sceneInfo = nullptr;  // null when the stage is missing from the table
    // Frame-rate measurement of the first frames.
    double frameTimeSum = 0.0;
    int frameTimeCount = 0;
};

struct ScoreRecord {
    int score = 0;
    int bestScore = 0;         // the stage's best before this play
    // Open from the victory run's best score to the results, which store the stars with it.
    std::unique_ptr<StoreBatch> resultSave;
    int eraseStreak = 0;       // erases in a row without a miss
    int scoreBonusPerBall = 0;
    float progressShown = 1.f; // smallest fraction of balls left shown so far
    int stars = 0;
};
