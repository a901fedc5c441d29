#pragma once
// The stage map: the island wheel of the six big stages above, the strip of the front big
// stage's 18 stage buttons below, the star total, the coins, and the unlock board.
//
// The scene handles every strip gesture itself (the scroll view's own dragging stays off): a
// drag moves the strip, a short lift is a tap forwarded to the stage buttons, a longer one
// flings, and a drag past an end that was already reached turns the wheel.
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"

namespace mc {
class LabelAtlas;
class Menu;
class Sprite;
}  // namespace mc
class CCircleSPriteRoll;

// The notices the map shows through the message layer.
enum class MapNotice { None, NeedLastStage, StageUnlocked, DataDamaged };

class SelectStageScene : public mc::Layer, public mc::ScrollViewDelegate {
public:
    // The short notice a locked stage button gives.
    static constexpr int kLockedNoticeTag = 13015;
    static constexpr int kTag = 101;
    static constexpr int kWheelTag = 1001;
    static constexpr int kItemChoiceTag = 1111;
    static constexpr int kMaskTag = 100001;
    static constexpr int kFirstDotTag = 501;
    static constexpr int kStageButtons = 18;
    // Offsets of the strip: 0 shows its first page, kStripEnd its last.
    static constexpr float kStripEnd = -1374.f;
    static constexpr float kPageWidth = 686.f;
    static constexpr float kFlingSpeed = 12.f;
    static constexpr float kFlingSlowdown = 0.25f;
    static constexpr float kPageSpeed = 22.8f;
    static constexpr int kPageTicks = 30;
    static constexpr float kTapDistance = 10.f;

    // Stars in all needed to open each big stage (index: big stage - 1).
    static int StarsNeeded(int bigStage);

    static SelectStageScene* create();
    static mc::Scene* scene();
    bool init() override;

    void ForBidTouch(bool forbid);
    void InitDownElements(int bigStage);
    void ShowUnlockStage();
    void ChooseBigSceneCallBack(int bigStage);
    void TouchBigSceneCallBack(int bigStage);

    void menuBackCallback(mc::Ref* sender);
    void menuShopCallback(mc::Ref* sender);
    void menuMoneyCallback(mc::Ref* sender);
    void menuFrontCallback(mc::Ref* sender);
    void menuNextCallback(mc::Ref* sender);
    void menuChooseBigStageCallback(mc::Ref* sender);
    void menuUnlockCloseback(mc::Ref* sender);
    void menuBuyCloseback(mc::Ref* sender);
    // The daily boss board (SelectStageDailyBoss.cpp).
    void menuDailyBossCallback(mc::Ref* sender);

    void CoinUpdateScheduleSelector(float dt);
    void MoveScheduleSelector(float dt);
    void MenuMoveScheduleSelector(float dt);

    static bool CheckOperateInBigStageAera(mc::Touch* touch);

    bool ccTouchBegan(mc::Touch* touch, mc::Event* event) override;
    void ccTouchMoved(mc::Touch* touch, mc::Event* event) override;
    void ccTouchEnded(mc::Touch* touch, mc::Event* event) override;
    void ccTouchCancelled(mc::Touch* touch, mc::Event* event) override;
    void keyBackClicked() override;

    // What tests and the runner look at.
    float stripOffset() const;
    void setStripOffset(float x);
    int shownBigStage() const { return shownBigStage_; }
    bool isTouchForbidden() const { return touchForbidden_; }
    bool isUnlockBoardShown() const { return unlockBoardShown_; }
    bool isWheelTurning() const { return wheelTurning_; }
    bool isStripAutoMoving() const { return stripAutoMoving_; }
    bool isFlinging() const;
    float stripSpeed() const { return stripSpeed_; }
    CCircleSPriteRoll* wheel() const { return wheel_; }
    mc::Menu* stageMenu() const { return stageMenu_; }
    mc::Node* stageButton(int i) const;
    mc::LabelAtlas* starTotalLabel() const { return starLabel_; }
    mc::LabelAtlas* coinLabel() const { return coinLabel_; }
    mc::LabelAtlas* missingStarsLabel() const { return missingStarsLabel_; }
    mc::Sprite* unlockBoard() const { return unlockBoard_; }
    mc::Sprite* pageMarker() const { return pageMarker_; }
    // The last notice asked for (the message layer shows it where the game has one).
    MapNotice lastNotice() const { return lastNotice_; }
    int noticeCount() const { return noticeCount_; }

private:
    void AddDailyBossButton();
    SelectStageScene() = default;
    static int BigStageOf(int stage) { return (stage - 1) / 18 + 1; }
    static int ReachStage();
    static int ReachedBigStage() { return BigStageOf(ReachStage()); }

    void AddPageDots();
    void AddWheel();
    void AddTopBar();
    void AddButtons();
    void BuildStrip();
    void SetButtonState(mc::Node* button, int stage);
    void GrowIn(mc::Node* button);
    void MovePageMarker(int bigStage);
    void TurnWheel(float direction);
    void StopFling();
    void StartFling(float speed);
    void ResetStripTouch();
    void ShowNotice(MapNotice notice);
    void OpenItemChoice();
    void CloseUnlockBoard();
    void UpdateWheelTouch();
    void RefreshStarTotal();

    bool touchForbidden_ = false;
    int shownBigStage_ = 1;
    mc::ScrollView* scrollView_ = nullptr;  // a child
    mc::Layer* stripContent_ = nullptr;     // the scroll view's container
    mc::Menu* stageMenu_ = nullptr;         // in the content; takes the taps the scene forwards
    mc::Node* stageButtons_[kStageButtons] = {};
    CCircleSPriteRoll* wheel_ = nullptr;    // a child, tag 1001
    mc::Vec2 lastTouch_;                    // x == 0: no touch in the strip
    mc::Vec2 touchStart_;
    bool touchMoved_ = false;
    float stripSpeed_ = 0.f;
    bool wheelTurning_ = false;
    mc::Vec2 offsetAtTouchStart_;
    mc::LabelAtlas* coinLabel_ = nullptr;
    mc::LabelAtlas* starLabel_ = nullptr;
    int stripTicks_ = 0;
    bool stripAutoMoving_ = false;
    mc::Sprite* pageMarker_ = nullptr;
    mc::Sprite* unlockBoard_ = nullptr;     // a child while shown
    mc::LabelAtlas* missingStarsLabel_ = nullptr;
    bool unlockBoardShown_ = false;
    MapNotice lastNotice_ = MapNotice::None;
    int noticeCount_ = 0;
};
