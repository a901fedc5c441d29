/*
 * Turns six cells through six fixed slots and reports the result to the owner. A lifted finger
 * counts as a swipe, which turns the wheel one slot, or as a tap, which calls the owner for the
 * front island and brings another island forward step by step. Turns go through adjustScrollView,
 * which hands the cells on round ring_, starts their animations and blocks touch until openTouch
 * ends the turn and makes the select call-back. SetAtIndexOneTime needs the ring that initLayer
 * fills, and decides which islands and locks are shown.
 */
#include "screens/CCircleSPriteRoll.h"

#include <cmath>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "progress/CGameStatusMgr.h"
#include "screens/CCircleSPrite.h"

namespace {

const mc::Size kWheelSize(800.f, 360.f);
// The wheel's centre stands at (400, 300): its area starts 120 points up the screen.
constexpr float kWheelToScreenY = 120.f;
// An island takes a tap within its slot's scale times this many points of its centre.
constexpr float kHitRadius = 150.f;

}  // namespace

CCircleSPriteRoll* CCircleSPriteRoll::create(mc::Ref* target, SEL_BigStageCallBack selectCallBack,
                                             SEL_BigStageCallBack touchCallBack) {
    auto* wheel = new CCircleSPriteRoll();
    if (!wheel->initLayer(target, selectCallBack, touchCallBack)) {
        delete wheel;
        return nullptr;
    }
    wheel->autorelease();
    return wheel;
}

bool CCircleSPriteRoll::initLayer(mc::Ref* target, SEL_BigStageCallBack selectCallBack,
                                  SEL_BigStageCallBack touchCallBack) {
    target_ = target;
    selectCallBack_ = selectCallBack;
    touchCallBack_ = touchCallBack;
    setContentSize(kWheelSize);
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(mc::Vec2(0.5f, 0.5f));
    InitMovePairs();
    for (int a = 0; a < kSlotCount; ++a) {
        // With startIndex 1, slot 0 starts with big stage 2 and slot 5 with big stage 1;
        // SetAtIndexOneTime renumbers the cells later.
        CCircleSPrite* cell = CCircleSPrite::create((a + startIndex) % kSlotCount + 1, slots_[size_t(a)]);
        if (!cell) return false;
        // SlotZOrder gives 6, 5, 4, 3, 4, 5 for slots 0 to 5, so nearer islands are drawn over
        // farther ones.
        addChild(cell, SlotZOrder(a));
        ring_[a].cell = cell;
    }
    BuildRing();
    setTouchMode(mc::TouchMode::OneByOne);
    setTouchPriority(1);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    touchOn_ = true;
    return true;
}

void CCircleSPriteRoll::InitMovePairs() {
    // The order must follow the ring: index 0 is the front, index 3 the far side. Turns and the
    // tap test both read this table, so moving a slot moves its tap area too.
    slots_ = {
        {0.9f, 255, mc::Vec2(400.f, 148.f)}, {0.5f, 204, mc::Vec2(690.f, 213.f)},
        {0.3f, 153, mc::Vec2(530.f, 276.f)}, {0.2f, 102, mc::Vec2(400.f, 307.f)},
        {0.3f, 153, mc::Vec2(253.f, 276.f)}, {0.5f, 204, mc::Vec2(127.f, 213.f)},
    };
}

void CCircleSPriteRoll::BuildRing() {
    for (int i = 0; i < kSlotCount; ++i) {
        ring_[i].slot = i;
        ring_[i].next = &ring_[(i + 1) % kSlotCount];
        ring_[i].previous = &ring_[(i + kSlotCount - 1) % kSlotCount];
    }
    head_ = &ring_[0];
}

void CCircleSPriteRoll::SetAtIndexOneTime(int bigStage) {
    // With 18 stages to a big stage, a reached stage of 18 gives (18 - 1) / 18 + 1 = 1 and stage
    // 19 gives 2.
    const int reachedBig = (CGameStatusMgr::ClampStage(CGameStatusMgr::instance().GetReachStage()) - 1) /
                               CGameStatusMgr::kStagesPerBigStage + 1;
    RingElement* e = head_;
    for (int i = 0; i < kSlotCount; ++i, e = e->next) {
        // Counts on from the front and wraps after 6: for bigStage 5 the slots get 5, 6, 1, 2, 3,
        // 4.
        const int t = (bigStage + i - 1) % kSlotCount + 1;
        e->cell->SetTankId(t);
        // Big stages 1 to 3 are never locked here; 4 to 6 stay locked until the player has reached
        // them.
        e->cell->setLock(t > 3 && reachedBig < t);
        e->cell->ShowArrow(i == 0);
    }
}

