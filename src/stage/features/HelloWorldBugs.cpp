// Beetles: the wave-end balls that die when the wave behind catches them up or a bird eats
// them, the beetles of the bug item that run out of the holes and eat balls, and the beetles of
// the victory run.
#include <cstdlib>

#include "common/CAudioMgr.h"
#include "data/CConfigFileMgr.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/SpriteFrameCache.h"
#include "progress/CGameStatusMgr.h"
#include "progress/CUserDataMgr.h"
#include "stage/HelloWorld.h"
#include "ui/StageArt.h"

namespace {

constexpr int kBugType = 100;
constexpr int kItemBugTag = 1011111;  // + path index
constexpr int kItemBugZ = 100000000;
constexpr int kDyingBugZ = 1000000000;
constexpr int kBirdZ = 10000000;
// A beetle must be this far into its path before a bird comes for it.
constexpr int kBirdPreyMinPos = 19520;
const mc::Vec2 kCounterPoint(60.f, 420.f);

// Balls each beetle of the bug item (10) may eat at the player's level of that item; 0 when the
// item has no skill data.
int BugItemEatCount() {
    const auto& skills = CConfigFileMgr::instance().GetSkillInfo();
    auto it = skills.find(10);
    if (it == skills.end() || it->second.empty()) return 0;
    int level = CGameStatusMgr::instance().GetSillLevel(10);
    if (level < 1) level = 1;
    if (size_t(level) > it->second.size()) level = int(it->second.size());
    return it->second[size_t(level - 1)].ballEraseNum;
}

}  // namespace

// ---- moving beetles (the bug item and the victory run)

void HelloWorld::MoveBug(BugDes& bug) {
    const OnePathDesInfo& path = paths[size_t(bug.path)];
    bug.pos -= 12;
    if (bug.pos < 0) bug.pos = 0;
    if (!bug.sprite || size_t(bug.pos) >= path.points.size()) return;
    const mc::Vec2 from = bug.sprite->getPosition();
    const mc::Vec2& to = path.points[size_t(bug.pos)];
    // On a repeated path point the beetle keeps its heading instead of turning a quarter.
    if (from.x != to.x || from.y != to.y) {
        const float current = float((int(bug.sprite->getRotation()) + 360) % 360);
        bug.sprite->setRotation(CalculateAngel(from, to, current) + 90.f);
    }
    bug.sprite->setPosition(to);
    const int z = RoadZOrder(path, bug.pos);
    if (bug.sprite->getZOrder() != z) bug.sprite->setZOrder(z);
}

// ---- the bug item

void HelloWorld::HandBugs(const mc::Vec2&) {
    unschedule(schedule_selector(HelloWorld::BugsMoveScheduleSelector));
    itemBugs.clear();
    ++bugItemRuns;
    const int eat = BugItemEatCount();
    mc::SpriteFrameCache::instance().addSpriteFramesWithFile("ShikelangMove.plist");
    for (size_t i = 0; i < paths.size(); ++i) {
        const OnePathDesInfo& path = paths[i];
        if (path.points.size() <= size_t(kPathTail)) continue;  // no hole to come out of
        BugDes bug;
        bug.pos = int(path.points.size()) - kPathTail;
        bug.path = int(i);
        bug.eatLeft = eat;
        const int tag = kItemBugTag + int(i);
        removeChildByTag(tag);
        bug.sprite = stageart::MakeSprite("ShikelangMove_0.png");
        if (bug.sprite) {
            if (mc::Animate* walk = stageart::MakeFrameAnimation("ShikelangMove_%d.png", 0, 7, 0.06f)) {
                bug.sprite->runAction(mc::RepeatForever::create(walk));
            }
            bug.sprite->setPosition(path.points[size_t(bug.pos)]);
            addChild(bug.sprite, kItemBugZ, tag);
        }
        itemBugs.push_back(bug);
    }
    if (!itemBugs.empty()) schedule(schedule_selector(HelloWorld::BugsMoveScheduleSelector), 0.01f);
}

