// The chains: speed model, the per-frame chain update, holes, fast entry, the slow-down near
// the hole, the danger warning and the group bookkeeping.
#include <cstdio>

#include "common/CAudioMgr.h"
#include "common/Contains.h"
#include "data/CConfigFileMgr.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/SpriteFrameCache.h"
#include "progress/DesktopSettings.h"
#include "stage/HelloWorld.h"
#include "ui/StageArt.h"

void HelloWorld::UpdateAllPathSpeeds() {
    for (OnePathDesInfo& path : paths) path.speed = frameFactor * baseSpeed * itemSpeedFactor * path.slowFactor;
}

// Below one step a frame the ball moves single steps on q of every 10 frames; above, double
// steps on q of every 10 frames (q = speed x 5), except when the stage is decided or the chains
// retreat after a revive, where the whole speed is added at once.
void HelloWorld::MoveBySpeedRule(const OnePathDesInfo& path, BallDes& ball) const {
    const float f = path.speed;
    const int c = path.frameCounter;
    const int e = reverseMove ? -1 : 1;
    if (f < 1.f) {
        int q = int(f * 10.f);
        if (q * (c - 1) / 10 != q * c / 10) ball.pos += e;
    } else if (StageEnding() || reviveRetreat) {
        ball.pos = int(float(ball.pos) + f * float(e));
    } else {
        int q = int(f * 5.f);
        if (q * (c - 1) / 10 != q * c / 10) ball.pos += 2 * e;
    }
}

const std::vector<mc::RefPtr<mc::SpriteFrame>>& HelloWorld::MoveFrames(int type) {
    auto it = moveFrames_.find(type);
    if (it != moveFrames_.end()) return it->second;
    std::vector<mc::RefPtr<mc::SpriteFrame>>& frames = moveFrames_[type];
    const auto& balls = CConfigFileMgr::instance().GetBallDesInfo();
    auto des = balls.find(type);
    if (des == balls.end() || des->second.moveFrameName[0] == '\0') return frames;
    char name[80];
    for (int i = 0; i < 40; ++i) {
        std::snprintf(name, sizeof name, "%s_%d.png", des->second.moveFrameName, i);
        frames.emplace_back(mc::SpriteFrameCache::instance().findSpriteFrame(name));
    }
    return frames;
}

mc::Sprite* HelloWorld::BallSprite(int id) const {
    if (mc::Sprite* s = spriteCache_.find(id)) {
        if (s->getParent() == this && s->getTag() == id) return s;
        spriteCache_.erase(id);
    }
    mc::Sprite* s = dynamic_cast<mc::Sprite*>(getChildByTag(id));
    if (s) spriteCache_.put(id, s);
    return s;
}

mc::Sprite* HelloWorld::ShadowSprite(int id) const { return BallSprite(id + tag::kShadowOffset); }

void HelloWorld::RemoveBallSprites(int id) {
    if (mc::Sprite* s = BallSprite(id)) s->removeFromParent();
    if (mc::Sprite* s = ShadowSprite(id)) s->removeFromParent();
    spriteCache_.erase(id);
    spriteCache_.erase(id + tag::kShadowOffset);
}

void HelloWorld::PlaceBallSprite(OnePathDesInfo& path, const BallDes& ball, bool turn) {
    mc::Sprite* sprite = BallSprite(ball.id);
    if (!sprite || ball.pos < 0 || size_t(ball.pos) >= path.points.size()) return;
    const mc::Vec2& point = path.points[size_t(ball.pos)];
    const auto& frames = MoveFrames(ball.type);
    if (!frames.empty() && ball.pos >= 0) {
        mc::SpriteFrame* frame = frames[size_t((ball.pos / 2) % 40)].get();
        if (frame && !sprite->isFrameDisplayed(frame)) sprite->setDisplayFrame(frame);
    }
    if (turn) {
        const mc::Vec2 old = sprite->getPosition();
        float r = reverseMove ? CalculateAngel(point, old, sprite->getRotation())
                              : CalculateAngel(old, point, sprite->getRotation());
        sprite->setRotation(r);
    }
    sprite->setPosition(point);
    int z = RoadZOrder(path, ball.pos);
    if (sprite->getZOrder() != z) sprite->setZOrder(z);
    if (mc::Sprite* shadow = ShadowSprite(ball.id)) {
        shadow->setPosition(point.x - 2.f, point.y - 6.f);
        shadow->setVisible(ball.pos > kPathLeadIn - 1);
        if (shadow->getZOrder() != z - 1) shadow->setZOrder(z - 1);
    }
}

