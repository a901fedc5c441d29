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
#include "stage/chain/ChainStep.h"
#include "ui/StageArt.h"

void HelloWorld::UpdateAllPathSpeeds() {
    for (OnePathDesInfo& path : paths) path.speed = frameFactor * baseSpeed * itemSpeedFactor * path.slowFactor;
}

void HelloWorld::MoveBySpeedRule(const OnePathDesInfo& path, BallDes& ball) const {
    // Only the ending and the retreat after a revive move by the whole speed, and only from 1
    // upwards. The sum is cut to a whole step: at speed 2.5 a ball on step 100 goes to 102
    // forwards, but to 97 backwards.
    if (path.speed >= 1.f && (StageEnding() || reviveRetreat)) {
        ball.pos = int(float(ball.pos) + path.speed * (reverseMove ? -1.f : 1.f));
    } else {
        // The delta takes nothing from the ball itself, so balls of one path asked with the same
        // frame counter move alike and keep their distances.
        ball.pos += chain::SpeedRuleDelta(path.speed, path.frameCounter, reverseMove);
    }
}

const std::vector<mc::RefPtr<mc::SpriteFrame>>& HelloWorld::MoveFrames(int type) {
    // Ball types are small numbers: the hot loop finds a type's frames by index.
    if (type >= 0 && size_t(type) < moveFramesByType_.size() && moveFramesByType_[size_t(type)]) {
        return *moveFramesByType_[size_t(type)];
    }
    auto it = moveFrames_.find(type);
    if (it != moveFrames_.end()) return it->second;
    // The entry is made before the ball table is read, so a type without a description or picture
    // name is remembered as an empty list and not looked up again. PlaceBall then leaves the
    // sprite's picture as it is.
    std::vector<mc::RefPtr<mc::SpriteFrame>>& frames = moveFrames_[type];
    if (type >= 0 && type < 256) {
        if (moveFramesByType_.size() <= size_t(type)) moveFramesByType_.resize(size_t(type) + 1, nullptr);
        // The index holds plain pointers into the map. Adding other types to a std::map does not
        // move its values, so they stay valid as long as no entry is erased. Types outside 0 to
        // 255 are found through the map alone.
        moveFramesByType_[size_t(type)] = &frames;
    }
    const auto& balls = CConfigFileMgr::instance().GetBallDesInfo();
    auto des = balls.find(type);
    if (des == balls.end() || des->second.moveFrameName[0] == '\0') return frames;
    char name[80];
    for (int i = 0; i < 40; ++i) {
        std::snprintf(name, sizeof name, "%s_%d.png", des->second.moveFrameName, i);
        // Whatever the lookup returns is stored, so the list has 40 places and a place always
        // matches its picture number; PlaceBall tests each frame for null.
        frames.emplace_back(mc::SpriteFrameCache::instance().findSpriteFrame(name));
    }
    return frames;
}

