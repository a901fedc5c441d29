// What items do to the chains where they strike: bombs and burning fire (area destruction),
// colour change over an area and clearing one colour. The rearmost ball of every chain and the
// wave-end balls (type 100) are never destroyed, so each chain keeps its end.
#include <cstdio>
#include <cstdlib>

#include "bridge/CJniCALLMgr.h"
#include "common/CAudioMgr.h"
#include "common/Contains.h"
#include "data/CConfigFileMgr.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/SpriteFrameCache.h"
#include "stage/HelloWorld.h"
#include "stage/features/ItemSkill.h"
#include "ui/StageArt.h"

namespace {

// The group numbers a path lost balls of, each once.
void AddGroup(std::vector<int>& groups, int group) {
    if (!Contains(groups, group)) groups.push_back(group);
}

}  // namespace

// ---- shared pieces

// A "50" that rises from a destroyed ball.
void HelloWorld::ShowFiftyLabel(const mc::Vec2& at) {
    mc::LabelAtlas* label = mc::LabelAtlas::create("50", "ui_number_alluse_1.png", 22, 32, '0');
    if (!label) return;
    label->setAnchorPoint(mc::Vec2(0.5f, 0.5f));
    label->setPosition(at);
    label->setScale(0.1f);
    addChild(label, 100000);
    label->runAction(mc::Sequence::create(
        mc::Spawn::create(mc::MoveBy::create(1.f, mc::Vec2(0.f, 30.f)), mc::ScaleTo::create(0.6f, 1.f)),
        mc::RemoveSelf::create()));
}

// Takes a ball's sprite away from its id (so lookups no longer find it while it animates) and
// removes its shadow; null when the ball has no sprite.
mc::Sprite* HelloWorld::DetachBallSprite(int id) {
    if (mc::Sprite* shadow = ShadowSprite(id)) shadow->removeFromParent();
    mc::Sprite* sprite = BallSprite(id);
    if (sprite) {
        sprite->stopAllActions();
        sprite->setTag(-1);
    }
    return sprite;
}

// A destroyed ball that was still moving into its place in the chain takes the end of that move
// with it; without a push to finish (an insertion at the front), the chain is let go here.
void HelloWorld::ReleaseInsertion(OnePathDesInfo& path, int id) {
    if (path.chainFree || path.heldBallId != id) return;
    const bool first = &path == &paths[0];
    const mc::SEL_SCHEDULE push = first ? schedule_selector(HelloWorld::PushScheduleSelector)
                                        : schedule_selector(HelloWorld::PushScheduleSelector1);
    if (isScheduled(push)) return;  // the push lets the chain go when it finds the ball gone
    path.chainFree = true;
    path.pushing = false;
    path.insertMark = false;
}

