// The boss's attacks: the choice every half second by the stage's skill tables and the boss's
// remaining health, the speed-up timer, and the attacks on the chains (speed-up, colour
// change, freeze) and on the award chest. The attacks on the gun are with the energy; the
// clouds are with the effects.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "data/CConfigFileMgr.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteFrameCache.h"
#include "stage/HelloWorld.h"
#include "stage/ShotSprite.h"
#include "ui/StageArt.h"

namespace {

// Decides when the boss attacks and carries out what its attacks do to chains and chest. Two
// timers start attacks, and both first land one that was held back; otherwise they act only while
// the boss stands by, so one attack is under way at a time. The chosen number and arguments wait
// in bossSkill and bossSkillArgs until the push movement ends, and then the matching method here
// is called. Used records are erased from bossSkills. Announcements share one queue and appear one
// after another, whichever attack asked for them.
constexpr int kRingZ = 1;
constexpr int kMarkZ = 100000000;
constexpr int kIceTag = 1001;
constexpr int kIceZ = 2;
constexpr int kBugBuffTag = 1002;
constexpr int kBugBuffZ = 10;
// A colour change walks the chain from the front while the front ball of a pair is at least here.
constexpr int kChangeWalkEnd = 19220;

// A "point.png" carrier with a particle child that flies from one point to another in 0.1 s.
void FlyCarrier(mc::Node* layer, const char* particle, const mc::Vec2& from, const mc::Vec2& to) {
    mc::Sprite* carrier = stageart::MakeSprite("point.png");
    if (!carrier) carrier = mc::Sprite::create();
    carrier->setPosition(from);
    if (mc::ParticleSystemQuad* p = mc::ParticleSystemQuad::create(particle)) {
        p->setPosition(carrier->getContentSize().width / 2, carrier->getContentSize().height / 2);
        carrier->addChild(p);
    }
    layer->addChild(carrier, kMarkZ);
    // This flight time matches the 0.1 s that PlayMarkOnBall and the ice wait, so the mark appears
    // as the carrier arrives; change them together.
    carrier->runAction(mc::Sequence::create(mc::MoveTo::create(0.1f, to), mc::RemoveSelf::create()));
}

// A frame animation "<format>" 0..9 at 0.04 s on a ball, at scale 2 over its centre, after 0.1 s.
void PlayMarkOnBall(mc::Sprite* ball, const char* first, const char* format) {
    mc::Sprite* mark = stageart::MakeSprite(first);
    if (!mark) return;
    // Positions inside a parent count from its lower left corner, so half the size is the ball's
    // centre. As a child, the mark travels with the ball.
    mark->setPosition(ball->getContentSize().width / 2, ball->getContentSize().height / 2);
    mark->setScale(2.0f);
    mark->setVisible(false);
    ball->addChild(mark, kMarkZ);
    mark->runAction(mc::Sequence::create(mc::DelayTime::create(0.1f), mc::Show::create(),
                                         stageart::MakeFrameAnimation(format, 0, 9, 0.04f), mc::RemoveSelf::create()));
}

}  // namespace

void HelloWorld::ShowBossNotice(const char* picture, float seconds, int opacity, int zOrder) {
    constexpr int kNoticeTags = 1710000;  // 1710000 .. 1719999, one per notice in turn
    mc::Sprite* notice = stageart::MakeSprite(picture);
    if (!notice) return;
    // The count wraps after 10000 notices: number 10003 gets tag 1710003 again. ShowNextNotice
    // finds the waiting picture by this tag.
    const int tag = kNoticeTags + noticeCount++ % 10000;
    notice->setVisible(false);
    addChild(notice, zOrder, tag);
    noticeQueue.push_back(QueuedNotice{picture, tag, seconds, opacity});
    // An empty noticeShown means that nothing is on screen. Otherwise the notice stays hidden in
    // the queue until the running one calls NoticeDoneCallBack.
    if (noticeShown.empty()) ShowNextNotice();
}

