/*
 * Puts together a self-running scene: init builds the children, onEnter starts their endless
 * actions, and update then counts frames into the label. The button and the back key share one
 * callback, which counts presses and acts on the centre marble. Sprites, label and fountain take
 * their pictures from the texture cache by name, so the art is registered before they are built. A
 * child that cannot be created is left out, and later code checks its pointer.
 */
#include "host/DemoScene.h"

#include <string>

#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/LabelAtlas.h"
#include "engine/Menu.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "host/DemoArt.h"

namespace {

// The row of marbles takes these in order; button presses cycle through the same five.
const mc::Color3B kColours[] = {{235, 70, 70}, {80, 200, 90}, {70, 130, 240}, {245, 210, 60}, {190, 90, 220}};

mc::Action* Forever(mc::ActionInterval* a) { return mc::RepeatForever::create(a); }

}  // namespace

// Two-step creation: a layer whose init fails is deleted here, and a good one is autoreleased, so
// the caller must add it to a parent or retain it.
DemoLayer* DemoLayer::create() {
    auto* layer = new DemoLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool DemoLayer::init() {
    if (!mc::Layer::init()) return false;
    // Must come before the children below, which look the pictures up by name.
    RegisterDemoArt();
    addChild(mc::LayerColor::create(mc::Color4B(20, 28, 48, 255)), -10);
    addMarbles();
    addFountain();
    addButton();
    counter_ = mc::LabelAtlas::create("0", "demo/digits.png", kDemoDigitWidth, kDemoDigitHeight, '0');
    if (counter_) {
        // The y is 480 - 16 - 32 = 432, which leaves a 16 unit gap above a 32 unit digit.
        counter_->setPosition(16.f, 480.f - 16.f - kDemoDigitHeight);
        addChild(counter_, 5);
    }
    // Without this keyBackClicked would not be called.
    setKeypadEnabled(true);
    scheduleUpdate();
    return true;
}

// Five marbles, each showing one kind of action.
void DemoLayer::addMarbles() {
    for (int i = 0; i < 5; ++i) {
        mc::Sprite* ball = mc::Sprite::create("demo/ball.png");
        if (!ball) continue;
        ball->setColor(kColours[i]);
        // The row runs from x = 120 to 120 + 140 * 4 = 680.
        ball->setPosition(120.f + 140.f * float(i), 330.f);
        addChild(ball, 1);
        marbles_[i] = ball;
    }
    centre_ = mc::Sprite::create("demo/ball.png");
    if (centre_) {
        centre_->setPosition(400.f, 240.f);
        centre_->setScale(0.6f);
        addChild(centre_, 2);
    }
}

// Actions start once the layer runs, so that they count from the first frame on screen.
void DemoLayer::onEnter() {
    mc::Layer::onEnter();
    for (int i = 0; i < 5; ++i) {
        mc::Sprite* ball = marbles_[i];
        if (!ball) continue;
        mc::ActionInterval* action = nullptr;
        switch (i) {
            case 0:
                // The two moves cancel out, 160 down and 160 up, so the marble does not drift
                // however often the pair repeats.
                action = mc::Sequence::create({mc::EaseExponentialInOut::create(mc::MoveBy::create(1.2f, mc::Vec2(0, -160))),
                                               mc::EaseExponentialInOut::create(mc::MoveBy::create(1.2f, mc::Vec2(0, 160)))});
                break;
            case 1: action = mc::Sequence::create({mc::ScaleTo::create(0.8f, 1.6f), mc::ScaleTo::create(0.8f, 0.6f)}); break;
            case 2: action = mc::RotateBy::create(2.f, 360.f); break;
            case 3: action = mc::Sequence::create({mc::FadeOut::create(1.f), mc::FadeIn::create(1.f)}); break;
            default:
                // The second tint is the fifth marble's own starting colour, so the cycle joins up
                // without a jump.
                action = mc::Sequence::create({mc::TintTo::create(1.f, 60, 240, 240), mc::TintTo::create(1.f, 190, 90, 220)});
                break;
        }
        ball->runAction(Forever(action));
    }
    if (centre_) {
        mc::BezierConfig loop;
        // The points are relative to the start. Ending at (0, 0) closes the loop, so each round
        // begins where the last one ended.
        loop.controlPoint_1 = mc::Vec2(250.f, 120.f);
        loop.controlPoint_2 = mc::Vec2(-250.f, 120.f);
        loop.endPosition = mc::Vec2(0.f, 0.f);
        centre_->runAction(Forever(mc::BezierBy::create(3.f, loop)));
    }
}

void DemoLayer::addFountain() {
    mc::ParticleConfig c;
    c.maxParticles = 150;
    c.emissionRate = 100.f;
    // A negative duration keeps the fountain emitting without end.
    c.duration = -1.f;
    c.angle = 90.f, c.angleVar = 25.f;
    c.speed = 220.f, c.speedVar = 40.f;
    c.gravity = mc::Vec2(0.f, -300.f);
    // At 100 particles a second living 1.4 seconds on average, about 140 are alive at once, just
    // under the cap of 150.
    c.life = 1.4f, c.lifeVar = 0.3f;
    c.startSize = 22.f, c.startSizeVar = 6.f;
    c.endSize = 6.f;
    c.startColor = mc::Color4F(1.f, 0.8f, 0.3f, 1.f);
    // Alpha falls to 0, so particles fade out rather than vanish at the end of their life.
    c.endColor = mc::Color4F(1.f, 0.2f, 0.1f, 0.f);
    c.startColorVar = c.endColorVar = mc::Color4F(0.f, 0.f, 0.f, 0.f);
    c.posVar = mc::Vec2(10.f, 0.f);
    c.blend = mc::BlendFunc::additive();
    c.textureFileName = "demo/glow.png";
    mc::ParticleSystemQuad* fountain =
        mc::ParticleSystemQuad::createWithConfig(c, mc::TextureCache::instance().addImage("demo/glow.png"));
    if (!fountain) return;
    fountain->setPosition(400.f, 40.f);
    addChild(fountain, 0);
}

void DemoLayer::addButton() {
    // The third picture is for the disabled state and is the same as the normal one.
    auto* item = mc::MenuItemImage::create("demo/button.png", "demo/button_down.png", "demo/button.png", this,
                                           menu_selector(DemoLayer::menuButtonCallback));
    if (!item) return;
    // The null ends the variable argument list of items and must stay last.
    mc::Menu* menu = mc::Menu::create(item, nullptr);
    menu->setPosition(680.f, 60.f);
    addChild(menu, 4);
}

// Each press bursts the centre marble and changes its colour.
void DemoLayer::menuButtonCallback(mc::Ref*) {
    // Counted even when there is no centre marble. The count rises before it picks a colour, so
    // the first press uses entry 1 and the fifth wraps to entry 0.
    ++presses_;
    if (!centre_) return;
    centre_->setColor(kColours[presses_ % 5]);
    // Ends at 0.6, the marble's resting scale. The endless loop changes only position, so both
    // actions can run together.
    centre_->runAction(mc::Sequence::create({mc::ScaleTo::create(0.1f, 1.2f), mc::ScaleTo::create(0.2f, 0.6f)}));
}

void DemoLayer::keyBackClicked() { menuButtonCallback(this); }

void DemoLayer::update(float) {
    ++frames_;
    if (counter_) counter_->setString(std::to_string(frames_));
}

// If the layer cannot be made, the scene is returned empty.
mc::Scene* CreateDemoScene() {
    mc::Scene* scene = mc::Scene::create();
    if (DemoLayer* layer = DemoLayer::create()) scene->addChild(layer, 0);
    return scene;
}
