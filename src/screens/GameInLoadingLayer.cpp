/*
 * Closes two curtains over the screen in 0.5 s and, on a 0.6 s timer set in init, enters the
 * current stage, so the move is over before the scenes change.
 */
#include "screens/GameInLoadingLayer.h"

#include "app/SceneFlow.h"
#include "bridge/CJniCALLMgr.h"
#include "engine/ActionInterval.h"
#include "engine/Clock.h"

namespace {

constexpr int kCurtainZ = 100000000;

// The anchor sets which edge travels: with x = 1 the left picture's right edge goes from 0 to 800.
// An empty sprite stands in for a missing picture.
mc::Sprite* Curtain(const char* file, const mc::Vec2& anchor, float fromX, float toX) {
    mc::Sprite* s = mc::Sprite::create(file);
    if (!s) s = mc::Sprite::create();
    s->setAnchorPoint(anchor);
    s->setPosition(fromX, 240.f);
    s->runAction(mc::MoveTo::create(0.5f, mc::Vec2(toX, 240.f)));
    return s;
}

}  // namespace

GameInLoadingLayer* GameInLoadingLayer::create() {
    auto* layer = new GameInLoadingLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool GameInLoadingLayer::init() {
    mc::Clock::instance().reseedRandom();
    // Each starts just off its edge and ends covering the opposite half.
    leftCurtain = Curtain("loading_left.png", mc::Vec2(1.f, 0.5f), 0.f, 800.f);
    rightCurtain = Curtain("loading_right.png", mc::Vec2(0.f, 0.5f), 800.f, 0.f);
    addChild(leftCurtain, kCurtainZ);
    addChild(rightCurtain, kCurtainZ);
    CJniCALLMgr::instance().SendAdsEvent(0, 0, 0);
    schedule(schedule_selector(GameInLoadingLayer::GoToStageScheduleSelector), 0.6f);
    return true;
}

void GameInLoadingLayer::GoToStageScheduleSelector(float) {
    // A schedule repeats, so it is cancelled first to enter the stage just once.
    unschedule(schedule_selector(GameInLoadingLayer::GoToStageScheduleSelector));
    sceneflow::EnterCurrentStage();
}
