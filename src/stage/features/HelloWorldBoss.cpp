// The boss of a kill-the-boss (type 1) or save-the-boss (type 2) stage: its set-up with the
// health bar, the damage of the balls that fly to it, its movements, and its end (the last
// words, the death or the freeing, the key) that leads to the stage's result.
#include <cstdio>
#include <vector>

#include "common/CAudioMgr.h"
#include "data/CConfigFileMgr.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ArmatureData.h"
#include "engine/NotificationCenter.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "stage/HelloWorld.h"
#include "stage/guide/GuideLayer.h"
#include "ui/StageArt.h"

namespace {

// Runs the boss by its armature's current movement: stand-by, push for an attack, hit for a blow.
// StartBossAttack begins a push, animationEvent sees it finish, and BossAttackLands applies the
// stored bossSkill and bossSkillArgs and goes back to stand-by, which allows the next attack.
// Damage arrives ball by ball in AttackBossCallBack; when bossHealth reaches 0, control passes
// through BossDefeated and BossWordsNotification to BossFreed or BossDeath, and both end in
// BossCallBack. LoadBossInfo must come first, since the rest works from the health, place, scale
// and bar it sets.
constexpr int kBossZ = 100000000;
constexpr int kBarBackTag = 100000001;
constexpr int kBarFillTag = 100000002;
constexpr int kNormalPictureTag = 1100111000;
constexpr int kKeyTag = 1009999;
constexpr int kKeyMaskTag = 1009998;
constexpr int kFeedbackZ = 1000000;
constexpr int kIceDebrisZ = 1215752193;
// Health taken by one arriving ball: a boss with 25 health goes 15, 5, 0 and falls to the third.
constexpr int kDamage = 10;

// Gives a pointer into the configuration's own table, not a copy, and null for an unknown id, so
// callers test it before use.
const BossDesInfo* FindBoss(int id) {
    const auto& bosses = CConfigFileMgr::instance().GetBossInfo();
    auto it = bosses.find(id);
    return it == bosses.end() ? nullptr : &it->second;
}

// The boss's skeletal animation, loaded from its file; null when the file or the armature is
// missing (logged by the loader).
mc::Armature* MakeBossArmature(const BossDesInfo& des) {
    // The file has to be registered first, because create looks the armature up by name among the
    // loaded data.
    mc::ArmatureDataManager::instance().addArmatureFileInfo(des.actionFile);
    return mc::Armature::create(des.bossName);
}

// The death frames <prefix>_<i>.png, each cut to the first frame's size (the pictures are
// separate files); atlas frames of those names are used when loaded.
mc::Animate* DeathAnimation(const char* prefix, int frames) {
    char name[96];
    std::vector<mc::SpriteFrame*> list;
    mc::Rect cut;
    for (int i = 0; i < frames; ++i) {
        std::snprintf(name, sizeof name, "%s_%d.png", prefix, i);
        if (mc::SpriteFrame* f = mc::SpriteFrameCache::instance().findSpriteFrame(name)) {
            list.push_back(f);
            continue;
        }
        mc::Texture2D* picture = mc::TextureCache::instance().addImage(name);
        if (!picture) continue;
        // The rectangle comes from the first picture loaded as a separate file and is then kept:
        // if that one is 200 x 180, later pictures also show their 200 x 180 corner.
        if (cut.size.width <= 0.f) cut = mc::Rect(0.f, 0.f, float(picture->getPixelsWide()), float(picture->getPixelsHigh()));
        list.push_back(mc::SpriteFrame::create(picture, cut));
    }
    if (list.empty()) return nullptr;
    return mc::Animate::create(mc::Animation::createWithSpriteFrames(list, 0.1f));
}

}  // namespace

// ---- set-up