float HelloWorld::NoticeBandY(float height) const {
    // The notice covers [y - h/2, y + 100 + h/2] as it rises; it stays below the HUD band (430)
    // and keeps 70 points from the gun's centre. The stage's usual start (240) comes first.
    const float gunY = gun ? gun->getPositionY() : -1000.f;
    const float half = height / 2.f;
    // The gap starts below any real one, so the first height that fits is kept at least; 240
    // remains if none fits.
    float best = 240.f, bestGap = -1e9f;
    for (float y : {240.f, 300.f - half, 150.f, 60.f + half}) {
        if (y - half < 0.f || y + 100.f + half > 430.f) continue;
        // Positive when the gun is outside the band, negative when inside. For height 60 and gun y
        // 240, the starts 240, 270, 150 and 90 give gaps of -30, 0, -40 and 20; none reaches 70,
        // so 90 is returned.
        const float gap = std::max(y - half - gunY, gunY - (y + 100.f + half));
        if (gap >= 70.f) return y;
        if (gap > bestGap) bestGap = gap, best = y;
    }
    return best;
}

void HelloWorld::ShowNextNotice() {
    noticeShown.clear();
    while (!noticeQueue.empty()) {
        const QueuedNotice n = noticeQueue.front();
        noticeQueue.pop_front();
        mc::Node* notice = getChildByTag(n.tag);
        // A waiting notice whose node has been removed is skipped, so it cannot block those behind
        // it.
        if (!notice) continue;
        notice->setTag(-1);  // its tag may come round again while it finishes
        const float y = NoticeBandY(notice->getContentSize().height);
        notice->setPosition(400.f, y);
        notice->runAction(mc::Sequence::create(
            {mc::Show::create(),
             mc::Spawn::create(mc::MoveTo::create(n.seconds, mc::Vec2(400.f, y + 100.f)),
                               mc::FadeTo::create(n.seconds, uint8_t(n.opacity))),
             mc::CallFuncN::create(this, callfuncN_selector(HelloWorld::NoticeDoneCallBack)), mc::RemoveSelf::create()}));
        // Marks the screen as taken until this notice's sequence calls back, which clears the name
        // and starts the next.
        noticeShown = n.picture;
        noticeStartY = y;
        return;
    }
}

void HelloWorld::NoticeDoneCallBack(mc::Node*) { ShowNextNotice(); }

mc::Sprite* HelloWorld::ShowShockRing(const mc::Vec2& at) {
    mc::Sprite* ring = stageart::MakeSprite("LightCircle.png");
    if (!ring) return nullptr;
    ring->setPosition(at);
    addChild(ring, kRingZ);
    ring->runAction(mc::Sequence::create(mc::Spawn::create(mc::FadeTo::create(1.0f, 1), mc::ScaleTo::create(1.0f, 12.0f)),
                                         mc::RemoveSelf::create()));
    // The ring is handed back so that PowerTheBugs can give it a different sequence; null tells it
    // that there is no picture to wait for.
    return ring;
}

// ---- the choice of an attack

void HelloWorld::CheckBossSkillsScheduleSelector(float) {
    if (bossAttackHeld) {
        if (!touchForbidden) BossAttackLands();
        // No new attack is chosen on a tick that finds one held, since that would overwrite its
        // number and arguments.
        return;
    }
    if (stageType != 1 || !bossHasSkills || bossHealth <= 0 || !BossStandingBy()) return;
    // The boss's remaining health in percent, as its bar shows it.
    const float fill = bossBarFill ? bossBarFill->getScaleX() : bossBarFullScale;
    // A fill of 0.45 on a full scale of 0.6 gives a progress of 0.25, so about 75 percent remains;
    // the cast below drops any fraction.
    const float progress = bossBarFullScale > 0.f ? 1.f - fill / bossBarFullScale : 0.f;
    const int remaining = int(100.f - progress * 100.f);
    for (auto& entry : bossSkills.normalSkills) {
        std::vector<TwoNum>& pairs = entry.second;
        if (pairs.empty()) continue;
        const int id = entry.first;
        const TwoNum pair = pairs.front();
        if (id == 2 || id == 3 || id == 4 || id == 6) {
            // Only the first record of each skill is considered. With 50 as its first number it
            // waits until at most 50 percent remains, while the skills after it still get their
            // turn.
            if (remaining > pair.num1) continue;
            for (int& a : bossSkillArgs) a = 0;
            bossSkillArgs[0] = pair.num1;
            bossSkillArgs[1] = pair.num2;
            pairs.erase(pairs.begin());
            StartBossAttack(id);
            return;
        }
        // For this skill the pair means chest age and chance, not health. The record is erased
        // only on success, so the chest is tried for again on later ticks.
        if (id == 5 && DoBossEatBoxes(pair.num1, pair.num2)) {
            pairs.erase(pairs.begin());
            return;
        }
    }
    // The special skills form one queue, in the order of their ids and then of their records.
    for (auto& entry : bossSkills.specialSkills) {
        std::vector<FiveNum>& records = entry.second;
        if (records.empty()) continue;
        const FiveNum r = records.front();
        // Returning here, not continuing, is what makes it a queue: a front record due at 30
        // percent holds back a later one due at 60.
        if (remaining > r.num1) return;
        const int args[6] = {r.num1, r.num2, r.num3, r.num4, r.num5, r.num6};
        for (int k = 0; k < 6; ++k) bossSkillArgs[k] = args[k];
        records.erase(records.begin());
        StartBossAttack(7);
        return;
    }
}

