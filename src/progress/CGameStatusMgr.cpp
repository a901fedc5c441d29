/*
 * Holds the player's progress in memory and writes changes through to the settings store. Plain
 * setters such as setStar touch memory only, while the operations check their input, change the
 * field and then save the new value. Ids and stage numbers out of range are mostly ignored or read
 * as 0, so callers need not test them first. Coins stay offset in memory, and SetCoinAmount and
 * GetCoinNum are the pair that converts them. Purchases also feed SendEvent, which drives daily
 * tasks and achievements.
 */
#include "progress/CGameStatusMgr.h"

#include <algorithm>
#include <climits>

#include "bridge/CJniCALLMgr.h"
#include "common/CAudioMgr.h"
#include "common/Checked.h"
#include "data/CConfigFileMgr.h"
#include "engine/Clock.h"
#include "progress/CUserDataMgr.h"

namespace {

// The number subtracted equals kCoinOffset, so the largest amount plus its offset is exactly
// INT_MAX.
const int kMaxCoins = INT_MAX - 0x2A5F;

CUserDataMgr& Store() { return CUserDataMgr::instance(); }

}  // namespace

CGameStatusMgr& CGameStatusMgr::instance() {
    static CGameStatusMgr mgr;
    // A static initialiser runs once, on the first call, after mgr exists. The lambdas read mgr
    // whenever they are asked, so they follow later switch changes.
    static const bool switchesHandedOver = [] {
        CAudioMgr::instance().SetSwitches([] { return mgr.GetMusicStatus() == 1; },
                                          [] { return mgr.GetSoundStatus() == 1; });
        return true;
    }();
    (void)switchesHandedOver;
    return mgr;
}

// Assigns over the same object, so references from instance() and the audio lambdas stay valid.
// The store is not touched.
void CGameStatusMgr::Reset() { *this = CGameStatusMgr(); }

int CGameStatusMgr::ClampStage(int stage) { return std::min(std::max(stage, 1), kStageCount); }

int CGameStatusMgr::Now() { return Saturate(static_cast<long long>(mc::Clock::instance().now())); }

// ---- plain accessors ----

int CGameStatusMgr::GetBestScore(int stage) const { return ValidStage(stage) ? bestScores[stage] : 0; }

int CGameStatusMgr::GetStar(int stage) const { return ValidStage(stage) ? stars[stage] : 0; }

void CGameStatusMgr::setBestScore(int stage, int score) {
    if (ValidStage(stage)) bestScores[stage] = score;
}

void CGameStatusMgr::setStar(int stage, int n) {
    if (ValidStage(stage)) stars[stage] = n;
}

int CGameStatusMgr::GetCoinNum() const { return coins - kCoinOffset; }

// Caps before adding the offset; the other order could overflow.
void CGameStatusMgr::SetCoinAmount(int amount) { coins = std::min(amount, kMaxCoins) + kCoinOffset; }

int CGameStatusMgr::GetStageGuideInfo(int stage) const { return ValidStage(stage) ? stageGuided[stage] : 0; }

int CGameStatusMgr::StarsToUnlock(int bigStage) {
    // Indexed from big stage 1: the first three need no stars, the fourth needs 108.
    static const int kNeeded[kBigStageCount] = {0, 0, 0, 108, 144, 180};
    if (bigStage < 1 || bigStage > kBigStageCount) return 0;
    return kNeeded[bigStage - 1];
}

int CGameStatusMgr::GetBigStageUnlockStatus(int bigStage) const {
    return bigStage >= 1 && bigStage <= kBigStageCount ? bigStageUnlocked[bigStage] : 0;
}

int CGameStatusMgr::GetGunLevel(int id) const {
    auto it = gunLevels.find(id);
    return it == gunLevels.end() ? 0 : it->second;
}

int CGameStatusMgr::GetNormalItemNum(int id) const {
    auto it = normalItemCounts.find(id);
    return it == normalItemCounts.end() ? 0 : it->second;
}

int CGameStatusMgr::GetSpecialItemNum(int id) const {
    auto it = specialItemCounts.find(id);
    return it == specialItemCounts.end() ? 0 : it->second;
}