void HelloWorld::LoadBossInfo() {
    const OtherPlayData& other = sceneInfo->other;
    const bool kill = stageType == stagetype::kKillBoss;
    const int id = kill ? other.killBossId : other.saveBossId;
    const BossDesInfo* des = FindBoss(id);
    // Without its record the stage has no boss: no bars, no attacks, no ball flies anywhere.
    if (!des) return;
    // The maximum stays as it is from here on; it is the divisor for the bar's fill when a ball
    // lands.
    bossMaxHealth = bossHealth = des->health;
    bossPos = kill ? mc::Vec2(other.killBossPosX, other.killBossPosY) : mc::Vec2(other.saveBossPosX, other.saveBossPosY);
    bossScale = kill ? other.killBossScale : other.saveBossScale;
    bossRotation = kill ? other.killBossRotation : other.saveBossRotation;
    std::snprintf(bossDeadPrefix, sizeof bossDeadPrefix, "%s", des->deadFramePre);
    bossDeadFrames = des->deadFrameNum;
    bossAttackColours = kill ? other.killBossAttackSeq : other.saveBossAttackSeq;
    // While this is set, DoBossEatBoxes refuses at once, so the boss takes no chest.
    chestGone = true;

    if (kill) {
        if (mc::Armature* armature = MakeBossArmature(*des)) {
            // The last argument makes stand-by loop. A looping movement does not report COMPLETE,
            // so animationEvent stays quiet until a push or a hit has played out.
            armature->getAnimation()->playByIndex(kBossStandBy, -1, 1);
            armature->setScale(bossScale);
            armature->setPosition(bossPos);
            armature->setRotation(bossRotation);
            // Without this callback a push would never land and a hit would never give way to
            // stand-by, so BossStandingBy would stay false and no further attack could start.
            armature->getAnimation()->setMovementEventCallFunc(this, movementEvent_selector(HelloWorld::animationEvent));
            addChild(armature, kBossZ);
            bossNode = armature;
        }
        const auto& skills = CConfigFileMgr::instance().GetSpecialBossSkills();
        auto found = InCampaign() ? skills.find(stageId) : skills.end();
        bossHasSkills = found != skills.end();
        // This is the stage's own copy: the attack choice erases records from it as they are used,
        // and the configuration's table keeps them for the next play.
        if (bossHasSkills) bossSkills = found->second;
    } else {
        if (mc::Sprite* ice = stageart::MakeSprite(des->freenze)) {
            ice->setPosition(bossPos);
            ice->setScale(bossScale);
            ice->setRotation(bossRotation);
            // The ice becomes bossNode, and the normal picture goes one step lower in z, so fading
            // bossNode with each blow gradually uncovers the boss beneath.
            addChild(ice, kBossZ);
            bossNode = ice;
        }
        if (mc::Sprite* normal = stageart::MakeSprite(des->normal)) {
            normal->setPosition(bossPos);
            normal->setScale(bossScale);
            normal->setRotation(bossRotation);
            addChild(normal, kBossZ - 1, kNormalPictureTag);
        }
    }

    // This x scale stands for full health. The fill is set as a share of it and the attack choice
    // divides by it, so both must use the same value.
    bossBarFullScale = bossScale * (kill ? 0.6f : 0.8f);
    const float lift = bossScale * (kill ? 80.f : 90.f);
    bossBarBack = stageart::MakeSprite(kill ? "hx_01.png" : "lx_01.png");
    if (!bossBarBack) bossBarBack = mc::Sprite::create();
    // The bars are anchored at their left edge, so they start half the scaled width left of the
    // boss: width 200 at scale 0.6 and boss x 400 give 340. The fill then shrinks towards the
    // left.
    const float barX = bossPos.x - bossBarBack->getContentSize().width * bossBarFullScale * 0.5f;
    bossBarBack->setAnchorPoint(mc::Vec2(0.f, 0.5f));
    bossBarBack->setScale(bossBarFullScale);
    bossBarBack->setPosition(barX, bossPos.y + lift);
    addChild(bossBarBack, kBarBackTag, kBarBackTag);
    // The key ball: the first attack colour, just left of the bar.
    if (!bossAttackColours.empty()) {
        const auto& balls = CConfigFileMgr::instance().GetBallDesInfo();
        auto ball = balls.find(bossAttackColours[0]);
        if (ball != balls.end()) {
            if (mc::Sprite* key = stageart::MakeSprite(ball->second.name)) {
                key->setAnchorPoint(mc::Vec2(1.f, 0.5f));
                key->setPosition(-5.f, bossBarBack->getContentSize().height * 0.5f);
                // As a child of the bar's back, the ball takes on its scale and goes away with it
                // in BossDefeated.
                bossBarBack->addChild(key);
            }
        }
    }
    bossBarFill = stageart::MakeSprite(kill ? "hx_02.png" : "lx_02.png");
    if (!bossBarFill) bossBarFill = mc::Sprite::create();
    bossBarFill->setAnchorPoint(mc::Vec2(0.f, 0.5f));
    bossBarFill->setScale(bossBarFullScale);
    bossBarFill->setPosition(barX, bossPos.y + lift);
    addChild(bossBarFill, kBarFillTag, kBarFillTag);
}

