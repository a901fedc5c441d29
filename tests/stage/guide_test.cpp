// The lessons in the stage: which stage shows which lesson and when, the pause under a lesson,
// the moves the tutorial makes itself, the lesson flags kept in the player status.
#include "engine/UserDefault.h"
#include "progress/CUserDataMgr.h"
#include "stage/GuideFixture.h"

namespace stagetest {
namespace {

// Asks the status manager, not the store, so tests that care about saving also check the "Guide"
// key in UserDefault.
bool Seen(int stage) { return CGameStatusMgr::instance().GetStageGuideInfo(stage) != 0; }

// Being unseen is not enough to arm the script: stages 2, 3, 4 and 6 are unseen here and still
// start unscripted, because their lessons are set off later by the opening's end, a streak or a
// chest. Stage 5 obeys a seen flag too, but its own script never sets one, which is why it returns
// on every play.
TEST_F(GuideTest, StagesOneAndFiveOpenWithTheirScriptArmedUntilSeen) {
    struct Case {
        int stage;
        bool seen;
        bool scripted;
    };
    const Case cases[] = {{1, false, true}, {1, true, false}, {5, false, true}, {5, true, false},
                          {2, false, false}, {3, false, false}, {4, false, false}, {6, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << (c.seen ? " seen" : " unseen"));
        // The reset has to come before the flag is set; the other way round it would wipe the flag
        // the row asks for.
        CGameStatusMgr::instance().Reset();
        if (c.seen) CGameStatusMgr::instance().SetStageBeGuided(c.stage);
        HelloWorld* w = enter(c.stage);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->guideRunning, c.scripted);
        EXPECT_EQ(w->needGuide, c.scripted);
    }
}

TEST_F(GuideTest, StageOneLessonStartsWhenTheOpeningEndsAndPausesTheStage) {
    HelloWorld* w = enter(1);
    ASSERT_NE(w, nullptr);
    playUntilStarted(w);
    // During the opening the player's taps wait for the lesson.
    const size_t shots = w->flyingShots.size();
    // Compared with the count before the tap, so the check holds whatever is already in flight.
    tap(mc::Vec2(300.f, 400.f));
    EXPECT_EQ(w->flyingShots.size(), shots);
    EXPECT_EQ(guide(), nullptr);
    // The cap keeps an opening that never ends from hanging the test; the lesson check after the
    // loop catches that case.
    for (int i = 0; i < 3600 && w->InOpening(); ++i) step();
    ASSERT_NE(guide(), nullptr);
    EXPECT_EQ(guide()->kind, GuideLayer::kBasic);
    EXPECT_EQ(guide()->step, 1);
    EXPECT_EQ(guide()->target, frontBall(w));
    EXPECT_TRUE(w->touchForbidden);
    EXPECT_TRUE(Seen(1)) << "marked when shown";
    // The flag reaches the store as soon as the lesson shows, not when it is finished, so a player
    // who leaves halfway is not taught again.
    EXPECT_EQ(mc::UserDefault::instance().getIntegerForKey("Guide1", 0), 1);
    // The chains stand still under the lesson.
    const int pos = w->paths[0].balls[0].pos;
    runFor(2.0);
    EXPECT_EQ(w->paths[0].balls[0].pos, pos);
}

// The failing branch of the script. The touch closes the overlay and lifts touchForbidden at once,
// but guideRunning stays up until the shot has settled; without a burst the script then stops
// instead of going on to the swap.
TEST_F(GuideTest, GuidedShotThatErasesNothingEndsTheLessonAndTheTapsCountAgain) {
    HelloWorld* w = enterUntilOpeningEnds(1);
    ASSERT_NE(w, nullptr);
    // The front of the wave is 5, 5, 3: a 3 makes no run there.
    w->gun->UpdateBalls(3, 3);
    untilPointing();
    touchTarget();
    EXPECT_EQ(guide(), nullptr);
    EXPECT_FALSE(w->touchForbidden);
    ASSERT_EQ(w->flyingShots.size(), 1u) << "the tutorial fires the guided shot itself";
    EXPECT_TRUE(w->guideRunning) << "taps still wait while the shot flies";
    for (int i = 0; i < 300 && w->guideRunning; ++i) step();
    EXPECT_FALSE(w->guideRunning);
    EXPECT_EQ(w->score, 0);
    EXPECT_EQ(guide(), nullptr);
    // Ten seconds is twice the longest wait the other tests allow for a next lesson, so a timer
    // left running by the ended script would show itself here.
    runFor(10.0);
    EXPECT_EQ(guide(), nullptr) << "no later lesson of the script comes";
    // The player shoots again.
    const int before = w->nextBallTag;
    tap(mc::Vec2(300.f, 420.f));
    // The tag counter rises when a ball is fired, so it shows a shot independently of the
    // flyingShots list.
    EXPECT_GT(w->nextBallTag, before);
    EXPECT_FALSE(w->flyingShots.empty());
}

TEST_F(GuideTest, GuidedShotThatBurstsBringsTheSwapLesson) {
    HelloWorld* w = enterUntilOpeningEnds(1);
    ASSERT_NE(w, nullptr);
    const int frontType = w->paths[0].balls[0].type;
    ASSERT_EQ(frontType, w->paths[0].balls[1].type);
    // Both slots get the front pair's type, so the shot makes three of a kind with the two balls
    // at the front and bursts them.
    w->gun->UpdateBalls(frontType, frontType);
    untilPointing();
    touchTarget();
    GuideLayer* swap = untilGuide(5.0);
    ASSERT_NE(swap, nullptr);
    EXPECT_GT(w->score, 0);
    EXPECT_EQ(swap->kind, GuideLayer::kChangeBall);
    EXPECT_EQ(swap->target, w->gun->getPosition());
    // The lesson reloads the gun itself: both slots held the front type, 5, and the next ball is
    // now 2. Two different colours are needed for the swap to be visible.
    EXPECT_EQ(w->gun->GetCurrentColor(), 5);
    EXPECT_EQ(w->gun->GetNextColor(), 2);
    EXPECT_TRUE(w->guideRunning);
    EXPECT_TRUE(w->touchForbidden);
    // The flag drops when the lesson shows; left up, the next burst would bring the swap again
    // instead of the combo words.
    EXPECT_FALSE(w->changeBallGuideDue);
}

TEST_F(GuideTest, SwapLessonSwapsTheGunsBallsWithoutFiringThenPointsAtTheSeventhBall) {
    HelloWorld* w = enterUntilOpeningEnds(1);
    ASSERT_NE(w, nullptr);
    GuideLayer* first = guide();
    ASSERT_NE(first, nullptr);
    // The first lesson is skipped by hand. The touch that normally closes it also lifts the touch
    // lock, so the lock has to be lifted separately here.
    first->removeFromParent();
    w->ForbidTouch(false);
    // The burst of the first guided shot ends.
    mc::Sprite* burst = mc::Sprite::create();
    w->addChild(burst);
    // Calling the callback directly stands for the end of a burst, so no shot has to fly. The
    // sprite was given a parent only so that its removal can be observed.
    w->BomberOverCallBack(burst);
    EXPECT_EQ(burst->getParent(), nullptr) << "the burst is removed";
    ASSERT_NE(guide(), nullptr);
    EXPECT_EQ(guide()->kind, GuideLayer::kChangeBall);
    untilPointing();
    const size_t shots = w->flyingShots.size();
    const int tag = w->nextBallTag;
    touchTarget();
    EXPECT_EQ(w->gun->GetCurrentColor(), 2);
    EXPECT_EQ(w->gun->GetNextColor(), 5);
    EXPECT_EQ(w->flyingShots.size(), shots) << "a swap fires nothing";
    EXPECT_EQ(w->nextBallTag, tag);
    // 10 means the swap is done and the second pointer is due. GuideDelayScheduleSelector acts on
    // that value, shows step 2 and puts the substep back to 1.
    EXPECT_EQ(w->guideSubStep, 10);
    EXPECT_TRUE(w->guideRunning);
    // 0.1 s later the second shot's pointer, at once, at the seventh ball.
    GuideLayer* second = untilGuide(0.5);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->kind, GuideLayer::kBasic);
    EXPECT_EQ(second->step, 2);
    EXPECT_TRUE(second->awaitTap);
    // Ball indices count from 0 at the front, so 6 is the seventh ball.
    EXPECT_EQ(second->target, frontBall(w, 6));
    EXPECT_EQ(w->guideSubStep, 1);
    EXPECT_TRUE(w->touchForbidden);