int CGameStatusMgr::GetTotalStars() const {
    long long sum = 0;
    for (int s = 1; s <= kStageCount; ++s) sum += stars[s];
    return Saturate(sum);
}

int CGameStatusMgr::GetBigStageStarNum(int bigStage) const {
    long long sum = 0;
    // Big stage 2 covers stages 19 to 36. ValidStage keeps a bigStage out of range from reading
    // outside the array.
    for (int s = (bigStage - 1) * kStagesPerBigStage + 1; s <= bigStage * kStagesPerBigStage; ++s)
        if (ValidStage(s)) sum += stars[s];
    return Saturate(sum);
}

void CGameStatusMgr::SetGunLevel(int id, int level) { gunLevels[id] = level; }

// ---- stages, stars and scores ----

// Choosing a stage chooses the campaign: the modes set their own marker after it.
void CGameStatusMgr::setStage(int stage) {
    currentStage = ClampStage(stage);
    playMode = kCampaign;
}

// Steps to the next stage and returns 1 only when that is a new farthest stage; 0 can also mean an
// older stage was replayed, with currentStage still moved on.
int CGameStatusMgr::addStage() {
    int a = ClampStage(currentStage);
    if (a != kStageCount) {
        // Finds the big stage of the next stage, not of this one: from 17 it is 17 / 18 + 1 = 1,
        // from 18 it is 2. While that one is locked nothing changes.
        if (GetBigStageUnlockStatus(a / kStagesPerBigStage + 1) == 0) return 0;
        currentStage = a + 1;
    } else {
        currentStage = a;
    }
    // Passing an earlier stage again must not lower reachStage or report it twice.
    if (ClampStage(reachStage) >= currentStage) return 0;
    reachStage = currentStage;
    CJniCALLMgr::instance().SendAdsEvent(13, reachStage, 0);
    Store().SaveCurrentReachStage(reachStage);
    return 1;
}

// Only a higher score is kept and saved, so a poorer replay cannot lower the record.
void CGameStatusMgr::UpdateBestScore(int stage, int score) {
    if (!ValidStage(stage) || score <= bestScores[stage]) return;
    bestScores[stage] = score;
    Store().SaveStageBestScoreInfo(stage, score);
}

void CGameStatusMgr::UpdateStar(int stage, int n) {
    if (!ValidStage(stage) || n <= stars[stage]) return;
    stars[stage] = n;
    Store().SaveStageStarInfo(stage, n);
}

void CGameStatusMgr::SetSignInStatus(int v) {
    signInStatus = v;
    Store().SaveSignStatus(v);
}

void CGameStatusMgr::SynAllDataTogoogle() {
    CJniCALLMgr::instance().SendGooglePlayEvent(1, reachStage, 0);
    CJniCALLMgr::instance().SendGooglePlayEvent(1, survivalBestScore, 1);
}

void CGameStatusMgr::SetStageBeGuided(int stage) {
    if (!ValidStage(stage)) return;
    stageGuided[stage] = 1;
    Store().SaveStageGuideInfo(stage, 1);
}

void CGameStatusMgr::SetBigStageUnlock(int bigStage) {
    if (bigStage < 1 || bigStage > kBigStageCount) return;
    bigStageUnlocked[bigStage] = 1;
    Store().SetStageUnLock(bigStage);
}

// ---- coins and diamonds ----

void CGameStatusMgr::AddCoin(int n) {
    // Spending is reported as a positive amount. INT_MIN has no positive counterpart in int, so
    // INT_MAX stands in for it.
    if (n < 0) SendEvent(14, n == INT_MIN ? INT_MAX : -n, 0);
    long long amount = static_cast<long long>(GetCoinNum()) + n;
    // A purchase beyond the balance is refused whole: 50 coins and n = -80 leave 50. Nothing is
    // returned, so callers must check the balance themselves.
    if (amount < 0) return;
    SetCoinAmount(static_cast<int>(std::min<long long>(amount, kMaxCoins)));
    Store().SaveCoin(GetCoinNum());
}

