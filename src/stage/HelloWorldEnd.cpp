// Stage goals and the end of a stage: target notice, progress bar, star meter, victory and
// failure checks, the revive offer, the end notice, the victory run and the results.
#include <cstdio>
#include <cstdlib>

#include "bridge/CJniCALLMgr.h"
#include "common/CAudioMgr.h"
#include "data/CConfigFileMgr.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/MenuItem.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteFrameCache.h"
#include "progress/CGameStatusMgr.h"
#include "progress/CUserDataMgr.h"
#include "stage/HelloWorld.h"
#include "stage/overlays/GameFailureLayer.h"
#include "stage/overlays/GameVictoryLayer.h"
#include "ui/StageArt.h"

namespace {

// The same tag marks the opening notice and the dark mask behind the end notice, so menuOkCallback
// can clear the mask with this one tag.
constexpr int kTargetBoxTag = 100001112;
constexpr int kEndBoxTag = 100001111;
constexpr int kRevivePanelTag = 13579;
constexpr int kReviveMaskTag = 135799;

}  // namespace

// twoStar and oneStar are fractions of the three-star score, not scores. With threeStar 1000,
// twoStar 0.5 and oneStar 0.25 the limits are 500 and 250: 500 gives two stars, 499 gives one and
// 249 none. A score equal to a limit earns its stars.
int HelloWorld::CalculateStars(int score, int threeStar, float twoStar, float oneStar) {
    if (score >= threeStar) return 3;
    const float t2 = float(threeStar) * twoStar;
    const float t1 = float(threeStar) * oneStar;
    if (float(score) >= t2) return 2;
    if (float(score) >= t1) return 1;
    return 0;
}

void HelloWorld::StageTargetShow() {
    schedule(schedule_selector(HelloWorld::TestFrameSelector), 0.01f);
    const OtherPlayData& other = sceneInfo->other;
    // The goal and its counter are set together, so a stage starts from zero progress. The
    // progress bar and the label read these same pairs.
    if (stageType == stagetype::kSaveBirds) birdsToSave = other.saveNumNeed, birdsSaved = 0;
    if (stageType == stagetype::kKillBugs) bugsToKill = other.killNumNeed, bugsKilled = 0;
    if (stageType == stagetype::kCollectCoins) coinsToCollect = other.collectNum, coinsCollected = 0;
    const auto& shows = CConfigFileMgr::instance().GetSpecialStageShowInfo();
    // Stage ids are looked up in the special notices for campaign play alone. Other modes get the
    // end iterator and so take the path without a picture.
    auto show = InCampaign() ? shows.find(stageId) : shows.end();
    mc::Sprite* box = nullptr;
    if (show != shows.end() && show->second.gameStartShow[0] != '\0') {
        box = stageart::MakeSprite("Guide_Notice_Box_Bg.png");
    }
    if (!box) {
        // The closing step is scheduled on both paths: after 0.1 seconds without a notice, after 4
        // seconds with one.
        scheduleOnce(schedule_selector(HelloWorld::TargetShowOverScheduleSelector), 0.1f);
        return;
    }
    box->setPosition(400.f, 240.f);
    box->setScale(0.2f);
    addChild(box, 1410065408, kTargetBoxTag);
    box->runAction(mc::ScaleTo::create(0.5f, 1.f));
    if (mc::Sprite* picture = stageart::MakeSprite(show->second.gameStartShow)) {
        // The picture is a child of the box, so its position is in box coordinates. It grows with
        // the box and goes away with it.
        picture->setPosition(box->getContentSize().width / 2, box->getContentSize().height / 2);
        box->addChild(picture, 1, 1001);
    }
    scheduleOnce(schedule_selector(HelloWorld::TargetShowOverScheduleSelector), 4.0f);
}

void HelloWorld::TargetShowOverScheduleSelector(float) { removeChildByTag(kTargetBoxTag); }

void HelloWorld::TimeScheduleSelector(float dt) {
    UpdateProcessShow();
    AgeChest(dt);
    DrainEnergy();
}

