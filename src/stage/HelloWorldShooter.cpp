// The shooter: aiming, the tap, firing, flight, collision with the chains, insertion and the
// push that makes room for an inserted ball.
#include <cmath>
#include <cstdio>

#include "common/CAudioMgr.h"
#include "data/CConfigFileMgr.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteFrameCache.h"
#include "progress/CGameStatusMgr.h"
#include "stage/HelloWorld.h"
#include "stage/ShotSprite.h"
#include "ui/StageArt.h"

namespace {

constexpr int kTargetNoticeTag = 100001112;
constexpr int kShotLightTag = 1001;
// Puts a player's shot far above the 100000 that FireShot gives a tutorial shot.
constexpr float kShotZ = 1000000001.f;

// Start offset and velocity of a shot fired at angle theta (degrees clockwise from +x).
void ShotVector(float theta, int a, float v, mc::Vec2& start, mc::Vec2& velocity) {
    // The four axis directions are written out because the tangent used below has no value at 90
    // and 270. Angles run clockwise while y points up, so 90 is straight down.
    if (theta == 0.f || theta == 360.f) {
        start = mc::Vec2(float(a), 0.f);
        velocity = mc::Vec2(20.f, 0.f);
    } else if (theta == 90.f) {
        start = mc::Vec2(0.f, float(-a));
        velocity = mc::Vec2(0.f, -20.f);
    } else if (theta == 180.f) {
        start = mc::Vec2(float(-a), 0.f);
        velocity = mc::Vec2(-20.f, 0.f);
    } else if (theta == 270.f) {
        start = mc::Vec2(0.f, float(a));
        velocity = mc::Vec2(0.f, 20.f);
    } else {
        // Since root equals 1 / |cos|, c and s come out as |cos| and |sin|, without signs. At 45
        // degrees and a = 84 both are about 0.707, so the start offset is about (59.4, -59.4).
        const double t = std::tan(double(theta) * 3.1415 / 180.0);
        const double root = std::sqrt(t * t + 1.0);
        const float c = float(1.0 / root);
        const float s = float(std::fabs(t) / root);
        // The signs come from the quadrant: below 90 is right and down, below 180 left and down,
        // below 270 left and up, and the rest right and up.
        float sx = 1.f, sy = 1.f;
        if (theta < 90.f) {
            sy = -1.f;
        } else if (theta < 180.f) {
            sx = -1.f;
            sy = -1.f;
        } else if (theta < 270.f) {
            sx = -1.f;
        }
        start = mc::Vec2(float(a) * sx * c, float(a) * sy * s);
        velocity = mc::Vec2(v * sx * c, v * sy * s);
    }
}

float SquaredIntDistance(const mc::Vec2& a, const mc::Vec2& b) {
    const int dx = int(a.x) - int(b.x);
    const int dy = int(a.y) - int(b.y);
    return float(dx * dx + dy * dy);
}

}  // namespace

// ---- touches

void HelloWorld::ccTouchesBegan(const std::vector<mc::Touch*>& touches, mc::Event*) {
    for (mc::Touch* t : touches) touchBegan(t->getLocation());
}

void HelloWorld::ccTouchesMoved(const std::vector<mc::Touch*>& touches, mc::Event*) {
    for (mc::Touch* t : touches) touchMoved(t->getLocation());
}

void HelloWorld::ccTouchesEnded(const std::vector<mc::Touch*>& touches, mc::Event*) {
    for (mc::Touch* t : touches) touchEnded(t->getLocation());
}

void HelloWorld::touchBegan(const mc::Vec2& point) {
    // The notice goes on any press, even when touchMoved then refuses to aim because touches are
    // forbidden.
    removeChildByTag(kTargetNoticeTag);
    touchMoved(point);
}