    // No wait for the pointer is needed: this lesson opened with awaitTap already set.
    touchTarget();
    EXPECT_EQ(w->baseGuideStage, 2);
    // The touch only arms the combo words; they wait for the next burst to end, which is when
    // BomberOverCallBack looks at this flag.
    EXPECT_TRUE(w->baseStep3Due);
    EXPECT_FALSE(w->touchForbidden);
    EXPECT_EQ(w->flyingShots.size(), shots + 1) << "the second guided shot";
}

TEST_F(GuideTest, LessonsAimedAtBallsBeyondTheChainTakeItsLastBallOrEnd) {
    HelloWorld* w = enterUntilOpeningEnds(1);
    ASSERT_NE(w, nullptr);
    guide()->removeFromParent();
    w->ForbidTouch(false);
    // Three balls left: the second shot's pointer goes to the rearmost instead of a seventh.
    std::vector<BallDes>& balls = w->paths[0].balls;
    while (balls.size() > 3) {
        // The sprites go first because their id is read from the record that the next line drops.
        w->RemoveBallSprites(balls.back().id);
        balls.pop_back();
    }
    // Recreates the state the swap leaves behind and calls the delayed step directly, without
    // playing the first shot and the swap.
    w->guideSubStep = 10;
    w->GuideDelayScheduleSelector(0.f);
    ASSERT_NE(guide(), nullptr);
    EXPECT_EQ(guide()->step, 2);
    // The script asks for index 6, but three balls end at index 2, so the aim is cut back to that
    // one.
    EXPECT_EQ(guide()->target, frontBall(w, 2));
    // No ball at all: the tap on the pointer ends the script and hands the stage back.
    guide()->awaitTap = true;
    // Sprites before records again: once the list is cleared, the ids needed to find them are
    // gone.
    for (const BallDes& b : balls) w->RemoveBallSprites(b.id);
    balls.clear();
    touchTarget();
    EXPECT_EQ(guide(), nullptr);
    EXPECT_FALSE(w->guideRunning);
    EXPECT_FALSE(w->touchForbidden);
}