// Counts the balls still queued in the waves plus those on the paths. A type 0 entry states its
// count in num, the others list their balls in nums. One type 0 entry of 20, a listed entry of 5
// and 30 balls on the paths give 55.
int HelloWorld::BallsLeft() const {
    int left = 0;
    for (const std::vector<BallOutDes>& queue : waves) {
        for (const BallOutDes& w : queue) left += w.type == 0 ? w.num : int(w.nums.size());
    }
    for (const OnePathDesInfo& path : paths) left += int(path.balls.size());
    return left;
}

void HelloWorld::UpdateProcessShow() {
    // Once the stage is ending the bar stays as it was, except in a clear-balls stage, where it
    // still follows the balls that remain.
    if (StageEnding() && stageType != stagetype::kClearBalls) return;
    if (!progressBar) return;
    if (stageType == stagetype::kClearBalls) {
        if (totalBalls <= 0) return;
        const float f = float(BallsLeft()) / float(totalBalls);
        // progressShown holds the lowest share of balls left so far, so the bar cannot move back
        // when the count rises. With 200 in total, 50 left gives 0.25 and a bar at 0.75; a later
        // 60 left gives 0.3, which is ignored.
        if (f < progressShown) {
            progressShown = f;
            progressBar->setScaleX(1.f - f);
        }
    } else if (stageType == stagetype::kKillBoss || stageType == stagetype::kSaveBoss) {
        // The bar shows the health lost: 30 left of 120 gives 0.75. A maximum of zero is skipped
        // because it would be the divisor.
        if (bossMaxHealth > 0) progressBar->setScaleX(1.f - float(bossHealth) / float(bossMaxHealth));
    } else {
        // Stage types other than birds and bugs fall through to the coin counters, here and in the
        // goal below.
        int progress = stageType == stagetype::kSaveBirds ? birdsSaved : stageType == stagetype::kKillBugs ? bugsKilled : coinsCollected;
        int goal = stageType == stagetype::kSaveBirds ? birdsToSave : stageType == stagetype::kKillBugs ? bugsToKill : coinsToCollect;
        // Progress beyond the goal is held at a full bar, so 12 of 10 still gives 1. A goal of
        // zero leaves the bar untouched.
        if (goal > 0) progressBar->setScaleX(progress >= goal ? 1.f : float(progress) / float(goal));
    }
}

void HelloWorld::UpdateUIShow() {
    if (!targetLabel) return;
    int progress = stageType == stagetype::kSaveBirds ? birdsSaved : stageType == stagetype::kKillBugs ? bugsKilled : coinsCollected;
    int goal = stageType == stagetype::kSaveBirds ? birdsToSave : stageType == stagetype::kKillBugs ? bugsToKill : coinsToCollect;
    // Two 32-bit numbers with signs, the colon and the end mark need at most 24 characters, so the
    // text fits.
    char text[32];
    std::snprintf(text, sizeof text, "%d:%d", progress, goal);
    targetLabel->setString(text);
    targetLabel->runAction(mc::Sequence::create({mc::ScaleTo::create(0.5f, 1.5f), mc::ScaleTo::create(0.5f, 1.f)}));
}

