// The tutorial scripts of the stage layer: which stage shows which lesson, the steps between the
// overlays (the moves the tutorial makes itself), and the hooks the chain calls into.
//
// Stage 1  first shot -> (its balls burst) swap -> second shot -> (burst) combo words -> closing
//          words. A guided shot that erases nothing ends the script: the player shoots on.
// Stage 2  a chest 2 s after the opening, with the chest lesson the first time.
// Stage 3  the item lesson at the fourth match in a row; stages 4 and 8 at the end of the opening.
// Stage 5  the bird counter and a shot, two rainbow shots, closing words; every play.
// Stage 6  the meteor-shower button at the end of the opening.
// Every lesson but stage 5's is marked as seen when it is shown, not when it ends.
#include <cstdlib>

#include "common/CAudioMgr.h"
#include "data/CConfigFileMgr.h"
#include "engine/ActionInterval.h"
#include "engine/NotificationCenter.h"
#include "engine/SpriteFrameCache.h"
#include "progress/CGameStatusMgr.h"
#include "stage/HelloWorld.h"
#include "stage/ShotSprite.h"
#include "stage/guide/GuideLayer.h"
#include "ui/StageArt.h"

namespace {


bool Seen(int stage) { return CGameStatusMgr::instance().GetStageGuideInfo(stage) != 0; }

void Observe(HelloWorld* layer, mc::SEL_CallFuncO handler, const char* name) {
    mc::NotificationCenter::instance().addObserver(layer, handler, name);
}

void StopObserving(HelloWorld* layer, const char* name) {
    mc::NotificationCenter::instance().removeObserver(layer, name);
}

// The item whose button a stage's item lesson points at.
int LessonItem(int stage) { return stage == 3 ? 3 : stage == 4 ? 7 : 6; }

}  // namespace

// ---- entry points called by the set-up, the chain and the matching

bool HelloWorld::CheckIfNeedGuide() {
    const bool scripted = (stageId == 1 || stageId == 5) && !Seen(stageId);
    // The script owns the taps from the set-up on: none may land during the opening.
    guideRunning = scripted;
    return scripted;
}

void HelloWorld::DoGuide() {
    switch (stageId) {
        case 1: {
            if (Seen(1) || !guideRunning) return;
            CGameStatusMgr::instance().SetStageBeGuided(1);
            mc::Vec2 front;
            if (!GuideBallPointOrEnd(0, front)) return;
            GuideLayer* guide = OpenGuideOrEnd();
            if (!guide) return;
            guide->StartBasicGuide(front);
            Observe(this, callfuncO_selector(HelloWorld::BaseGuideNotification1), "Base_Guide_1");
            return;
        }
        case 2:
            // At the end of the opening only (the streak hook never runs here).
            if (FeaturesHeld()) scheduleOnce(schedule_selector(HelloWorld::CheckRandomAwardGuideScheduleSelector), 2.f);
            return;
        case 3:
        case 4:
        case 8: {
            if (Seen(stageId)) return;
            if (stageId == 3 && itemGuideTrigger != 1) return;
            CGameStatusMgr::instance().SetStageBeGuided(stageId);
            itemGuidePending = false;
            if (GuideLayer* guide = OpenGuide()) guide->ShowNormalItemUseStep(LessonItem(stageId));
            return;
        }
        case 5: {
            // Once per play, at the end of the opening; stage 5 is never marked as seen.
            if (!guideRunning || guideSubStep != 0 || !FeaturesHeld()) return;
            mc::Vec2 at;
            if (!GuideBallPointOrEnd(3, at)) return;
            if (gun) gun->UpdateBalls(4, 4);
            GuideLayer* guide = OpenGuideOrEnd();
            if (!guide) return;
            guide->StartSaveBirdsGuide1(at);
            guideRunning = true;
            Observe(this, callfuncO_selector(HelloWorld::SaveBirdsGuideNotification1), "Save_Birds_Guide_1");
            return;
        }
        case 6:
            if (Seen(6)) return;
            CGameStatusMgr::instance().SetStageBeGuided(6);
            if (GuideLayer* guide = OpenGuide()) guide->ShowAtoBombGGuideStep();
            return;
        default: return;
    }
}

