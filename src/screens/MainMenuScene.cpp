#include "screens/MainMenuScene.h"

#include "screens/MainMenuBgLayer.h"
#include "screens/MainMenuLayer.h"

mc::Scene* MainMenuScene::scene() {
    mc::Scene* s = mc::Scene::create();
    // The z orders put the nearer layers, which travel farther, in front.
    if (auto* bg = MainMenuBgLayer_1::create()) s->addChild(bg, 0);
    if (auto* bg = MainMenuBgLayer_3::create()) s->addChild(bg, 1);
    if (auto* bg = MainMenuBgLayer_2::create()) s->addChild(bg, 2);
    if (auto* bg = MainMenuBgLayer_4::create()) s->addChild(bg, 3);
    if (auto* menu = MainMenuLayer::create()) s->addChild(menu, 10, kMenuTag);
    return s;
}
