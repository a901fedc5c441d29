#pragma once
// Everything the game knows about the player, with its rules. Every change that must outlive
// the run is written to the settings store at once (through CUserDataMgr), so nothing is
// saved at exit or in the background.
#include <cstdint>
#include <map>
#include <vector>

#include "data/AwardInfo.h"
#include "progress/DesktopSettings.h"

// Progress of one daily task.
struct DailyTaskState {
    int progress = 0;
    int awarded = 0;
};

class CGameStatusMgr {
public:
    static constexpr int kStageCount = 108;
    static constexpr int kStagesPerBigStage = 18;
    static constexpr int kBigStageCount = 6;
    static constexpr int kDailyTaskCount = 30;

    static CGameStatusMgr& instance();

    // Back to the state of a new status object (a new run; tests).
    void Reset();

    // ---- plain accessors ----
    int getStage() const { return currentStage; }
    int GetReachStage() const { return reachStage; }
    int GetBestScore(int stage) const;
    int GetStar(int stage) const;
    void setBestScore(int stage, int score);  // loading only
    void setStar(int stage, int stars);       // loading only
    // The desktop's loudness options follow the switches (DesktopSettings.h).
    void setMusicStatus(int v) { musicStatus = v; desktopsettings::SwitchChanged(); }
    void setSoundStatus(int v) { soundStatus = v; desktopsettings::SwitchChanged(); }
    int GetMusicStatus() const { return musicStatus; }
    int GetSoundStatus() const { return soundStatus; }
    int GetSignInStatus() const { return signInStatus; }
    int GetCoinNum() const;
    int GetDiamondNum() const { return diamonds; }
    int GetCurGunID() const { return currentGun; }
    int GetStageGuideInfo(int stage) const;
    int GetCurHealth() const { return curHealth; }
    int GetMaxHealth() const { return maxHealth; }
    int GetLastRecoverTime() const { return lastRecoverTime; }
    // Seconds for one health point: 300 with the health upgrade (maxHealth 20), else 600.
    int GetHealthRecoverInterval() const { return maxHealth == 20 ? 300 : 600; }
    int GetBigStageUnlockStatus(int bigStage) const;
    // Stars in all needed to open a big stage (0 outside 1..6).
    static int StarsToUnlock(int bigStage);
    int GetGunLevel(int id) const;
    int GetNormalItemNum(int id) const;
    int GetSpecialItemNum(int id) const;
    int GetTotalStars() const;
    int GetBigStageStarNum(int bigStage) const;
    void SetGunLevel(int id, int level);  // loading only
    const std::vector<int>& GetOwnedGuns() const { return ownedGuns; }
    const std::vector<int>& GetChooseSpecialItems() const { return chosenSpecialItems; }
    const std::map<int, DailyTaskState>& GetDailyTaskProgress() const { return dailyTaskProgress; }
    int GetDailyTaskGroup() const { return dailyTaskGroup; }
    int GetDailyTaskTime() const { return dailyTaskTime; }
    int GetSurvivalBestScore() const { return survivalBestScore; }
    int GetBoughtBestAward() const { return boughtBestAward; }
    int GetStagePassTimes() const { return stagePassTimes; }
    int GetItemUseTimes() const { return itemUseTimes; }
    int GetSpecialItemUseTimes() const { return specialItemUseTimes; }
    int GetBestAwardLeftTime() const { return bestAwardLeftTime; }

    // ---- operations with rules; each saves what it changes ----
    void setStage(int stage);
    int addStage();
    void UpdateBestScore(int stage, int score);
    void UpdateStar(int stage, int stars);
    void SetSignInStatus(int v);
    void SynAllDataTogoogle();
    void AddCoin(int n);
    void AddDiamand(int n);
    int CheckHaveSomeGun(int id) const;
    int GetSillLevel(int id, int flag = 0) const;
    void UpdateNormalItemNum(int id, int n);
    void UpdateSpecialItemNum(int id, int n);
    void SetChooseSpecialItem(int id, bool on);
    void UpdateSpecialItemNum();
    void SetStageBeGuided(int stage);
    void SetBigStageUnlock(int bigStage);
    void ChangeHealth(int d);
    void AddHealth();
    void ChangeMaxHealth(int m);
    void SaveLastRecoverTime(int t);
    void UpdateHealthTimes();
    void AddStagePassTimes();
    void AddItemUseTimes(int n);
    void AddSpecialItemUseTimes(int n);
    void SendEvent(int type, int amount, int extra);
    void ClearDailyTask();
    void SaveLastSaveDailyTask(int t);
    void SaveLastedIndex(int group);
    void GetStagePassGift();
    void GetGoodPlayGift();

    // "ItemLevel.xml" at start: in memory only, like the file itself.
    void OverrideSkillLevel(int id, int level);
    void OverrideCurrentGun(int id);

    // Markers the screens set and clear; never stored.
    int currentScreen = 0;         // 0 main menu, 1 stage map, 3 stage, 4 game-over screen
    uint8_t pendingUnlockFlag = 0;  // set by the victory overlay, cleared by the stage map
    uint8_t firstPlayFlag = 1;      // cleared by the stage set-up

    // A stage number brought into 1..108 (stored values are used as they are elsewhere).
    static int ClampStage(int stage);