// The three bars fill one after the other against the single-precision thresholds.
void HelloWorld::UpdateStarProcessShow() {
    if (!sceneInfo) return;
    UpdateScoreMeter();
    const GameTarget& t = sceneInfo->target;
    const int t3 = t.threeStarScore;
    const float f2 = float(t3) * t.twoStar;
    const float f1 = float(t3) * t.oneStar;
    // The branches compare against the float limits, while the percentages use these truncated
    // whole numbers. The tests for a positive divisor below are needed because truncation can turn
    // a small limit into zero or make two limits equal.
    const int t2 = int(f2);
    const int t1 = int(f1);
    float bars[3] = {0.f, 0.f, 0.f};
    int mark = -1;
    // Taking limits of 250, 500 and 1000, a score of 400 fills the first bar and gives the second
    // (400 - 250) * 100 / 250 = 60. The division is in whole numbers, so fractions of a percent
    // are dropped. mark is the index of the highest star reached, or -1 below the first.
    if (float(score) < f1) {
        bars[0] = t1 > 0 ? float(score * 100 / t1) : 0.f;
    } else if (float(score) < f2) {
        bars[0] = 100.f;
        bars[1] = t2 > t1 ? float((score - t1) * 100 / (t2 - t1)) : 0.f;
        mark = 0;
    } else if (score < t3) {
        bars[0] = bars[1] = 100.f;
        bars[2] = t3 > t2 ? float((score - t2) * 100 / (t3 - t2)) : 0.f;
        mark = 1;
    } else {
        bars[0] = bars[1] = bars[2] = 100.f;
        mark = 2;
    }
    for (int i = 0; i < 3; ++i) {
        if (starBars[i]) starBars[i]->setPercentage(bars[i]);
    }
    // This runs again on later updates, so starMarked limits the sound and the fireworks to once
    // per star. A score that jumps over two limits between updates marks the higher star alone.
    if (mark < 0 || starMarked[mark]) return;
    starMarked[mark] = true;
    CAudioMgr::instance().PlayEffect("LightShow.mp3");
    mc::Vec2 at = starBars[mark] ? starBars[mark]->getPosition() : mc::Vec2(125.f, 462.f);
    if (mc::Sprite* point = stageart::MakeSprite("point.png")) {
        point->setPosition(at);
        addChild(point, 1000000, 1001);
    }
    if (mc::ParticleSystemQuad* fireworks = mc::ParticleSystemQuad::create("Fireworks2.plist")) {
        fireworks->setPosition(at);
        fireworks->setScale(3.f);
        // The particle node removes itself when it has burnt out, so no tag or later clean-up is
        // needed for it.
        fireworks->setAutoRemoveOnFinish(true);
        addChild(fireworks, 100000);
    }
}

// Decides between loss and win on every tick. Too many balls in the hole leads to the revive offer
// or the losing run-out; otherwise the stage is won when the waves and the paths are both empty.
void HelloWorld::CheckOverScheduleSelector(float) {
    if (ballsInHole > inHoleLimit) {
        // While an offer is open this returns on each tick and waits for the player. Declining
        // sets reviveDeclined, so a later tick passes this test and goes on to the loss.
        if (!reviveRetreat && !reviveDeclined && reviveCount <= 99) {
            if (!ReviveOffered()) {
                OpenReviveOffer();
                DoRealiveShow();
            }
            return;
        }
        freezeOnEnd = false;
        EndStage();
        // The balls that remain run out with a factor of 48 instead of the usual 1. The block
        // repeats on each tick until the paths are empty, and the regular speed check is taken off
        // the schedule meanwhile.
        itemSpeedFactor = 48.f;
        baseSpeed = 1.f;
        for (OnePathDesInfo& path : paths) path.slowFactor = 1.f;
        UpdateAllPathSpeeds();
        unschedule(schedule_selector(HelloWorld::SpeedCheckScheduleSelector));
        for (const OnePathDesInfo& path : paths) {
            if (!path.balls.empty()) return;
        }
        // Stops this check as well, so the failure screen is opened once, after the last ball has
        // left the paths.
        unscheduleAllSelectors();
        GameFailureShow();
        return;
    }
    // Queued balls count too: a path can be empty for a moment while a wave still has balls to
    // send.
    for (const std::vector<BallOutDes>& queue : waves) {
        if (!queue.empty()) return;
    }
    for (const OnePathDesInfo& path : paths) {
        if (!path.balls.empty()) return;
    }
    // An empty board does not win a stage whose goal is killing bugs.
    if (stageType == stagetype::kKillBugs) return;
    if (InCampaign()) CGameStatusMgr::instance().AddStagePassTimes();
    EndStage();
    // The win must be handled once. Without this the next tick would find the board still empty
    // and count another pass.
    unschedule(schedule_selector(HelloWorld::CheckOverScheduleSelector));
    // The stage the player has just reached gets the end notice after a second. Replays and the
    // other modes go straight to the victory run.
    if (InCampaign() && stageId == CGameStatusMgr::instance().GetReachStage()) {
        scheduleOnce(schedule_selector(HelloWorld::DelayTargetOverShowScheduleSelector), 1.0f);
    } else {
        ShowLastBonus();
    }
}