// The swap has been due since the script began, and setting baseGuideStage to 2 makes the combo
// words due as well. Each burst may open only one lesson, so three bursts in a row give swap,
// combo words, nothing.
TEST_F(GuideTest, BurstHooksRunTheSwapBeforeTheComboWordsAndOneLessonPerBurst) {
    HelloWorld* w = enterUntilOpeningEnds(1);
    ASSERT_NE(w, nullptr);
    guide()->removeFromParent();
    w->ForbidTouch(false);
    // Both lessons due: the swap wins.
    w->baseGuideStage = 2;
    w->BomberOverCallBack(mc::Sprite::create());
    ASSERT_NE(guide(), nullptr);
    EXPECT_EQ(guide()->kind, GuideLayer::kChangeBall);
    // The combo words are put off, not lost: their flag survives the burst that showed the swap.
    EXPECT_TRUE(w->baseStep3Due);
    guide()->removeFromParent();
    w->ForbidTouch(false);
    // The next burst brings the combo words; further bursts bring nothing.
    w->BomberOverCallBack(mc::Sprite::create());
    ASSERT_NE(guide(), nullptr);
    EXPECT_EQ(guide()->kind, GuideLayer::kBasic);
    EXPECT_EQ(guide()->step, 3);
    EXPECT_FALSE(w->baseStep3Due);
    guide()->removeFromParent();
    w->ForbidTouch(false);
    w->BomberOverCallBack(mc::Sprite::create());
    EXPECT_EQ(guide(), nullptr);
}

TEST_F(GuideTest, ComboWordsThenClosingWordsEndTheScript) {
    HelloWorld* w = enterUntilOpeningEnds(1);
    ASSERT_NE(w, nullptr);
    guide()->removeFromParent();
    w->ForbidTouch(false);
    // These three fields are what a finished swap and second guided shot leave behind. With
    // changeBallGuideDue still up, the burst would open the swap lesson instead.
    w->changeBallGuideDue = false;
    w->baseGuideStage = 2;
    w->guideSubStep = 1;
    w->BomberOverCallBack(mc::Sprite::create());
    ASSERT_NE(guide(), nullptr);
    EXPECT_EQ(guide()->step, 3);
    // The combo words last 5 s; the extra 0.1 s carries the test past their end. The closing words
    // follow about 2 s later, hence the 2.1 below.
    runFor(5.1);
    EXPECT_EQ(guide(), nullptr);
    EXPECT_FALSE(w->touchForbidden) << "the chains move between the combo and the closing words";
    EXPECT_TRUE(w->guideRunning);
    GuideLayer* closing = untilGuide(2.1);
    ASSERT_NE(closing, nullptr);
    EXPECT_EQ(closing->step, 4);
    EXPECT_TRUE(w->touchForbidden);
    // A tap ends the closing words before their time is up; the full run of the lesson further
    // down lets them run out instead.
    tapAside();
    EXPECT_EQ(guide(), nullptr);
    EXPECT_FALSE(w->guideRunning);
    EXPECT_FALSE(w->touchForbidden);
}

