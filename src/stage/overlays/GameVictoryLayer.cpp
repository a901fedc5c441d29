/*
 * Shows a win and records the progress it brings. init starts the panel sliding down and, before
 * it lands, OpenNextStage settles the unlocks and remembers the played and next stage. The score
 * and stars come from outside through AdjustGameShow, which must be called before the panel lands,
 * because MoveBack reads the star count at that moment. MoveBack then drops the stars one by one,
 * each ending in StarBack, and books DelayBack for the closing light. The buttons work from the
 * remembered stage numbers, not from the current stage, which they themselves change.
 */
#include "stage/overlays/GameVictoryLayer.h"

#include <string>

#include "bridge/CJniCALLMgr.h"
#include "common/CAudioMgr.h"
#include "engine/ActionInstant.h"
#include "engine/Armature.h"
#include "engine/ArmatureData.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "progress/CGameStatusMgr.h"
#include "stage/overlays/OverlayParts.h"
#include "ui/StageArt.h"
#include "ui/WordsLayer.h"

namespace {

const char* const kClick = "click.mp3";
constexpr int kLastStage = CGameStatusMgr::kStageCount;
constexpr int kPerBigStage = CGameStatusMgr::kStagesPerBigStage;

mc::LabelAtlas* AddDigits(mc::Node* parent, const char* font, int w, int h, const mc::Vec2& at, int tag) {
    mc::LabelAtlas* label = mc::LabelAtlas::create("0", font, w, h, '0');
    if (!label) return nullptr;
    // Anchored at the left edge, so a longer number grows to the right. The captions are anchored
    // at their right edge at x - 3 and the numbers start at x + 3, which keeps a gap of 6 however
    // many digits there are.
    label->setAnchorPoint(mc::Vec2(0.f, 0.5f));
    label->setPosition(at);
    parent->addChild(label, GameVictoryLayer::kTextZ, tag);
    return label;
}

}  // namespace