void HelloWorld::DelayTargetOverShowScheduleSelector(float) { StageTargetOverShow(); }

namespace {

// The end notice box with its OK button; the button sits on the box's lower part.
mc::Sprite* EndBox(HelloWorld* layer) {
    mc::Sprite* box = stageart::MakeSprite("Guide_Notice_Box_Bg.png");
    // An empty sprite stands in for a missing picture, so callers can still read its size and
    // attach children to the returned box.
    if (!box) box = mc::Sprite::create();
    box->setPosition(400.f, 240.f);
    box->setOpacity(10);
    layer->addChild(box, 1000000011, kEndBoxTag);
    box->runAction(mc::FadeTo::create(0.5f, 250));
    mc::MenuItemImage* ok = mc::MenuItemImage::create("ui_button_ok_1.png", "ui_button_ok_2.png", layer,
                                                      menu_selector(HelloWorld::menuOkCallback));
    if (ok) {
        ok->setPosition(400.f, 160.f);
        // The menu hangs on the layer rather than on the box, so it carries its own tag and
        // menuOkCallback removes it separately.
        mc::Menu* menu = mc::Menu::create({ok});
        menu->setPosition(0.f, 0.f);
        layer->addChild(menu, 10000002, kEndBoxTag + 1000);
        // The board waits for its OK: it says so.
        if (mc::Sprite* words = stageart::MakeSprite(stageart::LessonWords("ui_Board_Go_On.png"))) {
            words->setPosition(400.f, 112.f);
            menu->addChild(words);
        }
    }
    return box;
}

// Positions are in box coordinates. A positive fitTo is the wanted width: a picture 60 wide with
// fitTo 30 is scaled by 0.5. Zero keeps the natural size, and a missing picture is left out.
void AddToBox(mc::Sprite* box, const char* picture, const mc::Vec2& at, float fitTo = 0.f) {
    mc::Sprite* s = stageart::MakeSprite(picture);
    if (!s) return;
    s->setPosition(at);
    if (fitTo > 0.f && s->getContentSize().width > 0.f) s->setScale(fitTo / s->getContentSize().width);
    box->addChild(s, 1);
}

void AddNumberToBox(mc::Sprite* box, int number, const mc::Vec2& at) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", number);
    if (mc::LabelAtlas* label = mc::LabelAtlas::create(text, "ui_Map_number.png", 26, 28, '0')) {
        // Anchored at the middle of its left edge, so longer numbers grow to the right and keep
        // clear of the icon on the left.
        label->setAnchorPoint(mc::Vec2(0.f, 0.5f));
        label->setPosition(at);
        box->addChild(label, 1);
    }
}

}  // namespace

