#include "screens/MainMenuScene.h"

#include "engine/StaticLayer.h"
#include "screens/MainMenuBgLayer.h"
#include "screens/MainMenuLayer.h"

mc::Scene* MainMenuScene::scene() {
    mc::Scene* s = mc::Scene::create();
    // The z orders put the nearer layers, which travel farther, in front. Once their descent
    // is over they hold still, and the static layer draws them as one composed picture.
    mc::StaticLayer* backdrop = mc::StaticLayer::create();
    s->addChild(backdrop, 0);
    if (auto* bg = MainMenuBgLayer_1::create()) backdrop->addChild(bg, 0);
    if (auto* bg = MainMenuBgLayer_3::create()) backdrop->addChild(bg, 1);
    if (auto* bg = MainMenuBgLayer_2::create()) backdrop->addChild(bg, 2);
    if (auto* bg = MainMenuBgLayer_4::create()) backdrop->addChild(bg, 3);
    if (auto* menu = MainMenuLayer::create()) s->addChild(menu, 10, kMenuTag);
    return s;
}