void HelloWorld::CheckBossSpeedBugsScheduleSelector(float) {
    if (bossAttackHeld) {
        if (!touchForbidden) BossAttackLands();
        return;
    }
    if (FeaturesHeld() || bossHealth <= 0 || !BossStandingBy()) return;
    // The stage type needs no test, because BossStandingBy is true only for a boss to be killed.
    StartBossAttack(1);
}

// ---- speed-up

void HelloWorld::PowerTheBugs(const mc::Vec2& point) {
    ShowBossNotice("ui_Boss_Notice_5.png", 1.0f, 50);
    mc::Sprite* ring = ShowShockRing(point);
    if (!ring) {
        // With no ring there is no sequence to carry the call, so the speed-up is applied at once.
        BossCircleCallBack();
        return;
    }
    // The speed-up lands when the ring has spread, just before it goes.
    ring->stopAllActions();
    ring->runAction(mc::Sequence::create(mc::Spawn::create(mc::FadeTo::create(1.0f, 1), mc::ScaleTo::create(1.0f, 12.0f)),
                                         mc::CallFunc::create(this, callfunc_selector(HelloWorld::BossCircleCallBack)),
                                         mc::RemoveSelf::create()));
}

void HelloWorld::BossCircleCallBack() {
    // A second has passed since the attack landed, and the boss may have fallen meanwhile; then
    // the speed stays as it is.
    if (bossHealth <= 0 || !sceneInfo) return;
    // The rise is lasting and adds up with each landing, whereas the mark below is given to a
    // beetle only once.
    baseSpeed += sceneInfo->addEveryTime;
    UpdateAllPathSpeeds();
    for (const OnePathDesInfo& path : paths) {
        for (const BallDes& b : path.balls) {
            if (b.type != balltype::kWaveEnd) continue;
            mc::Sprite* sprite = BallSprite(b.id);
            if (!sprite || sprite->getChildByTag(kBugBuffTag)) continue;
            mc::Sprite* buff = stageart::MakeSprite("Bug_Buff.png");
            if (!buff) continue;
            buff->setPosition(sprite->getContentSize().width / 2, sprite->getContentSize().height / 2);
            buff->setScale(0.9f);
            sprite->addChild(buff, kBugBuffZ, kBugBuffTag);
            buff->runAction(mc::RepeatForever::create(
                mc::Sequence::create(mc::ScaleTo::create(1.0f, 0.7f), mc::ScaleTo::create(1.0f, 0.9f))));
            buff->runAction(mc::RepeatForever::create(mc::RotateBy::create(2.0f, 360.f)));
        }
    }
}

// ---- colour change

