// Feature entry points that the shot collision and the matching call into. The items, energy,
// bosses, creatures and effects that fill them in come with their own files; until then each
// does only what is needed so that nothing is left behind on the screen.
#include "data/CConfigFileMgr.h"
#include "progress/CGameStatusMgr.h"
#include "stage/HelloWorld.h"

// Birds and coins released from their balls come with the creatures.
void HelloWorld::HandleBirdFlyAlway(const mc::Vec2&) {}
void HelloWorld::HandleCoinFlyAlway(const mc::Vec2&) {}

// No stones and no award chest exist before the creatures and the random awards do.
bool HelloWorld::CheckCollisionWIthStone(const mc::Vec2&) { return false; }
bool HelloWorld::CheckCollisionWithAwardItem(mc::Vec2&, const mc::Vec2&) { return false; }
void HelloWorld::DoSpecialRandAward(const mc::Vec2&) {}

// A shot collects the first combo award item lying within 40 points of it.
bool HelloWorld::CheckCollionAndHandleRandomItem(const mc::Vec2& point) {
    for (size_t k = 0; k < awardItems.size(); ++k) {
        mc::Sprite* carrier = awardItems[k].sprite;
        if (!carrier || carrier->getParent() != this) continue;
        const mc::Vec2 at = carrier->getPosition();
        const int dx = int(at.x - point.x);
        const int dy = int(at.y - point.y);
        if (dx * dx + dy * dy >= 1600) continue;
        const int kind = carrier->getTag();
        awardItems.erase(awardItems.begin() + long(k));
        carrier->removeFromParent();
        UseItem(kind, at);
        return true;
    }
    return false;
}

// Screen shake comes with the effects.
void HelloWorld::ShakeScene(int, float, float, bool) {}

int HelloWorld::ItemDamageScope(int item) const {
    const auto& skills = CConfigFileMgr::instance().GetSkillInfo();
    auto it = skills.find(item);
    if (it == skills.end() || it->second.empty()) return 0;
    int level = CGameStatusMgr::instance().GetSillLevel(item);
    if (level < 1) level = 1;
    if (size_t(level) > it->second.size()) level = int(it->second.size());
    return it->second[size_t(level - 1)].damageScope;
}
