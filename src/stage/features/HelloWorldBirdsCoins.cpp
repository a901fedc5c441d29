// Bird and coin balls, and the counted targets (kill beetles 4, save birds 3, collect coins 7):
// their counter at the top left and the end of the stage once the count is reached.
#include <cstdlib>

#include "common/CAudioMgr.h"
#include "common/CGamePublic.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/LabelAtlas.h"
#include "engine/SpriteFrameCache.h"
#include "stage/HelloWorld.h"
#include "ui/StageArt.h"

namespace {

constexpr int kFlyerZ = 10000000;
constexpr int kCounterBgZ = 1000000;
constexpr int kCounterZ = 1410065408;
constexpr int kLabelZ = 100000000;
const mc::Vec2 kCounterPoint(60.f, 420.f);

}  // namespace

mc::Sprite* HelloWorld::MakeCoinCarrier(const mc::Vec2& at) {
    mc::Sprite* carrier = MakeAwardCarrier(at);
    mc::SpriteFrameCache::instance().addSpriteFramesWithFile("CoinRotate.plist");
    if (mc::Sprite* coin = stageart::MakeSprite("Coin_0.png")) {
        coin->setPosition(carrier->getContentSize().width / 2, carrier->getContentSize().height / 2);
        carrier->addChild(coin, 2);
        if (mc::Animate* spin = stageart::MakeFrameAnimation("Coin_%d.png", 0, 9, 0.02f)) {
            coin->runAction(mc::RepeatForever::create(spin));
        }
    }
    return carrier;
}

void HelloWorld::ShowTenLabel(const mc::Vec2& at, float delay, float rise) {
    mc::LabelAtlas* label = mc::LabelAtlas::create("10", "ui_number_alluse_1.png", 22, 32, '0');
    if (!label) return;
    label->setAnchorPoint(mc::Vec2(0.5f, 0.5f));
    label->setPosition(at);
    addChild(label, kLabelZ);
    std::vector<mc::FiniteTimeAction*> life;
    if (delay > 0.f) life.push_back(mc::DelayTime::create(delay));
    life.push_back(mc::MoveBy::create(rise, mc::Vec2(0.f, 80.f)));
    life.push_back(mc::RemoveSelf::create());
    label->runAction(mc::Sequence::create(life));
}

// ---- bird and coin balls

// Outside a save-birds stage the goal is 0, so a bird ball frees no bird.
void HelloWorld::HandleBirdFlyAlway(const mc::Vec2& from) {
    if (birdsSaved >= birdsToSave) return;
    CAudioMgr::instance().PlayEffect("BirdsFly.mp3");
    ++birdsSaved;
    UpdateUIShow();
    mc::SpriteFrameCache::instance().addSpriteFramesWithFile("BirdFly.plist");
    if (mc::Sprite* bird = stageart::MakeSprite("BirdFly_0.png")) {
        bird->setPosition(from);
        bird->setScale(0.3f);
        addChild(bird, kFlyerZ);
        if (mc::Animate* wings = stageart::MakeFrameAnimation("BirdFly_%d.png", 0, 3, 0.1f)) {
            bird->runAction(mc::RepeatForever::create(wings));
        }
        mc::BezierConfig flight;
        flight.controlPoint_1 = mc::Vec2(float(lrand48() % 800), float(lrand48() % 480));
        flight.controlPoint_2 = OffScreenPoint();
        flight.endPosition = flight.controlPoint_2;
        bird->runAction(mc::Sequence::create(
            mc::Spawn::create(mc::BezierTo::create(3.f, flight), mc::ScaleTo::create(3.f, 0.6f)),
            mc::RemoveSelf::create()));
    }
    if (birdsSaved >= birdsToSave) CountedTargetComplete();
}

// A coin ball counts for the coin target only; it adds nothing to the player's coins.
void HelloWorld::HandleCoinFlyAlway(const mc::Vec2& from) {
    if (coinsCollected >= coinsToCollect) return;
    ++coinsCollected;
    UpdateUIShow();
    mc::Sprite* carrier = MakeCoinCarrier(from);
    carrier->runAction(mc::Sequence::create(mc::MoveTo::create(1.f, kCounterPoint), mc::RemoveSelf::create()));
    if (coinsCollected >= coinsToCollect) CountedTargetComplete();
}

// ---- the counter and the end

void HelloWorld::LoadSpecialUI() {
    if (!sceneInfo || (stageType != 3 && stageType != stagetype::kKillBugs && stageType != 7)) return;
    // The goal is known from the stage data already; the counter shows it from the start.
    const OtherPlayData& other = sceneInfo->other;
    if (stageType == stagetype::kSaveBirds) birdsToSave = other.saveNumNeed;
    if (stageType == stagetype::kKillBugs) bugsToKill = other.killNumNeed;
    if (stageType == stagetype::kCollectCoins) coinsToCollect = other.collectNum;
    if (mc::Sprite* back = stageart::MakeSprite("ui_Special_Target_Bg.png")) {
        back->setPosition(135.f, 415.f);
        back->setScaleX(1.2f);
        back->setScaleY(0.9f);
        addChild(back, kCounterBgZ);
        hudBelowBand.push_back(back->boundingBox());
    }
    const char* iconName = "Shikelang_Movement_0.png";
    float size = 70.f;
    int done = bugsKilled;
    int need = bugsToKill;
    if (stageType == stagetype::kSaveBirds) {
        mc::SpriteFrameCache::instance().addSpriteFramesWithFile("BirdFly.plist");
        iconName = "BirdFly_0.png";
        size = 120.f;
        done = birdsSaved;
        need = birdsToSave;
    } else if (stageType == stagetype::kCollectCoins) {
        iconName = "ui_Choose_Item_coin.png";
        done = coinsCollected;
        need = coinsToCollect;
    }
    if (mc::Sprite* icon = stageart::MakeSprite(iconName)) {
        const mc::Size& box = icon->getContentSize();
        if (box.width > 0.f && box.height > 0.f) {
            icon->setScaleX(size / box.width * 0.5f);
            icon->setScaleY(size / box.height * 0.5f);
        }
        icon->setPosition(80.f, 415.f);
        addChild(icon, kCounterZ);
        ShowWhenCurtainOpens(icon);
    }
    char text[32] = {};
    CGamePublic::GenerateSymbools(text, sizeof text, done, need, 0);
    // The font has one glyph size, 15 x 23; cells 21 wide would cut its strip between glyphs and
    // show wrong digits, so the birds' counter reads it at its own size like the others.
    targetLabel = mc::LabelAtlas::create(text, "ui_Game_Special_Number.png", 15, 23, '0');
    if (!targetLabel) return;
    targetLabel->setAnchorPoint(stageType == stagetype::kSaveBirds ? mc::Vec2(0.5f, 0.5f) : mc::Vec2(0.f, 0.5f));
    targetLabel->setPosition(145.f, 415.f);
    addChild(targetLabel, kCounterZ);
    ShowWhenCurtainOpens(targetLabel);
}

// Once met, the stage is decided: the chains stand, shots and items stop and no ball can reach
// a hole any more, so a met goal can never turn into a lost stage while the end notice comes.
void HelloWorld::CountedTargetComplete() {
    if (countedTargetDone) return;
    countedTargetDone = true;
    targetMet = true;
    if (progressBar) progressBar->setScaleX(1.f);
    UpdateProcessShow();
    EndStage();
    scheduleOnce(schedule_selector(HelloWorld::DelayTargetOverShowScheduleSelector), 3.0f);
}