// Every ball within radius of point, path by path: index 0 up to the last but one, never a
// wave-end ball. burn: the fire ball's end instead of the bomb's.
void HelloWorld::DestroyBallsInScope(const mc::Vec2& point, int radius, bool quarterEnergy, bool burn) {
    const float r2 = float(radius) * float(radius);
    const float energyEach = quarterEnergy ? energyPerBall * 0.25f : energyPerBall;
    const bool bossStage = stageType == stagetype::kKillBoss || stageType == stagetype::kSaveBoss;
    for (int l = 0; l < int(paths.size()); ++l) {
        OnePathDesInfo& path = paths[size_t(l)];
        std::vector<int> hitIds;
        for (size_t k = 0; k + 1 < path.balls.size(); ++k) {
            const BallDes& b = path.balls[k];
            if (b.type == balltype::kWaveEnd || b.pos < 0 || size_t(b.pos) >= path.points.size()) continue;
            if (CaculateNoSqrtDistanceBetween(point, path.points[size_t(b.pos)]) < r2) hitIds.push_back(b.id);
        }
        if (hitIds.empty()) continue;
        std::vector<int> groups;
        for (int id : hitIds) {
            int index = -1;
            for (int k = 0; k < int(path.balls.size()); ++k) {
                if (path.balls[size_t(k)].id == id) index = k;
            }
            if (index < 0) continue;
            const BallDes ball = path.balls[size_t(index)];
            mc::Sprite* sprite = DetachBallSprite(ball.id);
            const mc::Vec2 at = sprite ? sprite->getPosition() : path.points[size_t(ball.pos)];
            AddEnergy(energyEach, at);
            AddScore(50);
            if (!burn) ShowFiftyLabel(at);
            if (ball.type == 21 || ball.type == 20) {
                if (ball.type == 21) HandleBirdFlyAlway(at);
                if (ball.type == 20) HandleCoinFlyAlway(at);
                if (sprite) sprite->removeFromParent();
            } else if (bossStage && Contains(bossAttackColours, ball.type)) {
                if (sprite) {
                    sprite->runAction(mc::Sequence::create(
                        mc::Spawn::create(mc::MoveTo::create(0.5f, bossPos), mc::ScaleTo::create(0.2f, 0.4f)),
                        mc::CallFuncN::create(this, callfuncN_selector(HelloWorld::AttackBossCallBack))));
                }
            } else if (sprite && burn) {
                BurnBallSprite(sprite);
            } else if (sprite) {
                sprite->removeFromParent();
            }
            AddGroup(groups, ball.group);
            path.balls.erase(path.balls.begin() + index);
            ReleaseInsertion(path, ball.id);
        }
        for (int group : groups) CheckAndHandleBallAllEraseInWave(group, l);
    }
    CheckBallGroupAndHandle();
    CheckAndHandleGunBallType();
}

// A burning ball stays where it was, drawn large under the chains, then falls to ashes.
void HelloWorld::BurnBallSprite(mc::Sprite* sprite) {
    mc::SpriteFrameCache::instance().addSpriteFramesWithFile("BallFire.plist");
    sprite->removeAllChildren();
    reorderChild(sprite, 1);
    sprite->setRotation(0.f);
    sprite->setScale(2.f);
    const float delay = float(lrand48() % 10) * 0.01f;
    sprite->runAction(mc::Sequence::create({mc::DelayTime::create(delay),
                                            stageart::MakeFrameAnimation("FireDebris_%d.png", 0, 7, 0.06f),
                                            mc::RemoveSelf::create()}));
}

// ---- bombs and fire

void HelloWorld::HandBomb(const mc::Vec2& point, int radius) {
    mc::SpriteFrameCache::instance().addSpriteFramesWithFile("BombSource.plist");
    if (mc::Sprite* blast = stageart::MakeSprite("Bomb_0.png")) {
        blast->setPosition(point);
        blast->setScale(1.2f);
        addChild(blast, 1410065409);
        blast->runAction(mc::RotateTo::create(600.f, 54000.f));
        blast->runAction(mc::Sequence::create(stageart::MakeFrameAnimation("Bomb_%d.png", 0, 13, 0.06f),
                                              mc::RemoveSelf::create()));
    }
    CJniCALLMgr::instance().SendAdsEvent(14, 300, 1);
    ShakeScene(8, 0.01f, 2.f, true);
    CAudioMgr::instance().PlayEffect("BombSound.mp3");
    BombBallsInSrope(point, radius, false);
}

void HelloWorld::BombBallsInSrope(const mc::Vec2& point, int radius, bool quarterEnergy) {
    DestroyBallsInScope(point, radius, quarterEnergy, false);
}

void HelloWorld::FireBallBombInScope(const mc::Vec2& point, int radius, bool quarterEnergy) {
    DestroyBallsInScope(point, radius, quarterEnergy, true);
}

// A bomb ball hits the chain; one loaded from an item button explodes at level 3.
void HelloWorld::HandleShotBombImpact(const mc::Vec2& point) {
    const int level = shotBombFromButton ? 3 : itemskill::PlayerLevel(5);
    shotBombFromButton = false;
    HandBomb(point, itemskill::Find(5, level).damageScope);
}

