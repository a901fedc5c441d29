#pragma once
// The main-menu scene: the menu layer over the four parallax background layers.
#include "engine/Scene.h"

class MainMenuScene {
public:
    static constexpr int kMenuTag = 110;
    // A new scene with MainMenuLayer (z 10, tag 110) and MainMenuBgLayer_1, _3, _2, _4 at z 0..3.
    static mc::Scene* scene();
};
