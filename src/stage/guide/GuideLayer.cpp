// The overlay itself: cover, finger, words board, holes, touches. The lessons are in
// GuideLessons.cpp.
#include "stage/guide/GuideLayer.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/NotificationCenter.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Touch.h"
#include "stage/guide/LightSprite.h"
#include "ui/StageArt.h"

namespace {

constexpr int kCoverZ = 20;
constexpr int kLightZ = 15;
constexpr int kBoardZ = 30;
constexpr int kFingerZ = 40;
constexpr int kPointZ = 10;
constexpr int kStormZ = 1410065408;
const mc::Vec2 kCentre(400.f, 240.f);

}  // namespace

float GuideLayer::dimAlpha = GuideLayer::kDimAlpha;

GuideLayer* GuideLayer::create() {
    auto* layer = new GuideLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

GuideLayer* GuideLayer::AddTo(mc::Node* parent) {
    if (!parent) return nullptr;
    GuideLayer* layer = create();
    if (layer) parent->addChild(layer, kZOrder, kTag);
    return layer;
}

GuideLayer* GuideLayer::FindOn(mc::Node* parent) {
    return parent ? dynamic_cast<GuideLayer*>(parent->getChildByTag(kTag)) : nullptr;
}

bool GuideLayer::init() {
    dimAlpha = kDimAlpha;
    dimTexture = mc::RenderTexture::create(800, 480);
    if (!dimTexture) return false;
    dimTexture->setPosition(kCentre);
    dimTexture->clear(0.f, 0.f, 0.f, dimAlpha);
    addChild(dimTexture, kCoverZ);

    mc::SpriteFrameCache::instance().addSpriteFramesWithFile("Figer.plist");
    finger = stageart::MakeSprite("ui_Figer_1.png");
    if (!finger) finger = mc::Sprite::create();
    finger->setScale(0.5f);
    finger->setAnchorPoint(mc::Vec2(0.3f, 0.8f));
    finger->setVisible(false);
    if (mc::Animate* tap = stageart::MakeFrameAnimation("ui_Figer_%d.png", 1, 5, 0.2f)) {
        finger->runAction(mc::RepeatForever::create(tap));
    }
    addChild(finger, kFingerZ, kFingerTag);

    // A faint storm far off at the right edge; it stays under the cover.
    if (mc::Sprite* point = stageart::MakeSprite("point.png")) {
        point->setAnchorPoint(mc::Vec2(0.5f, 0.f));
        point->setPosition(700.f, 165.f);
        point->setOpacity(10);
        if (mc::ParticleSystemQuad* storm = mc::ParticleSystemQuad::create("Storm.plist")) {
            storm->setPosition(617.f, 199.f);
            storm->setScale(0.01f);
            point->addChild(storm, kStormZ);
        }
        addChild(point, kPointZ, kPointTag);
    }
    awaitTap = false;
    kind = kItemPointer;
    setTouchEnabled(true);
    return true;
}

void GuideLayer::draw(const mc::DrawContext& ctx) {
    // Runs before the children: the holes cut into a fresh cover every frame.
    if (dimTexture && ctx.renderer) dimTexture->clear(0.f, 0.f, 0.f, dimAlpha, ctx.renderer);
}

// ---- touches

void GuideLayer::ccTouchesBegan(const std::vector<mc::Touch*>& touches, mc::Event*) {
    for (mc::Touch* t : touches) touchBegan(t->getLocation());
}

void GuideLayer::ccTouchesMoved(const std::vector<mc::Touch*>& touches, mc::Event*) {
    for (mc::Touch* t : touches) touchMoved(t->getLocation());
}

void GuideLayer::ccTouchesEnded(const std::vector<mc::Touch*>& touches, mc::Event*) {
    // A touch may close the overlay; the rest of the set then goes nowhere.
    mc::RefPtr<GuideLayer> keep(this);
    for (mc::Touch* t : touches) {
        if (!getParent()) break;
        touchEnded(t->getLocation());
    }
}

void GuideLayer::ccTouchesCancelled(const std::vector<mc::Touch*>& touches, mc::Event*) {
    for (mc::Touch* t : touches) touchCancelled(t->getLocation());
}

void GuideLayer::touchBegan(const mc::Vec2&) {}
void GuideLayer::touchMoved(const mc::Vec2&) {}
void GuideLayer::touchCancelled(const mc::Vec2&) {}

void GuideLayer::touchEnded(const mc::Vec2& point) {
    if (!awaitTap) {
        SkipAhead();
        return;
    }
    const float dx = point.x - target.x;
    const float dy = point.y - target.y;
    if (dx * dx + dy * dy >= kTapRadius2) return;
    if (const char* name = TapNotification()) Close(name);
}

const char* GuideLayer::TapNotification() const {
    switch (kind) {
        case kBasic:
            return step == 1 ? "Base_Guide_1" : step == 2 ? "Base_Guide_2" : nullptr;
        case kChangeBall: return step == 1 ? "Change_Ball_Guide_1" : nullptr;
        case kChest: return step == 1 ? "Random_Award_Guide_1" : nullptr;
        case kSaveBirds:
            return step == 1 ? "Save_Birds_Guide_1" : step == 2 ? "Save_Birds_Guide_2" : nullptr;
        default: return nullptr;
    }
}

void GuideLayer::SkipAhead() {
    if (kind == kItemPointer) return;
    if (kind == kBossWords) {
        CloseBossWords();
        return;
    }
    if (!pending_) return;
    // The words stand at full size from here on, whatever their growth had reached.
    stopActionByTag(kPendingTag);
    if (board) {
        board->stopAllActions();
        board->setScale(1.f);
        if (mc::Node* words = board->getChildByTag(kWordsTag)) {
            words->stopAllActions();
            words->setScale(1.f);
        }
    }
    // The first words of stage 1 go straight to the second ones, not through their shrink.
    mc::SEL_CallFunc next = kind == kBasic && step == 1 ? callfunc_selector(GuideLayer::BasicSecondWords) : pending_;
    pending_ = nullptr;
    (this->*next)();
}

void GuideLayer::Close(const char* name) {
    mc::RefPtr<GuideLayer> keep(this);
    awaitTap = false;
    pending_ = nullptr;
    mc::NotificationCenter::instance().postNotification(name, mc::Integer::create(1));
    removeFromParent();
}

// ---- building blocks of the lessons

void GuideLayer::Begin(int lessonKind, int lessonStep, const mc::Vec2& point) {
    kind = lessonKind;
    step = lessonStep;
    target = point;
    awaitTap = false;
}

void GuideLayer::ShowWords(const char* picture, float startScale) {
    if (board) board->removeFromParent();
    board = stageart::MakeSprite("game_guide_Board.png");
    if (!board) board = mc::Sprite::create();
    board->setPosition(kCentre);
    board->setScale(startScale);
    addChild(board, kBoardZ);
    if (mc::Sprite* words = stageart::MakeSprite(stageart::LessonWords(picture))) {
        const mc::Size size = board->getContentSize();
        words->setPosition(size.width / 2.f, size.height / 2.f);
        board->addChild(words, 1, kWordsTag);
    }
    if (startScale != 1.f) board->runAction(mc::ScaleTo::create(0.5f, 1.f));
}

void GuideLayer::Then(float seconds, mc::SEL_CallFunc next) {
    pending_ = next;
    mc::Action* wait = runAction(mc::Sequence::create(mc::DelayTime::create(seconds), mc::CallFunc::create([this] {
        mc::SEL_CallFunc run = pending_;
        pending_ = nullptr;
        if (run) (this->*run)();
    })));
    wait->setTag(kPendingTag);
}

void GuideLayer::MoveBoard(float seconds, const mc::Vec2& to, float scale) {
    if (!board) return;
    if (scale > 0.f) {
        board->runAction(mc::Spawn::create(mc::MoveTo::create(seconds, to), mc::ScaleTo::create(seconds, scale)));
    } else {
        board->runAction(mc::MoveTo::create(seconds, to));
    }
}

void GuideLayer::ShowSpot(const mc::Vec2& at, float startScale, float finalScale) {
    if (spot) spot->removeFromParent();
    spot = LightSprite::create("UI_Guide_Circle.png");
    if (spot) {
        spot->SetFrom(LightSprite::kFromGuide);
        spot->setPosition(at);
        spot->setScale(startScale);
        addChild(spot, kLightZ);
        spot->runAction(mc::Sequence::create(mc::DelayTime::create(0.2f), mc::ScaleTo::create(0.5f, finalScale)));
    }
    finger->setPosition(at);
    finger->setVisible(true);
}

void GuideLayer::StartPointing(float finalScale) {
    pending_ = nullptr;
    awaitTap = true;
    ShowSpot(target, 5.f, finalScale);
}
