// The stage's heads-up display, touch gating, the pause button and the Back key.

#include "app/SceneFlow.h"
#include "bridge/CJniCALLMgr.h"
#include "common/CAudioMgr.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/MenuItem.h"
#include "progress/CGameStatusMgr.h"
#include "stage/HelloWorld.h"

#include <algorithm>
#include <cstdio>
#include "stage/overlays/PauseLayer.h"
#include "ui/StageArt.h"

namespace {

constexpr int kHudZ = 1000001;
constexpr float kCurtainSeconds = 1.0f;  // the opening clouds part over this time
const float kStarX[3] = {101.f, 125.f, 149.f};
const float kStarY[3] = {462.f, 466.f, 462.f};

// A picture at a place with an anchor, added to parent; null when the picture is missing.
mc::Sprite* Place(mc::Node* parent, const char* picture, const mc::Vec2& anchor, const mc::Vec2& at, int z) {
    mc::Sprite* s = stageart::MakeSprite(picture);
    if (!s) return nullptr;
    s->setAnchorPoint(anchor);
    s->setPosition(at);
    parent->addChild(s, z);
    return s;
}

float RightEdge(const mc::Node* n) {
    return n ? n->getPositionX() + n->getContentSize().width * n->getScaleX() : 0.f;
}

mc::LabelAtlas* DigitLabel(int value, const char* font, int w, int h) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return mc::LabelAtlas::create(text, font, w, h, '0');
}

}  // namespace

void HelloWorld::BuildCurtainAndPause() {
    const int curtainZ = 100000000;
    if (mc::Sprite* left = Place(this, "loading_left.png", {1.f, 0.5f}, {800.f, 240.f}, curtainZ)) {
        left->runAction(mc::Sequence::create({mc::MoveTo::create(kCurtainSeconds, mc::Vec2(0.f, 240.f)),
                                              mc::CallFunc::create([this] { curtainClosed = false; }),
                                              mc::RemoveSelf::create()}));
        curtainClosed = true;
    }
    if (mc::Sprite* right = Place(this, "loading_right.png", {0.f, 0.5f}, {0.f, 240.f}, curtainZ)) {
        right->runAction(mc::Sequence::create(
            {mc::MoveTo::create(kCurtainSeconds, mc::Vec2(800.f, 240.f)), mc::RemoveSelf::create()}));
    }
    mc::MenuItemImage* pause = mc::MenuItemImage::create("ui_common_pause_1.png", "ui_common_pause_2.png", this,
                                                         menu_selector(HelloWorld::menuPauseCallback));
    if (pause) {
        pause->setPosition(780.f, 455.f);
        mc::Menu* menu = mc::Menu::create({pause});
        menu->setPosition(0.f, 0.f);
        addChild(menu, 10000002);
    }
}

// Some HUD pictures keep their place in front of everything, the clouds included; while the
// clouds are still closed they wait, so the whole HUD appears together when they open.
void HelloWorld::ShowWhenCurtainOpens(mc::Node* node) {
    if (!node || !curtainClosed) return;
    node->setVisible(false);
    node->runAction(mc::Sequence::create(mc::DelayTime::create(kCurtainSeconds), mc::Show::create()));
}