// A fire ball touches the chain (it does so in every frame it flies over balls); one loaded from
// an item button burns at level 3 on its first touch.
void HelloWorld::HandleFireBallEffect(const mc::Vec2& point) {
    const int level = fireBallFromButton ? 3 : itemskill::PlayerLevel(7);
    fireBallFromButton = false;
    FireBallBombInScope(point, itemskill::Find(7, level).damageScope, false);
}

// ---- colours

void HelloWorld::HandleMutiChangeColor(const mc::Vec2& point, int colour) {
    const auto& infos = CConfigFileMgr::instance().GetBallDesInfo();
    auto des = infos.find(colour);
    if (des == infos.end()) return;
    char name[48];
    std::snprintf(name, sizeof name, "Color_%d.plist", colour);
    mc::SpriteFrameCache::instance().addSpriteFramesWithFile(name);
    std::snprintf(name, sizeof name, "%d_Fog_0.png", colour);
    if (mc::Sprite* fog = stageart::MakeSprite(name)) {
        fog->setAnchorPoint(mc::Vec2(0.5f, 0.5f));
        fog->setPosition(point);
        fog->setScale(1.f);
        addChild(fog, 100000000);
        fog->runAction(mc::Sequence::create(stageart::MakeFrameAnimation("%d_Fog_%d.png", colour, 0, 7, 0.05f),
                                            mc::RemoveSelf::create()));
    }
    mc::SpriteFrame* frame = mc::SpriteFrameCache::instance().findSpriteFrame(des->second.name);
    const int radius = itemskill::Find(8, itemskill::PlayerLevel(8)).damageScope;
    const float r2 = float(radius) * float(radius);
    for (OnePathDesInfo& path : paths) {
        for (size_t k = 0; k + 1 < path.balls.size(); ++k) {
            BallDes& b = path.balls[k];
            if (b.type == balltype::kWaveEnd || b.prop != 0 || b.pos < 0 || size_t(b.pos) >= path.points.size()) continue;
            if (CaculateNoSqrtDistanceBetween(point, path.points[size_t(b.pos)]) >= r2) continue;
            b.type = colour;
            mc::Sprite* sprite = BallSprite(b.id);
            if (sprite && frame) sprite->setDisplayFrame(frame);
        }
    }
}

// Every ball of one colour is drawn into a black hole at the point.
void HelloWorld::HandleEraseSomeColor(const mc::Vec2& point, int colour) {
    if (mc::Sprite* hole = stageart::MakeSprite("Big_Black_Hole_0.png")) {
        hole->setPosition(point);
        addChild(hole, 1);
        hole->runAction(mc::Sequence::create(mc::RotateTo::create(1.2f, 1800.f), mc::RemoveSelf::create()));
    }
    for (int l = 0; l < int(paths.size()); ++l) {
        std::vector<BallDes>& balls = paths[size_t(l)].balls;
        std::vector<int> groups;
        for (size_t k = 0; k + 1 < balls.size();) {
            const BallDes ball = balls[k];
            if (ball.type != colour) {
                ++k;
                continue;
            }
            mc::Sprite* sprite = DetachBallSprite(ball.id);
            const mc::Vec2 at = sprite ? sprite->getPosition() : paths[size_t(l)].points[size_t(ball.pos)];
            AddScore(50);
            ShowFiftyLabel(at);
            if (sprite) {
                sprite->runAction(mc::Sequence::create(
                    mc::Spawn::create(mc::MoveTo::create(1.f, point), mc::ScaleTo::create(1.f, 0.1f)),
                    mc::RemoveSelf::create()));
            }
            AddGroup(groups, ball.group);
            balls.erase(balls.begin() + long(k));
            ReleaseInsertion(paths[size_t(l)], ball.id);
        }
        for (int group : groups) CheckAndHandleBallAllEraseInWave(group, l);
    }
    CheckBallGroupAndHandle();
    CheckAndHandleGunBallType();
}
