// The stage map's strip of 18 stage buttons: building and refreshing it, and the gestures on
// it (drag, tap, fling, the page buttons, and a drag past an end that turns the wheel).
#include <cmath>
#include <cstdio>

#include "common/CAudioMgr.h"
#include "common/CGamePublic.h"
#include "engine/ActionInterval.h"
#include "engine/LabelAtlas.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "progress/CGameStatusMgr.h"
#include "screens/CCircleSPriteRoll.h"
#include "screens/SelectStageScene.h"

namespace {

// These tags are looked up on one button at a time, so the 18 buttons can share them. The stars
// take 201 to 203.
constexpr int kNumberTag = 101;
constexpr int kLockTag = 102;
constexpr int kFirstStarTag = 201;
constexpr float kGrowSeconds = 0.3f;
// The auto-move of the page buttons stops at these offsets.
constexpr float kPageLeftEnd = -1365.f;
// A strip that starts a drag beyond these counts as standing at its end.
constexpr float kAtLeftEnd = -1364.f;
// The slack makes a strip that came to rest a few points short of 0 count as standing at its end,
// so the next drag can turn the wheel.
constexpr float kAtRightEnd = -10.f;
// The page buttons turn the wheel from beyond these.
constexpr float kNextTurnsAt = -1364.f;
constexpr float kFrontTurnsAt = -5.f;

std::string NumberText(int n) {
    char buf[32];
    CGamePublic::GenerateSymbools(buf, sizeof buf, n);
    return buf;
}

}  // namespace

// Counts from 1 like the buttons' tags, while the array counts from 0; a number outside 1 to 18
// gives null.
mc::Node* SelectStageScene::stageButton(int i) const {
    if (i < 1 || i > kStageButtons) return nullptr;
    return stageButtons_[i - 1];
}

void SelectStageScene::BuildStrip() {
    stageMenu_ = mc::Menu::create();
    // The menu takes no touches of its own. ccTouchEnded hands it a touch once that has proved to
    // be a tap, so a drag that starts on a button does not press it.
    stageMenu_->setTouchEnabled(false);
    for (int i = 1; i <= kStageButtons; ++i) {
        mc::MenuItemImage* button = mc::MenuItemImage::create(
            "ui_xg_1.png", "ui_xg_2.png", this, menu_selector(SelectStageScene::menuChooseBigStageCallback));
        button->setTag(i);
        button->setAnchorPoint(mc::Vec2(0.5f, 0.5f));
        // The centres run from 45 to 1983 in steps of 114, which leaves 45 points before the first
        // and 51 after the last in the content width of 2034.
        button->setPosition(114.f * float(i) - 69.f, 52.f);
        const mc::Size size = button->getContentSize();
        if (mc::LabelAtlas* number = mc::LabelAtlas::create("0", "level_font_LevelCube.png", 23, 32, '0')) {
            number->setAnchorPoint(mc::Vec2(0.5f, 0.5f));
            number->setPosition(size.width / 2.f, size.height / 2.f);
            button->addChild(number, 1, kNumberTag);
        }
        if (mc::Sprite* lock = mc::Sprite::create("ui_xg_3.png")) {
            lock->setPosition(size.width / 2.f, size.height / 2.f);
            button->addChild(lock, 1, kLockTag);
        }
        for (int j = 0; j < 3; ++j) {
            mc::Sprite* star = mc::Sprite::create("ui_xg_4.png");
            if (!star) continue;
            // The anchor moves along with the place: the left star hangs from its left edge, the
            // middle one from its centre, the right one from its right edge, so the outer two stay
            // within the button's width.
            star->setAnchorPoint(mc::Vec2(float(j) * 0.5f, 0.5f));
            star->setPosition(float(j) * size.width / 2.f, 5.f);
            button->addChild(star, 2, kFirstStarTag + j);
        }
        stageMenu_->addChild(button);
        stageButtons_[i - 1] = button;
    }
    stripContent_ = mc::Layer::create();
    stripContent_->setContentSize(mc::Size(2034.f, 105.f));
    stripContent_->addChild(stageMenu_, 210);
    // The view's width and the content's fix the far end of the strip: 660 - 2034 = -1374, which
    // is kStripEnd. Change one and the other has to follow.
    scrollView_ = mc::ScrollView::create(mc::Size(660.f, 105.f), stripContent_);
    scrollView_->setDirection(mc::ScrollViewDirection::Horizontal);
    scrollView_->setContentSize(mc::Size(2034.f, 105.f));
    scrollView_->setBounceable(false);
    scrollView_->setTouchEnabled(false);
    scrollView_->setDelegate(this);
    scrollView_->setPosition(70.f, 17.f);
    scrollView_->setContentOffset(mc::Vec2(0.f, 0.f));
    addChild(scrollView_, 10);
}