// ---- movements

bool HelloWorld::BossStandingBy() const {
    // A boss to be saved gives null here even when its node is an armature, so this is false for
    // it and neither attack timer starts anything.
    mc::Armature* armature = stageType == stagetype::kKillBoss ? dynamic_cast<mc::Armature*>(bossNode) : nullptr;
    return armature && armature->getAnimation()->getCurrentMovementIndex() == kBossStandBy;
}

// Only begins the attack; the effect waits until the push has played out. A caller whose attack
// takes arguments fills bossSkillArgs beforehand. Without an armature nothing is stored, since no
// push would ever end.
void HelloWorld::StartBossAttack(int kind) {
    mc::Armature* armature = dynamic_cast<mc::Armature*>(bossNode);
    if (!armature) return;
    bossSkill = kind;
    armature->getAnimation()->playByIndex(kBossPush, -1, 0);
}

void HelloWorld::animationEvent(mc::Armature* armature, mc::MovementEventType type, const std::string&) {
    if (type != mc::COMPLETE || !armature) return;
    const int movement = armature->getAnimation()->getCurrentMovementIndex();
    if (movement == kBossPush && armature == bossNode) {
        // The boss animates on while the stage is covered (paused, a shop open): an attack that
        // ends then waits, with the boss still in "Push", and lands once play goes on.
        if (touchForbidden && bossHealth > 0) {
            // The attack is kept, not lost: the boss's two timers test this flag first and land it
            // on their next tick after touchForbidden is cleared.
            bossAttackHeld = true;
            return;
        }
        BossAttackLands();
    } else if (movement == kBossHit || movement == kBossPush) {
        armature->getAnimation()->playByIndex(kBossStandBy, -1, 1);
    }
}

void HelloWorld::BossAttackLands() {
    // Cleared first, so that a timer finding the flag cannot land the same attack again.
    bossAttackHeld = false;
    mc::Armature* armature = dynamic_cast<mc::Armature*>(bossNode);
    const mc::Vec2 at = armature ? armature->getPosition() : bossPos;
    const int kind = bossSkill;
    bossSkill = 0;
    // A boss whose health is gone no longer acts: its last attack fizzles.
    if (bossHealth > 0) {
        CAudioMgr::instance().PlayEffect("BossAnger.mp3");
        // Kinds 2, 3, 4 and 6 take their amount from the second number of their record. Kind 1
        // sets no arguments, so whatever is left here from an earlier attack is not used for it.
        const int value = bossSkillArgs[1];
        switch (kind) {
        case 1: PowerTheBugs(at); break;
        case 2: DoBossChangeColor(value); break;
        case 3: DoBossFreezeBalls(value); break;
        case 4: DoBadToGuns(value); break;
        case 6: DoDeduceGunPower(value); break;
        case 7: {
            FiveNum record;
            record.num1 = bossSkillArgs[0];
            record.num2 = bossSkillArgs[1];
            record.num3 = bossSkillArgs[2];
            record.num4 = bossSkillArgs[3];
            record.num5 = bossSkillArgs[4];
            record.num6 = bossSkillArgs[5];
            GenerateClound(record);
            break;
        }
        default: break;
        }
        // Kind 1 is left out because PowerTheBugs makes its own ring, and kind 5 because the chest
        // was already taken when the push began; that one only sounds and shakes here.
        if (kind == 2 || kind == 3 || kind == 4 || kind == 6 || kind == 7) ShowShockRing(at);
        ShakeScene(8, 0.01f, 2.0f, true);
    }
    // Done even when the attack fizzled, since a boss left at the end of its push would not count
    // as standing by.
    if (armature) armature->getAnimation()->playByIndex(kBossStandBy, -1, 1);
}

// ---- damage