TEST_F(GuideTest, LessonsMarkedAsSeenAreNotShownAgain) {
    for (int stage : {1, 4, 6, 8}) {
        SCOPED_TRACE(testing::Message() << "stage " << stage);
        CGameStatusMgr::instance().Reset();
        // A fresh in-memory store for each stage, so the key checked below can only have been
        // written in this pass.
        mc::UserDefault::instance().open(":memory:");
        HelloWorld* w = enterUntilOpeningEnds(stage);
        ASSERT_NE(w, nullptr);
        EXPECT_NE(guide(), nullptr) << "shown the first time";
        EXPECT_TRUE(Seen(stage));
        EXPECT_EQ(mc::UserDefault::instance().getIntegerForKey(("Guide" + std::to_string(stage)).c_str(), 0), 1);
        // The next play reads the flag back from the store.
        CGameStatusMgr::instance().Reset();
        // The reset emptied the manager, so a flag that is back after loading must have come
        // through the store. Without it the second entry would prove nothing.
        CUserDataMgr::instance().LoadData();
        ASSERT_TRUE(Seen(stage));
        w = enterUntilOpeningEnds(stage);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(guide(), nullptr);
        EXPECT_FALSE(w->touchForbidden);
        EXPECT_FALSE(w->guideRunning);
    }
}

TEST_F(GuideTest, ItemLessonsOfStagesFourSixAndEightComeAtTheEndOfTheOpening) {
    struct Case {
        int stage;
        mc::Vec2 spot;
    };
    const Case cases[] = {{4, {695.f, 34.f}}, {8, {635.f, 34.f}}, {6, {747.f, 32.f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage);
        CGameStatusMgr::instance().Reset();
        HelloWorld* w = enterUntilOpeningEnds(c.stage);
        ASSERT_NE(w, nullptr);
        ASSERT_NE(guide(), nullptr);
        EXPECT_EQ(guide()->kind, GuideLayer::kItemPointer);
        EXPECT_EQ(guide()->spot->getPosition(), c.spot);
        // Item lessons hold only the touch lock. The scripted lessons of stages 1 and 5 raise
        // guideRunning as well.
        EXPECT_TRUE(w->touchForbidden);
        EXPECT_FALSE(w->guideRunning) << "the item buttons stay usable";
    }
}

TEST_F(GuideTest, StageThreeItemLessonWaitsForTheStreak) {
    HelloWorld* w = enterUntilOpeningEnds(3);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->itemGuidePending);
    EXPECT_EQ(guide(), nullptr);
    EXPECT_FALSE(Seen(3));
    // The streak hook of the matching: the fourth match in a row.
    w->itemGuideTrigger = 1;
    // The trigger alone shows nothing; DoGuide reads it. Showing the lesson clears
    // itemGuidePending, and the second call below finds nothing left to show.
    w->DoGuide();
    ASSERT_NE(guide(), nullptr);
    EXPECT_EQ(guide()->kind, GuideLayer::kItemPointer);
    EXPECT_EQ(guide()->spot->getPosition(), mc::Vec2(575.f, 34.f));
    EXPECT_TRUE(Seen(3));
    EXPECT_FALSE(w->itemGuidePending);
    EXPECT_TRUE(w->touchForbidden);
    guide()->removeFromParent();
    w->ForbidTouch(false);
    w->DoGuide();
    EXPECT_EQ(guide(), nullptr) << "once";
}

