#pragma once
// The start transition: two curtains sweep across the screen, then the stage scene replaces
// whatever runs. Added over the stage map or the item choice overlay; never dismissed.
#include "engine/Layer.h"
#include "engine/Sprite.h"

class GameInLoadingLayer : public mc::Layer {
public:
    static constexpr int kZOrder = 100000;
    static GameInLoadingLayer* create();
    bool init() override;

    // Fires once, 0.6 s after the build.
    void GoToStageScheduleSelector(float dt);

    mc::Sprite* leftCurtain = nullptr;  // children
    mc::Sprite* rightCurtain = nullptr;
};
