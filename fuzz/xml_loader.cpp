// Every XML data loader on any bytes. The first byte chooses the file the bytes stand for; the
// loader of that file reads them, and the stage range rules look at every stage it kept.
#include <cstddef>
#include <cstdint>

#include "data/CConfigFileMgr.h"
#include "data/DataRanges.h"
#include "FuzzFiles.h"

namespace {

struct Loader {
    const char* file;
    int (CConfigFileMgr::*load)();
};

const Loader kLoaders[] = {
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
    {"ItemLevel.xml", &CConfigFileMgr::LoadSKillLevelConfig},
};
const size_t kLoaderCount = sizeof kLoaders / sizeof kLoaders[0];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const Loader& l = kLoaders[data[0] % kLoaderCount];
    fuzzfiles::Put(l.file, data + 1, size - 1);
    CConfigFileMgr& mgr = CConfigFileMgr::instance();
    mgr.ClearAll();
    (mgr.*l.load)();
    for (int which : {0, 1})
        for (const auto& stage : mgr.GetSceneInfo(which)) dataranges::SceneRefusal(stage.second);
    return 0;
}