void HelloWorld::touchMoved(const mc::Vec2& point) {
    if (touchForbidden || StageEnding() || !gun) return;
    const mc::Vec2 p = convertToNodeSpace(point);
    // The gun's rotation runs 90 degrees ahead of the firing angle: straight up is 270 and turns
    // the gun to 360, its unturned position. FireShot relies on the same offset.
    gun->setRotation(CalculateAngel(gun->getPosition(), p, gun->getRotation()) + 90.f);
}

void HelloWorld::touchEnded(const mc::Vec2& point) {
    if (ReviveOffered() || guideRunning || touchForbidden || StageEnding() || !gun) return;
    if (gun->AcquireShotStatus() == 1) return;
    // The roll-back is cancelled before the choice between swapping and firing, so a tap on the
    // gun that only swaps balls stops it too.
    for (size_t i = 0; i < paths.size() && i < 2; ++i) {
        paths[i].rollBackTicks = 0;
        paths[i].rollBackSpeed = 0;
    }
    const mc::Vec2 p = convertToNodeSpace(point);
    // A tap within 60 points of the gun's position swaps its balls and fires nothing. The distance
    // is measured in this node's space, the same space FireShot expects.
    if (CaculateDistanceBetween(p, gun->getPosition()) < 60.f) {
        CAudioMgr::instance().PlayEffect("swap.mp3");
        gun->SwitchBall();
        return;
    }
    FireShot(p, false);
}

// The point is taken as already being in this node's space, and none of the checks in touchEnded
// apply here.
void HelloWorld::DoClick(const mc::Vec2& point) {
    if (gun) FireShot(point, true);
}

// ---- firing