mc::Sprite* HelloWorld::BallSprite(int id) const {
    if (mc::Sprite* s = spriteCache_.find(id)) {
        // A cached sprite counts only while it is still a child of the layer under the same tag. A
        // failed search is not cached, so a sprite created later under this id is found.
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
    // The entries are erased last because the two lookups above may have just put them in. The
    // table retains its sprites, so an entry left behind would keep a removed one alive.
    spriteCache_.erase(id);
    spriteCache_.erase(id + tag::kShadowOffset);
}

void HelloWorld::PlaceBallSprite(OnePathDesInfo& path, const BallDes& ball, bool turn) {
    PlaceBall(path, ball, BallSprite(ball.id), turn);
}

// The sprite follows the ball: the rolling frame of its step, the facing of the path there
// (forwards also when the chain moves back), its point, its road's z-order, and the shadow.
void HelloWorld::PlaceBall(OnePathDesInfo& path, const BallDes& ball, mc::Sprite* sprite, bool turn) {
    // A step before the start or past the end has no point, so the sprite and shadow stay as they
    // were.
    if (!sprite || ball.pos < 0 || size_t(ball.pos) >= path.points.size()) return;
    const mc::Vec2& point = path.points[size_t(ball.pos)];
    const auto& frames = MoveFrames(ball.type);
    if (!frames.empty()) {
        // The picture changes every two steps and repeats after 80: step 165 gives 82, and 82 % 40
        // is frame 2.
        mc::SpriteFrame* frame = frames[size_t((ball.pos / 2) % 40)].get();
        if (frame && !sprite->isFrameDisplayed(frame)) sprite->setDisplayFrame(frame);
    }
    if (turn) {
        if (path.pointAngles.size() == path.points.size()) {
            sprite->setRotation(chain::AngleAt(path, ball.pos, sprite->getRotation()));
        } else {
            // Without one stored angle per point, the facing comes from the move itself, so the
            // old position must be read before setPosition overwrites it.
            const mc::Vec2 old = sprite->getPosition();
            sprite->setRotation(reverseMove ? CalculateAngel(point, old, sprite->getRotation())
                                            : CalculateAngel(old, point, sprite->getRotation()));
        }
    }
    sprite->setPosition(point);
    const int z = chain::ZOrderAt(path, ball.pos);
    if (sprite->getZOrder() != z) sprite->setZOrder(z);
    if (mc::Sprite* shadow = ShadowSprite(ball.id)) {
        shadow->setPosition(point.x - 2.f, point.y - 6.f);
        // The shadow's visibility follows the step alone, while the ball's own is set in
        // SyncBalls.
        shadow->setVisible(ball.pos > kPathLeadIn - 1);
        if (shadow->getZOrder() != z - 1) shadow->setZOrder(z - 1);
    }
}

void HelloWorld::SyncBalls(OnePathDesInfo& path, const std::vector<chain::Visit>& visits, BallSync how) {
    for (const chain::Visit& v : visits) {
        // Visits refer to balls by index, so they must be used before a ball is added to or erased
        // from the path.
        const BallDes& b = path.balls[size_t(v.index)];
        // A ball that stays in the off-screen lead-in has nothing to show (every point there is
        // the same off-screen point, and its sprite was hidden when it got there): its sprite is
        // placed on its way onto the road.
        if (b.pos < kPathLeadIn && v.before < kPathLeadIn) continue;
        mc::Sprite* sprite = BallSprite(b.id);
        if (!sprite) continue;
        switch (how) {
            case BallSync::Rolled:
                // The chain update shows a ball from the frame after it passed the first point,
                // and hides it as it goes back into the lead-in.
                sprite->setVisible(v.before > kPathLeadIn - 1 && b.pos > kPathLeadIn - 1);
                if (b.pos != v.before) PlaceBall(path, b, sprite, true);
                break;
            case BallSync::Entered:
                PlaceBall(path, b, sprite, true);
                sprite->setVisible(b.pos > kPathLeadIn - 1);
                break;
            case BallSync::Pushed:
                // Pushes and shifts leave the sprite's visibility alone; only the chain update and
                // the fast entry change it.
                PlaceBall(path, b, sprite, true);
                break;
            case BallSync::Shifted:
                PlaceBall(path, b, sprite, false);
                break;
        }
    }
}

void HelloWorld::ScheduleSelector(float) {
    if (ChainsHeld() || chainsStopped) return;
    if (!StageEnding()) {
        // On a boss stage speedReduction lowers the cap: 0.5 makes it 1.5, and a baseSpeed of 1.8
        // is cut to that. The path speeds are derived values and are rebuilt at once.
        const float cap = stageType == stagetype::kKillBoss ? 2.f - speedReduction : 2.f;
        if (baseSpeed > cap) {
            baseSpeed = cap;
            UpdateAllPathSpeeds();
        }
    }
    for (size_t i = 0; i < paths.size(); ++i) {
        // When a revive is offered, the remaining paths do not move in this frame.
        if (!UpdateOnePath(int(i))) return;
    }
}

bool HelloWorld::UpdateOnePath(int pathIndex) {
    OnePathDesInfo& path = paths[size_t(pathIndex)];
    chain::AdvanceRules rules;
    rules.spacing = ballSpacing();
    rules.reverse = reverseMove;
    rules.wholeSpeed = StageEnding() || reviveRetreat;
    rules.retreat = reviveRetreat;
    rules.declined = reviveDeclined;
    // The rules are built afresh for each path, so a ball swallowed on one path already counts for
    // the next path in the same frame.
    rules.atHoleLimit = ballsInHole == inHoleLimit;
    rules.holeEater = holeEaterMode;
    const chain::AdvanceOutcome out = chain::AdvancePath(path, rules, visits_);
    // The sprites are synced before the event is handled, because erasing a ball below would shift
    // the indices held in visits_.
    SyncBalls(path, visits_, BallSync::Rolled);
    switch (out.event) {
        case chain::AdvanceEvent::Walked:
            break;
        case chain::AdvanceEvent::HoleEater:
            EraseSomeBall(pathIndex, path.balls[size_t(out.index)].id);
            if (--path.holeEaterLeft == 0 && path.holeEaterSprite) {
                path.holeEaterSprite->removeFromParent();
                path.holeEaterSprite = nullptr;
            }
            break;
        case chain::AdvanceEvent::Swallowed:
            // The sprites are found by the ball's id, so they go before its record does.
            RemoveBallSprites(path.balls[size_t(out.index)].id);
            path.balls.erase(path.balls.begin() + out.index);
            ++ballsInHole;
            UpdateHoleCounter();
            break;
        case chain::AdvanceEvent::ReviveOffer:
            OpenReviveOffer();
            DoRealiveShow();
            return false;
    }
    chain::CheckPath(path, rules.spacing);
    return true;
}

void HelloWorld::FastMoveScheduleSelector(float dt) {
    if (ChainsHeld()) return;
    // Elapsed time is counted in sixtieths of a second, at least one: 0.05 s gives 3 and a step of
    // 24, while 0.01 s is raised to 1 and gives 8.
    float g = dt * 60.f;
    if (g < 1.f) g = 1.f;
    const int step = int(g * 8.f);
    const int s = ballSpacing();
    int running = 0;
    int finished = 0;
    for (size_t i = 0; i < paths.size(); ++i) {
        OnePathDesInfo& path = paths[i];
        if (!path.fastEntry || path.balls.empty()) continue;
        // A fresh wave takes its distance from the stage's target by path index; an entry
        // restarted by SpeedCheckScheduleSelector clears freshWave and takes 6.
        const int d = path.freshWave ? sceneInfo->target.fastSpeedDis[i] : 6;
        if (chain::FastEntryStep(path, step, s, d, visits_)) {
            ++finished;
            continue;
        }
        ++running;
        SyncBalls(path, visits_, BallSync::Entered);
        chain::CheckPath(path, s);
    }
    // The timer goes on while any path is still entering. The finished count covers this frame
    // only.
    if (running > 0) return;
    unschedule(schedule_selector(HelloWorld::FastMoveScheduleSelector));
    // A player who clears a path during the opening entry leaves nothing to finish it; the
    // opening must still end, or no wave would ever come again and the stage could not end.
    const bool openingEmptied = finished == 0 && InOpening();
    if (finished == 0 && !openingEmptied) return;
    // Ending the opening starts the speed check and the wave timer. Later entries that fail this
    // test only stop their own timer.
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
            // Ball 0 is the front one and has the highest step. Touching balls are s apart and 3
            // more steps are tolerated: with s = 40 and a ball on 1000, the next one makes a gap
            // at 956 but not at 957.
            if (path.balls[k].pos < path.balls[k - 1].pos - s - 3) {
                gapAt = int(k);
                break;
            }
        }
        // If the first gap lies within the front ball's own group, the path keeps its full factor
        // even near the hole.
        if (gapAt >= 0 && path.balls[size_t(gapAt)].group == path.balls[0].group) {
            path.slowFactor = 1.f;
        } else {
            // Only the front ball decides. On a path of 21000 points the slow-down begins at step
            // 19500, and never while the chains move back.
            bool nearHole = path.balls[0].pos >= int(path.points.size()) - 1500;
            path.slowFactor = nearHole && !reverseMove ? 0.3f : 1.f;
        }
    }
    UpdateAllPathSpeeds();
    bool started = false;
    for (OnePathDesInfo& path : paths) {
        // Paths already entering are passed over, so the sound and the timer start only when a new
        // entry begins.
        if (path.balls.empty() || path.balls[0].pos > 19308 || path.fastEntry) continue;
        path.fastEntry = true;
        path.freshWave = false;
        started = true;
    }
    if (!started) return;
    if (reverseMove) {
        // The chains came back to the start: the back item ends, and the chains come in again
        // with the fast entry just set, as after any other return to the start.
        reverseMove = false;
        timedItemKind = 0;
        timedItemElapsed = 0.f;
    }
    CAudioMgr::instance().PlayEffect("roll.mp3");
    schedule(schedule_selector(HelloWorld::FastMoveScheduleSelector), 0.01f);
}