void HelloWorld::BuildHud() {
    Place(this, "ui_b_yxz.png", {0.5f, 1.f}, {400.f, 480.f}, kHudZ);
    // The banner under the stars: the stage number in the campaign and the daily boss (its own
    // scene), the wave the chain has reached in the endless mode (the arena's number would mean
    // nothing there).
    const bool endless = playMode == CGameStatusMgr::kEndless;
    const int number = endless ? 1 : InCampaign() ? stageId : modeSceneId;
    bannerWordPicture = endless ? "ui_hud_wave_word.png" : "ui_hud_stage_word.png";
    bannerNumber = DigitLabel(number, "game_font_BannerLevelNo.png", 18, 19);
    if (bannerNumber) {
        bannerNumber->setAnchorPoint(mc::Vec2(0.5f, 0.5f));
        bannerNumber->setPosition(125.f, 447.f);
        addChild(bannerNumber, kHudZ);
        // The number says what it counts.
        bannerWord = Place(this, bannerWordPicture, {1.f, 0.5f}, {0.f, 447.f}, kHudZ);
        UpdateBanner(number);
    }
    Place(this, "ui_yxz_1.png", {0.f, 0.5f}, {364.f, 460.f}, kHudZ);
    mc::Sprite* scoreIcon = Place(this, "ui_game_score.png", {0.f, 0.5f}, {374.f, 460.f}, kHudZ);
    scoreLabel = DigitLabel(0, "level_font_CoinNum.png", 16, 21);
    if (scoreLabel) {
        scoreLabel->setAnchorPoint(mc::Vec2(0.f, 0.5f));
        scoreLabel->setPosition((scoreIcon ? RightEdge(scoreIcon) : 374.f) + 10.f, 460.f);
        addChild(scoreLabel, kHudZ);
    }
    Place(this, "ui_yxz_1.png", {0.f, 0.5f}, {537.f, 460.f}, kHudZ);
    mc::Sprite* coinIcon = Place(this, "ui_Choose_Item_coin.png", {0.f, 0.5f}, {547.f, 460.f}, kHudZ);
    coinLabel = DigitLabel(CGameStatusMgr::instance().GetCoinNum(), "level_font_CoinNum.png", 16, 21);
    if (coinLabel) {
        coinLabel->setAnchorPoint(mc::Vec2(0.f, 0.5f));
        coinLabel->setPosition((coinIcon ? RightEdge(coinIcon) : 547.f) + 10.f, 460.f);
        addChild(coinLabel, kHudZ);
    }
    Place(this, "ui_Game_Process_Bar_2.png", {0.f, 0.5f}, {171.f, 460.f}, kHudZ);
    progressBar = Place(this, "ui_Game_Process_Bar_1.png", {0.f, 0.5f}, {170.f, 460.f}, kHudZ + 1);
    if (progressBar) progressBar->setScaleX(0.f);
    for (int i = 0; i < 3; ++i) {
        if (mc::Sprite* back = Place(this, "ui_shenli_4.png", {0.5f, 0.5f}, {kStarX[i], kStarY[i]}, kHudZ + 1)) {
            back->setScale(0.2f);
        }
        starBars[i] = mc::ProgressTimer::create(stageart::MakeSprite("ui_shenli_3.png"));
        if (!starBars[i]) continue;
        starBars[i]->setType(mc::ProgressTimer::Bar);
        starBars[i]->setMidpoint(mc::Vec2(0.f, 0.f));
        starBars[i]->setBarChangeRate(mc::Vec2(0.f, 1.f));
        starBars[i]->setPercentage(0.f);
        starBars[i]->setAnchorPoint(mc::Vec2(0.5f, 0.5f));
        starBars[i]->setPosition(kStarX[i], kStarY[i]);
        starBars[i]->setScale(0.2f);
        addChild(starBars[i], kHudZ + 2);
    }
    mc::MenuItemImage* shop = mc::MenuItemImage::create("ui_game_shop_1.png", "ui_game_shop_2.png", this,
                                                        menu_selector(HelloWorld::menuShopCallback));
    if (shop) {
        shop->setAnchorPoint(mc::Vec2(0.f, 0.5f));
        shop->setPosition(681.f, 460.f);
        mc::Menu* menu = mc::Menu::create({shop});
        menu->setPosition(0.f, 0.f);
        addChild(menu, kHudZ);
        shopButton = shop;
    }
}

void HelloWorld::UpdateBanner(int number) {
    if (!bannerNumber) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", number);
    bannerNumber->setString(text);
    if (bannerWord) {
        bannerWord->setPositionX(125.f - bannerNumber->getContentSize().width * bannerNumber->getScale() / 2.f - 2.f);
    }
}

void HelloWorld::BuildReadableHud() {
    if (inHoleLimit > 0) {
        // Bottom left: the top left holds the counted targets.
        Place(this, "ui_hud_plate.png", {0.f, 0.5f}, {4.f, 22.f}, kHudZ);
        holeCounter = DigitLabel(inHoleLimit, "level_font_CoinNum.png", 16, 21);
        if (holeCounter) {
            holeCounter->setAnchorPoint(mc::Vec2(0.5f, 0.5f));
            holeCounter->setPosition(71.f, 23.f);
            holeCounter->setScale(0.85f);
            addChild(holeCounter, kHudZ + 1);
        }
        UpdateHoleCounter();
    }
    if (!sceneInfo || sceneInfo->target.threeStarScore <= 0) return;
    // Under the progress bar (171 .. 357): the score against the three-star score.
    constexpr float kLeft = 171.f, kWidth = 186.f, kY = 445.f;
    Place(this, "ui_hud_meter_track.png", {0.f, 0.5f}, {kLeft, kY}, kHudZ);
    scoreMeter = Place(this, "ui_hud_meter_fill.png", {0.f, 0.5f}, {kLeft, kY}, kHudZ + 1);
    if (scoreMeter) scoreMeter->setScaleX(0.f);
    const GameTarget& t = sceneInfo->target;
    const float at[3] = {t.oneStar, t.twoStar, 1.f};
    for (int i = 0; i < 3; ++i) {
        starMarkAt[i] = std::max(0.f, std::min(1.f, at[i]));
        starMarks[i] = Place(this, "ui_shenli_3.png", {0.5f, 0.5f}, {kLeft + kWidth * starMarkAt[i], kY}, kHudZ + 2);
        if (!starMarks[i]) continue;
        const float w = starMarks[i]->getContentSize().width;
        starMarks[i]->setScale(w > 0.f ? 14.f / w : 0.1f);
        starMarks[i]->setOpacity(120);
    }
    UpdateScoreMeter();
}

