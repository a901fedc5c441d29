/*
 * Runs the configuration load and turns its outcome into one line of JSON: a load flag, the entry
 * counts of the tables and the survival numbers. The ordered JSON type keeps keys in the order
 * they are assigned, so moving an assignment moves its key in the output. The counts are taken
 * after a failed load too, and then show what the tables held when it stopped.
 */
#include "app/DataReport.h"

#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "data/CConfigFileMgr.h"

namespace {

// A float as its shortest decimal (1.6, not 1.600000023841858).
double Shortest(float v) {
    char text[32];
    // Seven significant digits drop the noise that widening a float to double brings in; parsing
    // "1.6" back gives the double that the JSON writer prints as 1.6 again.
    snprintf(text, sizeof text, "%.7g", static_cast<double>(v));
    return strtod(text, nullptr);
}

}  // namespace

std::string BuildDataReport() {
    CConfigFileMgr& data = CConfigFileMgr::instance();
    // Must come before the counts, which read the tables this call fills.
    const int loaded = data.LoadConfigFiles();
    const ShopInfoDes& shop = data.GetShopInfo();
    // An award table counts its entries: the player's awards plus the lists of others.
    auto awardCount = [](const GameAwardDes& a) { return a.playerGet.size() + a.others.size(); };

    nlohmann::ordered_json tables;
    tables["scenes"] = data.GetSceneInfo(0).size();
    tables["dailyBossScenes"] = data.GetSceneInfo(1).size();
    tables["guns"] = data.GetGunDesInfo().size();
    tables["balls"] = data.GetBallDesInfo().size();
    tables["skills"] = data.GetSkillInfo().size();
    tables["bosses"] = data.GetBossInfo().size();
    tables["mapElements"] = data.GetSelectStageInfo().size();
    tables["mapPositions"] = data.GetSelectStagePoses().size();
    tables["shopProps"] = shop.props.size();
    tables["shopGuns"] = shop.guns.size();
    tables["diamondToCoin"] = shop.diamondToCoin.size();
    tables["mallPrices"] = shop.mallPrices.size();
    tables["languages"] = data.GetLanguages().size();
    tables["specialItems"] = data.GetSpecialItemInfo().size();
    tables["normalItems"] = data.GetNormalItemInfo().size();
    // Three player awards and two lists in others count as 5, however many entries each list
    // holds.
    tables["stageAwards"] = awardCount(data.GetGameAwardDes(0));
    tables["dailyBossAwards"] = awardCount(data.GetGameAwardDes(1));
    tables["dailyAwards"] = data.GetDailyAwardsInfo().size();
    tables["specialStageShows"] = data.GetSpecialStageShowInfo().size();
    tables["bossSkills"] = data.GetSpecialBossSkills().size();
    tables["dailyTasks"] = data.GetDailyTaskInfo().size();
    tables["achievements"] = data.GetAchievementInfo().size();

    nlohmann::ordered_json survival;
    survival["maxSpeed"] = Shortest(data.survivalMaxSpeed);
    survival["addSpeed"] = data.survivalAddSpeed;
    survival["minContinusBall"] = data.survivalMinContinusBall;
    survival["maxContinusBall"] = data.survivalMaxContinusBall;
    survival["addBall"] = data.survivalAddBall;
    survival["ballSize"] = data.survivalBallSize;

    nlohmann::ordered_json report;
    report["loaded"] = loaded;
    if (!loaded) report["failed"] = data.GetFailedFile();
    report["tables"] = tables;
    report["survival"] = survival;
    // Without an indent argument dump writes everything on a single line.
    return report.dump();
}