// Each beetle eats the front ball once it has run past it, one ball a frame, until its share is
// eaten; a removed beetle ends the frame's walk.
void HelloWorld::BugsMoveScheduleSelector(float) {
    for (size_t k = 0; k < itemBugs.size(); ++k) {
        BugDes& bug = itemBugs[k];
        MoveBug(bug);
        std::vector<BallDes>& balls = paths[size_t(bug.path)].balls;
        const BallDes* met = nullptr;
        for (const BallDes& b : balls) {
            if (b.pos >= bug.pos) {
                met = &b;
                break;
            }
        }
        bool gone = false;
        if (met && bug.eatLeft >= 1) {
            --bug.eatLeft;
            const int run = bugItemRuns;
            EraseSomeBall(bug.path, met->id);
            // The eaten ball carried the bug item: its new beetles have replaced these.
            if (bugItemRuns != run) return;
        } else if (met) {
            gone = true;
        }
        if (!gone && bug.pos < kPathLeadIn + 1) gone = true;
        if (gone) {
            if (bug.sprite) bug.sprite->removeFromParent();
            itemBugs.erase(itemBugs.begin() + long(k));
            break;
        }
    }
    if (itemBugs.empty()) unschedule(schedule_selector(HelloWorld::BugsMoveScheduleSelector));
}

// ---- beetles of the waves

// At most one beetle a path dies a frame: the first whose follower has come within a spacing
// and 8 steps of it.
void HelloWorld::CheckAndHandleBugDeathSelector(float) {
    const int s = ballSpacing();
    for (size_t l = 0; l < paths.size(); ++l) {
        const std::vector<BallDes>& balls = paths[l].balls;
        for (size_t k = 0; k + 1 < balls.size(); ++k) {
            if (balls[k].type != kBugType || balls[k].pos > balls[k + 1].pos + s + 8) continue;
            KillBeetle(int(l), int(k), false);
            break;
        }
    }
}

void HelloWorld::KillBeetle(int l, int index, bool byBird) {
    std::vector<BallDes>& balls = paths[size_t(l)].balls;
    const BallDes bug = balls[size_t(index)];
    if (mc::Sprite* shadow = ShadowSprite(bug.id)) shadow->removeFromParent();
    mc::Sprite* sprite = BallSprite(bug.id);
    spriteCache_.erase(bug.id);
    spriteCache_.erase(bug.id + tag::kShadowOffset);
    const mc::SEL_CallFuncN done = l == 0 ? callfuncN_selector(HelloWorld::BugDeathCallBack)
                                      : callfuncN_selector(HelloWorld::BugDeathCallBack1);
    if (sprite) {
        // The picture outlives its record while it fades: it must not answer to the id.
        sprite->setTag(-1);
        sprite->stopAllActions();
        if (stageType == stagetype::kKillBugs && !byBird) {
            sprite->setZOrder(kDyingBugZ);
            const float width = sprite->getContentSize().width;
            const float small = width > 0.f ? 0.5f * 60.f / width : sprite->getScale();
            sprite->runAction(mc::Sequence::create(
                {mc::Spawn::create(mc::FadeTo::create(1.f, 100), mc::MoveTo::create(1.f, kCounterPoint),
                                   mc::RotateTo::create(1.f, 0.f)),
                 mc::ScaleTo::create(0.3f, small), mc::CallFuncN::create(this, done)}));
        } else {
            sprite->runAction(mc::Sequence::create(mc::FadeTo::create(1.f, 1), mc::CallFuncN::create(this, done)));
        }
    } else if (stageType == stagetype::kKillBugs) {
        AddBugKillNum();  // nothing to watch: it counts at once
    }
    CAudioMgr::instance().PlayEffect("BugDeath.mp3");
    if (index > 0 && size_t(index) + 1 < balls.size()) {
        AdjustBallSeqNum(l, balls[size_t(index) + 1].group, balls[size_t(index) - 1].group);
    }
    balls.erase(balls.begin() + index);
}

void HelloWorld::BugDeathCallBack(mc::Node* bug) {
    if (stageType == stagetype::kKillBugs) AddBugKillNum();
    if (bug) bug->removeFromParent();
}

// Path 1 and any later path.
void HelloWorld::BugDeathCallBack1(mc::Node* bug) { BugDeathCallBack(bug); }

void HelloWorld::AddBugKillNum() {
    ++bugsKilled;
    UpdateUIShow();
    if (bugsKilled >= bugsToKill) CountedTargetComplete();
}

// ---- birds

mc::Vec2 HelloWorld::OffScreenPoint() {
    switch (lrand48() % 4) {
        case 0: return mc::Vec2(-100.f, float(lrand48() % 480));
        case 1: return mc::Vec2(900.f, float(lrand48() % 480));
        case 2: return mc::Vec2(float(lrand48() % 800), 600.f);
        default: return mc::Vec2(float(lrand48() % 800), -100.f);
    }
}

