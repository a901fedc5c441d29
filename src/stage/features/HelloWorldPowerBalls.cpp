// Power-ball items: the handlers that start feeding power balls to the gun, the short flight of
// the item to the gun that loads the first ones, and the look of a power shot in flight. Later
// power balls are supplied shot by shot by FireShot while gunItemBallsLeft lasts.
#include <cstdio>

#include "common/CAudioMgr.h"
#include "data/CConfigFileMgr.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/SpriteFrameCache.h"
#include "stage/HelloWorld.h"
#include "stage/ShotSprite.h"
#include "stage/features/ItemSkill.h"
#include "ui/StageArt.h"

namespace {

// Tag of a power shot's flying picture on the shot sprite.
constexpr int kFlyViewTag = 1002;

}  // namespace

// ---- handlers

// Kinds 3, 5, 7 and 11 start where the item was released in screen space; 8 and 12 pass their
// point on unconverted.
void HelloWorld::StartPowerBallFeed(int kind, int balls, const mc::Vec2& at) {
    gunItemKind = kind;
    gunItemBallsLeft = balls;
    ++gunItemCarriers;
    const bool screenPoint = kind == 3 || kind == 5 || kind == 7 || kind == 11;
    const mc::Vec2 from = screenPoint ? convertToNodeSpace(at) : at;
    mc::Sprite* carrier = stageart::MakeSprite("point.png");
    if (!carrier) carrier = mc::Sprite::create();
    carrier->setPosition(from);
    addChild(carrier, 100000000, kind);
    const mc::Vec2 gunAt = gun ? gun->getPosition() : from;
    const mc::Vec2 to = from + (gunAt - from) * 0.6f;
    carrier->runAction(mc::Sequence::create(
        mc::MoveTo::create(0.1f, to),
        mc::CallFuncN::create(this, callfuncN_selector(HelloWorld::ColorBallActionCallBack1))));
}

// The rainbow item reads the button's level-4 mark without taking it: the loading step does.
void HelloWorld::HandFunctionBall(const mc::Vec2& at) {
    const int level = buttonItemMaxLevel ? 4 : itemskill::PlayerLevel(3);
    StartPowerBallFeed(3, itemskill::Find(3, level).other, at);
}

void HelloWorld::HandShotBomb(const mc::Vec2& at) {
    const bool fromButton = buttonItemMaxLevel;
    const int level = TakeButtonLevel(5);
    if (fromButton) shotBombFromButton = true;
    StartPowerBallFeed(5, itemskill::Find(5, level).other, at);
}

void HelloWorld::HandFirBall(const mc::Vec2& at) {
    const bool fromButton = buttonItemMaxLevel;
    const int level = TakeButtonLevel(7);
    if (fromButton) fireBallFromButton = true;
    StartPowerBallFeed(7, itemskill::Find(7, level).other, at);
}

void HelloWorld::HandMutiChangeColor(const mc::Vec2& at) {
    StartPowerBallFeed(8, itemskill::Find(8, itemskill::PlayerLevel(8)).other, at);
}

// Always a single clearing ball.
void HelloWorld::HandClearSameBalls(const mc::Vec2& at) { StartPowerBallFeed(11, 1, at); }

void HelloWorld::HandSingleColor(const mc::Vec2& at) {
    StartPowerBallFeed(12, itemskill::Find(12, itemskill::PlayerLevel(12)).other, at);
}

// ---- loading

// The item reached the gun: its first one or two power balls are loaded.
void HelloWorld::ColorBallActionCallBack1(mc::Node* carrier) {
    const int kind = carrier->getTag();
    carrier->removeFromParent();
    if (gunItemCarriers > 0) --gunItemCarriers;
    if (!gun) return;
    if (mc::Sprite* flash = stageart::MakeSprite("Feedback_0.png")) {
        flash->setPosition(gun->getPosition());
        flash->setScale(2.f);
        addChild(flash, 100000000);
        flash->runAction(mc::Sequence::create(
            mc::Spawn::create(mc::FadeTo::create(0.6f, 50), mc::ScaleTo::create(0.6f, 4.f)), mc::RemoveSelf::create()));
    }
    if (kind == 8 || kind == 12) {
        std::vector<int> present;
        AcquireCurrentBallTypes(present);
        // With no colour ball on the paths (only beetles, coins or birds) the stage's own
        // colours stand in, so that a painted ball never takes a colour the stage has no
        // pictures for.
        EraseCoinAndBirdBall(present);
        GenerateAddBalls(present);
        gun->UpdateCurBallColor(present);
    }
    const int level = TakeButtonLevel(kind);
    // The clearing item is one ball whatever its data says. The balls loaded here count
    // against the item's balls, so that it yields as many as its handler promised even when
    // the handler and this step read different levels (an item button's mark is taken by one).
    int count = kind == 11 || itemskill::Find(kind, level).other < 2 ? 1 : 2;
    if (gunItemBallsLeft >= 1 && count > gunItemBallsLeft) count = gunItemBallsLeft;
    gun->UpdateToPowerBall(kind, count);
    gunItemBallsLeft -= count;
    if (gunItemBallsLeft < 1) gunItemKind = 0;
    CAudioMgr::instance().PlayEffect("colorball.mp3");
}

// ---- a power shot in flight

// The shot itself shows the empty frame; this picture of its kind rides on it. Colour shots
// (8, 12) also carry the colour they will paint, so the player sees it before the hit.
void HelloWorld::AddFlyViewToBall(mc::Sprite* shot, int kind) {
    if (!shot) return;
    const mc::Vec2 centre(shot->getContentSize().width / 2, shot->getContentSize().height / 2);
    if ((kind == 8 || kind == 12) && gun) {
        const auto& balls = CConfigFileMgr::instance().GetBallDesInfo();
        auto des = balls.find(gun->propColour);
        if (des != balls.end()) {
            if (mc::Sprite* colour = stageart::MakeSprite(des->second.name)) {
                colour->setPosition(centre);
                colour->setScale(0.7f);
                shot->addChild(colour, 0);
            }
        }
    }
    mc::Sprite* look = stageart::MakePowerBallPicture(kind);
    if (!look) return;
    look->setPosition(centre);
    shot->addChild(look, 1, kFlyViewTag);
}