bool HelloWorld::FireShot(const mc::Vec2& point, bool byTutorial) {
    const mc::Vec2 gunAt = gun->getPosition();
    float theta = 0.f;
    if (!gunSpinning) {
        theta = CalculateAngel(gunAt, point, gun->getRotation());
        gun->setRotation(theta + 90.f);
    } else {
        // A spinning gun fires where it points now and ignores the tapped point. Adding 270 modulo
        // 360 undoes the 90 degree offset: a rotation of 30 gives an angle of 300.
        theta = float((int(gun->getRotation()) + 270) % 360);
    }
    const auto& guns = CConfigFileMgr::instance().GetGunDesInfo();
    auto des = guns.find(CGameStatusMgr::instance().GetCurGunID());
    // A gun without an entry in the configuration fires at speed 20.
    const float v = des == guns.end() ? 20.f : float(des->second.speed);
    mc::Vec2 offset, velocity;
    // The shot starts 84 points from the gun's centre at scale 1, and proportionally nearer or
    // farther at other scales.
    ShotVector(theta, int(gun->getScale() * 84.f), v, offset, velocity);
    const mc::Vec2 start = gunAt + offset;

    std::vector<int> present;
    AcquireCurrentBallTypes(present);
    EraseCoinAndBirdBall(present);
    GenerateAddBalls(present);
    // Without a colour to draw, the call ends before a sprite is made or the gun's queue changes;
    // only the gun's rotation may have been set.
    if (present.empty()) return false;
    // This colour is not for the ball being fired. It is handed to UpdateNextBall at the end to
    // refill the gun, while the shot flies with the gun's current colour.
    const int drawn = RandomElement(present);

    // The ball's colour and power are read first, because the calls at the end of this method move
    // the gun on to its next ball.
    const int colour = gun->GetCurrentColor();
    const bool power = gun->IsCurrentPower();
    const int kind = gun->GetCurrentPropType();
    const auto& balls = CConfigFileMgr::instance().GetBallDesInfo();
    auto ballDes = balls.find(colour);
    mc::Sprite* shot = ballDes == balls.end() ? nullptr : stageart::MakeSprite(ballDes->second.name);
    // An empty sprite stands in for missing art, because FlyingScheduleSelector drops a shot that
    // has no sprite.
    if (!shot) shot = mc::Sprite::create();
    // Ball art is sized for a spacing of 40, so a spacing of 32 draws it at 0.8.
    const float scale = float(ballSpacing()) / 40.f;
    FlyingDes f;
    // One id serves the shot for its whole life: as the sprite's tag, with an offset as the
    // shadow's tag, and later as the id of the chain ball it becomes.
    f.id = ++nextBallTag;
    f.vx = velocity.x;
    f.vy = velocity.y;
    f.type = colour;
    f.x = start.x;
    f.y = start.y;
    shot->setAnchorPoint(mc::Vec2(0.5f, 0.5f));
    shot->setScale(scale);
    shot->setPosition(start);
    addChild(shot, byTutorial ? 100000 : int(kShotZ), f.id);
    if (mc::Sprite* shadow = stageart::MakeSprite("yinying.png")) {
        shadow->setScale(scale);
        shadow->setPosition(start.x - 2.f, start.y - 6.f);
        addChild(shadow, 0, f.id + tag::kShadowOffset);
    }
    // Whole-number start positions are kept for the stuck-shot check after the next flight step.
    // Tutorial shots are not listed, so that check does not touch them.
    if (!byTutorial) shotStarts.push_back({f.id, int(start.x), int(start.y)});
    if (gun && CGameStatusMgr::instance().GetCurGunID() == 5 && !power) {
        if (mc::ParticleSystemQuad* light = mc::ParticleSystemQuad::create("LightMap.plist")) {
            // Child positions count from the parent's lower left corner, so half the content size
            // centres the light on the ball.
            light->setPosition(shot->getContentSize().width / 2, shot->getContentSize().height / 2);
            shot->addChild(light, 0, kShotLightTag);
        }
    }
    gun->ShotAnimate();

    if (power) {
        if (!byTutorial) {
            // The ball picture is blanked because AddFlyViewToBall supplies what a power shot
            // looks like in flight. A tutorial shot gets neither step and keeps its ball picture.
            if (mc::SpriteFrame* empty = mc::SpriteFrameCache::instance().findSpriteFrame("Empty.png")) {
                shot->setDisplayFrame(empty);
            }
        }
        CAudioMgr::instance().PlayEffect("ShootSpeBall.mp3");
        if (kind == 7) {
            if (!byTutorial) {
                CAudioMgr::instance().PlayEffect("FireBallFly.mp3");
                ShakeScene(8, 0.01f, 2.f, true);
            }
            shot->setRotation(theta + 90.f);
        }
        if (!byTutorial) AddFlyViewToBall(shot, kind);
        // Kind 3 travels as 100 and other kinds unchanged. The collision code looks at this value
        // and not at the gun's kind, which has moved on by then.
        f.prop = kind == 3 ? 100 : kind;
        // Just these two kinds carry a colour of their own, which HandlePowerHit later reads from
        // the shot.
        if (kind == 8 || kind == 12) f.propColour = gun->propColour;
    } else {
        CAudioMgr::instance().PlayEffect("button_click.mp3");
    }
    flyingShots.push_back(f);

    // The gun receives another power ball only while an item is active, has balls left and has no
    // carriers outstanding. With 2 left, the next two shots each load one, and the second also
    // clears gunItemKind; the third loads a plain ball.
    if (gunItemKind < 1 || gunItemBallsLeft < 1 || gunItemCarriers > 0) {
        gun->UpdateNextPowerBall(false);
    } else {
        gun->UpdateNextPowerBall(true);
        if (gunItemBallsLeft-- == 1) gunItemKind = 0;
    }
    gun->UpdateNextBall(drawn);
    gun->ShowShooting();
    return true;
}

// ---- flight