void HelloWorld::CheckWarningScheduleSelector(float) {
    bool danger = false;
    for (OnePathDesInfo& path : paths) {
        // The warning begins 100 steps before the slow-down: at step 19400 on a path of 21000
        // points. Each endangered path adds its own sound and glow.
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
    // The glow fades in and out within 1 s and removes itself, so no pointer to it is kept.
    warning->runAction(mc::Sequence::create(
        {mc::FadeTo::create(0.5f, peak), mc::FadeTo::create(0.5f, 50), mc::RemoveSelf::create()}));
}

void HelloWorld::DangerHelpShow(bool danger) {
    if (!itemMenu) return;
    if (danger) {
        for (int item : {6, 3, 7}) {
            mc::Node* button = itemMenu->getChildByTag(item);
            if (!button) continue;
            // The button's scale is read first so that each pulse returns to that size.
            float scale = button->getScale();
            mc::FiniteTimeAction* pulse =
                mc::Sequence::create({mc::ScaleTo::create(0.5f, 0.95f), mc::ScaleTo::create(0.5f, scale)});
            button->runAction(mc::Repeat::create(pulse, 2));
        }
        return;
    }
    if (mc::Node* button = itemMenu->getChildByTag(9)) button->removeChildByTag(11112);
}

// Returns the index of the path that holds the ball, not the ball's place in it, or -1 when no
// path has the id.
int HelloWorld::FindBallSeqNum(int id) const {
    for (size_t i = 0; i < paths.size(); ++i) {
        for (const BallDes& b : paths[i].balls) {
            if (b.id == id) return int(i);
        }
    }
    return -1;
}

// Relabels every ball of one group on the path, wherever it stands. Steps and order do not change.
void HelloWorld::AdjustBallSeqNum(int path, int from, int to) {
    for (BallDes& b : paths[size_t(path)].balls) {
        if (b.group == from) b.group = to;
    }
}

int HelloWorld::FindLastGetherBallIndexFrom(int start, int path) const {
    return chain::LastOfRun(paths[size_t(path)].balls, start, ballSpacing());
}

int HelloWorld::FindFirstGetherBallIndexFrom(int n, int path) const {
    return chain::FirstOfRun(paths[size_t(path)].balls, n, ballSpacing());
}

void HelloWorld::AdjustBallPos(int path, int id) {
    OnePathDesInfo& p = paths[size_t(path)];
    int from = -1;
    for (size_t k = 0; k < p.balls.size(); ++k) {
        if (p.balls[k].id == id) from = int(k);
    }
    if (from < 0) return;
    // The buffer is shared with the chain update and the fast entry. Entries left from another
    // path could index the wrong balls, and calling this overwrites the visits of a walk still in
    // use.
    visits_.clear();
    chain::CloseUp(p, from, ballSpacing(), visits_);
    SyncBalls(p, visits_, BallSync::Shifted);
}

// Compares each ball with the front one. An empty path gives false, since the loop body, the only
// place that reads ball 0, never runs.
bool HelloWorld::CheckBallWavesBigerThanOne(int path) const {
    const std::vector<BallDes>& balls = paths[size_t(path)].balls;
    for (const BallDes& b : balls) {
        if (b.group != balls[0].group) return true;
    }
    return false;
}
