#pragma once
// The four background layers of the main menu. Each follows an invisible guide sprite inside a
// world box 800 points wide and as high as the layer's pictures; the guide starts near the top
// and moves down to (400, 240), so each layer pans from its top to its bottom 480 points.
#include "engine/Layer.h"
#include "engine/Sprite.h"

class MainMenuBgLayer : public mc::Layer {
public:
    mc::Sprite* guide = nullptr;  // the followed "point.png"; a child
    float worldHeight = 0.f;

protected:
    // Adds a picture at the given anchor and position (nothing when the file is missing).
    mc::Sprite* AddPicture(const char* file, const mc::Vec2& anchor, const mc::Vec2& at, int z = 0);
    // The guide at its start, the camera follow, and after delay the pan of panTime seconds.
    void StartDescent(float height, float guideStartY, float delay, float panTime);

    template <class T>
    static T* Make() {
        T* layer = new T();
        if (!layer->init()) {
            delete layer;
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }
};

class MainMenuBgLayer_1 : public MainMenuBgLayer {
public:
    static MainMenuBgLayer_1* create() { return Make<MainMenuBgLayer_1>(); }
    bool init() override;
};

class MainMenuBgLayer_2 : public MainMenuBgLayer {
public:
    static MainMenuBgLayer_2* create() { return Make<MainMenuBgLayer_2>(); }
    bool init() override;
};

class MainMenuBgLayer_3 : public MainMenuBgLayer {
public:
    static MainMenuBgLayer_3* create() { return Make<MainMenuBgLayer_3>(); }
    bool init() override;
};

class MainMenuBgLayer_4 : public MainMenuBgLayer {
public:
    static MainMenuBgLayer_4* create() { return Make<MainMenuBgLayer_4>(); }
    bool init() override;
};