// Sets number, lock and stars afresh, because the same 18 buttons serve whichever big stage is
// shown. A locked stage shows its lock in place of the number and no stars.
void SelectStageScene::SetButtonState(mc::Node* button, int stage) {
    const bool locked = stage > ReachStage();
    const int stars = locked ? 0 : CGameStatusMgr::instance().GetStar(stage);
    if (auto* number = dynamic_cast<mc::LabelAtlas*>(button->getChildByTag(kNumberTag))) {
        number->setString(NumberText(stage));
        number->setVisible(!locked);
    }
    if (mc::Node* lock = button->getChildByTag(kLockTag)) lock->setVisible(locked);
    for (int j = 0; j < 3; ++j) {
        if (mc::Node* star = button->getChildByTag(kFirstStarTag + j)) star->setVisible(j < stars);
    }
}

void SelectStageScene::GrowIn(mc::Node* button) {
    // Ends a growth still under way from an earlier refresh, so two sets of actions do not pull at
    // the same scale and opacity.
    button->stopAllActions();
    button->setScale(0.01f);
    button->setOpacity(1);
    button->runAction(mc::Spawn::create(mc::ScaleTo::create(kGrowSeconds, 1.f), mc::FadeTo::create(kGrowSeconds, 255),
                                        nullptr));
    // The number scales inside a button that is itself scaling, so it grows later than the button:
    // at half time both are near 0.5 and the number appears at about a quarter of its size.
    if (mc::Node* number = button->getChildByTag(kNumberTag)) {
        number->stopAllActions();
        number->setScale(0.01f);
        number->runAction(mc::ScaleTo::create(kGrowSeconds, 1.f));
    }
}

void SelectStageScene::InitDownElements(int b) {
    if (b < 1) b = 1;
    if (b > CGameStatusMgr::kBigStageCount) b = CGameStatusMgr::kBigStageCount;
    shownBigStage_ = b;
    MovePageMarker(b);
    // The buttons are built on the first call and reused afterwards with new numbers, so pointers
    // to them stay good when the big stage changes.
    if (!stageMenu_) BuildStrip();
    const int first = (b - 1) * CGameStatusMgr::kStagesPerBigStage;
    for (int i = 1; i <= kStageButtons; ++i) {
        SetButtonState(stageButtons_[i - 1], first + i);
        GrowIn(stageButtons_[i - 1]);
    }
    // Only the big stage the player has reached moves the strip, to the page of the reached stage;
    // for another one the offset stays as it was. Stage 45 in big stage 3 gives (45 - 36 - 1) / 6
    // = 1, so -686.
    if (b == ReachedBigStage()) {
        const int page = (ReachStage() - first - 1) / 6;
        setStripOffset(-kPageWidth * float(page));
    }
}

float SelectStageScene::stripOffset() const { return scrollView_ ? scrollView_->getContentOffset().x : 0.f; }

void SelectStageScene::setStripOffset(float x) {
    if (scrollView_) scrollView_->setContentOffset(mc::Vec2(x, 0.f));
}

