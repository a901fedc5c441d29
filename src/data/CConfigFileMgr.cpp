#include "data/CConfigFileMgr.h"

CConfigFileMgr& CConfigFileMgr::instance() {
    static CConfigFileMgr mgr;
    return mgr;
}

int CConfigFileMgr::LoadConfigFiles() {
    // The order is fixed; everything after the first failure stays unloaded.
    typedef int (CConfigFileMgr::*Loader)();
    static const Loader kOrder[] = {
        &CConfigFileMgr::LoadScenesConfig,          &CConfigFileMgr::LoadGunConfig,
        &CConfigFileMgr::LoadBallConfig,            &CConfigFileMgr::LoadItemConfig,
        &CConfigFileMgr::LoadSkillConfig,           &CConfigFileMgr::LoadBossConfig,
        &CConfigFileMgr::LoadSelectStageConfig,     &CConfigFileMgr::LoadShopInfoConfig,
        &CConfigFileMgr::LoadLanguageConfig,        &CConfigFileMgr::LoadSpecialInfoConfig,
        &CConfigFileMgr::LoadNormalItemsConfig,     &CConfigFileMgr::LoadAwardConfig,
        &CConfigFileMgr::LoadDailyAwardConfig,      &CConfigFileMgr::LoadSpecialStageShowConfig,
        &CConfigFileMgr::LoadSpecialBossSkillsConfig, &CConfigFileMgr::LoadDailyBossSceneConfig,
        &CConfigFileMgr::LoadDailyBossAwardsConfig, &CConfigFileMgr::LoadDailyTaskConfig,
        &CConfigFileMgr::LoadAchievementConfig,
    };
    for (Loader load : kOrder) {
        if ((this->*load)() == 0) return 0;
    }
    return 1;
}

const std::map<int, SceneInfo>& CConfigFileMgr::GetSceneInfo(int which) const {
    return which == 0 ? scenes_ : dailyBossScenes_;
}

const GameAwardDes& CConfigFileMgr::GetGameAwardDes(int which) const {
    return which == 0 ? stageAwards_ : dailyBossAwards_;
}

std::string CConfigFileMgr::GetLanguageString(int language, const std::string& key) const {
    auto lang = languages_.find(language);
    if (lang == languages_.end()) return std::string();
    auto text = lang->second.find(key);
    return text == lang->second.end() ? std::string() : text->second;
}

void CConfigFileMgr::ClearAll() {
    scenes_.clear();
    dailyBossScenes_.clear();
    guns_.clear();
    balls_.clear();
    skills_.clear();
    bosses_.clear();
    mapElements_.clear();
    mapPositions_.clear();
    shop_ = ShopInfoDes();
    languages_.clear();
    specialItems_.clear();
    normalItems_.clear();
    stageAwards_ = GameAwardDes();
    dailyBossAwards_ = GameAwardDes();
    dailyAwards_.clear();
    specialStageShows_.clear();
    bossSkills_.clear();
    dailyTasks_.clear();
    achievements_.clear();
    survivalMaxSpeed = 0.f;
    survivalAddSpeed = 0;
    survivalMinContinusBall = 0;
    survivalMaxContinusBall = 0;
    survivalAddBall = 0;
    survivalBallSize = -1;
}