void HelloWorld::StageTargetOverShow() {
    // The award paid here belongs to the result the results store: one transaction from here.
    if (!resultSave) resultSave = std::make_unique<StoreBatch>();
    CGameStatusMgr& status = CGameStatusMgr::instance();
    AwardDes award;
    // The first entry of the list is the one used. With an empty list the default AwardDes stays
    // in place.
    if (!sceneInfo->awards.empty()) award = sceneInfo->awards[0];
    // The first-clear award is the campaign's; a mode pays its own at the results.
    const bool newest = InCampaign() && stageId == status.GetReachStage();
    if (stageType == stagetype::kClearBalls) {
        const bool coins = award.type == 1;
        // A gun the player already owns is not announced again. With no coins to give either, the
        // notice is skipped and the victory run starts at once.
        const bool gunAward = award.type == 3 && !status.CheckHaveSomeGun(award.number);
        if (!coins && !gunAward) {
            ShowLastBonus();
            return;
        }
        mc::Sprite* box = EndBox(this);
        const mc::Vec2 c(box->getContentSize().width / 2, box->getContentSize().height / 2);
        AddToBox(box, coins ? "ui_firstTimeReward.png" : "ui_New_Guns.png", {c.x, c.y + 40.f});
        AddToBox(box, "ui_x.png", {c.x, c.y});
        AddToBox(box, "ui_Choose_Item_coin.png", {c.x - 40.f, c.y}, 30.f);
        // For a gun, award.number says which gun it is, as the ownership test above shows, so the
        // box displays a count of 1 instead.
        AddNumberToBox(box, coins ? award.number : 1, {c.x + 20.f, c.y});
        // The coins are added when the box appears, not when OK is pressed.
        if (coins) AddCoin(award.number);
        return;
    }
    if (mc::Sprite* mask = stageart::MakeSprite("Mask.png")) {
        mask->setPosition(400.f, 240.f);
        mask->setOpacity(180);
        // The mask lies one step below the box in drawing order, so it darkens the board but not
        // the notice.
        addChild(mask, 1000000010, kTargetBoxTag);
    }
    mc::Sprite* box = EndBox(this);
    const mc::Vec2 c(box->getContentSize().width / 2, box->getContentSize().height / 2);
    const char* picture = stageType == stagetype::kKillBoss ? "KillBoss_2.png"
                          : stageType == stagetype::kSaveBoss ? "SaveBoss_2.png"
                          : stageType == stagetype::kSaveBirds ? "SaveBirds_2.png"
                                           : "TaskCompleted.png";
    AddToBox(box, picture, {c.x, c.y + 40.f});
    // When the stage is not the newest one, the box shows its picture alone and nothing is paid.
    if (newest) {
        if (award.type == 1) {
            AddCoin(award.number);
            AddToBox(box, "ui_Choose_Item_coin.png", {c.x - 40.f, c.y}, 30.f);
            AddNumberToBox(box, award.number, {c.x + 20.f, c.y});
        } else if (award.type == 2) {
            AddDiamand(award.number);
            AddToBox(box, "Blue_Diamond.png", {c.x - 40.f, c.y}, 30.f);
            AddNumberToBox(box, award.number, {c.x + 20.f, c.y});
        } else if (award.type == 3) {
            AddToBox(box, "ui_New_Guns.png", {c.x, c.y});
            AddNumberToBox(box, 1, {c.x + 20.f, c.y});
        }
        // Paid on top of the award: an award of 50 coins and a collectNum of 30 add 80 in total.
        if (stageType == stagetype::kCollectCoins) AddCoin(sceneInfo->other.collectNum);
    }
}

void HelloWorld::menuOkCallback(mc::Ref*) {
    if (mc::Node* parent = getParent()) parent->removeChildByTag(222);
    removeChildByTag(kTargetBoxTag);
    removeChildByTag(kEndBoxTag + 1000);
    if (mc::Node* box = getChildByTag(kEndBoxTag)) {
        box->runAction(mc::Sequence::create({mc::MoveTo::create(0.5f, mc::Vec2(400.f, 600.f)), mc::RemoveSelf::create()}));
    }
    // Must come before the scheduling below and in ShowLastBonus, since it would cancel those
    // steps too. The box still slides away, because that is an action on the box and not a
    // selector of this layer.
    unscheduleAllSelectors();
    if (stageType == stagetype::kClearBalls) {
        ShowLastBonus();
        return;
    }
    if (mc::Sprite* award = stageart::MakeSprite("ui_Atom_Attack_Award.png")) {
        award->setPosition(400.f, 240.f);
        addChild(award, 1000000000);
        award->runAction(mc::Sequence::create(
            {mc::Spawn::create({mc::MoveTo::create(2.f, mc::Vec2(400.f, 340.f)), mc::FadeTo::create(2.f, 100)}),
             mc::RemoveSelf::create()}));
    }
    // Stages with a special goal use this item in place of the victory run, then wait five seconds
    // before the results are prepared.
    UseItem(9, mc::Vec2(0.f, 0.f));
    scheduleOnce(schedule_selector(HelloWorld::SpecialOverEraseBallSelector), 5.0f);
}