// Slightly smaller than the scroll view, which covers x 70 to 730 and y 17 to 122. The area is
// tested again on every move and at the lift, so a finger that leaves it stops moving the strip.
bool SelectStageScene::CheckOperateInBigStageAera(mc::Touch* touch) {
    const mc::Vec2 p = touch->getLocation();
    return p.x >= 72.f && p.x <= 729.f && p.y >= 32.f && p.y <= 111.f;
}

// The schedule itself is the state, so there is no separate flag to keep in step with it.
bool SelectStageScene::isFlinging() const {
    return isScheduled(schedule_selector(SelectStageScene::MenuMoveScheduleSelector));
}

void SelectStageScene::StopFling() { unschedule(schedule_selector(SelectStageScene::MenuMoveScheduleSelector)); }

void SelectStageScene::StartFling(float speed) {
    stripSpeed_ = speed;
    schedule(schedule_selector(SelectStageScene::MenuMoveScheduleSelector), 0.01f);
}

void SelectStageScene::ResetStripTouch() {
    // An x of 0 means no touch in the strip. It cannot be mistaken for a real one, since the
    // strip's area begins at x = 72.
    lastTouch_ = mc::Vec2(0.f, 0.f);
    touchMoved_ = false;
}

bool SelectStageScene::ccTouchBegan(mc::Touch* touch, mc::Event*) {
    if (touchForbidden_) return false;
    // Kept for the whole gesture: whether a drag past an end turns the wheel depends on where the
    // strip stood when the finger came down.
    offsetAtTouchStart_ = mc::Vec2(stripOffset(), 0.f);
    touchMoved_ = false;
    wheelTurning_ = false;
    if (unlockBoardShown_ || !CheckOperateInBigStageAera(touch)) return true;
    lastTouch_ = touchStart_ = touch->getLocation();
    return true;
}

void SelectStageScene::ccTouchMoved(mc::Touch* touch, mc::Event*) {
    if (touchForbidden_) return;
    touchMoved_ = true;
    if (unlockBoardShown_ || wheelTurning_ || stripAutoMoving_) return;
    if (!CheckOperateInBigStageAera(touch) || lastTouch_.x == 0.f) return;
    StopFling();
    const mc::Vec2 at = touch->getLocation();
    // Moves by the step since the last event, not since the start of the touch, so lastTouch_ must
    // be brought up to date on each move.
    float x = stripOffset() + (at.x - lastTouch_.x);
    lastTouch_ = at;
    if (x < kStripEnd) {
        x = kStripEnd;
        // A drag begun at -1370 turns the wheel when it passes -1374; one begun at -1300 just
        // stops at the end, and the player has to drag again. After the turn wheelTurning_ makes
        // further moves of this touch return early.
        if (offsetAtTouchStart_.x < kAtLeftEnd) TurnWheel(-30.f);
    } else if (x > 0.f) {
        x = 0.f;
        if (offsetAtTouchStart_.x > kAtRightEnd) TurnWheel(30.f);
    }
    setStripOffset(x);
}

void SelectStageScene::ccTouchEnded(mc::Touch* touch, mc::Event* event) {
    if (touchForbidden_) return;
    // A turn of the wheel's own (a swipe or a tap on an island) also holds the strip: its
    // buttons are about to become those of another big stage, and a press now would open the
    // item choice or the unlock board for the big stage that is leaving the front.
    const bool turning = wheelTurning_ || (wheel_ && wheel_->isTurning());
    if (unlockBoardShown_ || turning || stripAutoMoving_) {
        ResetStripTouch();
        return;
    }
    if (CheckOperateInBigStageAera(touch) && lastTouch_.x != 0.f) {
        const mc::Vec2 at = touch->getLocation();
        const float dx = at.x - touchStart_.x, dy = at.y - touchStart_.y;
        // A lift 6 and 7 points off the start is about 9.2 away and still a tap; 6 and 8 make
        // exactly 10 and do not.
        const bool tap = !touchMoved_ || std::sqrt(dx * dx + dy * dy) < kTapDistance;
        bool pressed = false;
        // The menu answers false when it takes no press, and must then not be given the end of
        // one. A slightly moved tap that presses nothing goes on to fling.
        if (tap && stageMenu_->ccTouchBegan(touch, event)) {
            stageMenu_->ccTouchEnded(touch, event);
            pressed = true;
        }
        // The press may have opened an overlay that forbids the strip; a fling then stays put.
        if (touchMoved_ && !pressed) StartFling(at.x > touchStart_.x ? kFlingSpeed : -kFlingSpeed);
    }
    ResetStripTouch();
}

