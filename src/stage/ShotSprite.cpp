// The gun: picture from "Guns.xml" with its level's parts, its two balls and the shot status.
#include "stage/ShotSprite.h"

#include <cstdio>

#include "data/CConfigFileMgr.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/SpriteFrameCache.h"
#include "progress/CGameStatusMgr.h"
#include "ui/StageArt.h"

namespace {

// Both balls carry this tag under the gun picture, so a lookup by tag can't tell them apart; the
// code goes through currentBall and nextBall instead. The power tag is looked up inside one ball,
// so the two balls can share it too.
constexpr int kBallTag = 2;
constexpr int kPowerTag = 100;
constexpr int kShotPartTag = 10000;

const GunDes* FindGun(int id) {
    const auto& guns = CConfigFileMgr::instance().GetGunDesInfo();
    auto it = guns.find(id);
    return it == guns.end() ? nullptr : &it->second;
}

const BallDesInfo* FindBall(int type) {
    const auto& balls = CConfigFileMgr::instance().GetBallDesInfo();
    auto it = balls.find(type);
    return it == balls.end() ? nullptr : &it->second;
}

// The gun named by the running stage's "Gun" element; its spot scales size the two balls.
const GunDes* StageGun() {
    // The stage number is clamped before the lookup. A stage missing from the table, or one naming
    // an unknown gun, yields null, which BuildGun handles.
    const int stage = CGameStatusMgr::ClampStage(CGameStatusMgr::instance().getStage());
    const auto& table = CConfigFileMgr::instance().GetSceneInfo(0);
    auto it = table.find(stage);
    return it == table.end() ? nullptr : FindGun(it->second.gunId);
}

mc::SpriteFrame* Frame(const char* name) { return mc::SpriteFrameCache::instance().findSpriteFrame(name); }

}  // namespace

// The gun comes back autoreleased, so the caller has to add it to a parent or retain it to keep
// it.
ShotSprite* ShotSprite::create() {
    ShotSprite* gun = new ShotSprite();
    if (gun->BuildGun()) {
        gun->autorelease();
        return gun;
    }
    gun->release();
    return nullptr;
}

// The order matters: the frame lists load before any picture is made from them, and gunPicture
// must exist before the level parts and balls are attached to it.
bool ShotSprite::BuildGun() {
    mc::SpriteFrameCache& frames = mc::SpriteFrameCache::instance();
    frames.addSpriteFramesWithFile("EmptySource.plist");
    frames.addSpriteFramesWithFile("Gun.plist");
    currentGun_ = FindGun(CGameStatusMgr::instance().GetCurGunID());
    stageGun_ = StageGun();
    if (!stageGun_) stageGun_ = currentGun_;
    gunPicture = currentGun_ ? stageart::MakeSprite(currentGun_->path) : nullptr;
    // A gun without its picture still shoots: the balls sit on an empty sprite.
    if (!gunPicture) gunPicture = mc::Sprite::create();
    gunPicture->setAnchorPoint(mc::Vec2(0.5f, 0.5f));
    addChild(gunPicture, 0);
    // Two guns take part: the player's current gun gives the picture and the ball spots, while the
    // stage's gun gives the ball scales.
    if (currentGun_) {
        currentSpot = mc::Vec2(currentGun_->shotPosX, currentGun_->shotPosY);
        nextSpot = mc::Vec2(currentGun_->waitPosX, currentGun_->waitPosY);
        AddLevelParts(*currentGun_);
    }
    if (stageGun_) {
        currentScale = stageGun_->shotScale;
        nextScale = stageGun_->waitScale;
    }
    currentBall = mc::Sprite::create();
    nextBall = mc::Sprite::create();
    for (mc::Sprite* ball : {currentBall, nextBall}) {
        ball->setAnchorPoint(mc::Vec2(0.5f, 0.5f));
        ball->setRotation(-90.f);
        gunPicture->addChild(ball, 1, kBallTag);
    }
    currentBall->setPosition(currentSpot);
    currentBall->setScale(currentScale);
    nextBall->setPosition(nextSpot);
    nextBall->setScale(nextScale);
    return true;
}