void HelloWorld::UpdateHoleCounter() {
    if (!holeCounter) return;
    const int left = std::max(0, inHoleLimit - ballsInHole);
    const std::string text = std::to_string(left);
    if (holeCounter->getString() == text) return;
    holeCounter->setString(text);
    // The last one and none left turn red.
    holeCounter->setColor(left <= 1 ? mc::Color3B(255, 110, 80) : mc::Color3B(255, 255, 255));
}

void HelloWorld::UpdateScoreMeter() {
    if (!scoreMeter || !sceneInfo || sceneInfo->target.threeStarScore <= 0) return;
    const float f = std::min(1.f, float(score) / float(sceneInfo->target.threeStarScore));
    scoreMeter->setScaleX(f);
    for (int i = 0; i < 3; ++i) {
        if (starMarks[i] && f >= starMarkAt[i]) starMarks[i]->setOpacity(255);
    }
}

void HelloWorld::ForbidTouch(bool on) {
    touchForbidden = on;
    if (on) {
        setTouchEnabled(false);
        pauseSchedulerAndActions();
        return;
    }
    if (playStarted) setTouchEnabled(true);
    resumeSchedulerAndActions();
    UpdateNormalItemNum();
}

void HelloWorld::AddCoin(int n) {
    CGameStatusMgr::instance().AddCoin(n);
    if (!coinLabel) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", CGameStatusMgr::instance().GetCoinNum());
    coinLabel->setString(text);
}

void HelloWorld::AddDiamand(int n) { CGameStatusMgr::instance().AddDiamand(n); }

void HelloWorld::CheckCoinScheduleSelector(float) {
    if (!coinLabel) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", CGameStatusMgr::instance().GetCoinNum());
    if (coinLabel->getString() != text) coinLabel->setString(text);
    if (shopButton) shopButton->setPositionX(RightEdge(coinLabel) + 2.f);
}

void HelloWorld::menuPauseCallback(mc::Ref*) {
    CJniCALLMgr::instance().SendAdsEvent(1, 0, 0);
    CAudioMgr::instance().PlayEffect("click.mp3");
    if (touchForbidden || !getParent()) return;
    PauseLayer* pause = PauseLayer::create();
    if (!pause) return;
    getParent()->addChild(pause, 0, PauseLayer::kTag);
    ForbidTouch(true);
    PauseStageChildren(true);
}

namespace {
void PauseTree(mc::Node* node, bool paused) {
    for (mc::Node* child : node->getChildren()) {
        if (paused) child->pauseSchedulerAndActions();
        else child->resumeSchedulerAndActions();
        PauseTree(child, paused);
    }
}
}  // namespace

void HelloWorld::PauseStageChildren(bool paused) { PauseTree(this, paused); }

// The item mall over the stage; the stage stands still until the mall closes. Ignored while
// the stage is banned already (a lesson, the pause overlay, the mall itself, a won stage).
void HelloWorld::menuShopCallback(mc::Ref*) {
    CAudioMgr::instance().PlayEffect("click.mp3");
    if (ReviveOffered() || touchForbidden || !getParent()) return;
    CJniCALLMgr::instance().SendAdsEvent(12, 1, 1080);
    if (!sceneflow::OpenItemMall(getParent(), 10, 1)) return;
    ForbidTouch(true);
}

// The item mall over the stage closed. A finished stage (the mall opened from its failure board)
// stays still; a boss that fell while the mall was open goes on to its ending, with the touches
// still off.
void HelloWorld::ItemMallClosed() {
    const bool bossBeaten = (stageType == 1 || stageType == 2) && bossHealth <= 0;
    if (result == StageResult::None && bossBeaten) {
        resumeSchedulerAndActions();
    } else if (result == StageResult::None) {
        ForbidTouch(false);
        CheckGunTypeChange();
    }
}

void HelloWorld::keyBackClicked() {
    menuPauseCallback(nullptr);
    CJniCALLMgr::instance().SendAdsEvent(1, 0, 0);
}