void HelloWorld::FlyingScheduleSelector(float dt) {
    // Movement is measured in sixtieths of a second: 1/30 s gives 2 steps. Shorter frames are
    // raised to 1, so a shot never moves by less than a full step per call.
    float g = dt * 60.f;
    if (g < 1.f) g = 1.f;
    const bool bounce = sceneInfo && sceneInfo->backMoveAdd != 0;
    for (size_t i = 0; i < flyingShots.size(); ++i) {
        FlyingDes& f = flyingShots[i];
        mc::Sprite* shot = BallSprite(f.id);
        // Erasing shifts the later entries, so the loop ends here and the remaining shots move on
        // the next call. shotStarts is not cleared on this way out, so its check is still made
        // later.
        if (!shot) {
            RemoveShot(i);
            return;
        }
        // The product is cut to whole points: a velocity of 14.14 moves 14 at g = 1 and 28 at g =
        // 2. A component of 0.7 at g = 1 gives no movement, which is how a slow shot can come to
        // stand still.
        f.x += float(int(g * f.vx));
        f.y += float(int(g * f.vy));
        const mc::Vec2 to(f.x, f.y);
        shot->setPosition(to);
        if (mc::Sprite* shadow = ShadowSprite(f.id)) shadow->setPosition(to.x - 2.f, to.y - 6.f);
        // On bouncing stages a fire ball does not turn at the edges; it flies on and is removed by
        // the limits below like a shot on other stages.
        if (bounce && f.prop != power::kFireBall) {
            const mc::Size size = shot->getContentSize();
            const float hw = size.width * shot->getScaleX() / 2.f;
            const float hh = size.height * shot->getScaleY() / 2.f;
            // The turn comes when the picture's edge reaches the screen's edge: a 40 point wide
            // ball at scale 1 turns at x below 20 or above 780.
            if (to.x < hw || to.x > 800.f - hw) {
                f.vx = -f.vx;
            } else if (to.y > 480.f - hh || to.y < hh) {
                f.vy = -f.vy;
            }
        } else if (to.x < -50.f || to.y < -50.f || to.x > 850.f || to.y > 530.f) {
            RemoveShot(i);
            // A shot that leaves without hitting anything ends the streak of erasing shots.
            eraseStreak = 0;
            return;
        }
    }
    // Stuck-shot check, once every shot has had its step: a shot still standing where it was
    // fired would stand there for ever. Checked after the whole loop so that a shot fired while
    // an older one flies is looked at only after its own first step.
    for (const ShotStart& start : shotStarts) {
        for (size_t i = 0; i < flyingShots.size(); ++i) {
            const FlyingDes& f = flyingShots[i];
            if (f.id != start.id) continue;
            if (int(f.x) == start.x && int(f.y) == start.y) RemoveShot(i);
            break;
        }
    }
    // Each start is compared once, after the shot's first step; from then on the shot may pass any
    // point freely.
    shotStarts.clear();
}

void HelloWorld::RemoveShot(size_t index) {
    // The sprites must go first, because their id is read from the entry that the next line
    // erases.
    RemoveBallSprites(flyingShots[index].id);
    flyingShots.erase(flyingShots.begin() + long(index));
}

// ---- collision

HelloWorld::MaskDistance HelloWorld::CaculateMinDistanceToNodes(float x, float y) const {
    MaskDistance best;
    for (const SpaceNodeDes& m : maskAreas) {
        const float dx = x - float(m.x);
        const float dy = y - float(m.y);
        const float d2 = dx * dx + dy * dy;
        // Areas whose centre is 1000 points away or more are ignored, and of the others the
        // nearest centre wins, whatever the radius. When none qualifies, the caller gets the
        // default MaskDistance.
        if (d2 >= 1000000.f || d2 >= best.distance2) continue;
        best.distance2 = d2;
        best.zOrder = m.zOrder;
        // The radius is squared so that it can be compared directly with distance2, without a
        // root.
        best.radius2 = float(m.radius) * float(m.radius);
    }
    return best;
}