void HelloWorld::SpecialOverEraseBallSelector(float) {
    // Adds one more second. The selector is set to repeat, but GameOverScheduleSelector clears the
    // schedule on its first call and so runs once.
    schedule(schedule_selector(HelloWorld::GameOverScheduleSelector), 1.0f);
}

// Puts one bug on each path for the victory run. It does nothing unless EndStage or its like has
// already put the stage into its ending state.
void HelloWorld::ShowLastBonus() {
    if (!StageEnding()) return;
    // The coins of the victory run belong to the result as well.
    if (!resultSave) resultSave = std::make_unique<StoreBatch>();
    // The frames have to be in the cache before the sprite and the walk animation are made from
    // them.
    mc::SpriteFrameCache::instance().addSpriteFramesWithFile("ShikelangMove.plist");
    for (size_t i = 0; i < paths.size(); ++i) {
        BugDes bug;
        // The bug starts 1200 points before the end of the path: on a path of 3000 points its
        // index is 1800.
        bug.pos = int(paths[i].points.size()) - 1200;
        bug.path = int(i);
        bug.eatLeft = 10000;
        const int tag = 10111121 + int(i);
        // The tag is fixed by the path index, so a bug sprite left from an earlier call is
        // replaced, not doubled.
        removeChildByTag(tag);
        bug.sprite = stageart::MakeSprite("ShikelangMove_0.png");
        if (bug.sprite) {
            if (mc::Animate* walk = stageart::MakeFrameAnimation("ShikelangMove_%d.png", 0, 7, 0.06f)) {
                bug.sprite->runAction(mc::RepeatForever::create(walk));
            }
            bug.sprite->setPosition(paths[i].points[size_t(bug.pos)]);
            addChild(bug.sprite, 100000000, tag);
        }
        // The entry is added even when its picture could not be made, so bonusBugs still has one
        // entry for this path.
        bonusBugs.push_back(bug);
    }
    scheduleOnce(schedule_selector(HelloWorld::GameEndDelayMoveScheduleSelector), 0.5f);
}

void HelloWorld::GameEndDelayMoveScheduleSelector(float) {
    schedule(schedule_selector(HelloWorld::GameEndBugsMoveScheduleSelector), 0.01f);
    // Effects are stopped first; the other way round the bonus sound would be cut off as well.
    CAudioMgr::instance().StopAllEffect();
    CAudioMgr::instance().PlayEffect("AddBonus.mp3");
}

void HelloWorld::GameOverScheduleSelector(float) {
    CAudioMgr::instance().StopAllEffect();
    unscheduleAllSelectors();
    char name[48];
    for (int c : sceneInfo->ballSeq) {
        std::snprintf(name, sizeof name, "RuloBalls_%d.plist", c);
        mc::SpriteFrameCache::instance().removeSpriteFramesFromFile(name);
    }
    // Stars, best score, the health point and what the victory overlay opens are one result:
    // a process killed part-way keeps all of it or none. The batch opened by the end notice or
    // the victory run (its award and coins, the best score) ends here too.
    StoreBatch together;
    // The old batch is released after the new one has been opened, so there is no gap between
    // them. The new one lasts until this method returns, which covers ModeResults and DoGameAward.
    resultSave.reset();
    if (!InCampaign()) {
        ModeResults(true);
        return;
    }
    CGameStatusMgr& status = CGameStatusMgr::instance();
    const GameTarget& t = sceneInfo->target;
    const int won = CalculateStars(score, t.threeStarScore, t.twoStar, t.oneStar);
    const int stored = status.GetStar(stageId);
    // Only an improvement is stored. The health point therefore comes with the first three-star
    // result of a stage, and the event carries the gain: from 1 star to 3 it sends 2.
    if (won > stored) {
        if (won == 3) status.AddHealth();
        status.SendEvent(9, won - stored, 1);
        status.UpdateStar(stageId, won);
    }
    // An equal score is stored again, with no change in value. A lower one leaves bestScore as it
    // was, and that is what the victory overlay receives.
    if (score >= status.GetBestScore(stageId)) {
        status.UpdateBestScore(stageId, score);
        bestScore = score;
    }
    // The last digit tells three stars from fewer: stage 12 sends 121 for three stars and 122
    // otherwise.
    CJniCALLMgr::instance().SendAdsEvent(12, stageId * 10 + 1 + (won < 3 ? 1 : 0), 1075);
    stars = won;
    DoGameAward();
}