void CGameStatusMgr::AddDiamand(int n) {
    diamonds = Saturate(static_cast<long long>(diamonds) + n);
    Store().SaveDiamand(diamonds);
}

// ---- guns, levels and items ----

int CGameStatusMgr::CheckHaveSomeGun(int id) const {
    // An owned gun counts whatever its level or type; the rules below apply to the rest.
    if (std::find(ownedGuns.begin(), ownedGuns.end(), id) != ownedGuns.end()) return 1;
    const auto& guns = CConfigFileMgr::instance().GetGunDesInfo();
    auto it = guns.find(id);
    if (it == guns.end() || it->second.type != 0) return 0;
    // Guns of type 0 come free with progress, strictly after their level: level 5 needs reachStage
    // 6.
    return it->second.level < reachStage ? 1 : 0;
}

// A nonzero flag skips the fixed level of those two stages and gives the player's own. Unknown ids
// count as level 1.
int CGameStatusMgr::GetSillLevel(int id, int flag) const {
    // Stages 7 and 10 always play with level-4 items.
    if (flag == 0 && (currentStage == 7 || currentStage == 10)) return 4;
    auto it = skillLevels.find(id);
    return it == skillLevels.end() ? 1 : it->second;
}

// Changes known ids only; an unknown one is not added and goes on reading as level 1.
void CGameStatusMgr::OverrideSkillLevel(int id, int level) {
    auto it = skillLevels.find(id);
    if (it != skillLevels.end()) it->second = level;
}

// Ids outside 1 to 5 fall back to gun 1.
void CGameStatusMgr::OverrideCurrentGun(int id) { currentGun = id >= 1 && id <= 5 ? id : 1; }

// Sets the count rather than adding to it. Ids not already in the map are dropped, so the map must
// be filled before items can be given.
void CGameStatusMgr::UpdateNormalItemNum(int id, int n) {
    auto it = normalItemCounts.find(id);
    if (it == normalItemCounts.end()) return;
    it->second = n;
    Store().SaveNormalItemNum(id, n);
}

void CGameStatusMgr::UpdateSpecialItemNum(int id, int n) {
    auto it = specialItemCounts.find(id);
    if (it == specialItemCounts.end()) return;
    it->second = n;
    Store().SaveSpecialItemNum(id, n);
}

// Keeps an id in the list at most once, since the overload without arguments spends one item per
// entry.
void CGameStatusMgr::SetChooseSpecialItem(int id, bool on) {
    auto it = std::find(chosenSpecialItems.begin(), chosenSpecialItems.end(), id);
    if (on) {
        if (it == chosenSpecialItems.end()) chosenSpecialItems.push_back(id);
    } else if (it != chosenSpecialItems.end()) {
        chosenSpecialItems.erase(it);
    }
}

// Spends one of each chosen item. The test above zero keeps counts from going negative, and the
// list is emptied so the same choice is not charged again.
void CGameStatusMgr::UpdateSpecialItemNum() {
    for (int id : chosenSpecialItems) {
        auto it = specialItemCounts.find(id);
        if (it != specialItemCounts.end() && it->second > 0) {
            --it->second;
            Store().SaveSpecialItemNum(id, it->second);
        }
    }
    chosenSpecialItems.clear();
}

// ---- counters ----

void CGameStatusMgr::AddStagePassTimes() {
    // Widened before adding, so a counter at INT_MAX does not overflow.
    stagePassTimes = Saturate(static_cast<long long>(stagePassTimes) + 1);
    Store().SaveStagePassTimes(stagePassTimes);
}

void CGameStatusMgr::AddItemUseTimes(int n) {
    itemUseTimes = Saturate(static_cast<long long>(itemUseTimes) + n);
    Store().SaveItemUseTimes(itemUseTimes);
}

void CGameStatusMgr::AddSpecialItemUseTimes(int n) {
    specialItemUseTimes = Saturate(static_cast<long long>(specialItemUseTimes) + n);
    Store().SaveSpecialItemUseTimes(specialItemUseTimes);
}