void ShotSprite::AddLevelParts(const GunDes& des) {
    const int level = CGameStatusMgr::instance().GetGunLevel(CGameStatusMgr::instance().GetCurGunID());
    stageart::AddGunLevelParts(gunPicture, des, level, stageart::PartTurn::Turned);
}

// An unknown colour returns before anything is touched, so the ball keeps its earlier frame and
// animation.
void ShotSprite::ShowBallColour(mc::Sprite* ball, int c) {
    const BallDesInfo* des = FindBall(c);
    if (!des) return;
    // This ends the previous colour's endless roll, but also a running ScaleTo, which is why
    // UpdateNextBall starts the growth after calling this.
    ball->stopAllActions();
    if (mc::SpriteFrame* f = Frame(des->name)) ball->setDisplayFrame(f);
    char format[64];
    // The doubled percent sign survives this first formatting: a name "x" gives "x_%d.png", the
    // pattern for the frame numbers. A count of 5 then runs frames 0 to 4.
    std::snprintf(format, sizeof format, "%s_%%d.png", des->moveFrameName);
    if (des->moveFrameCount > 0 && des->moveFrameName[0] != '\0') {
        const float delay = des->moveFrameInternal > 0.f ? des->moveFrameInternal : 0.05f;
        if (mc::Animate* roll = stageart::MakeFrameAnimation(format, 0, des->moveFrameCount - 1, delay)) {
            ball->runAction(mc::RepeatForever::create(roll));
        }
    }
}

// The ball and which must name the same ball: switching on goes by which, switching off by the
// pointer.
void ShotSprite::ShowPower(mc::Sprite* ball, bool power, int which) {
    if (power) {
        ShowPropsViewInPos(which);
    } else {
        ball->removeChildByTag(kPowerTag);
    }
}

// Each call shifts the pair by one, so two calls replace both. From 3 and 4, UpdateBalls(1, 2)
// passes through 4 and 1 and ends at 1 and 2.
void ShotSprite::UpdateBalls(int current, int next) {
    UpdateNextBall(current);
    UpdateNextBall(next);
}

// Only colours shift here. The power flags are drawn as they stand, so UpdateNextPowerBall has to
// run first when they should move along.
void ShotSprite::UpdateNextBall(int c) {
    currentColour = nextColour;
    nextColour = c;
    currentBall->setPosition(currentSpot);
    currentBall->setScale(currentScale);
    ShowBallColour(currentBall, currentColour);
    ShowPower(currentBall, currentPower, 1);
    ShowBallColour(nextBall, nextColour);
    ShowPower(nextBall, nextPower, 2);
    nextBall->setPosition(nextSpot);
    nextBall->setScale(0.1f);
    nextBall->runAction(mc::ScaleTo::create(0.1f, nextScale));
}

void ShotSprite::SwitchBall() {
    // The flags swap before the redraw that reads them. With colours 3 and 5, passing 3 on makes 5
    // current and 3 next.
    std::swap(currentPower, nextPower);
    UpdateNextBall(currentColour);
}

void ShotSprite::UpdateBallType(int current, int next) {
    if (current != -1 && !currentPower) {
        currentColour = current;
        ShowBallColour(currentBall, current);
    }
    if (next != -1 && !nextPower) {
        nextColour = next;
        ShowBallColour(nextBall, next);
    }
}

// Moves the flags only; the power pictures follow at the next UpdateNextBall.
void ShotSprite::UpdateNextPowerBall(bool flag) {
    currentPower = nextPower;
    nextPower = flag;
}

void ShotSprite::ShowShooting() {
    // The status stays 1 until ShotScheduleSelector runs, which also undoes the shifts below. An
    // UpdateNextBall in between puts the balls back on their spots early but leaves the status
    // alone.
    shotStatus = 1;
    currentBall->setPosition(currentSpot.x, currentSpot.y - 7.f);
    nextBall->setPosition(nextSpot.x, nextSpot.y - 5.f);
    if (currentGun_) {
        if (mc::SpriteFrame* f = Frame(currentGun_->path1)) gunPicture->setDisplayFrame(f);
    }
    scheduleOnce(schedule_selector(ShotSprite::ShotScheduleSelector), 0.2f);
}