void HelloWorld::DoGameAward() {
    CAudioMgr::instance().StopCurrentBgMusic(false);
    // The result is decided before the overlay is created, and also when the layer has no parent
    // to show it on.
    Decide(StageResult::Won);
    if (getParent()) {
        if (GameVictoryLayer* victory = GameVictoryLayer::create()) {
            getParent()->addChild(victory, 100);
            victory->AdjustGameShow(score, bestScore, stars);
        }
    }
    ForbidTouch(true);
}

void HelloWorld::GameFailureShow() {
    char name[48];
    for (int c : sceneInfo->ballSeq) {
        std::snprintf(name, sizeof name, "RuloBalls_%d.plist", c);
        mc::SpriteFrameCache::instance().removeSpriteFramesFromFile(name);
    }
    if (!InCampaign()) {
        ModeResults(false);
        return;
    }
    CAudioMgr::instance().StopCurrentBgMusic(false);
    Decide(StageResult::Lost);
    if (getParent()) {
        // The overlay is added to the parent, next to this layer and not inside it.
        if (GameFailureLayer* failure = GameFailureLayer::create()) getParent()->addChild(failure, 100);
    }
}

void HelloWorld::DoRealiveShow() {
    // The endless mode has one revive a run: the next ball at the hole ends it.
    if (playMode == CGameStatusMgr::kEndless && endlessFreeReviveUsed) {
        // The caller has already opened the offer. DeclineRevive closes it again before any panel
        // is shown.
        DeclineRevive();
        return;
    }
    CAudioMgr::instance().PlayEffect("Box_Out.mp3");
    if (mc::Sprite* mask = stageart::MakeSprite("Mask.png")) {
        mask->setPosition(400.f, 240.f);
        mask->setOpacity(180);
        addChild(mask, 1000000000, kReviveMaskTag);
    }
    mc::Sprite* panel = stageart::MakeSprite("ui_Health_Bg.png");
    if (!panel) panel = mc::Sprite::create();
    panel->setPosition(400.f, 240.f);
    panel->setScale(0.1f);
    addChild(panel, 1000000001, kRevivePanelTag);
    panel->runAction(mc::ScaleTo::create(0.3f, 1.f));
    // Buttons and texts are centred by half the panel's width, in panel coordinates, so they
    // follow the panel while it scales up.
    const float half = panel->getContentSize().width / 2;
    mc::MenuItemImage* revive = mc::MenuItemImage::create("ui_Realive_Btn_1.png", "ui_Realive_Btn_2.png", this,
                                                          menu_selector(HelloWorld::menuRealiveCallback));
    mc::MenuItemImage* close = mc::MenuItemImage::create("ui_shop_close.png", "ui_shop_close_1.png", this,
                                                         menu_selector(HelloWorld::menuRealiveCloseCallback));
    mc::Menu* menu = mc::Menu::create();
    menu->setPosition(0.f, 0.f);
    if (revive) {
        revive->setPosition(half, 119.f);
        menu->addChild(revive);
    }
    if (close) {
        close->setPosition(427.f, 287.f);
        menu->addChild(close);
    }
    panel->addChild(menu, 110);
    const bool freeRevive = playMode == CGameStatusMgr::kEndless;
    if (mc::Sprite* des = stageart::MakeSprite(freeRevive ? "ui_Realive_Free.png" : "ui_Realive_Des.png")) {
        des->setPosition(half, 212.f);
        panel->addChild(des, 0, 11112);
    }
    if (mc::Sprite* random = stageart::MakeSprite("ui_Realive_Random.png")) {
        random->setPosition(half, 60.f);
        panel->addChild(random, 0, 11112);
        // Fades between opacity 50 and 250, one second each way, until the panel is removed.
        random->runAction(mc::RepeatForever::create(
            mc::Sequence::create({mc::FadeTo::create(1.f, 50), mc::FadeTo::create(1.f, 250)})));
    }
}

