// Items in a stage: the one entry point every source of items goes through, and the timed
// items (slow, stop, back) with their pictures and their end.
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
#include "stage/features/ItemSkill.h"
#include "ui/StageArt.h"

namespace itemskill {

const SkillDes& Find(int item, int level) {
    static const SkillDes none;
    const auto& skills = CConfigFileMgr::instance().GetSkillInfo();
    auto it = skills.find(item);
    if (it == skills.end() || it->second.empty()) return none;
    if (level < 1) level = 1;
    if (size_t(level) > it->second.size()) level = int(it->second.size());
    return it->second[size_t(level - 1)];
}

int PlayerLevel(int item) { return CGameStatusMgr::instance().GetSillLevel(item); }

}  // namespace itemskill

namespace {

const mc::Vec2 kCentre(400.f, 240.f);
// The slow item's veil over the screen; a newer timed item takes it away.
constexpr int kSlowVeilTag = 100002201;

// Where the eight sparks of the slow item fly from the centre.
const mc::Vec2 kSlowSparkTargets[8] = {{400.f, 520.f}, {400.f, -40.f}, {120.f, 240.f}, {680.f, 240.f},
                                       {200.f, 440.f}, {200.f, 40.f},  {600.f, 440.f}, {600.f, 40.f}};

}  // namespace

// ---- the entry point

void HelloWorld::UseItem(int item, const mc::Vec2& at) {
    if (item < 1 || item > 13) return;  // 0 and 100 carry nothing; other ids mean nothing
    DoUseItemShow(item, at);
    if (gun && (item == 5 || item == 7 || item == 8 || item == 11 || item == 12)) gun->ResetAllPropInfo();
    switch (item) {
        case 1: HandSlowDown(at); break;
        case 2: HandStop(at); break;
        case 3: HandFunctionBall(at); break;
        case 4: HandBomb(at, itemskill::Find(4, itemskill::PlayerLevel(4)).damageScope); break;
        case 5: HandShotBomb(at); break;
        case 6: HandBack(at); break;
        case 7: HandFirBall(at); break;
        case 8: HandMutiChangeColor(at); break;
        case 9:
            CAudioMgr::instance().PlayEffect("Atom.mp3");
            HandAtombomb(at);
            break;
        case 10:
            CAudioMgr::instance().PlayEffect("UseBug.mp3");
            HandBugs(at);
            break;
        case 11: HandClearSameBalls(at); break;
        case 12: HandSingleColor(at); break;
        case 13: HandAtombomb(at); break;
        default: break;
    }
}

// Only the stop item has a notice of its own in the middle of the screen: "Stop!" in ice, which
// cannot be taken for the pause overlay's title.
void HelloWorld::DoUseItemShow(int item, const mc::Vec2&) {
    if (item != 2) return;
    mc::Sprite* notice = stageart::MakeSprite("ui_Stop_Notice.png");
    if (!notice) return;
    notice->setPosition(kCentre);
    notice->setScale(0.3f);
    addChild(notice, 1000000001);
    notice->runAction(mc::Sequence::create(
        {mc::ScaleTo::create(0.8f, 1.2f), mc::FadeTo::create(0.5f, 10), mc::RemoveSelf::create()}));
}

int HelloWorld::TakeButtonLevel(int item) {
    if (!buttonItemMaxLevel) return itemskill::PlayerLevel(item);
    buttonItemMaxLevel = false;
    return 4;
}

// ---- timed items

bool HelloWorld::StartTimedItem(int kind, float seconds) {
    if (reviveRetreat) return false;
    itemSpeedFactor = 1.f;
    chainsStopped = false;
    reverseMove = false;
    removeChildByTag(kSlowVeilTag);
    timedItemKind = kind;
    timedItemDuration = seconds;
    timedItemElapsed = 0.f;
    return true;
}

