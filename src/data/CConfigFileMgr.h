#pragma once
// Every XML data file of the game, read once at start into tables keyed by integer ids.
// Loaders return 1 on success and 0 on failure; records inserted before a failure stay.
#include <map>
#include <string>
#include <vector>

#include "data/AwardInfo.h"
#include "data/BallGunDes.h"
#include "data/BossDes.h"
#include "data/ItemShopDes.h"
#include "data/SceneInfo.h"

namespace xmlread {
struct XmlFile;
class Prefetch;
}  // namespace xmlread

class CConfigFileMgr {
public:
    static CConfigFileMgr& instance();

    // A data file and the loader that reads it.
    struct FileLoader {
        const char* file;
        int (CConfigFileMgr::*load)();
    };
    // The files LoadConfigFiles reads, in its order ("ItemLevel.xml" is read later, apart).
    static const std::vector<FileLoader>& LoadOrder();

    // Reads the files in the fixed order and stops at the first failure.
    int LoadConfigFiles();
    // The file whose loader stopped the last LoadConfigFiles, or "" when none did.
    const std::string& GetFailedFile() const { return failedFile_; }

    int LoadScenesConfig();
    int LoadGunConfig();
    int LoadBallConfig();
    int LoadItemConfig();  // "Survival.xml"
    int LoadSkillConfig();
    int LoadBossConfig();
    int LoadSelectStageConfig();  // "MapPos.xml"
    int LoadShopInfoConfig();
    int LoadLanguageConfig();
    int LoadSpecialInfoConfig();  // "SpecialItems.xml"
    int LoadNormalItemsConfig();
    int LoadAwardConfig();
    int LoadDailyAwardConfig();
    int LoadSpecialStageShowConfig();   // "SceneSpecialDes.xml"
    int LoadSpecialBossSkillsConfig();  // "SceneBossSpecialSkill.xml"
    int LoadDailyBossSceneConfig();
    int LoadDailyBossAwardsConfig();
    int LoadDailyTaskConfig();
    int LoadAchievementConfig();

    // "ItemLevel.xml" into the player status; runs after the saved progress is loaded.
    int LoadSKillLevelConfig();

    // which 0: the normal stages; anything else: the daily boss stages.
    const std::map<int, SceneInfo>& GetSceneInfo(int which = 0) const;
    const std::map<int, GunDes>& GetGunDesInfo() const { return guns_; }
    const std::map<int, BallDesInfo>& GetBallDesInfo() const { return balls_; }
    const std::map<int, std::vector<SkillDes>>& GetSkillInfo() const { return skills_; }
    const std::map<int, BossDesInfo>& GetBossInfo() const { return bosses_; }
    const std::vector<sMapElementDes>& GetSelectStageInfo() const { return mapElements_; }
    const std::vector<PointsDes>& GetSelectStagePoses() const { return mapPositions_; }
    const ShopInfoDes& GetShopInfo() const { return shop_; }
    // A copy of the text; empty when the language or the key is absent.
    std::string GetLanguageString(int language, const std::string& key) const;
    const std::map<int, std::map<std::string, std::string>>& GetLanguages() const { return languages_; }
    const std::map<int, SpecialItemDes>& GetSpecialItemInfo() const { return specialItems_; }
    const std::map<int, NormalItemDes>& GetNormalItemInfo() const { return normalItems_; }
    // which 0: "Award.xml"; anything else: "DailyBossAward.xml".
    const GameAwardDes& GetGameAwardDes(int which = 0) const;
    const std::vector<std::vector<AwardInfo>>& GetDailyAwardsInfo() const { return dailyAwards_; }
    const std::map<int, SpecialStageShow>& GetSpecialStageShowInfo() const { return specialStageShows_; }
    const std::map<int, SpecialBossSkill>& GetSpecialBossSkills() const { return bossSkills_; }
    const std::map<int, std::map<int, DailyTaskDes>>& GetDailyTaskInfo() const { return dailyTasks_; }
    const std::map<int, std::map<int, DailyTaskDes>>& GetAchievementInfo() const { return achievements_; }

    // Empties every table, as at construction (tests and tools load several data sets).
    void ClearAll();

    // Survival tuning from "Survival.xml"; survivalBallSize is -1 when the file gives none.
    float survivalMaxSpeed = 0.f;
    int survivalAddSpeed = 0;
    int survivalMinContinusBall = 0;
    int survivalMaxContinusBall = 0;
    int survivalAddBall = 0;
    int survivalBallSize = -1;

private:
    CConfigFileMgr() = default;
    int LoadSceneFile(const char* file, std::map<int, SceneInfo>& table);
    int LoadAwardFile(const char* file, GameAwardDes& table);
    int LoadTaskFile(const char* file, std::map<int, std::map<int, DailyTaskDes>>& table);
    // xmlread::Open, served from the files parsed ahead while LoadConfigFiles runs.
    bool OpenFile(const char* name, xmlread::XmlFile& xml);

    xmlread::Prefetch* prefetch_ = nullptr;

    std::string failedFile_;
    std::map<int, SceneInfo> scenes_;
    std::map<int, SceneInfo> dailyBossScenes_;
    std::map<int, GunDes> guns_;
    std::map<int, BallDesInfo> balls_;
    std::map<int, std::vector<SkillDes>> skills_;
    std::map<int, BossDesInfo> bosses_;
    std::vector<sMapElementDes> mapElements_;
    std::vector<PointsDes> mapPositions_;
    ShopInfoDes shop_;
    std::map<int, std::map<std::string, std::string>> languages_;
    std::map<int, SpecialItemDes> specialItems_;
    std::map<int, NormalItemDes> normalItems_;
    GameAwardDes stageAwards_;
    GameAwardDes dailyBossAwards_;
    std::vector<std::vector<AwardInfo>> dailyAwards_;
    std::map<int, SpecialStageShow> specialStageShows_;
    std::map<int, SpecialBossSkill> bossSkills_;
    std::map<int, std::map<int, DailyTaskDes>> dailyTasks_;
    std::map<int, std::map<int, DailyTaskDes>> achievements_;
};
