// Range rules of the boss, item and shop files.
#include "data/DataRanges.h"

namespace dataranges {

namespace {

const int kMaxHealth = 100000000;
const int kMaxFrames = 1000;          // frames of a boss's death animation
const int kMaxSkillValue = 1000000;   // boss skill numbers: ids, counts, seconds, steps
const int kMaxPrice = 100000000;      // coins, diamonds, items
const double kMaxScale = 100.0;
const double kMaxPosition = 10000.0;  // design points

}  // namespace

// Changes b in place: a Health of -5 becomes 0 and 150000000 becomes 100000000. The other fields
// of the record are not touched.
void ClampBoss(BossDesInfo& b, const char* file) {
    Clamper c(file);
    c.Int(b.health, 0, kMaxHealth, "Health");
    c.Int(b.deadFrameNum, 0, kMaxFrames, "Dead FrameNum");
}

void ClampBossSkills(SpecialBossSkill& s, const char* file) {
    Clamper c(file);
    // The values under one skill key share a field name, so Clamper reports the first bad one of a
    // file and corrects later ones silently.
    for (auto& entry : s.normalSkills)
        for (TwoNum& n : entry.second) {
            c.Int(n.num1, -kMaxSkillValue, kMaxSkillValue, "NomalSkill value");
            c.Int(n.num2, -kMaxSkillValue, kMaxSkillValue, "NomalSkill value");
        }
    // The six members are visited through pointers, so each is corrected in the record itself and
    // not in a copy.
    for (auto& entry : s.specialSkills)
        for (FiveNum& n : entry.second)
            for (int* v : {&n.num1, &n.num2, &n.num3, &n.num4, &n.num5, &n.num6})
                c.Int(*v, -kMaxSkillValue, kMaxSkillValue, "SpecialSkill value");
}

// Scale and position may be negative, but the price may not. A real that is not a number becomes
// 0, since 0 lies inside these bounds.
void ClampNormalItem(NormalItemDes& i, const char* file) {
    Clamper c(file);
    c.Int(i.coin, 0, kMaxPrice, "Coin");
    c.Real(i.scale, -kMaxScale, kMaxScale, "Scale");
    c.Real(i.posX, -kMaxPosition, kMaxPosition, "Posx");
    c.Real(i.posY, -kMaxPosition, kMaxPosition, "Posy");
}

void ClampSpecialItem(SpecialItemDes& i, const char* file) {
    Clamper c(file);
    c.Int(i.coin, 0, kMaxPrice, "Coin");
}

// Only the mapped values are clamped; the map keys stay as loaded.
void ClampShop(ShopInfoDes& shop, const char* file) {
    Clamper c(file);
    for (auto& p : shop.props) c.Int(p.second.level, 0, kMaxPrice, "Prop Level");
    for (auto& d : shop.diamondToCoin) {
        c.Int(d.second.diamonNum, 0, kMaxPrice, "DiamonNum");
        c.Int(d.second.coin, 0, kMaxPrice, "Coin");
    }
    for (auto& m : shop.mallPrices) {
        c.Int(m.second.money, 0, kMaxPrice, "Money");
        c.Int(m.second.diamond, 0, kMaxPrice, "Diamond");
    }
}

}  // namespace dataranges