// The end of an erased ball's split animation: the stage-1 lessons that wait for a burst.
void HelloWorld::BomberOverCallBack(mc::Node* ball) {
    mc::RefPtr<mc::Node> keep(ball);
    if (guideRunning && stageId == 1) {
        if (changeBallGuideDue) {
            ShowChangeBallGuide();
        } else if (baseStep3Due && baseGuideStage == 2) {
            ShowComboWords();
        }
    }
    ball->removeFromParent();
}

void HelloWorld::ShowChangeBallGuide() {
    changeBallGuideDue = false;
    guideShotId = 0;
    if (!gun) {
        EndGuideScript();
        return;
    }
    gun->UpdateBalls(5, 2);
    GuideLayer* guide = OpenGuideOrEnd();
    if (!guide) return;
    guide->StartChangeBallGuide(gun->getPosition());
    guideRunning = true;
    Observe(this, callfuncO_selector(HelloWorld::ChangeBallGuideNotification1), "Change_Ball_Guide_1");
}

void HelloWorld::ShowComboWords() {
    baseStep3Due = false;
    guideShotId = 0;
    GuideLayer* guide = OpenGuideOrEnd();
    if (!guide) return;
    guide->StartBasicBuideStep3();
    Observe(this, callfuncO_selector(HelloWorld::BaseGuideNotification3), "Base_Guide_3");
}

// ---- stage 1

void HelloWorld::BaseGuideNotification1(mc::Ref*) {
    StopObserving(this, "Base_Guide_1");
    ForbidTouch(false);
    changeBallGuideDue = true;
    mc::Vec2 front;
    if (!GuideBallPointOrEnd(0, front)) return;
    GuidedShot(front);
}

void HelloWorld::ChangeBallGuideNotification1(mc::Ref*) {
    guideSubStep = 10;
    StopObserving(this, "Change_Ball_Guide_1");
    ForbidTouch(false);
    // The lesson's move is the swap a tap on the gun makes; a shot aimed at the gun itself would
    // throw the ball away instead.
    if (gun) {
        CAudioMgr::instance().PlayEffect("swap.mp3");
        gun->SwitchBall();
    }
    scheduleOnce(schedule_selector(HelloWorld::GuideDelayScheduleSelector), 0.1f);
}

void HelloWorld::BaseGuideNotification2(mc::Ref*) {
    baseGuideStage = 2;
    ForbidTouch(false);
    baseStep3Due = true;
    StopObserving(this, "Base_Guide_2");
    mc::Vec2 at;
    if (!GuideBallPointOrEnd(6, at)) return;
    GuidedShot(at);
}

void HelloWorld::BaseGuideNotification3(mc::Ref*) {
    StopObserving(this, "Base_Guide_3");
    ForbidTouch(false);
    scheduleOnce(schedule_selector(HelloWorld::GuideDelayScheduleSelector), 2.f);
}

void HelloWorld::BaseGuideNotification4(mc::Ref*) {
    StopObserving(this, "Base_Guide_4");
    guideRunning = false;
    ForbidTouch(false);
}

// ---- the step timer