void ShotSprite::ShotScheduleSelector(float) {
    currentBall->setPosition(currentSpot);
    nextBall->setPosition(nextSpot);
    shotStatus = 0;
    if (currentGun_) {
        if (mc::SpriteFrame* f = Frame(currentGun_->path)) gunPicture->setDisplayFrame(f);
    }
}

void ShotSprite::ShotAnimate() { gunPicture->removeChildByTag(kShotPartTag); }

// The colours stay, so both balls go on as plain balls of the colour they already show.
void ShotSprite::ResetAllPropInfo() {
    currentPower = false;
    nextPower = false;
    propType = 0;
    currentBall->removeChildByTag(kPowerTag);
    nextBall->removeChildByTag(kPowerTag);
}

void ShotSprite::UpdateToPowerBall(int kind, int count) {
    // Set before the pictures are made, because ShowPropsViewInPos picks the look by propType.
    propType = kind;
    // Only these two kinds draw a random colour; for others propColour keeps its old value. The
    // empty check also guards the modulo against zero.
    if ((kind == 8 || kind == 12) && !powerColours.empty()) {
        propColour = powerColours[size_t(lrand48() % long(powerColours.size()))];
    }
    currentPower = true;
    ShowPropsViewInPos(1);
    // A count of 1 leaves the next ball's flag and picture as they were.
    if (count >= 2) {
        nextPower = true;
        ShowPropsViewInPos(2);
    }
}

void ShotSprite::UpdateCurBallColor(const std::vector<int>& list) {
    powerColours.clear();
    for (int c : list) {
        // Duplicates are kept and weight the later draw: {3, 3, 20, 5} becomes {3, 3, 5}, so 3
        // comes up about two times in three.
        if (c != 20 && c != 21) powerColours.push_back(c);
    }
    if (powerColours.empty()) powerColours.push_back(1);
}

// The power ball's look in the gun: the GunShowFrame animation of its kind on the ball's colour.
void ShotSprite::ShowPropsViewInPos(int which) {
    // Any value other than 1 means the next ball.
    mc::Sprite* ball = which == 1 ? currentBall : nextBall;
    const int colour = which == 1 ? currentColour : nextColour;
    // Removed before the early returns below, so looks never stack up and a failed lookup leaves
    // no old picture behind.
    ball->removeChildByTag(kPowerTag);
    const BallDesInfo* des = FindBall(colour);
    if (!des) return;
    auto look = des->functions.find(propType);
    // The gun look is the second entry of the kind's list, so a list with fewer than two falls
    // back to the plain picture.
    if (look == des->functions.end() || look->second.size() < 2) {
        ShowPlainPowerLook(ball);
        return;
    }
    const ActionDes& gunLook = look->second[1];
    char name[64];
    std::snprintf(name, sizeof name, "%s_0.png", gunLook.frameName);
    mc::Sprite* picture = stageart::MakeSprite(name);
    if (!picture) return;
    std::snprintf(name, sizeof name, "%s_%%d.png", gunLook.frameName);
    if (gunLook.frameCount > 0) {
        if (mc::Animate* run = stageart::MakeFrameAnimation(name, 0, gunLook.frameCount - 1, gunLook.frameInternal)) {
            picture->runAction(mc::RepeatForever::create(run));
        }
    }
    // Child positions count from the ball's lower left corner, so half its size centres the
    // picture: 60 by 60 gives (30, 30). The size follows the frame on show, so the colour should
    // be set first.
    const mc::Size size = ball->getContentSize();
    picture->setPosition(size.width / 2, size.height / 2);
    ball->addChild(picture, 1, kPowerTag);
}

// Kinds without a look of their own in the ball data (the rainbow and the colour balls) wear
// the picture their shot flies with, so the player sees what the gun holds.
void ShotSprite::ShowPlainPowerLook(mc::Sprite* ball) {
    // Adds without removing; ShowPropsViewInPos has already cleared the old picture, and another
    // caller would have to do the same.
    mc::Sprite* picture = stageart::MakePowerBallPicture(propType);
    if (!picture) return;
    const mc::Size size = ball->getContentSize();
    picture->setPosition(size.width / 2, size.height / 2);
    ball->addChild(picture, 1, kPowerTag);
}
