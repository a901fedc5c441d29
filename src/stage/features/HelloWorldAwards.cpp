// Awards lying on the screen: the combo award items (their life, blinking and collection by a
// shot), the random award chest (its coming, age, fade and opening), and the coins, diamonds and
// items that fly out of it.
#include <cstdlib>

#include "common/CAudioMgr.h"
#include "data/CConfigFileMgr.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Armature.h"
#include "engine/ArmatureData.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteFrameCache.h"
#include "progress/CGameStatusMgr.h"
#include "stage/HelloWorld.h"
#include "ui/StageArt.h"

namespace {

// Siblings on the layer: flying awards pass beneath a chest, and the chest's light lies one step
// behind it.
constexpr int kCarrierZ = 10000000;
constexpr int kChestZ = 100000001;
constexpr int kChestLightZ = 100000000;
constexpr int kIconTag = 1001;
constexpr int kLightTag = 1005;
// A shot takes an award lying closer than 40 points (squared, 1600).
constexpr float kReach2 = 1600.f;
// An award item blinks during its last seven seconds.
constexpr int kBlinkTicks = 7;

// The icon a chest item flies to the gun with; the bomb (4) has none and gives nothing.
const char* ChestIcon(int item) {
    switch (item) {
        case 1: return "SlowDown_Icon.png";
        case 2: return "Pause_Icon.png";
        case 3: return "FuctionBall_Icon.png";
        case 5: return "ShotBomb_Icon.png";
        case 6: return "Back_Icon.png";
        case 7: return "FireBall_Icon.png";
        case 8: return "MutiChangeColor_Icon.png";
        case 10: return "Bugs_Icon.png";
        case 11: return "EraseColor_Icon.png";
        case 12: return "SingleChangeColor_Icon.png";
        default: return nullptr;
    }
}

// The middle in the node's own coordinates, for placing children; the node's scale does not enter
// into it.
mc::Vec2 Centre(const mc::Node* node) {
    return mc::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2);
}

// One cycle takes two seconds, and it repeats until the node goes or its actions are stopped.
mc::Action* Blink() {
    return mc::RepeatForever::create(mc::Sequence::create(mc::FadeTo::create(1.f, 10), mc::FadeTo::create(1.f, 255)));
}

}  // namespace

// ---- coins and diamonds

mc::Sprite* HelloWorld::MakeAwardCarrier(const mc::Vec2& at) {
    // Without the picture an empty sprite stands in, so the award still flies. The carrier stays
    // on the layer until the caller's action or callback removes it.
    mc::Sprite* carrier = stageart::MakeSprite("point.png");
    if (!carrier) carrier = mc::Sprite::create();
    carrier->setPosition(at);
    carrier->setScale(0.8f);
    addChild(carrier, kCarrierZ);
    if (mc::ParticleSystemQuad* trail = mc::ParticleSystemQuad::create("Path.plist")) {
        trail->setPosition(Centre(carrier));
        carrier->addChild(trail, 1);
    }
    return carrier;
}

// The award rises towards the top of the screen and falls off its bottom at a random x.
void HelloWorld::PopAward(const mc::Vec2& from, bool diamond) {
    // Only shows the award and credits nothing; DoSpecialRandAward adds the coin or diamond itself
    // before calling.
    mc::Sprite* carrier = MakeAwardCarrier(from);
    if (diamond) {
        if (mc::Sprite* stone = stageart::MakeSprite("Blue_Diamond.png")) {
            stone->setPosition(Centre(carrier));
            carrier->addChild(stone, 2);
        }
    } else {
        mc::SpriteFrameCache::instance().addSpriteFramesWithFile("CoinRotate.plist");
        if (mc::Sprite* coin = stageart::MakeSprite("Coin_0.png")) {
            coin->setPosition(Centre(carrier));
            carrier->addChild(coin, 2);
            if (mc::Animate* spin = stageart::MakeFrameAnimation("Coin_%d.png", 0, 9, 0.02f)) {
                coin->runAction(mc::RepeatForever::create(spin));
            }
        }
    }
    const float endX = float(lrand48() % 800);
    // topY (551 to 650) is the height of a control point, which the curve is pulled towards but
    // does not reach: from y = 240 with topY = 600 the arc peaks near 343.
    const float topY = float(650 - lrand48() % 100);
    mc::BezierConfig bezier;
    bezier.endPosition = mc::Vec2(endX, -100.f);
    bezier.controlPoint_1 = mc::Vec2((from.x + endX) / 2.f, topY);
    bezier.controlPoint_2 = bezier.endPosition;
    carrier->runAction(mc::Sequence::create(
        mc::Spawn::create(mc::BezierTo::create(3.f, bezier), mc::ScaleTo::create(1.f, 0.8f)), mc::RemoveSelf::create()));
}