void HelloWorld::GuideDelayScheduleSelector(float) {
    if (stageId == 1) {
        if (guideSubStep == 10) {
            guideSubStep = 1;
            mc::Vec2 at;
            if (!GuideBallPointOrEnd(6, at)) return;
            GuideLayer* guide = OpenGuideOrEnd();
            if (!guide) return;
            guide->StartBasicBuideStep2(at);
            Observe(this, callfuncO_selector(HelloWorld::BaseGuideNotification2), "Base_Guide_2");
        } else {
            GuideLayer* guide = OpenGuideOrEnd();
            if (!guide) return;
            guide->StartBasicGuideStep4();
            Observe(this, callfuncO_selector(HelloWorld::BaseGuideNotification4), "Base_Guide_4");
        }
    } else if (stageId == 5) {
        if (guideSubStep == 1) {
            UseItem(3, mc::Vec2());
            mc::Vec2 at;
            if (!GuideBallPointOrEnd(2, at)) return;
            GuideLayer* guide = OpenGuideOrEnd();
            if (!guide) return;
            guide->StartSaveBirdsGuide2(at);
            guideRunning = true;
            Observe(this, callfuncO_selector(HelloWorld::SaveBirdsGuideNotification2), "Save_Birds_Guide_2");
        } else {
            GuideLayer* guide = OpenGuideOrEnd();
            if (!guide) return;
            guide->StartSaveBirdsGuide3();
            guideRunning = true;
            Observe(this, callfuncO_selector(HelloWorld::SaveBirdsGuideNotification3), "Save_Birds_Guide_3");
        }
    }
}

// ---- stage 5

void HelloWorld::SaveBirdsGuideNotification1(mc::Ref*) {
    guideSubStep = 1;
    StopObserving(this, "Save_Birds_Guide_1");
    ForbidTouch(false);
    mc::Vec2 at;
    if (GuideBallPoint(3, at)) DoClick(at);
    scheduleOnce(schedule_selector(HelloWorld::GuideDelayScheduleSelector), 2.f);
}

void HelloWorld::SaveBirdsGuideNotification2(mc::Ref*) {
    guideSubStep = 2;
    StopObserving(this, "Save_Birds_Guide_2");
    ForbidTouch(false);
    mc::Vec2 at;
    const bool aimed = GuideBallPoint(2, at);
    UseItem(3, mc::Vec2());
    if (aimed) DoClick(at);
    scheduleOnce(schedule_selector(HelloWorld::GuideDelayScheduleSelector), 2.f);
}

void HelloWorld::SaveBirdsGuideNotification3(mc::Ref*) {
    StopObserving(this, "Save_Birds_Guide_3");
    guideRunning = false;
    ForbidTouch(false);
}

// ---- stage 2

void HelloWorld::CheckRandomAwardGuideScheduleSelector(float) {
    if (StageEnding() || !sceneInfo) return;
    const std::vector<ItemLikeStoneInfo>& entries = sceneInfo->randomAwardItems;
    // No places for a chest: nothing to draw, so no chest and no lesson.
    if (entries.empty()) return;
    const ItemLikeStoneInfo& entry = entries[size_t(lrand48() % long(entries.size()))];
    mc::SpriteFrameCache::instance().addSpriteFramesWithFile("RandomAward.plist");
    mc::Sprite* chest = stageart::MakeSprite("Chest_0.png");
    if (!chest) return;
    const mc::Vec2 at(entry.posX, entry.posY);
    chest->setPosition(at);
    if (entry.scale > 0.f) chest->setScale(entry.scale);
    addChild(chest, 100000001, kChestTag);
    if (mc::Animate* open = stageart::MakeFrameAnimation("Chest_%d.png", 0, 19, 0.1f)) {
        chest->runAction(mc::RepeatForever::create(open));
    }
    if (mc::Sprite* light = stageart::MakeSprite("ui_Background_Light.png")) {
        light->setAnchorPoint(mc::Vec2(0.5f, 0.5f));
        light->setPosition(at);
        light->setOpacity(150);
        light->setScale(0.5f);
        addChild(light, 100000000, kChestLightTag);
        light->runAction(mc::RotateTo::create(400.f, 36000.f));
    }
    // A chest like any other from here on: it ages, and a boss may eat it.
    chestGone = false;
    chestAge = 0.f;
    RandomAwardGuideForChest(at, false);
}

void HelloWorld::RandomAwardGuideForChest(const mc::Vec2& chest, bool markSeen) {
    if (!chestGuidePending) return;
    chestGuidePending = false;
    if (stageId != 2 || Seen(2)) return;
    if (markSeen) CGameStatusMgr::instance().SetStageBeGuided(2);
    ShowChestGuide(chest);
}