bool CCircleSPriteRoll::adjustScrollView(float direction, float duration) {
    if (!isWheelTouchOn()) return false;
    turning_ = true;
    // A negative direction brings the cell of slot 1 to the front, since (1 + 5) % 6 = 0; any
    // other brings that of slot 5, since (5 + 1) % 6 = 0.
    const int shift = direction < 0.f ? kSlotCount - 1 : 1;
    // The new order is gathered apart from ring_, because writing straight into the ring would
    // overwrite cells that have not been moved yet.
    CCircleSPrite* moved[kSlotCount];
    for (int k = 0; k < kSlotCount; ++k) moved[(k + shift) % kSlotCount] = ring_[k].cell;
    for (int k = 0; k < kSlotCount; ++k) {
        CCircleSPrite* cell = moved[k];
        const TwoFloatPair& slot = slots_[size_t(k)];
        ring_[k].cell = cell;
        cell->slotScale = slot.scale;
        cell->slotOpacity = slot.opacity;
        cell->slotPosition = slot.position;
        cell->stopAllActions();
        cell->runAction(mc::Spawn::create(mc::MoveTo::create(duration, slot.position),
                                          mc::ScaleTo::create(duration, slot.scale),
                                          mc::FadeTo::create(duration, uint8_t(slot.opacity)), nullptr));
        reorderChild(cell, SlotZOrder(k));
    }
    scheduleOnce(schedule_selector(CCircleSPriteRoll::openTouch), duration);
    return true;
}

void CCircleSPriteRoll::openTouch(float) {
    // Cleared before the call-back, so the owner can start another turn from inside it.
    turning_ = false;
    if (target_ && selectCallBack_) (target_->*selectCallBack_)(frontTankId());
}

// Takes the shorter way round: slot 3 needs 3 - 1 = 2 steps one way, slot 5 needs 7 - 5 = 2 the
// other way, and slot 1 needs none.
void CCircleSPriteRoll::SetAtIndex(int slot) {
    const bool backwards = slot > 3;
    const int steps = backwards ? 7 - slot : slot - 1;
    const mc::SEL_CallFunc stepCall = backwards ? callfunc_selector(CCircleSPriteRoll::RunBackCallBack1)
                                                : callfunc_selector(CCircleSPriteRoll::RunBackCallBack);
    for (int i = 0; i < steps; ++i) {
        if (i == 0) {
            (this->*stepCall)();
            continue;
        }
        // Steps start 0.55 s apart while a turn lasts 0.5 s. A step that fell into a running turn
        // would be refused by adjustScrollView and lost.
        runAction(mc::Sequence::create(mc::DelayTime::create(float(i) * kStepSpacing),
                                       mc::CallFunc::create(this, stepCall), nullptr));
    }
}

void CCircleSPriteRoll::RunBackCallBack() { adjustScrollView(-30.f, kStepSeconds); }

void CCircleSPriteRoll::RunBackCallBack1() { adjustScrollView(30.f, kStepSeconds); }

void CCircleSPriteRoll::UnLockUnit(int bigStage) {
    if (CCircleSPrite* cell = cellOfBigStage(bigStage)) cell->setLock(false);
}

int CCircleSPriteRoll::CheckTouchSomeELement(const mc::Vec2& point) const {
    // The front slot is tried first and wins where circles overlap: the point (400, 400) is 132
    // from the front centre (radius 135) and 27 from the far one (radius 30), and the answer is 1.
    for (int k = 0; k < int(slots_.size()); ++k) {
        const TwoFloatPair& slot = slots_[size_t(k)];
        const mc::Vec2 centre(slot.position.x, slot.position.y + kWheelToScreenY);
        const float dx = point.x - centre.x, dy = point.y - centre.y;
        if (std::sqrt(dx * dx + dy * dy) < slot.scale * kHitRadius) return k + 1;
    }
    return -1;
}

CCircleSPrite* CCircleSPriteRoll::cellAtSlot(int slot) const {
    if (slot < 0 || slot >= kSlotCount) return nullptr;
    return ring_[slot].cell;
}

CCircleSPrite* CCircleSPriteRoll::cellOfBigStage(int bigStage) const {
    for (const RingElement& e : ring_)
        if (e.cell && e.cell->getTankId() == bigStage) return e.cell;
    return nullptr;
}

int CCircleSPriteRoll::frontTankId() const { return head_ && head_->cell ? head_->cell->getTankId() : 1; }

bool CCircleSPriteRoll::ccTouchBegan(mc::Touch* touch, mc::Event*) {
    if (!isWheelTouchOn()) return false;
    const mc::Vec2 local = convertToNodeSpace(touch->getLocation());
    if (local.x < 0.f || local.y < 0.f || local.x > kWheelSize.width || local.y > kWheelSize.height) return false;
    // The bounds are tested in the wheel's own points, but the start is kept in screen points,
    // which TouchFinished and the tap test work in.
    touchStart_ = touch->getLocation();
    return true;
}

void CCircleSPriteRoll::ccTouchEnded(mc::Touch* touch, mc::Event*) { TouchFinished(touch); }

void CCircleSPriteRoll::ccTouchCancelled(mc::Touch* touch, mc::Event*) { TouchFinished(touch); }

void CCircleSPriteRoll::TouchFinished(mc::Touch* touch) {
    // Asked again at the lift, since the owner may have switched the wheel off after the touch
    // began.
    if (!isWheelTouchOn()) return;
    const mc::Vec2 at = touch->getLocation();
    const float dx = at.x - touchStart_.x;
    if (std::fabs(dx) > kSwipeDistance) {
        adjustScrollView(dx, kStepSeconds);
        return;
    }
    const int slot = CheckTouchSomeELement(at);
    if (slot < 0) return;
    if (slot == 1) {
        // The lock is not looked at here, so the owner is called for a locked front island too.
        if (target_ && touchCallBack_) (target_->*touchCallBack_)(frontTankId());
        return;
    }
    SetAtIndex(slot);
}
