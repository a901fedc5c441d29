#pragma once
// Range rules for data that parsed well: reals must be finite, and counts, frames, intervals,
// positions and sizes stay within bounds that fit the game (the bounds sit beside each rule, in
// one file per data family). A stage whose values cannot be played is refused when it would
// start; values of the other families beyond their bounds are clamped, and each clamp is named
// once on stderr with its file and field.
#include <map>
#include <string>
#include <vector>

#include "data/BallGunDes.h"
#include "data/BossDes.h"
#include "data/ItemShopDes.h"
#include "data/SceneInfo.h"

namespace dataranges {

// Why a stage with these values cannot be played ("BallSpeed nan is not a finite number in
// 0.001..20"), or "" when it can. Stages are only checked, never changed.
std::string SceneRefusal(const SceneInfo& s);

// Clamps in place; file names the data file in the messages.
void ClampBall(BallDesInfo& b, const char* file);
void ClampGun(GunDes& g, const char* file);
void ClampSkillLevel(SkillDes& s, const char* file);
void ClampBoss(BossDesInfo& b, const char* file);
void ClampBossSkills(SpecialBossSkill& s, const char* file);
void ClampNormalItem(NormalItemDes& i, const char* file);
void ClampSpecialItem(SpecialItemDes& i, const char* file);
void ClampShop(ShopInfoDes& shop, const char* file);
void ClampMapElement(sMapElementDes& e, const char* file);
// Survival tuning: max speed, speed step, run lengths, added balls, ball size (-1: none given).
void ClampSurvival(float& maxSpeed, int& addSpeed, int& minRun, int& maxRun, int& addBall, int& ballSize,
                   const char* file);

// Shared by the rule files: one clamp, named once per file and field.
class Clamper {
public:
    explicit Clamper(const char* file) : file_(file) {}
    void Int(int& v, long long lo, long long hi, const char* field);
    void Real(float& v, double lo, double hi, const char* field);

private:
    void Report(const char* field, const std::string& value, const std::string& bounds);
    const char* file_;
};

}  // namespace dataranges