void HelloWorld::ScheduleSelector(float) {
    if (ReviveOffered() || chainsStopped) return;
    if (StageEnding() && freezeOnEnd) return;
    if (!StageEnding()) {
        const float cap = stageType == stagetype::kKillBoss ? 2.f - speedReduction : 2.f;
        if (baseSpeed > cap) {
            baseSpeed = cap;
            UpdateAllPathSpeeds();
        }
    }
    for (size_t i = 0; i < paths.size(); ++i) {
        if (!UpdateOnePath(int(i))) return;
    }
}

// Every group is a chain pushed from its rear: the rear-most ball of a group drives, balls in
// contact (at most S ahead) are pushed, a part beyond a gap waits, and a group that runs into
// the group ahead takes that group's number.
bool HelloWorld::UpdateOnePath(int pathIndex) {
    OnePathDesInfo& path = paths[size_t(pathIndex)];
    ++path.frameCounter;
    if (path.balls.empty()) return true;
    if (reviveRetreat && path.balls[0].pos <= kPathLeadIn) return true;
    const int s = ballSpacing();
    const int e = reverseMove ? -1 : 1;
    const int holeStep = path.holeStep();
    int heldFront = -1;
    int heldRear = -2;
    if (!path.chainFree) {
        int held = 0;
        for (int k = int(path.balls.size()) - 1; k >= 0; --k) {
            if (path.balls[size_t(k)].id == path.heldBallId) {
                held = k;
                break;
            }
        }
        heldFront = FindFirstGetherBallIndexFrom(held, pathIndex);
        heldRear = FindLastGetherBallIndexFrom(held, pathIndex);
    }
    bool driverNext = true;
    int drivingGroup = 0;
    int behind = 0;
    int behindGroup = 0;
    for (int k = int(path.balls.size()) - 1; k >= 0;) {
        BallDes& b = path.balls[size_t(k)];
        mc::Sprite* sprite = BallSprite(b.id);
        if (sprite) sprite->setVisible(b.pos > kPathLeadIn - 1);
        if (holeEaterMode && path.holeEaterLeft > 0 && b.pos >= holeStep - 24 && !reviveRetreat && !reverseMove) {
            EraseSomeBall(pathIndex, b.id);
            if (--path.holeEaterLeft == 0 && path.holeEaterSprite) {
                path.holeEaterSprite->removeFromParent();
                path.holeEaterSprite = nullptr;
            }
            return true;
        }
        if (b.pos >= holeStep) {
            if (ballsInHole == inHoleLimit && !reviveRetreat && !reviveDeclined) {
                OpenReviveOffer();
                DoRealiveShow();
                return false;
            }
            if (!reviveRetreat && !reverseMove) {
                RemoveBallSprites(b.id);
                path.balls.erase(path.balls.begin() + k);
                ++ballsInHole;
                UpdateHoleCounter();
                return true;
            }
        }
        if (k >= heldFront && k <= heldRear) {
            // Held by an insertion push or a roll-back: that timer moves these balls.
            behind = b.pos;
            behindGroup = b.group;
            --k;
            continue;
        }
        if (driverNext) {
            if (Contains(path.erasingIds, b.id)) return true;
            drivingGroup = b.group;
            behind = b.pos;
            behindGroup = b.group;
            MoveBySpeedRule(path, b);
            if (b.pos != behind) PlaceBallSprite(path, b, true);
            driverNext = false;
            --k;
            continue;
        }
        if (Contains(path.erasingIds, b.id) || e * b.pos > e * (behind + s)) {
            int m = k;
            while (m >= 0 && path.balls[size_t(m)].group == drivingGroup) --m;
            if (m < 0) return true;
            k = m;
            driverNext = true;
            continue;
        }
        if (e > 0 && b.group != behindGroup) {
            AdjustBallSeqNum(pathIndex, behindGroup, b.group);
            drivingGroup = b.group;
        }
        const int before = b.pos;
        MoveBySpeedRule(path, b);
        if (b.pos < behind + s) b.pos = behind + s;
        if (b.pos != before) PlaceBallSprite(path, b, true);
        behind = b.pos;
        behindGroup = b.group;
        --k;
    }
    return true;
}