TEST_F(GuideTest, StageTwoChestComesTwoSecondsAfterTheOpeningWithItsLessonTheFirstTime) {
    HelloWorld* w = enterUntilOpeningEnds(2);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->getChildByTag(123456789), nullptr);
    // 1.9 s and then 0.2 s more bracket the 2 s mark: no chest at 1.9 s, a chest at 2.1 s.
    runFor(1.9);
    EXPECT_EQ(w->getChildByTag(123456789), nullptr);
    runFor(0.2);
    mc::Node* chest = w->getChildByTag(123456789);
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->getPosition(), mc::Vec2(700.f, 100.f));
    EXPECT_EQ(chest->getZOrder(), 100000001);
    mc::Node* light = w->getChildByTag(123456790);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->getOpacity(), 150);
    EXPECT_FLOAT_EQ(light->getScale(), 0.5f);
    EXPECT_FALSE(w->chestGone) << "a boss may eat it";
    // The age counts from the chest's appearance, not from the start of the stage, so at most
    // about 0.1 s has gone by.
    EXPECT_LT(w->chestAge, 0.1f);
    ASSERT_NE(guide(), nullptr);
    EXPECT_EQ(guide()->kind, GuideLayer::kChest);
    EXPECT_EQ(guide()->target, mc::Vec2(700.f, 100.f));
    EXPECT_TRUE(w->guideRunning);
    EXPECT_TRUE(w->touchForbidden);
    EXPECT_FALSE(w->chestGuidePending);
    EXPECT_FALSE(Seen(2)) << "the lesson of the 2-second chest leaves stage 2 unmarked";
    untilPointing();
    touchTarget();
    EXPECT_EQ(guide(), nullptr);
    EXPECT_FALSE(w->guideRunning);
    EXPECT_FALSE(w->touchForbidden);
    ASSERT_EQ(w->flyingShots.size(), 1u) << "the shot at the chest";
}

// The seen flag holds back only the lesson; the chest itself still arrives on time.
TEST_F(GuideTest, StageTwoChestComesWithoutTheLessonOnceSeen) {
    CGameStatusMgr::instance().SetStageBeGuided(2);
    HelloWorld* w = enterUntilOpeningEnds(2);
    ASSERT_NE(w, nullptr);
    runFor(2.1);
    EXPECT_NE(w->getChildByTag(123456789), nullptr);
    EXPECT_EQ(guide(), nullptr);
    EXPECT_FALSE(w->touchForbidden);
}

TEST_F(GuideTest, ChestLessonDropsTheShotsInFlight) {
    HelloWorld* w = enterUntilOpeningEnds(2);
    ASSERT_NE(w, nullptr);
    tap(mc::Vec2(400.f, 450.f));
    ASSERT_EQ(w->flyingShots.size(), 1u);
    const int shot = w->flyingShots[0].id;
    // Called directly, with true as for a regular chest. Unlike the chest that comes after 2 s,
    // this one marks stage 2 as seen.
    w->RandomAwardGuideForChest(mc::Vec2(700.f, 100.f), true);
    EXPECT_TRUE(w->flyingShots.empty());
    EXPECT_EQ(w->getChildByTag(shot), nullptr);
    // A shot can have a second node, tagged with its id plus 100000, which has to leave together
    // with the ball.
    EXPECT_EQ(w->getChildByTag(shot + 100000), nullptr);
    ASSERT_NE(guide(), nullptr);
    EXPECT_TRUE(Seen(2)) << "the regular chest marks stage 2";
    guide()->removeFromParent();
    w->RandomAwardGuideForChest(mc::Vec2(700.f, 100.f), true);
    EXPECT_EQ(guide(), nullptr) << "only the first chest of a play";
}

// The status is deliberately not reset between the two plays: a flag set by the first would keep
// the script out of the second.
TEST_F(GuideTest, StageFiveScriptRunsEveryPlay) {
    for (int play = 0; play < 2; ++play) {
        SCOPED_TRACE(testing::Message() << "play " << play + 1);
        HelloWorld* w = enterUntilOpeningEnds(5);
        ASSERT_NE(w, nullptr);
        GuideLayer* g = guide();
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->kind, GuideLayer::kSaveBirds);
        EXPECT_EQ(g->step, 1);
        EXPECT_EQ(g->target, frontBall(w, 3));
        EXPECT_NE(g->rectLight, nullptr);
        // The script loads the gun itself, so the guided shot does not depend on the colours
        // drawn.
        EXPECT_EQ(w->gun->GetCurrentColor(), 4);
        EXPECT_EQ(w->gun->GetNextColor(), 4);
        EXPECT_TRUE(w->touchForbidden);
        untilPointing();
        const int tag = w->nextBallTag;
        touchTarget();
        EXPECT_EQ(w->guideSubStep, 1);
        EXPECT_FALSE(w->touchForbidden);
        EXPECT_GT(w->nextBallTag, tag) << "the guided shot";
        EXPECT_TRUE(w->guideRunning);
        // The second lesson comes 2 s after the first shot: still absent at 1.9 s, there within
        // the next 0.2 s.
        runFor(1.9);
        EXPECT_EQ(guide(), nullptr);
        g = untilGuide(0.2);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->step, 2);
        EXPECT_TRUE(w->touchForbidden);
        untilPointing();
        touchTarget();
        EXPECT_EQ(w->guideSubStep, 2);
        EXPECT_FALSE(w->touchForbidden);
        g = untilGuide(2.1);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->step, 3);
        // The closing words of this script stay 4 s, one second longer than those of stage 1.
        runFor(4.1);
        EXPECT_EQ(guide(), nullptr);
        EXPECT_FALSE(w->guideRunning);
        EXPECT_FALSE(w->touchForbidden);
        EXPECT_FALSE(Seen(5));
    }
}

