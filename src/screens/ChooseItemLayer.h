#pragma once
// The item choice overlay between picking a stage and playing it: the stage number and target,
// a preview of gun 1, and the special items to take along. Owned items are free; others are
// paid in coins when the stage starts.
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

class ChooseItemLayer : public mc::Layer {
public:
    static constexpr int kTag = 1111;
    static constexpr int kGunTag = 1001;
    static constexpr int kChosenMarkTag = 10;
    static constexpr int kTutorialTag = 222;
    static constexpr int kStageTag = 121;
    static constexpr int kPauseTag = 1121;
    static constexpr int kTransitionZ = 100000;
    static constexpr int kNoMoneyNoticeZ = 100000;
    static constexpr int kCoinShopZ = 10001;

    static ChooseItemLayer* create();
    bool init() override;

    // Sets click status; the coin shop lifts it when it closes.
    void ForbidTouch(bool forbid) { clickStatus = forbid; }

    void menuChooseBigStageCallback(mc::Ref* sender);  // an item button
    void menuMainMenuCallBack(mc::Ref* sender);        // the start button
    void myNotification5(mc::Ref* sender);             // the start itself
    void menuCloseCallback(mc::Ref* sender);
    // The three ways to the start transition over the running scene.
    void StartCallback();
    void DoHealthDecAction();
    void menuDecHealthCallback(mc::Ref* sender);
    void ShowStageTarget();

    bool ccTouchBegan(mc::Touch* touch, mc::Event* event) override;

    mc::Sprite* board = nullptr;    // a child
    mc::Menu* itemMenu = nullptr;   // on the board
    mc::Menu* buttonMenu = nullptr; // start and close, on the board
    int chosenCost = 0;             // coins of the chosen items that are not owned
    bool clickStatus = false;       // while set only item 3 can be chosen; start and close do nothing
    bool started = false;           // no item can be toggled once the stage starts

private:
    void AddBoard();
    void AddStageNumber();
    void AddGunPreview();
    void AddItemButtons();
    void AddItemButton(int id, int column, bool firstStage);
    void AddButtons();
    // The no-money path: true when the coin shop opened (and holds the touch ban until it closes).
    bool ShowNoMoney();
    static mc::Node* RunningScene();
};