void HelloWorld::menuRealiveCallback(mc::Ref*) {
    CAudioMgr::instance().PlayEffect("click.mp3");
    // The offer is closed before the revive changes speeds and counters, so the game is no longer
    // waiting when the balls start to retreat.
    CloseReviveOffer();
    RealiveNow();
}

void HelloWorld::menuRealiveCloseCallback(mc::Ref*) {
    CAudioMgr::instance().PlayEffect("click.mp3");
    removeChildByTag(kRevivePanelTag);
    removeChildByTag(kReviveMaskTag);
    DeclineRevive();
    ForbidTouch(false);
}

// Does not show the failure itself. ballsInHole stays above the limit and reviveDeclined is now
// set, so CheckOverScheduleSelector takes the losing branch and opens the failure screen when the
// paths are empty.
void HelloWorld::DeclineRevive() {
    CloseReviveOffer();
    freezeOnEnd = false;
    reviveDeclined = true;
    EndStage();
    itemSpeedFactor = 48.f;
    baseSpeed = 1.f;
    UpdateAllPathSpeeds();
}

void HelloWorld::RealiveNow() {
    CGameStatusMgr::instance().SendEvent(13, 1, 0);
    CJniCALLMgr::instance().SendAdsEvent(12, 6, 1081);
    CJniCALLMgr::instance().SendAdsEvent(12, stageId, 1073);
    ++reviveCount;
    // Set in every mode, but DoRealiveShow looks at it in the endless mode alone.
    endlessFreeReviveUsed = true;
    removeChildByTag(kRevivePanelTag);
    removeChildByTag(kReviveMaskTag);
    ForbidTouch(false);
    // Without this reset the next check would still find the hole over its limit and end the stage
    // during the retreat.
    ballsInHole = 0;
    UpdateHoleCounter();
    reverseMove = true;
    reviveRetreat = true;
    itemSpeedFactor = 24.f;
    const int freeItems[3] = {3, 5, 7};
    // lrand48 returns no negative numbers, so the remainder is 0, 1 or 2 and picks item 3, 5 or 7.
    UseItem(freeItems[lrand48() % 3], mc::Vec2(0.f, 0.f));
    // The endless mode's one revive is free.
    if (playMode != CGameStatusMgr::kEndless) AddCoin(-450);
    for (OnePathDesInfo& path : paths) path.slowFactor = 1.f;
    UpdateAllPathSpeeds();
    // The speed check is swapped for the retreat check; RealiveScheduleSelector swaps them back
    // when the balls are far enough back.
    unschedule(schedule_selector(HelloWorld::SpeedCheckScheduleSelector));
    schedule(schedule_selector(HelloWorld::RealiveScheduleSelector), 0.01f);
}

// The retreat lasts until the first ball in each path's list is at kPathLeadIn or before it. An
// empty path counts as done.
void HelloWorld::RealiveScheduleSelector(float) {
    for (const OnePathDesInfo& path : paths) {
        if (!path.balls.empty() && path.balls[0].pos > kPathLeadIn) return;
    }
    reviveRetreat = false;
    // Clearing both flags lets CheckOverScheduleSelector offer another revive if the hole fills
    // again.
    reviveDeclined = false;
    reverseMove = false;
    itemSpeedFactor = 1.f;
    for (OnePathDesInfo& path : paths) path.slowFactor = 1.f;
    UpdateAllPathSpeeds();
    unschedule(schedule_selector(HelloWorld::RealiveScheduleSelector));
    schedule(schedule_selector(HelloWorld::SpeedCheckScheduleSelector), 0.1f);
}