// The menu needs no cancel, since it gets a touch only at the lift.
void SelectStageScene::ccTouchCancelled(mc::Touch*, mc::Event*) {
    if (touchForbidden_ || unlockBoardShown_) return;
    ResetStripTouch();
}

// The speed is spent before it slows: a fling of 12 covers 12 + 11.75 + ... + 0.25 = 294
// points in 48 ticks.
void SelectStageScene::MenuMoveScheduleSelector(float) {
    float x = stripOffset() + stripSpeed_;
    // The speed steps towards 0 from either side. The starting speed has to be a whole multiple of
    // the slowdown: 12.1 would step from 0.1 to -0.15 and back and never meet the stop test.
    stripSpeed_ += stripSpeed_ < 0.f ? kFlingSlowdown : -kFlingSlowdown;
    bool stop = std::fabs(stripSpeed_) <= 0.000001f;
    if (x <= kStripEnd) {
        x = kStripEnd;
        stop = true;
    } else if (x >= 0.f) {
        x = 0.f;
        stop = true;
    }
    setStripOffset(x);
    if (stop) {
        stripSpeed_ = 0.f;
        StopFling();
    }
}

void SelectStageScene::menuFrontCallback(mc::Ref*) {
    if (touchForbidden_) return;
    CAudioMgr::instance().PlayEffect("SwiftLevel.mp3");
    // The sound above plays even when the press is turned away here, while a page move or a wheel
    // turn is under way.
    if (stripAutoMoving_ || wheelTurning_) return;
    if (stripOffset() > kFrontTurnsAt) {
        TurnWheel(30.f);
        return;
    }
    // A fling uses the same stripSpeed_ and moves the same strip, so it has to end before the page
    // move sets its own speed.
    StopFling();
    stripSpeed_ = kPageSpeed;
    stripTicks_ = 0;
    stripAutoMoving_ = true;
    schedule(schedule_selector(SelectStageScene::MoveScheduleSelector), 0.01f);
}

void SelectStageScene::menuNextCallback(mc::Ref*) {
    if (touchForbidden_) return;
    CAudioMgr::instance().PlayEffect("SwiftLevel.mp3");
    if (stripAutoMoving_ || wheelTurning_) return;
    // From 0 the first press ends at -684, and the second would reach -1368 but is held at -1365.
    // That is beyond -1364, so the third press turns the wheel.
    if (stripOffset() < kNextTurnsAt) {
        TurnWheel(-30.f);
        return;
    }
    StopFling();
    stripSpeed_ = -kPageSpeed;
    stripTicks_ = 0;
    stripAutoMoving_ = true;
    schedule(schedule_selector(SelectStageScene::MoveScheduleSelector), 0.01f);
}

void SelectStageScene::MoveScheduleSelector(float) {
    float x = stripOffset() + stripSpeed_;
    // At most 30 ticks of 22.8 make 684 points, the width of six buttons.
    bool stop = ++stripTicks_ >= kPageTicks;
    // This end lies 9 points short of the -1374 a drag can reach. A move back from there gets past
    // it on its first tick, to -1351.2; with a page speed of 9 or less it would be stopped here at
    // once.
    if (x <= kPageLeftEnd) {
        x = kPageLeftEnd;
        stop = true;
    } else if (x >= 0.f) {
        x = 0.f;
        stop = true;
    }
    setStripOffset(x);
    if (stop) {
        // Gives the strip back: while this flag is set, drags, taps and the page buttons are
        // ignored.
        stripAutoMoving_ = false;
        stripSpeed_ = 0.f;
        unschedule(schedule_selector(SelectStageScene::MoveScheduleSelector));
    }
}