void HelloWorld::CoinPop(const mc::Vec2& from) { PopAward(from, false); }
void HelloWorld::DiamondPop(const mc::Vec2& from) { PopAward(from, true); }

// ---- combo award items

void HelloWorld::CheckAndHandleItemOutScheduleSelector(float) {
    for (size_t k = 0; k < awardItems.size(); ++k) {
        NewItemOutLast& item = awardItems[k];
        const int t = item.ticks;
        item.ticks = t + 1;
        // With lifeTicks = 10 and a count from 0, the blinking starts on the 4th call and the item
        // goes on the 11th. Erasing shifts the later entries down, so the loop is left at once.
        if (item.ticks > item.lifeTicks) {
            if (item.sprite) item.sprite->removeFromParent();
            awardItems.erase(awardItems.begin() + long(k));
            return;
        }
        // Equality starts the blinking once; a "less than" test would add another endless action
        // on every tick. An item whose life is shorter than kBlinkTicks does not blink.
        if (t + kBlinkTicks == item.lifeTicks && item.sprite) {
            if (mc::Node* icon = item.sprite->getChildByTag(kIconTag)) icon->runAction(Blink());
            if (mc::Node* light = item.sprite->getChildByTag(kLightTag)) light->runAction(Blink());
        }
    }
}

bool HelloWorld::CheckCollionAndHandleRandomItem(const mc::Vec2& point) {
    for (size_t k = 0; k < awardItems.size(); ++k) {
        mc::Sprite* carrier = awardItems[k].sprite;
        if (!carrier || carrier->getParent() != this) continue;
        const mc::Vec2 at = carrier->getPosition();
        // The first item in list order within reach is taken, not the nearest, and one call
        // collects at most one.
        if (CaculateNoSqrtDistanceBetween(at, point) >= kReach2) continue;
        // The carrier's tag is the item number. It and the position are copied out before the
        // sprite is removed, which may free it, and the entry leaves the list before UseItem runs.
        const int item = carrier->getTag();
        awardItems.erase(awardItems.begin() + long(k));
        carrier->removeFromParent();
        UseItem(item, at);
        return true;
    }
    return false;
}

// ---- the chest

const std::vector<int>& HelloWorld::ChestItems(int stage) {
    // Entry stage - 1 serves stages 1 to 10; any other number gets the later list. Stage 1 holds
    // only the bomb, so its item draw gives nothing.
    static const std::vector<int> byStage[10] = {
        {4}, {1, 4}, {1, 3}, {3, 4, 7}, {1, 3, 4}, {4, 8, 12}, {2, 1, 7}, {2, 3, 6}, {2, 6, 10}, {1, 10, 11},
    };
    static const std::vector<int> later = {2, 1, 3, 4, 6, 8, 10, 11, 12, 7};
    if (stage >= 1 && stage <= 10) return byStage[stage - 1];
    return later;
}

void HelloWorld::CheckRandomAwardScheduleSelector(float) {
    if (FeaturesHeld() || StageEnding() || !sceneInfo) return;
    const std::vector<ItemLikeStoneInfo>& places = sceneInfo->randomAwardItems;
    // A stage without places for its chest has nothing to draw: no chest.
    if (places.empty()) return;
    // The modulo needs the list to be non-empty, which the return above ensures.
    const ItemLikeStoneInfo& place = places[size_t(lrand48() % long(places.size()))];
    const mc::Vec2 at(place.posX, place.posY);

    mc::SpriteFrameCache::instance().addSpriteFramesWithFile("RandomAward.plist");
    mc::Sprite* chest = stageart::MakeSprite("Chest_0.png");
    if (!chest) chest = mc::Sprite::create();
    chest->setPosition(at);
    if (place.scale > 0.f) chest->setScale(place.scale);
    // The tag is what makes this node the chest: ageing, the hit test and the opening all find it
    // by kChestTag.
    addChild(chest, kChestZ, kChestTag);
    if (mc::Animate* glitter = stageart::MakeFrameAnimation("Chest_%d.png", 0, 19, 0.1f)) {
        chest->runAction(mc::RepeatForever::create(glitter));
    }
    mc::ArmatureDataManager::instance().addArmatureFileInfo("Notice.ExportJson");
    if (mc::Armature* notice = mc::Armature::create("Notice")) {
        notice->setPosition(Centre(chest));
        notice->getAnimation()->playByIndex(0, -1, 1);
        chest->addChild(notice);
    }
    if (mc::Sprite* light = stageart::MakeSprite("ui_Background_Light.png")) {
        light->setAnchorPoint(mc::Vec2(0.5f, 0.5f));
        light->setPosition(at);
        light->setOpacity(200);
        light->setScale(2.f);
        addChild(light, kChestLightZ, kChestLightTag);
        // Both actions run side by side: the light shrinks from 2 to 0.5 in half a second while it
        // turns at 90 degrees a second.
        light->runAction(mc::ScaleTo::create(0.5f, 0.5f));
        light->runAction(mc::RotateTo::create(400.f, 36000.f));
    }
    CAudioMgr::instance().PlayEffect("prop.mp3");
    // AgeChest adds to this each time it runs, so without the reset a new chest would inherit the
    // age of the last one.
    chestAge = 0.f;
    chestGone = false;  // the boss may eat it from now on
    // On stage 2 the first chest of a play may bring the chest lesson.
    RandomAwardGuideForChest(at, true);
}

