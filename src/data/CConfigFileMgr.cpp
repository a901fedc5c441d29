/*
 * Runs the load of the XML data files at start and owns the tables that the getters hand out.
 * LoadConfigFiles walks the list from LoadOrder and calls each loader through its member pointer.
 * The loaders get their parsed documents from OpenFile, which asks the prefetcher while one is set
 * and otherwise parses on the spot. Some loaders append to vectors without emptying them first, so
 * loading a second data set into the same object needs ClearAll before it.
 */
#include "data/CConfigFileMgr.h"

#include <cstdio>

#include "data/XmlPrefetch.h"

CConfigFileMgr& CConfigFileMgr::instance() {
    static CConfigFileMgr mgr;
    return mgr;
}

const std::vector<CConfigFileMgr::FileLoader>& CConfigFileMgr::LoadOrder() {
    static const std::vector<FileLoader> kOrder = {
        {"Scene.xml", &CConfigFileMgr::LoadScenesConfig},
        {"Guns.xml", &CConfigFileMgr::LoadGunConfig},
        {"Balls.xml", &CConfigFileMgr::LoadBallConfig},
        {"Survival.xml", &CConfigFileMgr::LoadItemConfig},
        {"Skill.xml", &CConfigFileMgr::LoadSkillConfig},
        {"Boss.xml", &CConfigFileMgr::LoadBossConfig},
        {"MapPos.xml", &CConfigFileMgr::LoadSelectStageConfig},
        {"Shop.xml", &CConfigFileMgr::LoadShopInfoConfig},
        {"CharString.xml", &CConfigFileMgr::LoadLanguageConfig},
        {"SpecialItems.xml", &CConfigFileMgr::LoadSpecialInfoConfig},
        {"NormalItem.xml", &CConfigFileMgr::LoadNormalItemsConfig},
        {"Award.xml", &CConfigFileMgr::LoadAwardConfig},
        {"DailyAward.xml", &CConfigFileMgr::LoadDailyAwardConfig},
        {"SceneSpecialDes.xml", &CConfigFileMgr::LoadSpecialStageShowConfig},
        {"SceneBossSpecialSkill.xml", &CConfigFileMgr::LoadSpecialBossSkillsConfig},
        {"DailyBossScene.xml", &CConfigFileMgr::LoadDailyBossSceneConfig},
        {"DailyBossAward.xml", &CConfigFileMgr::LoadDailyBossAwardsConfig},
        {"DailyTask.xml", &CConfigFileMgr::LoadDailyTaskConfig},
        {"Achievement.xml", &CConfigFileMgr::LoadAchievementConfig},
    };
    return kOrder;
}

int CConfigFileMgr::LoadConfigFiles() {
    // The order is fixed; everything after the first failure stays unloaded.
    const std::vector<FileLoader>& order = LoadOrder();
    failedFile_.clear();
    // The first file is parsed here while a second thread parses the rest in order.
    std::vector<std::string> ahead;
    for (size_t i = 1; i < order.size(); ++i) ahead.push_back(order[i].file);
    xmlread::Prefetch prefetch(ahead);
    prefetch_ = &prefetch;
    int result = 1;
    for (const FileLoader& step : order) {
        if ((this->*step.load)() == 0) {
            // Nothing is shown or logged; the runner's --data-report names the refused file.
            failedFile_ = step.file;
            result = 0;
            break;
        }
    }
    // The prefetcher is a local of this function, so the pointer must be dropped before returning.
    // That is why a failure leaves the loop with break: an early return would leave later OpenFile
    // calls, such as the one for "ItemLevel.xml", with a dangling pointer.
    prefetch_ = nullptr;
    return result;
}

bool CConfigFileMgr::OpenFile(const char* name, xmlread::XmlFile& xml) {
    bool opened = false;
    // The result of take says whether the prefetcher answered for this name, and opened carries
    // the outcome. A file it answered for with a failure is not tried again below.
    if (prefetch_ && prefetch_->take(name, xml, opened)) return opened;
    return xmlread::Open(name, xml);
}

const std::map<int, SceneInfo>& CConfigFileMgr::GetSceneInfo(int which) const {
    return which == 0 ? scenes_ : dailyBossScenes_;
}

const GameAwardDes& CConfigFileMgr::GetGameAwardDes(int which) const {
    return which == 0 ? stageAwards_ : dailyBossAwards_;
}

// Callers cannot tell a missing key from a text that is empty in the file.
std::string CConfigFileMgr::GetLanguageString(int language, const std::string& key) const {
    auto lang = languages_.find(language);
    if (lang == languages_.end()) return std::string();
    auto text = lang->second.find(key);
    return text == lang->second.end() ? std::string() : text->second;
}

// A new table has to be added here as well. The loaders insert with emplace, which keeps an
// existing key, so a forgotten map would let old records win over those of the next data set.
void CConfigFileMgr::ClearAll() {
    failedFile_.clear();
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