void HelloWorld::FastMoveScheduleSelector(float dt) {
    float g = dt * 60.f;
    if (g < 1.f) g = 1.f;
    const int step = int(g * 8.f);
    const int s = ballSpacing();
    int running = 0;
    int finished = 0;
    for (size_t i = 0; i < paths.size(); ++i) {
        OnePathDesInfo& path = paths[i];
        if (!path.fastEntry || path.balls.empty()) continue;
        const int d = path.freshWave ? sceneInfo->target.fastSpeedDis[i] : 6;
        if (path.balls[0].pos >= kPathLeadIn + d * s) {
            path.fastEntry = false;
            ++finished;
            continue;
        }
        ++running;
        int stopAt = -1;
        if (!path.chainFree) {
            int held = 0;
            for (int k = int(path.balls.size()) - 1; k >= 0; --k) {
                if (path.balls[size_t(k)].id == path.heldBallId) {
                    held = k;
                    break;
                }
            }
            stopAt = FindLastGetherBallIndexFrom(held, int(i));
        }
        int prevBefore = 0;
        bool prevMoved = false;
        for (int k = int(path.balls.size()) - 1; k > stopAt; --k) {
            BallDes& b = path.balls[size_t(k)];
            const int before = b.pos;
            bool move = true;
            if (k != int(path.balls.size()) - 1 && b.group == path.balls[size_t(k + 1)].group) {
                move = prevMoved && b.pos - prevBefore <= s;
            }
            if (move) {
                b.pos += step;
                PlaceBallSprite(path, b, true);
                if (mc::Sprite* sprite = BallSprite(b.id)) sprite->setVisible(b.pos > kPathLeadIn - 1);
            }
            prevBefore = before;
            prevMoved = move;
        }
    }
    if (running > 0) return;
    unschedule(schedule_selector(HelloWorld::FastMoveScheduleSelector));
    // A player who clears a path during the opening entry leaves nothing to finish it; the
    // opening must still end, or no wave would ever come again and the stage could not end.
    const bool openingEmptied = finished == 0 && InOpening();
    if (finished == 0 && !openingEmptied) return;
    if (InOpening() && (openingEmptied || waveSeq <= int(paths.size()))) {
        schedule(schedule_selector(HelloWorld::SpeedCheckScheduleSelector), 0.1f);
        schedule(schedule_selector(HelloWorld::CheckGeneBallScheduleSelector), 1.0f);
        DoGuide();
        EndOpening();
    }
}

void HelloWorld::SpeedCheckScheduleSelector(float) {
    const int s = ballSpacing();
    for (OnePathDesInfo& path : paths) {
        if (path.balls.empty()) continue;
        int gapAt = -1;
        for (size_t k = 1; k < path.balls.size(); ++k) {
            if (path.balls[k].pos < path.balls[k - 1].pos - s - 3) {
                gapAt = int(k);
                break;
            }
        }
        if (gapAt >= 0 && path.balls[size_t(gapAt)].group == path.balls[0].group) {
            path.slowFactor = 1.f;
        } else {
            bool nearHole = path.balls[0].pos >= int(path.points.size()) - 1500;
            path.slowFactor = nearHole && !reverseMove ? 0.3f : 1.f;
        }
    }
    UpdateAllPathSpeeds();
    bool started = false;
    for (OnePathDesInfo& path : paths) {
        if (path.balls.empty() || path.balls[0].pos > 19308 || path.fastEntry) continue;
        path.fastEntry = true;
        path.freshWave = false;
        started = true;
    }
    if (!started) return;
    if (!reverseMove) {
        CAudioMgr::instance().PlayEffect("roll.mp3");
        schedule(schedule_selector(HelloWorld::FastMoveScheduleSelector), 0.01f);
    } else {
        // The chains came back to the start: the back item ends.
        reverseMove = false;
        timedItemKind = 0;
        timedItemElapsed = 0.f;
    }
}