TEST_F(GuideTest, LeavingTheStageDuringALessonDoesNotBringItBack) {
    HelloWorld* w = enterUntilOpeningEnds(1);
    ASSERT_NE(w, nullptr);
    // The lesson must really be open when the player leaves, otherwise the second entry would not
    // test an interrupted one.
    ASSERT_NE(guide(), nullptr);
    // The player leaves: a new play of stage 1.
    w = enterUntilOpeningEnds(1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(guide(), nullptr);
    EXPECT_FALSE(w->guideRunning);
}

// The whole stage-1 lesson, on a chain laid out for it: each guided shot bursts.
TEST_F(GuideTest, StageOneTeachesShootingSwappingAndCombosToTheEnd) {
    HelloWorld* w = enterUntilOpeningEnds(1);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(guide(), nullptr);
    EXPECT_EQ(guide()->kind, GuideLayer::kBasic);
    // The gun's colours are drawn at random; the lesson's first shot is a 5, like its front.
    w->gun->UpdateBalls(5, 2);
    untilPointing(10.0);
    touchTarget();
    GuideLayer* swap = untilGuide(5.0);
    ASSERT_NE(swap, nullptr) << "the first guided shot bursts";
    EXPECT_EQ(swap->kind, GuideLayer::kChangeBall);
    // Kept so that the second burst is measured by its own gain and not by the points of the
    // first.
    const int afterFirst = w->score;
    EXPECT_GT(afterFirst, 0);
    // A tap off the target does not end the swap lesson: its pointer still comes and takes the
    // touch.
    tapAside();
    untilPointing();
    touchTarget();
    GuideLayer* second = untilGuide(1.0);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->step, 2);
    touchTarget();
    GuideLayer* combo = untilGuide(5.0);
    ASSERT_NE(combo, nullptr) << "the second guided shot bursts";
    EXPECT_EQ(combo->step, 3);
    EXPECT_GT(w->score, afterFirst);
    runFor(5.1);
    GuideLayer* closing = untilGuide(2.1);
    ASSERT_NE(closing, nullptr);
    EXPECT_EQ(closing->step, 4);
    runFor(3.1);
    EXPECT_EQ(guide(), nullptr);
    EXPECT_FALSE(w->guideRunning);
    EXPECT_FALSE(w->touchForbidden);
    EXPECT_EQ(w->result, StageResult::None);
}

// On the game's own stage 1, a player who does what each lesson points at always gets the stage
// back: the script ends, whether or not its guided shots burst.
TEST_F(GuideTest, GameStageOneScriptAlwaysHandsTheStageBack) {
    // Has to come before the stage is entered, since entering is what loads it.
    useGameStages();
    HelloWorld* w = enterUntilOpeningEnds(1);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(guide(), nullptr);
    int lessons = 0;
    // Acts out an obedient player: touch the target when a lesson points, tap past one that only
    // shows words, and otherwise let time run so that shots land and delayed lessons arrive. The
    // cap of 3600 turns leaves guideRunning up if the script gets stuck, and the check after the
    // loop then fails.
    for (int i = 0; i < 60 * 60 && w->guideRunning; ++i) {
        GuideLayer* g = guide();
        if (g && g->awaitTap) {
            ++lessons;
            touchTarget();
        } else if (g) {
            tapAside();
        } else {
            step();
        }
    }
    EXPECT_FALSE(w->guideRunning);
    EXPECT_EQ(guide(), nullptr);
    EXPECT_FALSE(w->touchForbidden);
    EXPECT_GE(lessons, 2) << "the first shot and the swap at least";
    EXPECT_EQ(w->result, StageResult::None);
}

}  // namespace
}  // namespace stagetest