void HelloWorld::AgeChest(float dt) {
    mc::Node* chest = getChildByTag(kChestTag);
    if (!chest || !sceneInfo) return;
    chestAge += dt;
    if (chestAge < sceneInfo->randomAwardLastTime) return;
    // Fading out, the chest is no longer one: a shot passes through it.
    chest->setTag(-1);
    // Clearing the tag also keeps the fade from starting twice, as the next call finds no chest.
    // The light has its own tag and goes at once.
    chest->runAction(mc::Sequence::create(mc::FadeTo::create(0.5f, 1), mc::RemoveSelf::create()));
    removeChildByTag(kChestLightTag);
}

bool HelloWorld::CheckCollisionWithAwardItem(mc::Vec2& out, const mc::Vec2& point) {
    mc::Node* chest = getChildByTag(kChestTag);
    if (!chest) return false;
    // On a miss, out keeps its old value. On a hit it gets the chest's position, but the chest
    // stays up until DoSpecialRandAward removes it.
    if (CaculateNoSqrtDistanceBetween(chest->getPosition(), point) >= kReach2) return false;
    CAudioMgr::instance().PlayEffect("RandomAward.mp3");
    CGameStatusMgr::instance().SendEvent(15, 1, 0);
    out = chest->getPosition();
    return true;
}

void HelloWorld::DoSpecialRandAward(const mc::Vec2& point) {
    // Chest and light go first, even without stage data, so an opened chest cannot be hit again.
    removeChildByTag(kChestTag);
    removeChildByTag(kChestLightTag);
    if (!sceneInfo) return;
    // lrand48() % 100 is 0 to 99, so a probability of 30 wins on 0 to 29, 0 never wins and 100
    // always does. Coins, diamond and item are drawn separately, so one chest may give all three
    // or nothing.
    if (lrand48() % 100 < sceneInfo->coinProb) {
        // One to four coins, each credited singly and shown with its own flying picture.
        const int coins = 1 + int(lrand48() % 4);
        for (int k = 0; k < coins; ++k) {
            AddCoin(1);
            CoinPop(point);
        }
    }
    if (lrand48() % 100 < sceneInfo->diamandProb) {
        AddDiamand(1);
        DiamondPop(point);
    }
    if (lrand48() % 100 >= sceneInfo->skillProb) return;
    const int item = RandomElement(ChestItems(stageId));
    const char* iconName = ChestIcon(item);
    // Leaving before the carrier is made keeps an item without an icon from flying and from being
    // used.
    if (!iconName) return;
    mc::Sprite* carrier = MakeAwardCarrier(point);
    // The callback receives only the node, so the tag carries the item number to
    // SkillToGunCallBack.
    carrier->setTag(item);
    if (mc::Sprite* icon = stageart::MakeSprite(iconName)) {
        icon->setPosition(Centre(carrier));
        carrier->addChild(icon, 2);
    }
    const mc::Vec2 gunAt(float(sceneInfo->gunPosX - 1), float(sceneInfo->gunPosY - 1));
    // The item takes effect on arrival, half a second later. There is no RemoveSelf in the
    // sequence because the callback removes the carrier after reading its tag.
    carrier->runAction(mc::Sequence::create(mc::MoveTo::create(0.5f, gunAt),
                                            mc::CallFuncN::create(this, callfuncN_selector(HelloWorld::SkillToGunCallBack))));
}

void HelloWorld::SkillToGunCallBack(mc::Node* carrier) {
    // Read the tag first: removal may release the last reference to the carrier. UseItem then gets
    // (0, 0) instead of the place where the chest stood.
    const int item = carrier->getTag();
    carrier->removeFromParent();
    UseItem(item, mc::Vec2(0.f, 0.f));
}
