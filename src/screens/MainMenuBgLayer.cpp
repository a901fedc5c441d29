/*
 * Each init places its layer's pictures in a tall world and then calls StartDescent, which creates
 * the guide and leaves the rest to two actions: one moves the guide, the other moves the layer
 * after it. The pictures themselves stay still inside the layer. In every call the guide starts
 * 240 points below the world's top, half of the 480 shown.
 */
#include "screens/MainMenuBgLayer.h"

#include "engine/ActionInterval.h"

mc::Sprite* MainMenuBgLayer::AddPicture(const char* file, const mc::Vec2& anchor, const mc::Vec2& at, int z) {
    mc::Sprite* s = mc::Sprite::create(file);
    if (!s) return nullptr;
    s->setAnchorPoint(anchor);
    s->setPosition(at);
    addChild(s, z);
    return s;
}

void MainMenuBgLayer::StartDescent(float height, float guideStartY, float delay, float panTime) {
    worldHeight = height;
    guide = mc::Sprite::create("point.png");
    // An empty sprite will do, since the guide is never seen; only its position matters to the
    // follow and the pan.
    if (!guide) guide = mc::Sprite::create();
    guide->setVisible(false);
    guide->setPosition(400.f, guideStartY);
    addChild(guide);
    // Placed where the follow will hold it, so the first frame already shows the top.
    setPosition(0.f, 240.f - guideStartY);
    runAction(mc::Follow::create(guide, mc::Rect(0.f, 0.f, 800.f, height)));
    guide->runAction(mc::Sequence::create(mc::DelayTime::create(delay), mc::MoveTo::create(panTime, mc::Vec2(400.f, 240.f))));
}

bool MainMenuBgLayer_1::init() {
    AddPicture("MainMenu_Long.jpg", mc::Vec2(0.5f, 0.f), mc::Vec2(400.f, 0.f));
    StartDescent(854.f, 614.f, 0.8f, 1.f);
    return true;
}

bool MainMenuBgLayer_2::init() {
    AddPicture("ui_mainmenu_bg.png", mc::Vec2(0.5f, 0.f), mc::Vec2(400.f, 0.f));
    AddPicture("ui_mainmenu_dao_1.png", mc::Vec2(0.5f, 0.5f), mc::Vec2(400.f, 1100.f));
    // The start must stay height minus 240: here 1400 - 240 = 1160, so this layer travels 1160 -
    // 240 = 920 points.
    StartDescent(1400.f, 1160.f, 0.3f, 1.5f);
    return true;
}

bool MainMenuBgLayer_3::init() {
    AddPicture("ui_mainmenu_yun_hou.png", mc::Vec2(0.5f, 0.f), mc::Vec2(400.f, 480.f));
    AddPicture("ui_mainmenu_dao_0.png", mc::Vec2(0.5f, 0.5f), mc::Vec2(400.f, 766.f));
    StartDescent(1066.f, 826.f, 0.3f, 1.5f);
    return true;
}

bool MainMenuBgLayer_4::init() {
    AddPicture("ui_mainmenu_yun_qian.png", mc::Vec2(0.5f, 0.f), mc::Vec2(400.f, 480.f));
    // The mirrored copy begins 936 points above the first, and another 936 reach the world height
    // of 2352.
    if (mc::Sprite* flipped = AddPicture("ui_mainmenu_yun_qian.png", mc::Vec2(0.5f, 0.f), mc::Vec2(400.f, 1416.f))) {
        flipped->setFlipY(true);
    }
    StartDescent(2352.f, 2112.f, 0.3f, 1.5f);
    return true;
}
