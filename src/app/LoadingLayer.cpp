/*
 * Builds the opening scene: one layer that shows a picture, preloads effects and starts a
 * two-second timer whose callback moves on to the main menu.
 */
#include "app/LoadingLayer.h"

#include "common/CAudioMgr.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "screens/MainMenuScene.h"

namespace {

// Effects the first screens play at once; music and the stage's other sounds load on use.
const char* const kPreloadedEffects[] = {
    "collapse_1.mp3",     "match_1.mp3",    "match_2.mp3",     "match_3.mp3",
    "match_4.mp3",        "button_click.mp3", "StageUnlock.mp3", "SwiftLevel.mp3",
    "SwiftScene.mp3",     "BombSound.mp3",  "WindowSlide.mp3"};

}  // namespace

LoadingLayer* LoadingLayer::create() {
    auto* layer = new LoadingLayer();
    // A layer whose init fails is deleted here, before the autorelease pool knows of it; scene()
    // then returns a scene without the layer.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

mc::Scene* LoadingLayer::scene() {
    mc::Scene* s = mc::Scene::create();
    if (LoadingLayer* layer = create()) s->addChild(layer, 0);
    return s;
}

bool LoadingLayer::init() {
    mc::Clock::instance().reseedRandom();
    // A picture that cannot be created is skipped: init still sets the timer, so the menu follows
    // anyway.
    if (mc::Sprite* picture = mc::Sprite::create("loading.png")) {
        picture->setAnchorPoint(mc::Vec2(0.5f, 0.5f));
        picture->setPosition(400.f, 240.f);
        addChild(picture, 0);
    }
    for (const char* effect : kPreloadedEffects) CAudioMgr::instance().PreloadEffect(effect);
    schedule(schedule_selector(LoadingLayer::ScheduleSelector), 2.0f);
    return true;
}

void LoadingLayer::ScheduleSelector(float) {
    // The timer is removed before the scene change, so it cannot ask for a second replacement.
    unschedule(schedule_selector(LoadingLayer::ScheduleSelector));
    mc::Director::instance().replaceScene(MainMenuScene::scene());
}
