// Stones standing on the ground: they stop shots that touch no ball, break when shot and rise
// again on free places while fewer than the stage's number stand.
#include <cstdlib>

#include "common/CAudioMgr.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/SpriteFrameCache.h"
#include "stage/HelloWorld.h"
#include "ui/StageArt.h"

namespace {

constexpr int kStoneZ = 10000;
// A shot breaks a stone when its squared distance (integer part) is below this: 30 points.
constexpr int kStoneHit2 = 900;

// Stones nearer the bottom of the screen stand in front.
int StandingZ(const ItemLikeStoneInfo& place) { return int(10480.f - place.posY); }

}  // namespace

void HelloWorld::GenerateStones() {
    if (!sceneInfo) return;
    stonePlaces = sceneInfo->stones;
    stoneLimit = sceneInfo->other.stoneNum;
    if (stoneLimit <= 0 || stonePlaces.empty()) return;
    mc::SpriteFrameCache::instance().addSpriteFramesWithFile("Stone.plist");
    const int count = int(stonePlaces.size());
    if (count <= stoneLimit) {
        for (int i = 0; i < count; ++i) RaiseStone(i, StandingZ(stonePlaces[size_t(i)]), false);
        return;
    }
    std::vector<int> free;
    for (int i = 0; i < count; ++i) free.push_back(i);
    for (int k = 0; k < stoneLimit; ++k) {
        const size_t pick = size_t(lrand48() % long(free.size()));
        RaiseStone(free[pick], kStoneZ, false);
        free.erase(free.begin() + long(pick));
    }
}

void HelloWorld::RaiseStone(int place, int zOrder, bool rising) {
    const ItemLikeStoneInfo& info = stonePlaces[size_t(place)];
    mc::Sprite* stone = stageart::MakeSprite("Showup_8.png");
    if (!stone) stone = mc::Sprite::create();
    stone->setPosition(info.posX, info.posY);
    stone->setScale(info.scale);
    addChild(stone, zOrder);
    if (mc::Animate* rise = stageart::MakeFrameAnimation("Showup_%d.png", 0, 8, 0.1f)) {
        if (rising) {
            stone->runAction(mc::Sequence::create(
                rise, mc::CallFuncN::create([](mc::Node* n) { n->stopAllActions(); })));
        } else {
            stone->runAction(rise);
        }
    }
    stones[place] = stone;
    ++stoneCount;
}

void HelloWorld::StoneCheckScheduleSelector(float) {
    if (stoneCount >= stoneLimit) return;
    std::vector<int> free;
    for (int i = 0; i < int(stonePlaces.size()); ++i) {
        if (stones.find(i) == stones.end()) free.push_back(i);
    }
    if (free.empty()) return;
    const int place = free[size_t(lrand48() % long(free.size()))];
    RaiseStone(place, StandingZ(stonePlaces[size_t(place)]), true);
    CAudioMgr::instance().PlayEffect("StoneOut.mp3");
}

// Called for a shot that touched no ball this frame; true when a stone stopped it.
bool HelloWorld::CheckCollisionWIthStone(const mc::Vec2& point) {
    for (auto it = stones.begin(); it != stones.end(); ++it) {
        mc::Sprite* stone = it->second.get();
        const mc::Vec2 at = stone->getPosition();
        const float dx = at.x - point.x;
        const float dy = at.y - point.y;
        if (int(dx * dx + dy * dy) >= kStoneHit2) continue;
        stone->stopAllActions();
        if (mc::Animate* debris = stageart::MakeFrameAnimation("zudang_Debris_%d.png", 0, 10, 0.05f)) {
            stone->runAction(mc::Sequence::create(debris, mc::RemoveSelf::create()));
        } else {
            stone->removeFromParent();
        }
        stones.erase(it);
        --stoneCount;
        ShowTenLabel(at, 0.2f, 1.5f);
        AddScore(10);
        CAudioMgr::instance().PlayEffect("StoneOver.mp3");
        return true;
    }
    return false;
}
