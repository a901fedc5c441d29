// The stage map: building the scene, its top bar and buttons, the touch ban and the rules that
// decide what a tap on the front island or on a stage button opens.
#include "screens/SelectStageScene.h"

#include <cstdio>

#include "bridge/CJniCALLMgr.h"
#include "common/CAudioMgr.h"
#include "common/CGamePublic.h"
#include "data/CConfigFileMgr.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/LabelAtlas.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "progress/CGameStatusMgr.h"
#include "screens/CCircleSPriteRoll.h"
#include "screens/ChooseItemLayer.h"
#include "screens/GameInLoadingLayer.h"
#include "screens/GetMoneyLayer.h"
#include "screens/GunsPropLayer.h"
#include "screens/MainMenuScene.h"
#include "ui/WordsLayer.h"

namespace {

constexpr int kStageMapScreen = 1;  // CGameStatusMgr::currentScreen

std::string FractionText(int a, int b) {
    char buf[32] = {};
    CGamePublic::GenerateSymbools(buf, sizeof buf, a, b, 0);
    return buf;
}

std::string NumberText(int n) {
    char buf[32];
    CGamePublic::GenerateSymbools(buf, sizeof buf, n);
    return buf;
}

// The parent owns the label once it is added, and the callers keep a plain pointer to it. The
// result is null when the font yields no label, so a kept pointer has to be tested before use.
mc::LabelAtlas* AddLabel(mc::Node* parent, const std::string& text, const char* font, int w, int h,
                         const mc::Vec2& at, const mc::Vec2& anchor, int z) {
    mc::LabelAtlas* label = mc::LabelAtlas::create(text, font, w, h, '0');
    if (!label) return nullptr;
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    parent->addChild(label, z);
    return label;
}

}  // namespace

int SelectStageScene::StarsNeeded(int bigStage) { return CGameStatusMgr::StarsToUnlock(bigStage); }

// Progress as the map compares it, clamped before BigStageOf divides it: stage 36 gives (36 - 1) /
// 18 + 1 = 2 and stage 37 gives 3.
int SelectStageScene::ReachStage() { return CGameStatusMgr::ClampStage(CGameStatusMgr::instance().GetReachStage()); }