// From ball `from` towards the front: the first ball within 36 points of the shot that no mask
// covers.
int HelloWorld::FindHitBall(int path, const mc::Vec2& shot, int from) const {
    const std::vector<BallDes>& balls = paths[size_t(path)].balls;
    for (int j = from; j >= 0; --j) {
        mc::Sprite* sprite = BallSprite(balls[size_t(j)].id);
        if (!sprite) continue;
        const mc::Vec2 at = sprite->getPosition();
        // 1296 is 36 squared, matching the squared distance.
        if (SquaredIntDistance(shot, at) > 1296.f) continue;
        const MaskDistance mask = CaculateMinDistanceToNodes(at.x, at.y);
        // A ball is covered when its centre lies inside the nearest mask's circle and the mask is
        // drawn at the same height or higher. A ball drawn above the mask, as on a bridge, can
        // still be hit.
        if (mask.radius2 >= mask.distance2 && mask.zOrder >= sprite->getZOrder()) continue;
        return j;
    }
    // A call with from = -1 also ends here, so a caller can keep asking for j - 1 until the front
    // ball has been passed.
    return -1;
}

// Each shot is tested against the chains first, then against the stones, the award item and the
// random item. The first thing that uses it up ends the whole call, since flyingShots has changed;
// other shots are tested on the next call.
void HelloWorld::CheckCollisionScheduleSelector(float) {
    for (size_t i = 0; i < flyingShots.size(); ++i) {
        // This is a copy because the shot is still needed while its entry in flyingShots may be
        // erased.
        const FlyingDes f = flyingShots[i];
        mc::Sprite* shot = BallSprite(f.id);
        if (!shot) continue;
        const mc::Vec2 at(f.x, f.y);
        const int x = int(at.x);
        const int y = int(at.y);
        // The limit here is the screen itself, without the 50 point margin of
        // FlyingScheduleSelector.
        if (x < 0 || x > 800 || y < 0 || y > 480) {
            RemoveShot(i);
            eraseStreak = 0;
            return;
        }
        for (int l = 0; l < int(paths.size()) && l < 2; ++l) {
            // The search starts at the rear ball, the highest index, and works towards the front
            // at index 0.
            int j = FindHitBall(l, at, int(paths[size_t(l)].balls.size()) - 1);
            for (; j >= 0; j = FindHitBall(l, at, j - 1)) {
                if (f.prop == power::kFireBall) {
                    // The shot is not removed in this branch, so a fire ball can fly on and strike
                    // again.
                    HandleFireBallEffect(at);
                    return;
                }
                if (f.prop == power::kShotBomb || f.prop == power::kMultiColour || f.prop == power::kEraseColour || f.prop == power::kSingleColour) {
                    if (!HandlePowerHit(f, at, l, j)) continue;
                    RemoveShot(i);
                    return;
                }
                // The light belongs to the flying ball and must not stay on it once it is part of
                // the chain.
                shot->removeChildByTag(kShotLightTag);
                if (!InsertShot(f, shot, l, j)) continue;
                // Only the flight entry is erased. RemoveShot would also delete the sprite, which
                // lives on as the new chain ball's picture.
                flyingShots.erase(flyingShots.begin() + long(i));
                CAudioMgr::instance().PlayEffect("bullet_swap.mp3");
                return;
            }
        }
        mc::Vec2 chest;
        // The tests run in order and stop at the first that accepts the shot, so one shot cannot
        // use up both a stone and an item.
        bool used = CheckCollisionWIthStone(at);
        if (!used && CheckCollisionWithAwardItem(chest, at)) {
            DoSpecialRandAward(chest);
            used = true;
        }
        if (!used) used = CheckCollionAndHandleRandomItem(at);
        if (used) {
            RemoveShot(i);
            return;
        }
    }
}

