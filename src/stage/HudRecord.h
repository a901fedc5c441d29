#pragma once
// Heads-up display pictures the stage updates; all are owned by the scene graph.
namespace mc {
class LabelAtlas;
class MenuItem;
class ProgressTimer;
class Sprite;
}  // namespace mc

struct HudRecord {
    mc::LabelAtlas* coinLabel = nullptr;
    mc::LabelAtlas* scoreLabel = nullptr;
    mc::Sprite* progressBar = nullptr;
    mc::ProgressTimer* starBars[3] = {nullptr, nullptr, nullptr};
    bool starMarked[3] = {false, false, false};
    mc::MenuItem* shopButton = nullptr;
    mc::LabelAtlas* targetLabel = nullptr;  // counted targets (birds, beetles, coins)
};
