#pragma once
// A scene that shows the engine at work while the game's own screens are not there: marbles
// that move, scale, turn and fade, a particle fountain, a button that reacts, and a digit
// label counting frames.
#include "engine/Layer.h"

namespace mc {
class LabelAtlas;
class Scene;
class Sprite;
}  // namespace mc

class DemoLayer : public mc::Layer {
public:
    static DemoLayer* create();
    bool init() override;
    void onEnter() override;
    void update(float dt) override;
    void keyBackClicked() override;
    void menuButtonCallback(mc::Ref* sender);

    long frames() const { return frames_; }
    int presses() const { return presses_; }

private:
    void addMarbles();
    void addFountain();
    void addButton();

    mc::LabelAtlas* counter_ = nullptr;
    mc::Sprite* marbles_[5] = {};
    mc::Sprite* centre_ = nullptr;
    long frames_ = 0;
    int presses_ = 0;
};

mc::Scene* CreateDemoScene();