// False when the power kind passes over this ball (the search goes on towards the front).
bool HelloWorld::HandlePowerHit(const FlyingDes& f, const mc::Vec2& at, int l, int j) {
    BallDes& ball = paths[size_t(l)].balls[size_t(j)];
    switch (f.prop) {
        case power::kShotBomb:
            // The bomb goes off at the shot's own position whichever ball it touches, even a
            // kWaveEnd one.
            HandleShotBombImpact(at);
            return true;
        case power::kMultiColour:
            CAudioMgr::instance().PlayEffect("MutiChangeColor.mp3");
            if (ball.type == balltype::kWaveEnd) break;
            HandleMutiChangeColor(at, f.propColour);
            return true;
        case power::kEraseColour: {
            if (ball.type == balltype::kWaveEnd) break;
            CAudioMgr::instance().PlayEffect("EraseColor.mp3");
            mc::Sprite* sprite = BallSprite(ball.id);
            // The colour to erase is that of the ball struck, and the effect is centred on that
            // ball's sprite, or on the shot when it has none.
            HandleEraseSomeColor(sprite ? sprite->getPosition() : at, ball.type);
            return true;
        }
        case power::kSingleColour: {
            // A ball that carries a prop is not recoloured; the shot passes over it and looks for
            // the next ball towards the front.
            if (ball.type == balltype::kWaveEnd || ball.prop != 0) break;
            ball.type = f.propColour;
            char name[48];
            std::snprintf(name, sizeof name, "Color_%d.plist", f.propColour);
            // The colour's frames must be in the cache before the fog sprite and its animation are
            // built from them.
            mc::SpriteFrameCache::instance().addSpriteFramesWithFile(name);
            mc::Sprite* sprite = BallSprite(ball.id);
            std::snprintf(name, sizeof name, "%d_Fog_0.png", f.propColour);
            mc::Sprite* fog = stageart::MakeSprite(name);
            mc::Animate* run = stageart::MakeFrameAnimation("%d_Fog_%d.png", f.propColour, 0, 7, 0.05f);
            if (fog && sprite) {
                fog->setPosition(sprite->getPosition());
                fog->setScale(0.5f);
                addChild(fog, 100000000);
                // The fog removes itself when its animation ends, so nothing else has to keep
                // track of it.
                fog->runAction(mc::Sequence::create(run, mc::RemoveSelf::create()));
            }
            const auto& balls = CConfigFileMgr::instance().GetBallDesInfo();
            auto des = balls.find(f.propColour);
            if (sprite && des != balls.end()) {
                if (mc::SpriteFrame* frame = mc::SpriteFrameCache::instance().findSpriteFrame(des->second.name)) {
                    sprite->setDisplayFrame(frame);
                }
            }
            CAudioMgr::instance().PlayEffect("SingleChangeColor.mp3");
            return true;
        }
        default:
            break;
    }
    return false;
}

// ---- insertion

