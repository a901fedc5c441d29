#pragma once
// The first scene: the loading picture and the preloaded effects, then the main menu.
#include "engine/Layer.h"
#include "engine/Scene.h"

class LoadingLayer : public mc::Layer {
public:
    static LoadingLayer* create();
    static mc::Scene* scene();
    bool init() override;

    // Fires once, 2.0 s after the build: the main menu replaces the loading scene.
    void ScheduleSelector(float dt);
};