// Every 10 s a bird may come for the first beetle of a chain that holds more than one wave.
void HelloWorld::CheckBirdEatBugsScheduleSelector(float) {
    if (FeaturesHeld() || paths.empty() || !sceneInfo) return;
    if (lrand48() % 100 > sceneInfo->birdEatProb) return;
    const int r = int(lrand48() % long(paths.size()));
    if (!CheckBallWavesBigerThanOne(r)) return;
    const OnePathDesInfo& path = paths[size_t(r)];
    const BallDes* prey = nullptr;
    for (const BallDes& b : path.balls) {
        if (b.type == kBugType) {
            prey = &b;
            break;
        }
    }
    if (!prey || prey->pos < kBirdPreyMinPos || size_t(prey->pos) >= path.points.size()) return;
    birdPath = r;
    birdPrey = prey->id;
    const mc::Sprite* preySprite = BallSprite(prey->id);
    const mc::Vec2 at = preySprite ? preySprite->getPosition() : path.points[size_t(prey->pos)];
    const mc::Vec2 exit = OffScreenPoint();
    const mc::Vec2 start = OffScreenPoint();
    mc::SpriteFrameCache::instance().addSpriteFramesWithFile("BirdFly.plist");
    if (mc::Sprite* bird = stageart::MakeSprite("BirdFly_0.png")) {
        bird->setPosition(start);
        bird->setScale(0.4f);
        addChild(bird, kBirdZ);
        if (mc::Animate* wings = stageart::MakeFrameAnimation("BirdFly_%d.png", 0, 3, 0.1f)) {
            bird->runAction(mc::RepeatForever::create(wings));
        }
        bird->runAction(mc::Sequence::create(
            {mc::MoveTo::create(0.5f, at), mc::CallFunc::create(this, callfunc_selector(HelloWorld::BirdEatBugsCallBack)),
             mc::DelayTime::create(1.f), mc::MoveTo::create(0.5f, exit), mc::RemoveSelf::create()}));
    } else {
        HandBirdEatBugs();
    }
    CAudioMgr::instance().PlayEffect("BirdsFly.mp3");
}

void HelloWorld::BirdEatBugsCallBack() { HandBirdEatBugs(); }

// The prey may have died or gone into the hole during the flight: then the bird finds nothing.
void HelloWorld::HandBirdEatBugs() {
    if (birdPath < 0 || size_t(birdPath) >= paths.size()) return;
    const std::vector<BallDes>& balls = paths[size_t(birdPath)].balls;
    for (size_t k = 0; k < balls.size(); ++k) {
        if (balls[k].id != birdPrey) continue;
        KillBeetle(birdPath, int(k), true);
        return;
    }
}

// ---- the victory run

// One beetle per path runs back from its hole; every fifth frame of a path pays 10 points with a
// rising label, and one time in ten a coin. A beetle that reaches the path start ends the frame's
// walk; the last one gone records the best score and leads to the results.
void HelloWorld::GameEndBugsMoveScheduleSelector(float) {
    for (size_t k = 0; k < bonusBugs.size(); ++k) {
        BugDes& bug = bonusBugs[k];
        OnePathDesInfo& path = paths[size_t(bug.path)];
        MoveBug(bug);
        if (++path.bonusSteps % 5 == 0) {
            const mc::Vec2 at = path.points[size_t(bug.pos)];
            if (lrand48() % 100 < 10) {
                AddCoin(1);
                CAudioMgr::instance().PlayEffect("Bug_Coin.mp3");
                PopAward(bug.sprite ? bug.sprite->getPosition() : at, false);
            }
            ShowTenLabel(at, 0.f, 2.f);
            AddScore(10);
        }
        if (bug.pos <= kPathLeadIn) {
            if (bug.sprite) bug.sprite->removeFromParent();
            bonusBugs.erase(bonusBugs.begin() + long(k));
            break;
        }
    }
    if (!bonusBugs.empty()) return;
    unschedule(schedule_selector(HelloWorld::GameEndBugsMoveScheduleSelector));
    // The stars follow a second later in the results; both reach the store in the one
    // transaction that the results end, so a process killed in between keeps neither.
    if (InCampaign() && score > CGameStatusMgr::instance().GetBestScore(stageId)) {
        CGameStatusMgr::instance().UpdateBestScore(stageId, score);
    }
    schedule(schedule_selector(HelloWorld::GameOverScheduleSelector), 1.0f);
}