void HelloWorld::ShowChestGuide(const mc::Vec2& chest) {
    // Shots in flight would open the chest behind the lesson's back.
    while (!flyingShots.empty()) RemoveShot(flyingShots.size() - 1);
    GuideLayer* guide = OpenGuide();
    if (!guide) {
        ForbidTouch(false);
        return;
    }
    guide->RandomAwardGuide(chest);
    guideRunning = true;
    guidePoint = chest;
    Observe(this, callfuncO_selector(HelloWorld::RandomAwardGuideNotification1), "Random_Award_Guide_1");
}

void HelloWorld::RandomAwardGuideNotification1(mc::Ref*) {
    StopObserving(this, "Random_Award_Guide_1");
    guideRunning = false;
    ForbidTouch(false);
    DoClick(guidePoint);
}

// ---- helpers

GuideLayer* HelloWorld::OpenGuide() {
    ForbidTouch(true);
    return GuideLayer::AddTo(getParent());
}

// A lesson that cannot open its overlay or find its ball ends the script, so the taps come back.
GuideLayer* HelloWorld::OpenGuideOrEnd() {
    GuideLayer* guide = OpenGuide();
    if (!guide) EndGuideScript();
    return guide;
}

bool HelloWorld::GuideBallPointOrEnd(int index, mc::Vec2& out) {
    if (GuideBallPoint(index, out)) return true;
    EndGuideScript();
    return false;
}

bool HelloWorld::GuideBallPoint(int index, mc::Vec2& out) const {
    if (paths.empty() || paths[0].balls.empty()) return false;
    const std::vector<BallDes>& balls = paths[0].balls;
    const BallDes& ball = balls[size_t(std::min(index, int(balls.size()) - 1))];
    if (mc::Sprite* sprite = BallSprite(ball.id)) {
        out = sprite->getPosition();
        return true;
    }
    const std::vector<mc::Vec2>& points = paths[0].points;
    if (points.empty()) return false;
    out = points[size_t(std::max(0, std::min(ball.pos, int(points.size()) - 1)))];
    return true;
}

void HelloWorld::GuidedShot(const mc::Vec2& point) {
    const size_t before = flyingShots.size();
    DoClick(point);
    if (flyingShots.size() == before) {
        // Nothing could be fired (no colours left): the script cannot go on.
        EndGuideScript();
        return;
    }
    guideShotId = flyingShots.back().id;
    guideShotScore = score;
    schedule(schedule_selector(HelloWorld::GuideShotWatchScheduleSelector), 0.f);
}

void HelloWorld::GuideShotWatchScheduleSelector(float) {
    const mc::SEL_SCHEDULE self = schedule_selector(HelloWorld::GuideShotWatchScheduleSelector);
    if (!guideRunning || guideShotId == 0) {
        unschedule(self);
        return;
    }
    for (const FlyingDes& shot : flyingShots) {
        if (shot.id == guideShotId) return;
    }
    for (const OnePathDesInfo& path : paths) {
        for (const BallDes& ball : path.balls) {
            if (ball.id != guideShotId) continue;
            // Still settling into the chain: its match is decided when the push ends.
            if (path.pushing || path.insertMark || !path.chainFree) return;
            EndGuideScript();
            return;
        }
    }
    // The shot is neither flying nor in a chain: it burst with its run (erasing scores, and the
    // lesson goes on when the burst ends) or it was lost off the screen.
    unschedule(self);
    guideShotId = 0;
    if (score <= guideShotScore) EndGuideScript();
}

void HelloWorld::EndGuideScript() {
    unschedule(schedule_selector(HelloWorld::GuideShotWatchScheduleSelector));
    guideShotId = 0;
    changeBallGuideDue = false;
    baseStep3Due = false;
    guideRunning = false;
    if (touchForbidden) ForbidTouch(false);
}