void HelloWorld::CheckWarningScheduleSelector(float) {
    bool danger = false;
    for (OnePathDesInfo& path : paths) {
        if (path.balls.empty() || path.balls[0].pos < int(path.points.size()) - 1600) continue;
        HandleHoleWarning(path.holePos);
        danger = true;
    }
    DangerHelpShow(danger);
}

void HelloWorld::HandleHoleWarning(const mc::Vec2&) {
    CAudioMgr::instance().PlayEffect("alarm.mp3");
    mc::Sprite* warning = stageart::MakeSprite("Warning.png");
    if (!warning) return;
    warning->setPosition(400.f, 240.f);
    warning->setScale(2.f);
    warning->setOpacity(50);
    addChild(warning, 100000000);
    // With less flashing the glow only half lights.
    const uint8_t peak = desktopsettings::ReducedFlashing() ? 130 : 255;
    warning->runAction(mc::Sequence::create(
        {mc::FadeTo::create(0.5f, peak), mc::FadeTo::create(0.5f, 50), mc::RemoveSelf::create()}));
}

void HelloWorld::DangerHelpShow(bool danger) {
    if (!itemMenu) return;
    if (danger) {
        for (int item : {6, 3, 7}) {
            mc::Node* button = itemMenu->getChildByTag(item);
            if (!button) continue;
            float scale = button->getScale();
            mc::FiniteTimeAction* pulse =
                mc::Sequence::create({mc::ScaleTo::create(0.5f, 0.95f), mc::ScaleTo::create(0.5f, scale)});
            button->runAction(mc::Repeat::create(pulse, 2));
        }
        return;
    }
    if (mc::Node* button = itemMenu->getChildByTag(9)) button->removeChildByTag(11112);
}

int HelloWorld::FindBallSeqNum(int id) const {
    for (size_t i = 0; i < paths.size(); ++i) {
        for (const BallDes& b : paths[i].balls) {
            if (b.id == id) return int(i);
        }
    }
    return -1;
}

void HelloWorld::AdjustBallSeqNum(int path, int from, int to) {
    for (BallDes& b : paths[size_t(path)].balls) {
        if (b.group == from) b.group = to;
    }
}

int HelloWorld::FindLastGetherBallIndexFrom(int start, int path) const {
    const std::vector<BallDes>& balls = paths[size_t(path)].balls;
    const int s = ballSpacing();
    for (size_t k = size_t(start) + 1; k < balls.size(); ++k) {
        if (balls[k].pos < balls[k - 1].pos - s - 1) return int(k) - 1;
    }
    return int(balls.size()) - 1;
}

int HelloWorld::FindFirstGetherBallIndexFrom(int n, int path) const {
    const std::vector<BallDes>& balls = paths[size_t(path)].balls;
    const int s = ballSpacing();
    for (int k = n; k >= 1; --k) {
        if (size_t(k) + 1 >= balls.size()) continue;
        if (balls[size_t(k)].pos > balls[size_t(k) + 1].pos + s + 20) return k + 1;
    }
    return 0;
}

void HelloWorld::AdjustBallPos(int path, int id) {
    OnePathDesInfo& p = paths[size_t(path)];
    const int s = ballSpacing();
    int from = -1;
    for (size_t k = 0; k < p.balls.size(); ++k) {
        if (p.balls[k].id == id) from = int(k);
    }
    if (from < 0) return;
    for (int k = from - 1; k >= 0; --k) {
        BallDes& ahead = p.balls[size_t(k)];
        const BallDes& behind = p.balls[size_t(k) + 1];
        if (ahead.pos - behind.pos < s) {
            ahead.pos = behind.pos + s;
            PlaceBallSprite(p, ahead, false);
        }
    }
}

bool HelloWorld::CheckBallWavesBigerThanOne(int path) const {
    const std::vector<BallDes>& balls = paths[size_t(path)].balls;
    for (const BallDes& b : balls) {
        if (b.group != balls[0].group) return true;
    }
    return false;
}
