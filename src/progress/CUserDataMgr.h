#pragma once
// The settings-store layout of the player's progress: one key per value, written by one
// saver per key family the moment the status changes, read all at once at start.
// Every save made while one of these lives reaches the store in one transaction: a stage's
// result (best score, stars, health, the next stage opened) is kept whole or not at all. They
// nest; the last one to go writes.
class StoreBatch {
public:
    StoreBatch();
    ~StoreBatch();
    StoreBatch(const StoreBatch&) = delete;
    StoreBatch& operator=(const StoreBatch&) = delete;
};

class CUserDataMgr {
public:
    static CUserDataMgr& instance();

    // Fills CGameStatusMgr from the store (once, at start) and runs the day change and the
    // health recovery.
    void LoadData();


    void SaveSignStatus(int v);
    void SaveStageBestScoreInfo(int stage, int v);
    void SaveStageStarInfo(int stage, int v);
    void SaveStageGuideInfo(int stage, int v);
    void SetStageUnLock(int bigStage);
    void SaveCurrentReachStage(int v);
    void SaveSurvivalHighScore(int v);
    void SaveCoin(int v);
    void SaveDiamand(int v);
    void SaveCurGun(int v);
    void SaveLoginInfo(int v);
    void SaveCurHealth(int v);
    void SaveMaxHealth(int v);
    void SaveLastRecoverTime(int v);
    void SaveLastAwardTime(int v);
    void SaveLastestAwardIndex(int v);
    void SaveAcquireBestAward(int v);
    void SaveAlreadyEnterStageSelect(int v);
    void SaveStagePassTimes(int v);
    void SetPlayPreFeeling(int v);
    void SaveChallengeDailyBossTime(int v);
    void SaveFirstDailyBoss(int v);
    void SaveVipStatus(int v);
    void SaveVipAlreadyDays(int v);
    void SaveLastGetMoneyTime(int v);
    void SaveLastRefreshTime(int v);
    void SaveLastDailyIndex(int v);
    void SaveDailyTaskTimes(int v);
    void SaveDailyBossTimes(int v);
    void SaveItemUseTimes(int v);
    void SaveSignInTimes(int v);
    void SaveSpecialItemUseTimes(int v);
    void SaveSaveBirdsTimes(int v);
    void SaveBestAwardLeftTime(int v);
    void SaveDailyTask(int id, int v);
    void SaveDailyTaskAward(int id, int v);
    void SaveAchievementCompleteInfo(int id, int v);
    void SaveAchievementAwardInfo(int id, int v);
    void SaveGunInfo(int id);
    void SaveGunLevelInfo(int id, int v);
    void SaveSkillLevelInfo(int id, int v);
    void SaveNormalItemNum(int id, int v);
    void SaveSpecialItemNum(int id, int v);

    // Keys of our own (StoreKeys.h).
    void SaveEndlessTop(int rank, int v);
    void SaveEndlessRuns(int v);
    void SaveAchievementProgress(int id, int v);

    // Read-only keys that other screens consult ("DailyBossTime" for the recovery popup).
    int GetChallengeDailyBossTime() const;

private:
    CUserDataMgr() = default;
    void LoadStages();
    void LoadSingleKeys();
    void LoadDailyTasks();
    void ApplyDayChange();
    void LoadGunsAndItems();
    void LoadModes();
};