    // ---- endless mode, daily boss, sign-in awards, achievements, score table ----
    // (CGameStatusModes.cpp; the keys of our own are in StoreKeys.h)
    enum PlayMode { kCampaign = 0, kEndless = 1, kDailyBoss = 2 };
    static constexpr int kEndlessTopCount = 10;
    static constexpr int kAchievementCount = 30;
    // The daily boss opens with the stage after the first lessons, as the recovery popup has it.
    static constexpr int kDailyBossFirstReachStage = 8;
    // What the next stage scene plays; set by the screen that starts it, never stored.
    int playMode = kCampaign;
    // The daily boss stage being played (an id of the daily boss table) while playMode is kDailyBoss.
    int dailyBossStage = 0;

    // "A new day": another UTC day of month, or more than 86 400 s later.
    static bool IsNewDay(long long then, long long now);
    // Gives every award of the list (coins, special items, normal items); others are skipped.
    void GrantAwards(const std::vector<AwardInfo>& awards);

    // The score table's endless list: rank 1..10, 0 for an empty place.
    int GetEndlessTop(int rank) const;
    // Puts a finished endless run into the ten best; the rank it took, or 0 below them all.
    int RecordEndlessScore(int score);
    // "SurvivalScore" through SaveSurvivalHighScore, only when higher; true when it was.
    bool UpdateSurvivalBestScore(int score);
    int GetEndlessRuns() const { return endlessRuns; }
    void AddEndlessRun();

    // The sign-in award: due on a new day since "AwardTime"; taking it advances "AwardIndex"
    // through the days of "DailyAward.xml" and starts again after the last. Returns the day
    // given (1-based), 0 when none was due or the file has no days.
    bool IsSignInAwardDue() const;
    int TakeSignInAward(std::vector<AwardInfo>* given = nullptr);
    int GetSignInIndex() const { return signInAwardIndex; }
    // The first start: the round begins today, with no gift until the next day.
    void BeginSignInRound();
    int GetSignInTime() const { return signInAwardTime; }

    // Today's task taskId: the task record of today's group, or null.
    const DailyTaskDes* TodayTask(int taskId) const;
    // Claims a finished, unclaimed task of today's group: its award arrives and its awarded
    // flag is set. False (nothing changes) otherwise.
    bool ClaimDailyTask(int taskId, std::vector<AwardInfo>* given = nullptr);

    // Achievements (ids 1..30 over all groups of "Achievement.xml").
    const DailyTaskDes* AchievementOf(int id) const;
    int GetAchievementProgress(int id) const;
    int GetAchievementComplete(int id) const;
    int GetAchievementAwarded(int id) const;
    bool ClaimAchievement(int id, std::vector<AwardInfo>* given = nullptr);

    // The daily boss: one challenge a UTC day, opened from reached stage 8 on.
    int GetDailyBossTime() const { return dailyBossTime; }
    bool IsDailyBossOpen() const;
    // Today's stage of the daily boss table (drawn by the day number), 0 when the table is empty.
    int TodayDailyBossStage() const;
    // Seconds until the next challenge opens (0 while one is open).
    int SecondsToNextDailyBoss() const;
    // Takes today's challenge: "DailyBossTime" = now, the counter of challenges + 1.
    void StartDailyBossChallenge();
    // A won challenge: the daily boss award table's player awards and full health.
    std::vector<AwardInfo> GrantDailyBossWin();

private:
    friend class CUserDataMgr;
    CGameStatusMgr() = default;

    static bool ValidStage(int stage) { return stage >= 1 && stage <= kStageCount; }
    static int Now();
    void SetCoinAmount(int amount);

    int signInStatus = 0;
    int currentStage = 1;
    int reachStage = 1;
    int stars[kStageCount + 1] = {};
    int bestScores[kStageCount + 1] = {};
    int survivalBestScore = 0;
    int musicStatus = 0;
    int soundStatus = 0;
    // Coins are held as amount + kCoinOffset so a memory search for the shown amount finds
    // nothing; the largest amount is INT_MAX - kCoinOffset, so the field never overflows.
    static constexpr int kCoinOffset = 0x2A5F;
    int coins = kCoinOffset;
    int diamonds = 0;
    int currentGun = 0;
    std::vector<int> ownedGuns;
    std::map<int, int> gunLevels;
    std::map<int, int> skillLevels;
    std::map<int, int> specialItemCounts;
    std::map<int, int> normalItemCounts;
    std::vector<int> chosenSpecialItems;
    int stageGuided[kStageCount + 1] = {};
    int bigStageUnlocked[kBigStageCount + 1] = {};
    int maxHealth = 0;
    int curHealth = 0;
    int lastRecoverTime = 0;
    int boughtBestAward = 0;
    int stagePassTimes = 0;
    int dailyTaskTime = 0;
    int dailyTaskGroup = 0;
    int itemUseTimes = 0;
    int specialItemUseTimes = 0;
    int bestAwardLeftTime = 0;
    std::map<int, DailyTaskState> dailyTaskProgress;

    void CountAchievements(int type, int amount);
    int endlessTop[kEndlessTopCount + 1] = {};
    int endlessRuns = 0;
    int signInAwardTime = 0;
    int signInAwardIndex = 0;
    int signInTimes = 0;
    int dailyBossTime = 0;
    int dailyBossTimes = 0;
    struct AchievementState {
        int progress = 0;
        int complete = 0;
        int awarded = 0;
    };
    AchievementState achievements[kAchievementCount + 1] = {};
};
