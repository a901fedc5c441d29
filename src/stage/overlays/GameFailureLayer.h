#pragma once
// The failure overlay: the lost board with a random tip, and mall, retry and main menu.
#include "engine/Layer.h"
#include "engine/Sprite.h"

class GameFailureLayer : public mc::Layer {
public:
    static constexpr int kTipCount = 7;

    static GameFailureLayer* create();
    bool init() override;

    void menuMallCallback(mc::Ref* sender);
    void menuRetryCallback(mc::Ref* sender);
    void menuMainMenuCallback(mc::Ref* sender);
    void keyBackClicked() override;
    bool ccTouchBegan(mc::Touch* touch, mc::Event* event) override;

    // Buttons are ignored while a popup the overlay opened is on screen.
    bool isTouchBanned() const;

    mc::Sprite* board = nullptr;  // a child
    int tip = 1;                  // the tip picture shown, 1 to 7
    bool touchBan = false;

private:
    void AddBoardParts();
    void AddButtons();
};
