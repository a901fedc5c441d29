#pragma once
// The victory overlay: the stars won, the score and best score, and next, retry and main menu.
// Built, it opens the next stage and unlocks the big stages the stars now pay for.
#include "engine/LabelAtlas.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

class GameVictoryLayer : public mc::Layer {
public:
    static constexpr int kScoreTag = 1011;
    static constexpr int kBestTag = 1012;
    // The light of DelayBack shines between the score box and its text.
    static constexpr int kTextZ = 1;
    static constexpr int kStarZ = 10;
    static constexpr int kFlashZ = 100000;

    static GameVictoryLayer* create();
    bool init() override;

    // Sets the two labels and the number of stars the landing panel shows.
    void AdjustGameShow(int score, int best, int stars);

    void MoveBack();  // the panel has landed
    void DelayBack(float dt);
    void StarBack(mc::Node* star);

    void menuNextCallback(mc::Ref* sender);
    void menuRetryCallback(mc::Ref* sender);
    void menuMainMenuCallback(mc::Ref* sender);
    void keyBackClicked() override;
    bool ccTouchBegan(mc::Touch* touch, mc::Event* event) override;

    // Buttons are ignored while a popup the overlay opened is on screen.
    bool isTouchBanned() const;

    mc::Sprite* panel = nullptr;  // a child
    mc::LabelAtlas* scoreLabel = nullptr;
    mc::LabelAtlas* bestLabel = nullptr;
    int score = 0;
    int bestScore = 0;
    int stars = 0;
    int playedStage = 1;  // the current stage when the overlay was built
    int nextStage = 2;
    bool touchBan = false;

private:
    void AddPanelParts();
    void AddButtons();
    void OpenNextStage();
    void AddStar(int i);
};