void HelloWorld::HandSlowDown(const mc::Vec2&) {
    const SkillDes& skill = itemskill::Find(1, itemskill::PlayerLevel(1));
    if (!StartTimedItem(1, skill.timeLast)) return;
    itemSpeedFactor = float(skill.other) / 100.f;
    UpdateAllPathSpeeds();
    CAudioMgr::instance().PlayEffect("slow.mp3");

    if (mc::Sprite* veil = stageart::MakeSprite("ui_Slow_Effect.png")) {
        veil->setPosition(kCentre);
        veil->setScale(2.f);
        veil->setOpacity(10);
        addChild(veil, 100000, kSlowVeilTag);
        const float hold = skill.timeLast - 1.f > 0.f ? skill.timeLast - 1.f : 0.f;
        veil->runAction(mc::Sequence::create({mc::DelayTime::create(0.4f), mc::FadeTo::create(0.3f, 100),
                                              mc::DelayTime::create(hold), mc::FadeTo::create(0.3f, 10),
                                              mc::RemoveSelf::create()}));
    }
    for (const mc::Vec2& target : kSlowSparkTargets) {
        mc::Sprite* carrier = stageart::MakeSprite("point.png");
        if (!carrier) carrier = mc::Sprite::create();
        carrier->setPosition(kCentre);
        if (mc::ParticleSystemQuad* sparks = mc::ParticleSystemQuad::create("Slowdown.plist")) {
            sparks->setPosition(carrier->getContentSize().width / 2, carrier->getContentSize().height / 2);
            carrier->addChild(sparks);
        }
        addChild(carrier, 9999998);
        carrier->runAction(mc::Sequence::create(mc::MoveTo::create(1.f, target), mc::RemoveSelf::create()));
    }
}

void HelloWorld::HandStop(const mc::Vec2&) {
    if (reviveRetreat) return;
    const SkillDes& skill = itemskill::Find(2, TakeButtonLevel(2));
    StartTimedItem(2, skill.timeLast);
    UpdateAllPathSpeeds();
    chainsStopped = true;
    CAudioMgr::instance().PlayEffect("stop.mp3");

    mc::SpriteFrameCache::instance().addSpriteFramesWithFile("Pause.plist");
    if (mc::Sprite* clock = stageart::MakeSprite("Stop_0.png")) {
        clock->setPosition(kCentre);
        clock->setScale(3.f);
        addChild(clock, 100000000);
        clock->runAction(mc::Sequence::create(stageart::MakeFrameAnimation("Stop_%d.png", 0, 8, 0.1f),
                                              mc::RemoveSelf::create()));
    }
}

void HelloWorld::HandBack(const mc::Vec2&) {
    if (reviveRetreat) return;
    const SkillDes& skill = itemskill::Find(6, TakeButtonLevel(6));
    StartTimedItem(6, skill.timeLast);
    UpdateAllPathSpeeds();
    reverseMove = true;
    CAudioMgr::instance().PlayEffect("back.mp3");

    mc::SpriteFrameCache::instance().addSpriteFramesWithFile("Back_Animation.plist");
    if (mc::Sprite* key = stageart::MakeSprite("Key_0.png")) {
        key->setPosition(kCentre);
        key->setScale(1.5f);
        addChild(key, 10000);
        key->runAction(mc::Sequence::create(stageart::MakeFrameAnimation("Key_%d.png", 0, 13, 0.07f),
                                            mc::RemoveSelf::create()));
    }
}

// Every 0.5 s: the running timed item ends once its time is up. While the chains retreat after
// a revive (or run into the holes after a declined one) that run owns the speed factor and the
// direction, so the end of a slow or back item leaves them alone.
void HelloWorld::ItemTimeScheduleSelector(float dt) {
    if (timedItemKind == 0) return;
    timedItemElapsed += dt;
    if (timedItemElapsed < timedItemDuration) return;
    const bool reviveRun = reviveRetreat || reviveDeclined;
    switch (timedItemKind) {
        case 1:
            if (!reviveRun) {
                itemSpeedFactor = 1.f;
                UpdateAllPathSpeeds();
            }
            break;
        case 2: chainsStopped = false; break;
        case 6:
            if (!reviveRun) reverseMove = false;
            break;
        default: break;
    }
    timedItemKind = 0;
    timedItemElapsed = 0.f;
}