void HelloWorld::AttackBossCallBack(mc::Node* ball) {
    ball->removeFromParent();
    // Balls still in flight when the boss's health ran out arrive after its end.
    if (bossHealth <= 0) return;
    bossHealth -= kDamage;
    if (bossHealth < 0) bossHealth = 0;
    if (bossHealth >= 1) {
        // With a full scale of 0.6 and 150 of 200 health left, the fill is 0.45. The divisor is
        // not zero here: health starts at the maximum and only falls, and it is still at least 1.
        const float fill = float(bossHealth) * bossBarFullScale / float(bossMaxHealth);
        if (bossBarFill) bossBarFill->setScaleX(fill);
        if (stageType == stagetype::kKillBoss) {
            // A hit plays only from stand-by. During a push it would replace the movement, whose
            // end then would not be reported, and the attack would be lost.
            if (BossStandingBy()) {
                static_cast<mc::Armature*>(bossNode)->getAnimation()->playByIndex(kBossHit, -1, 0);
            }
            return;
        }
        if (mc::Sprite* feedback = stageart::MakeSprite("Feedback_0.png")) {
            feedback->setPosition(bossPos);
            feedback->setScale(0.1f);
            feedback->setOpacity(100);
            addChild(feedback, kFeedbackZ);
            feedback->runAction(mc::Sequence::create(
                mc::Spawn::create(mc::FadeTo::create(0.6f, 1), mc::ScaleTo::create(0.6f, 3.0f)), mc::RemoveSelf::create()));
        }
        // The ice clears as the boss's health falls: opacity 100 + 155 x the fill's share.
        if (bossNode) bossNode->setOpacity(uint8_t(100.f + 155.f * fill));
        if (mc::ParticleSystemQuad* debris = mc::ParticleSystemQuad::create("Icedebris.plist")) {
            debris->setPosition(bossPos);
            debris->setAutoRemoveOnFinish(true);
            addChild(debris, kIceDebrisZ);
        }
        return;
    }
    BossDefeated();
}

// ---- the end

void HelloWorld::BossDefeated() {
    // Items, chests and the boss stop; the chains stand still from here on.
    targetMet = true;
    touchForbidden = true;
    if (progressBar) progressBar->setScaleX(1.f);
    UpdateProcessShow();
    // This stops the layer's timers but not the armature's animation, so a push may still end
    // after this; with health at 0 it goes to BossAttackLands and does nothing but return to
    // stand-by.
    unscheduleAllSelectors();
    // With the flight timer stopped, shots still in the air would hang there: they go.
    while (!flyingShots.empty()) RemoveShot(flyingShots.size() - 1);
    removeChildByTag(kBarBackTag);
    removeChildByTag(kBarFillTag);
    // The nodes are gone with the two removals, so the pointers are cleared for the code that
    // tests them before use.
    bossBarBack = nullptr;
    bossBarFill = nullptr;
    const auto& shows = CConfigFileMgr::instance().GetSpecialStageShowInfo();
    auto show = InCampaign() ? shows.find(stageId) : shows.end();
    GuideLayer* words = nullptr;
    if (show != shows.end() && show->second.gameVicDes[0] != '\0') {
        words = GuideLayer::AddTo(getParent());
    }
    if (!words) {
        // No last words to wait for: the end goes on at once instead of standing still.
        BossWordsNotification(nullptr);
        return;
    }
    mc::NotificationCenter::instance().addObserver(this, callfuncO_selector(HelloWorld::BossWordsNotification),
                                                   "Boss_Words_1");
    // The entry is valid here, because words is set only when one was found with a text in it.
    words->ShowBossWords(bossPos, show->second.gameVicDes);
}

void HelloWorld::BossWordsNotification(mc::Ref*) {
    // Unregistered before anything else, so a second notification cannot start the end again. On
    // the direct call from BossDefeated no observer has been added yet.
    mc::NotificationCenter::instance().removeObserver(this, "Boss_Words_1");
    if (stageType == stagetype::kSaveBoss) {
        BossFreed();
    } else {
        BossDeath();
    }
}