bool HelloWorld::InsertShot(const FlyingDes& f, mc::Sprite* shot, int l, int j) {
    OnePathDesInfo& path = paths[size_t(l)];
    const BallDes hit = path.balls[size_t(j)];
    const int s = ballSpacing();
    const int last = int(path.points.size()) - 1;
    // Both steps are clamped so that a ball near either end of the path does not index outside
    // path.points.
    const int aheadStep = std::min(hit.pos + s, last);
    const int behindStep = std::max(hit.pos - s, 0);
    const mc::Vec2 at(f.x, f.y);
    // The shot goes to the side whose path point, one spacing from the struck ball, is nearer.
    // With hit.pos 500 and spacing 40 it compares points 540 and 460; a tie counts as in front.
    const bool inFront = CaculateDistanceBetween(at, path.points[size_t(aheadStep)]) <=
                         CaculateDistanceBetween(at, path.points[size_t(behindStep)]);
    // Nothing is put behind a kWaveEnd ball. The refusal comes before the chain is changed, so the
    // caller can go on to the next ball.
    if (!inFront && hit.type == balltype::kWaveEnd) return false;
    BallDes ball;
    ball.id = f.id;
    ball.type = f.type;
    ball.prop = f.prop;
    ball.group = hit.group;
    ball.path = l;
    // Index 0 is the front. With hit.pos 500 and spacing 40, a ball in front takes 540 at index j.
    // A ball behind takes 500 itself at index j + 1, and the push then moves the struck ball on.
    ball.pos = inFront ? hit.pos + s : hit.pos;
    const int index = inFront ? j : j + 1;
    // A shot landing while an earlier insertion still makes room has the ball ahead closer than
    // S: the new ball goes in where that ball stands, never past it, and the push moves it on.
    if (inFront && j > 0) ball.pos = std::min(ball.pos, path.balls[size_t(j - 1)].pos);
    mc::Sprite* hitSprite = BallSprite(hit.id);
    const mc::Vec2 target = inFront ? path.points[size_t(std::min(ball.pos, last))]
                                    : (hitSprite ? hitSprite->getPosition() : path.points[size_t(hit.pos)]);
    // A push still making room for an earlier insertion goes on for it as well.
    const bool earlierWaiting = path.pushing && !chain::PushRoomMade(path, s);
    // The ball joins the chain's data at once, while its sprite still needs 0.1 seconds to arrive.
    // The test for an earlier push has to come before this, while the chain and heldBallId still
    // describe the earlier insertion.
    path.balls.insert(path.balls.begin() + index, ball);

    if (hitSprite) shot->setZOrder(hitSprite->getZOrder());
    path.erasedCount = 0;
    path.comboCount = 0;
    path.chainStep = 0;
    path.pushing = true;
    if (mc::Sprite* shadow = ShadowSprite(f.id)) shadow->setVisible(false);
    // The chain is held from here until the push or the end of the move releases it.
    path.chainFree = false;
    // The earlier ball's id must be saved before the next line overwrites heldBallId, or its
    // insertion would be forgotten.
    if (earlierWaiting) path.earlierHeldIds.push_back(path.heldBallId);
    path.heldBallId = ball.id;
    path.heldPos = ball.pos;
    mc::FiniteTimeAction* move = mc::MoveTo::create(0.1f, target);
    // A ball at index 0 has nothing ahead of it to push, so only its move is started, and
    // BallMoveEnded finishes the insertion.
    if (index > 0) {
        path.insertMark = true;
        // Timers and callbacks carry no path number, so each of the two paths has its own pair,
        // which passes 0 or 1 on to the shared method.
        if (l == 0) {
            schedule(schedule_selector(HelloWorld::PushScheduleSelector), 0.001f);
            shot->runAction(mc::Sequence::create(move, mc::CallFunc::create(this, callfunc_selector(HelloWorld::MoveCallBack))));
        } else {
            schedule(schedule_selector(HelloWorld::PushScheduleSelector1), 0.001f);
            shot->runAction(mc::Sequence::create(move, mc::CallFunc::create(this, callfunc_selector(HelloWorld::MoveCallBack1))));
        }
    } else {
        mc::SEL_CallFuncN end = l == 0 ? callfuncN_selector(HelloWorld::BallMoveCallBack)
                                   : callfuncN_selector(HelloWorld::BallMoveCallBack1);
        shot->runAction(mc::Sequence::create(move, mc::CallFuncN::create(this, end)));
    }
    return true;
}

// ---- push

void HelloWorld::PushScheduleSelector(float) { PushOnePath(0); }
void HelloWorld::PushScheduleSelector1(float) { PushOnePath(1); }

