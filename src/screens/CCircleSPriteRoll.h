#pragma once
// The stage map's wheel of six islands, one per big stage, one of them in front.
//
// The ring's elements keep their slots (the head is slot 0, the front; next is slot 1, and so
// on round the ring) and a turn hands each of them a new cell.
//
// The wheel takes touches and turns only while both hold: its owner lets it (setWheelTouch)
// and no turn is running. The two are kept apart so that the end of a turn never gives the
// touch back to a wheel whose owner has switched it off meanwhile (an overlay or the unlock
// board came up during the turn), and the owner switching it on again never lets a second
// turn start over a running one.
#include <vector>

#include "engine/Layer.h"
#include "screens/TwoFloatPair.h"

class CCircleSPrite;

// The owner's call-backs, each with a big stage (1..6).
typedef void (mc::Ref::*SEL_BigStageCallBack)(int);
#define bigstage_selector(_SELECTOR) static_cast<SEL_BigStageCallBack>(&_SELECTOR)

class CCircleSPriteRoll : public mc::Layer {
public:
    static constexpr int kSlotCount = 6;
    static constexpr float kStepSeconds = 0.5f;
    static constexpr float kStepSpacing = 0.55f;
    // A finger must move further than this along x for a swipe; up to it, a lift is a tap.
    static constexpr float kSwipeDistance = 10.f;

    struct RingElement {
        RingElement* previous = nullptr;
        RingElement* next = nullptr;
        CCircleSPrite* cell = nullptr;  // a child of the wheel
        int slot = 0;
    };

    static CCircleSPriteRoll* create(mc::Ref* target, SEL_BigStageCallBack selectCallBack,
                                     SEL_BigStageCallBack touchCallBack);
    bool initLayer(mc::Ref* target, SEL_BigStageCallBack selectCallBack, SEL_BigStageCallBack touchCallBack);

    void InitMovePairs();
    // Puts big stage b in front at once, the others following round the ring.
    void SetAtIndexOneTime(int bigStage);
    // One slot round (by the sign of direction), each island taking duration seconds. False
    // when the wheel's touch is off (a turn is running or the owner switched it off).
    bool adjustScrollView(float direction, float duration);
    // Turns step by step until the island of the 1-based slot is in front.
    void SetAtIndex(int slot);
    void UnLockUnit(int bigStage);
    // 1-based slot whose island lies under the point (screen points), or -1.
    int CheckTouchSomeELement(const mc::Vec2& point) const;

    void setWheelTouch(bool on) { touchOn_ = on; }
    bool isWheelTouchOn() const { return touchOn_ && !turning_; }
    bool isTurning() const { return turning_; }
    const RingElement* head() const { return head_; }
    CCircleSPrite* cellAtSlot(int slot) const;
    CCircleSPrite* cellOfBigStage(int bigStage) const;
    int frontTankId() const;
    const std::vector<TwoFloatPair>& slots() const { return slots_; }

    bool ccTouchBegan(mc::Touch* touch, mc::Event* event) override;
    void ccTouchEnded(mc::Touch* touch, mc::Event* event) override;
    void ccTouchCancelled(mc::Touch* touch, mc::Event* event) override;

    void openTouch(float dt);
    void RunBackCallBack();
    void RunBackCallBack1();

    int startIndex = 1;

private:
    static int SlotZOrder(int slot) { return slot > kSlotCount - slot ? slot : kSlotCount - slot; }
    void BuildRing();
    void TouchFinished(mc::Touch* touch);

    std::vector<TwoFloatPair> slots_;
    RingElement ring_[kSlotCount];
    RingElement* head_ = nullptr;
    mc::Vec2 touchStart_;
    bool touchOn_ = false;   // the owner's switch
    bool turning_ = false;   // from the start of a turn to its openTouch
    mc::Ref* target_ = nullptr;  // the owner, which holds the wheel
    SEL_BigStageCallBack selectCallBack_ = nullptr;
    SEL_BigStageCallBack touchCallBack_ = nullptr;
};