// Built in two steps: a layer whose init fails is deleted here and null returned. A good one is
// autoreleased, so the caller has to add it to a parent to keep it.
SelectStageScene* SelectStageScene::create() {
    auto* layer = new SelectStageScene();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// The scene comes back even when the layer could not be made; it is then empty, without a child
// tagged kTag.
mc::Scene* SelectStageScene::scene() {
    mc::Scene* s = mc::Scene::create();
    if (SelectStageScene* layer = create()) s->addChild(layer, 0, kTag);
    return s;
}

// The order of the steps matters: the page dots must exist before the marker is placed on one, the
// marker before AddWheel fills the strip and moves it again, and the wheel before the unlock
// board, which switches the wheel's touch off.
bool SelectStageScene::init() {
    CGameStatusMgr& status = CGameStatusMgr::instance();
    CJniCALLMgr::instance().SendAdsEvent(21, 0, ReachStage());
    AddPageDots();

    // A pending unlock puts the next big stage in front, because the unlock board works on
    // shownBigStage_. With stage 54 reached the reached big stage is 3 and the shown one 4; after
    // the last big stage there is no next one, so the number is held at the count.
    shownBigStage_ = ReachedBigStage() + (status.pendingUnlockFlag ? 1 : 0);
    if (shownBigStage_ > CGameStatusMgr::kBigStageCount) shownBigStage_ = CGameStatusMgr::kBigStageCount;
    pageMarker_ = mc::Sprite::create("ui_xg_16.png");
    // An empty sprite stands in for a missing image, since MovePageMarker uses the marker without
    // a null test.
    if (!pageMarker_) pageMarker_ = mc::Sprite::create();
    addChild(pageMarker_, 101);
    MovePageMarker(shownBigStage_);

    status.currentScreen = kStageMapScreen;
    // Unused textures go before the background and the wheel are loaded, so the old images and the
    // new ones need not be held together.
    mc::TextureCache::instance().removeUnusedTextures();
    mc::SpriteFrameCache::instance().addSpriteFramesWithFile("SelectScene.plist");
    if (mc::Sprite* bg = mc::Sprite::create("SelectScene_Bg.jpg")) {
        bg->setPosition(400.f, 240.f);
        addChild(bg);
    }

    AddWheel();
    AddTopBar();
    AddButtons();
    AddDailyBossButton();

    const bool pending = status.pendingUnlockFlag != 0;
    // These flags are cleared before the board may open: ShowUnlockStage sets unlockBoardShown_
    // itself and returns at once if it is already set.
    touchForbidden_ = wheelTurning_ = touchMoved_ = stripAutoMoving_ = unlockBoardShown_ = false;
    if (pending) {
        // The request is used up here, so coming back to the map does not open the board again. It
        // was also read above to choose the shown big stage and must not be cleared before that.
        status.pendingUnlockFlag = 0;
        ShowUnlockStage();
    }
    if (status.firstPlayFlag) CJniCALLMgr::instance().SendAdsEvent(12, 1, 2000);
    setTouchMode(mc::TouchMode::OneByOne);
    setTouchPriority(1);
    // ccTouchBegan also accepts touches outside the strip, so swallowing them would keep them from
    // whatever else listens for touches on the map.
    setSwallowsTouches(false);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    // The coin label is polled once a second rather than told of changes, so it can trail a
    // purchase by up to a second.
    schedule(schedule_selector(SelectStageScene::CoinUpdateScheduleSelector), 1.f);
    return true;
}

// The dots stand 49 points apart from x = 274 and carry the tags 501, 502 and so on, by which
// MovePageMarker finds them. A missing image still leaves an empty sprite with its tag and place.
void SelectStageScene::AddPageDots() {
    for (int i = 0; i < CGameStatusMgr::kBigStageCount; ++i) {
        mc::Sprite* dot = mc::Sprite::create("ui_xg_15.png");
        if (!dot) dot = mc::Sprite::create();
        dot->setPosition(274.f + 49.f * float(i), 132.f);
        addChild(dot, 100, kFirstDotTag + i);
    }
}

void SelectStageScene::MovePageMarker(int bigStage) {
    // Big stage 1 belongs to tag 501, hence the - 1. For a number without a dot the marker stays
    // where it is.
    if (mc::Node* dot = getChildByTag(kFirstDotTag + bigStage - 1)) pageMarker_->setPosition(dot->getPosition());
}

void SelectStageScene::AddWheel() {
    wheel_ = CCircleSPriteRoll::create(this, bigstage_selector(SelectStageScene::ChooseBigSceneCallBack),
                                       bigstage_selector(SelectStageScene::TouchBigSceneCallBack));
    // This first call also builds the strip. It needs no wheel, so it can come before the wheel is
    // turned to the same big stage.
    InitDownElements(shownBigStage_);
    addChild(wheel_, 1, kWheelTag);
    wheel_->SetAtIndexOneTime(shownBigStage_);
    wheel_->setPosition(400.f, 300.f);
}

void SelectStageScene::AddTopBar() {
    CGameStatusMgr& status = CGameStatusMgr::instance();
    mc::Menu* pages = mc::Menu::create(
        mc::MenuItemImage::create("ui_xg_5.png", "ui_xg_6.png", this, menu_selector(SelectStageScene::menuFrontCallback)),
        mc::MenuItemImage::create("ui_xg_7.png", "ui_xg_8.png", this, menu_selector(SelectStageScene::menuNextCallback)));
    // The children are taken by their order in the create call above: 0 is the front button, 1 the
    // next button. Swapping the arguments would swap their places on screen.
    pages->getChildren()[0]->setPosition(37.f, 72.f);
    pages->getChildren()[1]->setPosition(763.f, 72.f);
    addChild(pages, 200);

    if (mc::Sprite* star = mc::Sprite::create("level_scene_AllStars.png")) {
        star->setAnchorPoint(mc::Vec2(0.f, 0.5f));
        star->setPosition(107.f, 452.f);
        addChild(star);
    }
    starLabel_ = AddLabel(this, "0", "level_font_IslandStarNum.png", 16, 17, mc::Vec2(143.f, 452.f),
                          mc::Vec2(0.f, 0.5f), 50);
    // The label starts as a plain 0 and gets its real text here, so the fraction is put together
    // in one place.
    RefreshStarTotal();

    if (mc::Sprite* coin = mc::Sprite::create("ui_xg_10.png")) {
        coin->setAnchorPoint(mc::Vec2(0.f, 0.5f));
        coin->setPosition(559.f, 452.f);
        addChild(coin);
    }
    coinLabel_ = AddLabel(this, NumberText(status.GetCoinNum()), "level_font_CoinNum.png", 16, 21,
                          mc::Vec2(605.f, 452.f), mc::Vec2(0.f, 0.5f), 50);
    if (coinLabel_) coinLabel_->setScale(1.2f);
}

void SelectStageScene::AddButtons() {
    mc::MenuItemImage* back =
        mc::MenuItemImage::create("ui_xg_13.png", "ui_xg_14.png", this, menu_selector(SelectStageScene::menuBackCallback));
    mc::MenuItemImage* shop = mc::MenuItemImage::create("level_scene_StoreBtn_1.png", "level_scene_StoreBtn_2.png", this,
                                                        menu_selector(SelectStageScene::menuShopCallback));
    mc::MenuItemImage* money =
        mc::MenuItemImage::create("ui_xg_11.png", "ui_xg_12.png", this, menu_selector(SelectStageScene::menuMoneyCallback));
    back->setPosition(40.f, 448.f);
    shop->setPosition(763.f, 452.f);
    money->setPosition(708.f, 452.f);
    addChild(mc::Menu::create(back, shop, money), 200);
}

// The stars won of all there are to win up to the reached stage.
void SelectStageScene::RefreshStarTotal() {
    // Three stars to a stage: with stage 20 reached the total is shown out of 60.
    if (starLabel_) starLabel_->setString(FractionText(CGameStatusMgr::instance().GetTotalStars(), ReachStage() * 3));
}

void SelectStageScene::CoinUpdateScheduleSelector(float) {
    if (coinLabel_) coinLabel_->setString(NumberText(CGameStatusMgr::instance().GetCoinNum()));
}

// The flag stops the scene's own touch handlers and menu callbacks. The wheel takes its touches
// itself and has to be told separately, which UpdateWheelTouch does with the board's state taken
// into account.
void SelectStageScene::ForBidTouch(bool forbid) {
    touchForbidden_ = forbid;
    UpdateWheelTouch();
}

void SelectStageScene::ShowNotice(MapNotice notice) {
    // The notice is recorded before the message layer is made, so lastNotice and noticeCount
    // report it even when there is no layer to show.
    lastNotice_ = notice;
    ++noticeCount_;
    WordsLayer* words = WordsLayer::create();
    if (!words) return;
    // The message goes beside the map in the scene, above its children. During init the map has no
    // parent yet and takes the message itself.
    mc::Node* scene = getParent() ? getParent() : this;
    scene->addChild(words, WordsLayer::kDefaultZ);
    if (notice == MapNotice::NeedLastStage) words->ShowNeedLastStage();
    else if (notice == MapNotice::DataDamaged) words->ShowDataDamaged();
    else words->ShowUnlockStage();
}

// Takes no stage: both callers have already stored it with setStage. That choice stays stored when
// the notice below is shown instead of the item choice.
void SelectStageScene::OpenItemChoice() {
    // A stage played on data that stopped loading part-way would count as progress without
    // being playable (no balls, no awards): no stage starts, and nothing is paid or stored.
    const std::string& failed = CConfigFileMgr::instance().GetFailedFile();
    if (!failed.empty()) {
        std::fprintf(stderr, "marblechain: no stage can start: the game data stopped loading at \"%s\"\n",
                     failed.c_str());
        ShowNotice(MapNotice::DataDamaged);
        return;
    }
    mc::Node* scene = getParent() ? getParent() : this;
    if (ChooseItemLayer* choice = ChooseItemLayer::create()) scene->addChild(choice, 0, kItemChoiceTag);
    ForBidTouch(true);
}

void SelectStageScene::TurnWheel(float direction) {
    // The flag is set only if the wheel accepts the turn. Setting it regardless would block the
    // page buttons and the strip with no turn to end it.
    if (wheel_ && wheel_->adjustScrollView(direction, CCircleSPriteRoll::kStepSeconds)) wheelTurning_ = true;
}

void SelectStageScene::ChooseBigSceneCallBack(int bigStage) {
    CAudioMgr::instance().PlayEffect("SwiftScene.mp3");
    // The turn begun by TurnWheel ends here, and the strip takes on the stages of the big stage
    // the wheel reports.
    wheelTurning_ = false;
    InitDownElements(bigStage);
}

// Decides a tap on an island. Big stages 1 to 3 need no unlocking, later ones need their stored
// unlock status; in both cases the player's progress is checked too.
void SelectStageScene::TouchBigSceneCallBack(int b) {
    CGameStatusMgr& status = CGameStatusMgr::instance();
    const int reached = ReachedBigStage();
    const bool unlocked = b <= 3 || status.GetBigStageUnlockStatus(b) == 1;
    if (unlocked) {
        if (reached < b) {
            ShowNotice(MapNotice::NeedLastStage);
            return;
        }
        // A big stage already passed starts at its first stage, the current one at the reached
        // stage. With stage 40 reached, tapping big stage 2 picks (2 - 1) * 18 + 1 = 19 and
        // tapping big stage 3 picks 40.
        status.setStage(reached > b ? (b - 1) * CGameStatusMgr::kStagesPerBigStage + 1 : ReachStage());
        OpenItemChoice();
        return;
    }
    if (reached < b - 1) {
        ShowNotice(MapNotice::NeedLastStage);
        return;
    }
    // From here on b is a locked big stage whose predecessor has been reached. The board and its
    // buy button go by shownBigStage_, not by b, so nothing opens while one of the first three is
    // shown.
    if (shownBigStage_ < 4) return;
    if (status.GetTotalStars() < StarsNeeded(b)) {
        ShowUnlockStage();
        return;
    }
    // Enough stars open the big stage on this tap, without the board. The status is stored as well
    // as passed to the wheel, because later taps read it from there.
    ShowNotice(MapNotice::StageUnlocked);
    status.SetBigStageUnlock(b);
    wheel_->UnLockUnit(b);
}

void SelectStageScene::menuChooseBigStageCallback(mc::Ref* sender) {
    if (touchForbidden_) return;
    auto* button = dynamic_cast<mc::Node*>(sender);
    if (!button) return;
    CAudioMgr::instance().PlayEffect("click.mp3");
    CGameStatusMgr& status = CGameStatusMgr::instance();
    const int b = shownBigStage_;
    // The button's tag is its place in the strip, 1 to 18: button 4 of big stage 3 is stage 2 * 18
    // + 4 = 40.
    const int stage = (b - 1) * CGameStatusMgr::kStagesPerBigStage + button->getTag();
    // Tested first, so a big stage two or more ahead of the player asks for the earlier stages and
    // does not offer the unlock board.
    if (ReachedBigStage() < b - 1) {
        ShowNotice(MapNotice::NeedLastStage);
    } else if (stage <= ReachStage()) {
        status.setStage(stage);
        OpenItemChoice();
    } else if (b > 3 && status.GetBigStageUnlockStatus(b) != 1) {
        ShowUnlockStage();
    } else {
        // A locked stage of an open big stage: the button shakes with a lock sound, and the
        // notice says the stage before it must be won first.
        if (button->numberOfRunningActions() == 0) {
            // The turns add up to zero (8 - 16 + 14 - 9 + 3), so the button ends upright after
            // 0.38 seconds.
            button->runAction(mc::Sequence::create(
                {mc::RotateBy::create(0.05f, 8.f), mc::RotateBy::create(0.1f, -16.f), mc::RotateBy::create(0.1f, 14.f),
                 mc::RotateBy::create(0.08f, -9.f), mc::RotateBy::create(0.05f, 3.f)}));
        }
        CAudioMgr::instance().PlayEffect("StageLocked.mp3");
        // A short notice of the map's own that rises over the strip and goes; unlike the message
        // layer it holds no touch, so the next tap works at once.
        if (!getChildByTag(kLockedNoticeTag)) {
            if (mc::Sprite* words = mc::Sprite::create("level_unlock_UnlockedNotice2.png")) {
                words->setPosition(400.f, 170.f);
                addChild(words, 1000, kLockedNoticeTag);
                // RemoveSelf frees the tag after 1.2 seconds. Until then another locked tap still
                // shakes and sounds but adds no second notice.
                words->runAction(mc::Sequence::create(
                    {mc::Spawn::create(mc::MoveTo::create(1.2f, mc::Vec2(400.f, 240.f)), mc::FadeTo::create(1.2f, 40)),
                     mc::RemoveSelf::create()}));
            }
        }
    }
}

void SelectStageScene::menuBackCallback(mc::Ref*) {
    if (touchForbidden_) return;
    CAudioMgr::instance().PlayEffect("click.mp3");
    mc::Director::instance().replaceScene(MainMenuScene::scene());
}

// Once the start transition runs the coins for the chosen items are spent and the stage must
// follow: the key then waits for the stage scene.
void SelectStageScene::keyBackClicked() {
    // The ban on touches is not asked here, so the key leaves the map with an overlay open too.
    // The loading layer is looked for among the scene's direct children.
    if (mc::Node* scene = getParent()) {
        for (mc::Node* child : scene->getChildren()) {
            if (dynamic_cast<GameInLoadingLayer*>(child)) return;
        }
    }
    mc::Director::instance().replaceScene(MainMenuScene::scene());
}

// The item mall and the coin shop go over the map's scene; each bans the map while it is open.
void SelectStageScene::menuShopCallback(mc::Ref*) {
    if (touchForbidden_) return;
    CAudioMgr::instance().PlayEffect("click.mp3");
    mc::Node* scene = getParent() ? getParent() : this;
    if (GunsPropLayer* mall = GunsPropLayer::create()) scene->addChild(mall, 1000);
}

void SelectStageScene::menuMoneyCallback(mc::Ref*) {
    if (touchForbidden_) return;
    CAudioMgr::instance().PlayEffect("click.mp3");
    mc::Node* scene = getParent() ? getParent() : this;
    if (GetMoneyLayer* shop = GetMoneyLayer::create()) scene->addChild(shop, 1000);
}