// Balls ahead of the new ball move forward at most 8 steps a frame until there is room for it.
void HelloWorld::PushOnePath(int l) {
    OnePathDesInfo& path = paths[size_t(l)];
    const mc::SEL_SCHEDULE timer = l == 0 ? schedule_selector(HelloWorld::PushScheduleSelector)
                                      : schedule_selector(HelloWorld::PushScheduleSelector1);
    // Once the push has been ended elsewhere, the timer removes itself on its next call.
    if (!path.pushing) {
        unschedule(timer);
        return;
    }
    // Nothing on a path moves while the revive offer waits for the player.
    if (ReviveOffered()) return;
    // k receives the index of the ball from which the matching test below starts.
    int k = -1;
    const chain::PushResult result = chain::PushStep(path, ballSpacing(), k, visits_);
    if (result == chain::PushResult::Gone) {
        // The new ball is gone (erased by an item meanwhile): nothing to make room for.
        unschedule(timer);
        path.pushing = false;
        path.insertMark = false;
        path.chainFree = true;
        return;
    }
    // Sprites are brought to the new positions before the result is examined, so the last step of
    // a push is shown as well.
    SyncBalls(path, visits_, BallSync::Pushed);
    // The timer stays scheduled, and the push goes on at its next call.
    if (result == chain::PushResult::Waiting) return;
    unschedule(timer);
    if (result == chain::PushResult::Done) return;
    path.erasedCount = 0;
    path.comboCount = 0;
    path.chainStep = 0;
    path.insertMark = false;
    path.pushing = false;
    if (l == 0) {
        ClearSameTypeBalls(k, 0);
    } else {
        ClearSameTypeBalls1(k, 1);
    }
    // The chain is released only after the matching test has run on the completed insertion.
    path.chainFree = true;
}

// ---- end of the shot's move into the chain

void HelloWorld::MoveCallBack() { MoveEnded(0); }
void HelloWorld::MoveCallBack1() { MoveEnded(1); }

void HelloWorld::MoveEnded(int l) {
    if (size_t(l) >= paths.size()) return;
    OnePathDesInfo& path = paths[size_t(l)];
    path.chainStep = 0;
    path.insertMark = false;
    int k = -1;
    // The ball is looked up by id, because insertions and erasures during the 0.1 second move can
    // change its index. If it has been erased, k stays -1 and no matching test is made.
    for (int m = int(path.balls.size()) - 1; m >= 0; --m) {
        if (path.balls[size_t(m)].id == path.heldBallId) {
            k = m;
            break;
        }
    }
    if (k >= 0) {
        path.rollBackTicks = 0;
        path.rollBackSpeed = 0;
        path.playerInsert = true;
        const bool erased = l == 0 ? ClearSameTypeBalls(k, 0) : ClearSameTypeBalls1(k, 1);
        // An insertion that erases nothing ends the streak, just as a miss does.
        if (!erased) eraseStreak = 0;
    }
    // If room is still being made, the chain stays held, and PushOnePath releases it when the push
    // ends.
    if (!path.pushing) path.chainFree = true;
}

void HelloWorld::BallMoveCallBack(mc::Node* sprite) { BallMoveEnded(sprite, 0); }
void HelloWorld::BallMoveCallBack1(mc::Node* sprite) { BallMoveEnded(sprite, 1); }

void HelloWorld::BallMoveEnded(mc::Node* sprite, int which) {
    // The sprite's tag is its ball id, and the result is used as a path index. A negative result
    // means no chain holds the ball any more, so the leftover sprite is removed.
    const int l = FindBallSeqNum(sprite->getTag());
    if (l < 0) {
        sprite->removeFromParent();
        return;
    }
    if (size_t(which) < paths.size()) {
        paths[size_t(which)].rollBackTicks = 0;
        paths[size_t(which)].rollBackSpeed = 0;
        paths[size_t(which)].playerInsert = true;
    }
    OnePathDesInfo& path = paths[size_t(l)];
    path.playerInsert = true;
    // Matching starts at index 0 because InsertShot uses this callback just for balls it put at
    // the front.
    const bool erased = l == 0 ? ClearSameTypeBalls(0, 0) : ClearSameTypeBalls1(0, 1);
    if (!erased) eraseStreak = 0;
    if (!path.pushing) path.chainFree = true;
}