GameVictoryLayer* GameVictoryLayer::create() {
    auto* layer = new GameVictoryLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool GameVictoryLayer::init() {
    CAudioMgr::instance().PlayEffect("game_win.mp3");
    overlay::AddDimmer(this, 200, 0);
    panel = stageart::MakeSprite("ui_shenli_0.png");
    // An empty sprite stands in for a missing picture, as the panel is used without checks from
    // here on.
    if (!panel) panel = mc::Sprite::create();
    panel->setPosition(400.f, 640.f);
    addChild(panel, 1);
    panel->runAction(overlay::SlideIn(mc::CallFunc::create(this, callfunc_selector(GameVictoryLayer::MoveBack))));
    AddPanelParts();
    AddButtons();
    OpenNextStage();
    setTouchMode(mc::TouchMode::OneByOne);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    // Has to follow OpenNextStage: until then playedStage holds its default of 1.
    CJniCALLMgr::instance().SendAdsEvent(12, playedStage, 2001);
    return true;
}

void GameVictoryLayer::AddPanelParts() {
    const float x = panel->getContentSize().width / 2.f;
    overlay::AddStarSlots(panel);
    overlay::AddPicture(panel, "ui_shenli_Complete.png", mc::Vec2(x, 307.f));
    overlay::AddPicture(panel, "ui_shenli_1.png", mc::Vec2(x, 202.f));
    if (mc::Sprite* caption = overlay::AddPicture(panel, "ui_shenli_5.png", mc::Vec2(x - 3.f, 220.f), kTextZ)) {
        caption->setAnchorPoint(mc::Vec2(1.f, 0.5f));
    }
    scoreLabel = AddDigits(panel, "game_font_VictoryScore.png", 40, 51, mc::Vec2(x + 3.f, 220.f), kScoreTag);
    if (mc::Sprite* caption = overlay::AddPicture(panel, "ui_shenli_6.png", mc::Vec2(x - 3.f, 168.f), kTextZ)) {
        caption->setAnchorPoint(mc::Vec2(1.f, 0.5f));
    }
    bestLabel = AddDigits(panel, "game_font_VictoryBest.png", 25, 31, mc::Vec2(x + 3.f, 168.f), kBestTag);
}

void GameVictoryLayer::AddButtons() {
    const float x = panel->getContentSize().width / 2.f;
    using overlay::Button;
    panel->addChild(
        mc::Menu::create(
            Button("ui_next_1.png", "ui_next_2.png", this, menu_selector(GameVictoryLayer::menuNextCallback),
                   mc::Vec2(x + 114.f, 79.f)),
            Button("ui_retry_1.png", "ui_retry_2.png", this, menu_selector(GameVictoryLayer::menuRetryCallback),
                   mc::Vec2(x, 72.f)),
            Button("ui_zhuye_1.png", "ui_zhuye_2.png", this, menu_selector(GameVictoryLayer::menuMainMenuCallback),
                   mc::Vec2(x - 114.f, 79.f)),
            nullptr),
        overlay::kMenuZ);
}

// The big stages the stars pay for are unlocked before the next stage is opened: a win that
// unlocks the next big stage opens its first stage too, instead of leaving the reached stage
// behind the unlock until this stage is won once more.
void GameVictoryLayer::OpenNextStage() {
    CGameStatusMgr& status = CGameStatusMgr::instance();
    playedStage = CGameStatusMgr::ClampStage(status.getStage());
    nextStage = playedStage + 1;
    // After the last stage there is nothing further to open, so the unlocks are skipped.
    if (playedStage <= kLastStage - 1) {
        for (int big = 4; big <= CGameStatusMgr::kBigStageCount; ++big) {
            if (status.GetBigStageUnlockStatus(big) != 0) continue;
            // Skips this big stage but goes on with the loop, so one win can unlock several when
            // the stars cover them.
            if (status.GetTotalStars() < CGameStatusMgr::StarsToUnlock(big)) continue;
            // The unlock is stored before the notice is tried; without a running scene or a
            // notice, just the message is lost.
            status.SetBigStageUnlock(big);
            mc::Scene* scene = mc::Director::instance().getRunningScene();
            WordsLayer* notice = scene ? WordsLayer::create() : nullptr;
            if (!notice) continue;
            scene->addChild(notice, WordsLayer::kDefaultZ);
            notice->ShowUnlockStage();
        }
    }
    // The reached stage moves on when the furthest one was played. With stage 9 reached, winning 9
    // advances it, while replaying 5 changes nothing.
    if (playedStage == CGameStatusMgr::ClampStage(status.GetReachStage())) status.addStage();
}

void GameVictoryLayer::AdjustGameShow(int newScore, int best, int starCount) {
    score = newScore;
    bestScore = best;
    // Held to 0 to 3, the number of star slots MoveBack may fill: -1 becomes 0 and 5 becomes 3.
    stars = starCount < 0 ? 0 : starCount > 3 ? 3 : starCount;
    // Either label is null when its font picture was missing; the values are kept all the same.
    if (scoreLabel) scoreLabel->setString(std::to_string(score));
    if (bestLabel) bestLabel->setString(std::to_string(bestScore));
}

void GameVictoryLayer::MoveBack() {
    // The light waits for the last star. With three stars the delay is 2 * 0.5 + 0.5 = 1.5 s, and
    // the third star lands at 1.3 s; with one star it is 0.5 s, with none 0.
    scheduleOnce(schedule_selector(GameVictoryLayer::DelayBack), float(stars - 1) * 0.5f + 0.5f);
    for (int i = 0; i < stars; ++i) AddStar(i);
}

void GameVictoryLayer::AddStar(int i) {
    mc::Sprite* star = stageart::MakeSprite("ui_shenli_3.png");
    if (!star) return;
    star->setPosition(overlay::StarSlotPosition(panel->getContentSize().width, i));
    star->setRotation(overlay::StarSlotRotation(i));
    // Hidden until its turn; otherwise all the stars would be visible at two and a half times
    // their size from the start.
    star->setVisible(false);
    star->setScale(2.5f);
    panel->addChild(star, kStarZ);
    // Star i waits 0.5 * i seconds and shrinks onto its slot in 0.3 s, so the three land at 0.3,
    // 0.8 and 1.3 s. The last action hands the star itself to StarBack, which needs its position
    // and rotation.
    star->runAction(mc::Sequence::create({mc::DelayTime::create(0.5f * float(i)), mc::Show::create(),
                                          mc::ScaleTo::create(0.3f, 1.f),
                                          mc::CallFuncN::create(this, callfuncN_selector(GameVictoryLayer::StarBack))}));
}

void GameVictoryLayer::DelayBack(float) {
    const mc::Vec2 at(400.f, 180.f);
    // The animation data has to be registered before an armature can be created from it by name.
    mc::ArmatureDataManager::instance().addArmatureFileInfo("LightAnimation.ExportJson");
    if (mc::Armature* light = mc::Armature::create("LightAnimation")) {
        light->setPosition(at);
        panel->addChild(light, 0);
        light->getAnimation()->playByIndex(0);
    }
    if (mc::ParticleSystemQuad* sparks = mc::ParticleSystemQuad::create("Star_UP.plist")) {
        sparks->setPosition(at);
        // The emitter takes itself off the panel once its particles are done, so no pointer to it
        // is kept.
        sparks->setAutoRemoveOnFinish(true);
        panel->addChild(sparks, 0);
    }
}

void GameVictoryLayer::StarBack(mc::Node* star) {
    CAudioMgr::instance().PlayEffect("LightShow.mp3");
    if (mc::Sprite* ring = overlay::AddPicture(panel, "ui_Victory_Light_Circle0.png", star->getPosition(), kStarZ)) {
        ring->setRotation(star->getRotation());
        ring->runAction(mc::Sequence::create(
            {mc::Spawn::create({mc::ScaleTo::create(0.4f, 6.f), mc::FadeTo::create(0.4f, 120)}), mc::RemoveSelf::create()}));
    }
    if (mc::Sprite* flash = overlay::AddPicture(panel, "ui_Victory_Light.png", mc::Vec2(400.f, 240.f), kFlashZ)) {
        flash->setScale(4.f);
        flash->setOpacity(150);
        // Ring and flash both last 0.4 s and then remove themselves. Stars land 0.5 s apart, so
        // the effects of one are gone before the next arrives.
        flash->runAction(mc::Sequence::create({mc::FadeTo::create(0.4f, 1), mc::RemoveSelf::create()}));
    }
}

bool GameVictoryLayer::isTouchBanned() const { return touchBan || overlay::ItemChoiceOpen(this); }

void GameVictoryLayer::menuNextCallback(mc::Ref*) {
    if (isTouchBanned() || playedStage >= kLastStage) return;
    CGameStatusMgr& status = CGameStatusMgr::instance();
    // True for the last stage of a big stage, whose successor may be locked: playedStage 3 *
    // kPerBigStage gives big 4.
    if (playedStage % kPerBigStage == 0) {
        const int big = playedStage / kPerBigStage + 1;
        if (status.GetBigStageUnlockStatus(big) == 0 && status.GetTotalStars() < CGameStatusMgr::StarsToUnlock(big)) {
            // Leaves before setStage, so the current stage is not moved into a locked big stage.
            status.pendingUnlockFlag = 1;
            overlay::GoToStageMap();
            return;
        }
    }
    CAudioMgr::instance().PlayEffect(kClick);
    status.setStage(nextStage);
    overlay::OpenItemChoice(this);
}

void GameVictoryLayer::menuRetryCallback(mc::Ref*) {
    if (isTouchBanned()) return;
    CAudioMgr::instance().PlayEffect(kClick);
    // Next may already have made nextStage current before its item choice was closed. Without this
    // line a retry after that would start the wrong stage.
    CGameStatusMgr::instance().setStage(playedStage);
    overlay::OpenItemChoice(this);
}

void GameVictoryLayer::menuMainMenuCallback(mc::Ref*) {
    if (isTouchBanned()) return;
    CAudioMgr::instance().PlayEffect(kClick);
    overlay::GoToStageMap();
}

void GameVictoryLayer::keyBackClicked() { overlay::GoToStageMap(); }

// Swallows every touch, so nothing below the overlay gets it.
bool GameVictoryLayer::ccTouchBegan(mc::Touch*, mc::Event*) { return true; }