void HelloWorld::DoBossChangeColor(int count) {
    // Needed because the count is compared after a change has been made: with 0, one ball would
    // still change.
    if (count <= 0) return;
    int changed = 0;
    for (size_t l = 0; l < paths.size(); ++l) {
        OnePathDesInfo& path = paths[l];
        std::vector<BallDes>& balls = path.balls;
        // Adding on the left keeps an empty chain out; size() - 1 would wrap round to a huge
        // number.
        for (size_t i = 0; i + 1 < balls.size(); ++i) {
            const BallDes& a = balls[i];
            BallDes& b = balls[i + 1];
            if (a.pos < kChangeWalkEnd) break;
            if (a.type == balltype::kWaveEnd || b.type == balltype::kWaveEnd || b.prop != 0) continue;
            if (a.type != b.type) continue;
            ShowBossNotice("ui_Boss_Notice_1.png", 3.0f, 100);
            // Both neighbours of the changed ball go into the choice: colours 3, 3, 5 pass 3 and
            // 5, and a pair at the very end passes 3 twice.
            const int third = i + 2 < balls.size() ? balls[i + 2].type : a.type;
            b.type = GetBallTypeExcept(a.type, third);
            mc::SpriteFrameCache::instance().addSpriteFramesWithFile("BossChangeColor.plist");
            if (mc::Sprite* sprite = BallSprite(b.id)) {
                PlaceBallSprite(path, b, false);
                FlyCarrier(this, "ColorChange.plist", bossPos, sprite->getPosition());
                PlayMarkOnBall(sprite, "Change_0.png", "Change_%d.png");
            }
            // The count is shared by all paths, so an early chain can use it up before later ones
            // are reached.
            if (++changed >= count) return;
        }
    }
}

// ---- freeze

void HelloWorld::DoBossFreezeBalls(int count) {
    ShowBossNotice("ui_Boss_Notice_2.png", 3.0f, 100);
    std::vector<int> visible;
    FindCanSeeBallsInAllPaths(visible);
    std::vector<int> chosen;
    if (int(visible.size()) <= count) {
        chosen = visible;
    } else {
        for (int k = 0; k < count; ++k) {
            // More balls than draws are left in this branch, so the divisor cannot reach zero: 5
            // visible and 3 to freeze divide by 5, 4 and 3.
            const size_t pick = size_t(lrand48() % long(visible.size()));
            chosen.push_back(visible[pick]);
            // A drawn id leaves the list, so no ball is picked twice.
            visible.erase(visible.begin() + long(pick));
        }
    }
    mc::SpriteFrameCache::instance().addSpriteFramesWithFile("IceChangeColor.plist");
    for (int id : chosen) {
        for (OnePathDesInfo& path : paths) {
            for (BallDes& b : path.balls) {
                if (b.id != id) continue;
                // Set before the sprite is looked up, so a ball without a picture freezes too.
                b.frozen = 1;
                mc::Sprite* sprite = BallSprite(id);
                if (!sprite) continue;
                const mc::Vec2 centre(sprite->getContentSize().width / 2, sprite->getContentSize().height / 2);
                // A ball frozen earlier keeps its ice, and a second layer is not put on top.
                if (!sprite->getChildByTag(kIceTag)) {
                    if (mc::Sprite* ice = stageart::MakeSprite("Ice.png")) {
                        ice->setPosition(centre);
                        ice->setVisible(false);
                        sprite->addChild(ice, kIceZ, kIceTag);
                        ice->runAction(mc::Sequence::create(mc::DelayTime::create(0.1f), mc::Show::create()));
                    }
                }
                FlyCarrier(this, "IceChange.plist", bossPos, sprite->getPosition());
                PlayMarkOnBall(sprite, "IceChange_0.png", "IceChange_%d.png");
            }
        }
    }
}

// ---- the chest

bool HelloWorld::DoBossEatBoxes(int seconds, int percent) {
    // The chest must be older than the given seconds: at exactly 20 of 20 it is still refused.
    if (chestGone || chestAge <= float(seconds)) return false;
    // The roll is 0 to 99 and is made anew on each try, so a small chance adds up while the chest
    // stays.
    if (int(lrand48() % 100) > percent) return false;
    mc::Node* chest = getChildByTag(kChestTag);
    if (!chest) return false;
    // The push is for show: the chest starts to move right away, and BossAttackLands has no effect
    // listed for kind 5.
    StartBossAttack(5);
    ShowBossNotice("ui_Boss_Notice_6.png", 3.0f, 100);
    // The chest is the boss's now: it no longer answers to its tag.
    chest->setTag(-1);
    chest->runAction(mc::Sequence::create(mc::Spawn::create(mc::ScaleTo::create(0.5f, 0.1f), mc::MoveTo::create(0.5f, bossPos)),
                                          mc::RemoveSelf::create()));
    removeChildByTag(kChestLightTag);
    chestGone = true;
    return true;
}