void HelloWorld::BossFreed() {
    const BossDesInfo* des = FindBoss(sceneInfo->other.saveBossId);
    mc::Node* freed = des ? MakeBossArmature(*des) : nullptr;
    if (mc::Armature* armature = dynamic_cast<mc::Armature*>(freed)) {
        // The hit movement serves as the freeing here. It plays once, and animationEvent then puts
        // the boss into stand-by for what is left of the two seconds.
        armature->getAnimation()->playByIndex(kBossHit, -1, 0);
        armature->getAnimation()->setMovementEventCallFunc(this, movementEvent_selector(HelloWorld::animationEvent));
    }
    // Without its animation an empty node stands in, so that the end still comes.
    if (!freed) freed = mc::Node::create();
    freed->setScale(bossNode ? bossNode->getScale() : bossScale);
    freed->setPosition(bossNode ? bossNode->getPosition() : bossPos);
    freed->setRotation(bossNode ? bossNode->getRotation() : bossRotation);
    addChild(freed, kBossZ);
    freed->runAction(mc::Sequence::create(mc::DelayTime::create(2.0f),
                                          mc::CallFuncN::create(this, callfuncN_selector(HelloWorld::BossCallBack))));
    // The old node goes only after its scale, position and rotation have been read for the new
    // one. Making the new node bossNode lets BossCallBack clear the pointer when it removes it.
    if (bossNode) bossNode->removeFromParent();
    removeChildByTag(kNormalPictureTag);
    bossNode = freed;
}

void HelloWorld::BossDeath() {
    CAudioMgr::instance().PlayEffect("BossDead.mp3");
    const mc::Vec2 at = bossNode ? bossNode->getPosition() : bossPos;
    char first[96];
    std::snprintf(first, sizeof first, "%s_0.png", bossDeadPrefix);
    mc::Sprite* dying = stageart::MakeSprite(first);
    if (!dying) dying = mc::Sprite::create();
    dying->setAnchorPoint(mc::Vec2(0.5f, 0.5f));
    dying->setPosition(at);
    dying->setScale(bossNode ? bossNode->getScale() : bossScale);
    dying->setRotation(bossNode ? bossNode->getRotation() : bossRotation);
    addChild(dying, kBossZ);
    if (bossNode) bossNode->removeFromParent();
    bossNode = nullptr;
    // The frames run at 0.1 s each, then the sprite is hidden, then a second passes: 8 frames give
    // 1.8 s before BossCallBack.
    dying->runAction(mc::Sequence::create(DeathAnimation(bossDeadPrefix, bossDeadFrames),
                                          mc::CallFuncN::create(this, callfuncN_selector(HelloWorld::VisibleCallBack)),
                                          mc::DelayTime::create(1.0f),
                                          mc::CallFuncN::create(this, callfuncN_selector(HelloWorld::BossCallBack))));
}

// Hides the node instead of removing it, because removal would end the running sequence and
// BossCallBack still needs its position for the key.
void HelloWorld::VisibleCallBack(mc::Node* node) { node->setVisible(false); }

void HelloWorld::BossCallBack(mc::Node* node) {
    // Read before the removal, as the key starts its flight from this point.
    const mc::Vec2 at = node->getPosition();
    if (node == bossNode) bossNode = nullptr;
    node->removeFromParent();
    if (stageType == stagetype::kSaveBoss) {
        schedule(schedule_selector(HelloWorld::BossOverTextShowScheduleSelector), 1.0f);
        return;
    }
    if (mc::Sprite* key = stageart::MakeSprite("Key_1.png")) {
        key->setPosition(at);
        key->setScale(0.3f);
        addChild(key, 1000000, kKeyTag);
        // 18000 degrees in 100 s is about half a turn a second. The spin outlasts the 3 s until
        // the key is removed, so it does not stop in view.
        key->runAction(mc::RotateTo::create(100.f, 18000.f));
        key->runAction(mc::Spawn::create(mc::MoveTo::create(1.0f, mc::Vec2(400.f, 240.f)), mc::ScaleTo::create(1.0f, 0.8f)));
    }
    if (mc::Sprite* mask = stageart::MakeSprite("Mask.png")) {
        mask->setPosition(400.f, 240.f);
        mask->setOpacity(10);
        addChild(mask, 999999, kKeyMaskTag);
        mask->runAction(mc::FadeTo::create(1.0f, 200));
    }
    // Three seconds cover the key's one-second flight and leave it resting in the middle; the
    // freed boss has no key and waits only one second.
    schedule(schedule_selector(HelloWorld::BossOverTextShowScheduleSelector), 3.0f);
}

void HelloWorld::BossOverTextShowScheduleSelector(float) {
    removeChildByTag(kKeyTag);
    removeChildByTag(kKeyMaskTag);
    // The timer would repeat, so it is stopped at its first call and the result is shown once.
    unschedule(schedule_selector(HelloWorld::BossOverTextShowScheduleSelector));
    UpdateProcessShow();
    StageTargetOverShow();
}
