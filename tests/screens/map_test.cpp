// The stage map: what a player sees when it opens, the wheel's turns and taps, the strip's
// gestures, the unlock rules and board, and the ways back to the main menu.
#include <map>
#include <string>

#include "MenuFixture.h"
#include "engine/LabelAtlas.h"
#include "engine/Menu.h"
#include "progress/CUserDataMgr.h"
#include "screens/CCircleSPrite.h"
#include "screens/CCircleSPriteRoll.h"
#include "screens/MainMenuScene.h"
#include "screens/SelectStageScene.h"
#include "ui/WordsLayer.h"

namespace {

using menutest::PluginCall;

// Screen points of the wheel's slots (the wheel's centre stands at (400, 300)).
const mc::Vec2 kFront(400.f, 268.f);
// At the start this point shows the island one turn away, and kSecondRightIsland the one two turns
// away. The constants name places on the screen, so the island found there changes as the wheel
// turns.
const mc::Vec2 kRightIsland(690.f, 333.f);
const mc::Vec2 kBackIsland(400.f, 427.f);
const mc::Vec2 kSecondRightIsland(530.f, 396.f);
const mc::Vec2 kBackButton(40.f, 448.f);
const mc::Vec2 kNextButton(763.f, 72.f);
const mc::Vec2 kFrontButton(37.f, 72.f);
// Stage button i of the strip at offset 0.
mc::Vec2 StageButtonAt(int i) { return mc::Vec2(70.f + 114.f * float(i) - 69.f, 69.f); }

// Every test starts from open, which stores the progress, loads it and runs the map. The helpers
// then read the buttons through the tags of their children and act on the screen through real
// touch points.
class MapTest : public menutest::MenuTest {
protected:
    // Stores the values, loads the progress as the start does, and opens the map.
    SelectStageScene* open(const std::map<std::string, int>& store = {}) {
        // The values must be in the store before LoadData reads them. Recorded plugin calls and
        // sounds are cleared after the load, so the counts in a test cover the map alone.
        for (const auto& kv : store) mc::UserDefault::instance().setIntegerForKey(kv.first.c_str(), kv.second);
        CUserDataMgr::instance().LoadData();
        plugin.calls.clear();
        mc::SoundService::instance().clearEvents();
        runScene(SelectStageScene::scene());
        step();
        return map();
    }
    // Looked up afresh on each call, because tests replace the scene. It is null once the main
    // menu has taken over, so wheel() may be called only while the map is showing.
    SelectStageScene* map() const {
        return dynamic_cast<SelectStageScene*>(scene()->getChildByTag(SelectStageScene::kTag));
    }
    CCircleSPriteRoll* wheel() const { return map()->wheel(); }
    bool itemChoiceOpen() const { return scene()->getChildByTag(SelectStageScene::kItemChoiceTag) != nullptr; }
    // Three stars on each of the first n stages.
    static std::map<std::string, int> StarsOn(int n, std::map<std::string, int> store) {
        // Overwrites the Star entries of the first n stages in the copy passed in and leaves the
        // other keys alone. StarsOn(30, ...) therefore gives 90 stars.
        for (int s = 1; s <= n; ++s) store["Star" + std::to_string(s)] = 3;
        return store;
    }
    static bool NumberShown(SelectStageScene* m, int i) { return m->stageButton(i)->getChildByTag(101)->isVisible(); }
    static bool LockShown(SelectStageScene* m, int i) { return m->stageButton(i)->getChildByTag(102)->isVisible(); }
    static int StarsShown(SelectStageScene* m, int i) {
        int n = 0;
        // The star pictures stay children of the button and are only shown or hidden, so
        // visibility is counted and not presence.
        for (int tag = 201; tag <= 203; ++tag) n += m->stageButton(i)->getChildByTag(tag)->isVisible();
        return n;
    }
    // A missing label gives a text that matches no expectation, so the test fails with a message
    // instead of crashing on a null pointer.
    static std::string Text(mc::LabelAtlas* label) { return label ? label->getString() : "<none>"; }
    void swipe(const mc::Vec2& from, const mc::Vec2& to) {
        press(from);
        drag(to);
        lift(to);
    }
    // Counts since open last cleared the sound log; opening the map a second time within a test
    // starts the count again.
    int count(const std::string& sound) const {
        int n = 0;
        for (const std::string& s : sounds("playEffect")) n += s == sound;
        return n;
    }
};

TEST_F(MapTest, NewPlayerSeesBigStageOneWithOnlyItsFirstStageOpen) {
    SelectStageScene* m = open();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->shownBigStage(), 1);
    EXPECT_EQ(wheel()->frontTankId(), 1);
    EXPECT_TRUE(wheel()->cellAtSlot(0)->isArrowShown());
    EXPECT_FLOAT_EQ(m->stripOffset(), 0.f);
    EXPECT_EQ(Text(m->starTotalLabel()), "0:3");
    EXPECT_EQ(Text(m->coinLabel()), "80");
    EXPECT_TRUE(NumberShown(m, 1));
    EXPECT_FALSE(LockShown(m, 1));
    EXPECT_EQ(StarsShown(m, 1), 0);
    // A big stage has 18 buttons, and a locked one shows its lock in place of its number.
    for (int i = 2; i <= 18; ++i) {
        EXPECT_TRUE(LockShown(m, i)) << i;
        EXPECT_FALSE(NumberShown(m, i)) << i;
    }
    EXPECT_EQ(CGameStatusMgr::instance().currentScreen, 1);
    // Each call is expected exactly once, and since open has just cleared the record, it must come
    // from the opening of the map.
    EXPECT_EQ(plugin.count(PluginCall('a', 21, 0, 1)), 1);
    EXPECT_EQ(plugin.count(PluginCall('a', 12, 1, 2000)), 1);
}

TEST_F(MapTest, IslandsTwoAndThreeNeverShowALockAndTheLaterOnesDo) {
    open();
    // Locks depend on the island and not on the reached stage: this player has reached only stage
    // 1, yet islands 2 and 3 show none.
    for (int b = 1; b <= 6; ++b) EXPECT_EQ(wheel()->cellOfBigStage(b)->isLocked(), b >= 4) << b;
}

TEST_F(MapTest, TheStripOpensOnThePageOfTheReachedStage) {
    struct Case {
        int reach;
        int shown;
        float offset;
    } cases[] = {{1, 1, 0.f}, {6, 1, 0.f}, {7, 1, -686.f}, {18, 1, -1372.f}, {55, 4, 0.f}, {67, 4, -1372.f}};
    // Pages hold six stages and big stages 18. Stage 7 is the first on page two (-686) and stage
    // 18 lies on page three (-1372). Stage 55 is 3 x 18 + 1, so it opens big stage 4 at offset 0.
    for (const Case& c : cases) {
        // StageLock4 set to 1 means unlocked, so the cases in big stage 4 open on an island the
        // player may enter.
        SelectStageScene* m = open({{"CurrentStage", c.reach}, {"StageLock4", 1}});
        EXPECT_EQ(m->shownBigStage(), c.shown) << c.reach;
        EXPECT_EQ(wheel()->frontTankId(), c.shown) << c.reach;
        EXPECT_FLOAT_EQ(m->stripOffset(), c.offset) << c.reach;
        director().end();
    }
}

TEST_F(MapTest, ThePendingUnlockOpensTheNextIslandWithTheBoardOnce) {
    // Set before the map opens, because opening consumes it; the first check below sees it back at
    // 0, which keeps the board from returning on the next visit.
    CGameStatusMgr::instance().pendingUnlockFlag = 1;
    // Stage 54 is the last of big stage 3 (3 x 18), so the island to be unlocked is the fourth.
    SelectStageScene* m = open(StarsOn(30, {{"CurrentStage", 54}}));
    EXPECT_EQ(CGameStatusMgr::instance().pendingUnlockFlag, 0);
    EXPECT_EQ(m->shownBigStage(), 4);
    EXPECT_EQ(wheel()->frontTankId(), 4);
    ASSERT_TRUE(m->isUnlockBoardShown());
    EXPECT_EQ(Text(m->missingStarsLabel()), "18");  // 108 needed, 90 won
    EXPECT_FALSE(wheel()->isWheelTouchOn());
    EXPECT_NE(m->getChildByTag(SelectStageScene::kMaskTag), nullptr);
}

TEST_F(MapTest, TheBoardClosesOrUnlocksAndOpensTheNextStage) {
    CGameStatusMgr::instance().pendingUnlockFlag = 1;
    SelectStageScene* m = open(StarsOn(30, {{"CurrentStage", 54}}));
    // Unlocking must go by the reached stage, not the picked one: the reached stage moves from 54
    // to 55, although stage 20 is selected.
    CGameStatusMgr::instance().setStage(20);  // an earlier stage picked this run
    m->menuUnlockCloseback(nullptr);
    EXPECT_FALSE(m->isUnlockBoardShown());
    EXPECT_TRUE(wheel()->isWheelTouchOn());
    EXPECT_EQ(m->getChildByTag(SelectStageScene::kMaskTag), nullptr);
    EXPECT_EQ(CGameStatusMgr::instance().GetBigStageUnlockStatus(4), 0);

    m->ShowUnlockStage();
    // This path unlocks the island with only 90 of the 108 stars, and the change must be in the
    // store as well as in the status.
    m->menuBuyCloseback(nullptr);
    EXPECT_FALSE(m->isUnlockBoardShown());
    EXPECT_EQ(CGameStatusMgr::instance().GetBigStageUnlockStatus(4), 1);
    EXPECT_EQ(mc::UserDefault::instance().getIntegerForKey("StageLock4", 0), 1);
    EXPECT_FALSE(wheel()->cellOfBigStage(4)->isLocked());
    EXPECT_EQ(m->lastNotice(), MapNotice::StageUnlocked);
    EXPECT_EQ(count("StageUnlock.mp3"), 1);
    EXPECT_EQ(CGameStatusMgr::instance().GetReachStage(), 55);
    // Stage 55 is button 1 of big stage 4 and is now open; button 2, stage 56, is still ahead of
    // the player.
    EXPECT_TRUE(NumberShown(m, 1));
    EXPECT_TRUE(LockShown(m, 2));
}

// The front island of big stage 4, with the reached stage in big stage 3 and island 4 locked.
TEST_F(MapTest, TappingALockedIslandUnlocksItWithEnoughStarsElseShowsTheBoard) {
    struct Case {
        int starredStages;
        bool unlocks;
    } cases[] = {{36, true}, {35, false}};
    // 36 stages with three stars make exactly the 108 needed; 35 make 105 and bring up the board
    // instead.
    for (const Case& c : cases) {
        SelectStageScene* m = open(StarsOn(c.starredStages, {{"CurrentStage", 54}}));
        ASSERT_EQ(m->shownBigStage(), 3);
        // Moves 100 points to the left, well past the tap limit of 10, so the wheel turns by one
        // island: from 3 to 4.
        swipe(kRightIsland, kRightIsland - mc::Vec2(100.f, 0.f));
        runFor(0.6);
        ASSERT_EQ(wheel()->frontTankId(), 4);
        ASSERT_EQ(m->shownBigStage(), 4);
        tap(kFront);
        EXPECT_EQ(CGameStatusMgr::instance().GetBigStageUnlockStatus(4), c.unlocks ? 1 : 0) << c.starredStages;
        EXPECT_EQ(m->isUnlockBoardShown(), !c.unlocks);
        EXPECT_EQ(wheel()->cellOfBigStage(4)->isLocked(), !c.unlocks);
        EXPECT_EQ(m->lastNotice(), c.unlocks ? MapNotice::StageUnlocked : MapNotice::None);
        EXPECT_FALSE(itemChoiceOpen());
        // Unlocking by a tap on the island leaves the reached stage at 54, unlike the button on
        // the board, which moves it to 55.
        EXPECT_EQ(CGameStatusMgr::instance().GetReachStage(), 54);
        director().end();
        // A fresh store and status for the next case. Otherwise StageLock4 would still be 1 and
        // Star36 still 3, and the case with 35 stages would find the island already open.
        mc::UserDefault::instance().open(":memory:");
        CGameStatusMgr::instance().Reset();
    }
}

TEST_F(MapTest, AnOpenIslandAheadOfTheReachedBigStageNeedsItsLastStage) {
    SelectStageScene* m = open();
    tap(kSecondRightIsland);  // island 3, two turns away
    // Two turns take a little over a second, so 1.2 s lets both end before the front island is
    // read.
    runFor(1.2);
    ASSERT_EQ(wheel()->frontTankId(), 3);
    tap(kFront);
    EXPECT_EQ(m->lastNotice(), MapNotice::NeedLastStage);
    EXPECT_FALSE(itemChoiceOpen());
    // Only a notice appears, so unlike the item choice it must leave the map open to touches.
    EXPECT_FALSE(m->isTouchForbidden());
    // The notice is drawn by a message layer on the map's scene, which leaves when it is done.
    auto wordsOnScene = [&] {
        // The message layer is a sibling of the map, so the search goes through the children of
        // the map's parent.
        for (mc::Node* child : m->getParent()->getChildren())
            if (dynamic_cast<WordsLayer*>(child)) return true;
        return false;
    };
    EXPECT_TRUE(wordsOnScene());
    runFor(5.0);
    EXPECT_FALSE(wordsOnScene());
}

TEST_F(MapTest, TheFrontIslandOfAnEarlierBigStageStartsAtItsFirstStage) {
    // Stage 30 lies in big stage 2 (19 to 36), so that island starts in front and big stage 1 is
    // its left neighbour.
    SelectStageScene* m = open({{"CurrentStage", 30}});
    swipe(mc::Vec2(200.f, 300.f), mc::Vec2(300.f, 300.f));  // brings the left island, big stage 1
    runFor(0.6);
    ASSERT_EQ(wheel()->frontTankId(), 1);
    tap(kFront);
    // Stage 1 and not the reached 30: for an earlier big stage the tap picks its first stage.
    EXPECT_EQ(CGameStatusMgr::instance().getStage(), 1);
    EXPECT_TRUE(itemChoiceOpen());
    EXPECT_TRUE(m->isTouchForbidden());
    EXPECT_FALSE(wheel()->isWheelTouchOn());
}

// Up to 10 points along x a lift is a tap on the island under it; beyond, the wheel turns.
TEST_F(MapTest, TenPointsOfMovementIsATapAndMoreTurnsTheWheel) {
    struct Case {
        float dx;
        bool tap;
    } cases[] = {{10.f, true}, {-10.f, true}, {10.01f, false}, {-10.01f, false}};
    // The limit is inclusive: exactly 10 points is still a tap, while 10.01 turns the wheel, and
    // the rule is the same to both sides.
    for (const Case& c : cases) {
        SelectStageScene* m = open();
        press(kFront);
        // There is no drag between press and lift, so the decision has to come from the lift point
        // alone.
        lift(kFront + mc::Vec2(c.dx, 0.f));
        EXPECT_EQ(itemChoiceOpen(), c.tap) << c.dx;
        EXPECT_EQ(wheel()->isWheelTouchOn(), false) << c.dx;  // the item choice forbids, a turn locks
        runFor(0.6);
        // A move to the right brings the left neighbour forward. From island 1 that wraps round to
        // 6; a move to the left brings 2.
        EXPECT_EQ(wheel()->frontTankId(), c.tap ? 1 : c.dx > 0.f ? 6 : 2) << c.dx;
        EXPECT_EQ(m->shownBigStage(), c.tap ? 1 : c.dx > 0.f ? 6 : 2) << c.dx;
        EXPECT_EQ(CGameStatusMgr::instance().getStage(), 1);
        director().end();
    }
}

TEST_F(MapTest, TheBackIslandTakesThreeTurnsEachRebuildingTheStrip) {
    SelectStageScene* m = open();
    tap(kBackIsland);
    EXPECT_FALSE(wheel()->isWheelTouchOn());
    // End times in seconds after the tap: the first turn ends at 0.5 and each later one 0.55 after
    // the one before.
    const double ends[] = {0.5, 1.05, 1.6};
    int turns = 0;
    for (int frame = 1; frame <= 120; ++frame) {
        step();
        // The sound marks the end of a turn, so a rise in its count is used to time it. The
        // tolerance of 1.5 frames is 0.025 s at 60 frames a second.
        const int heard = count("SwiftScene.mp3");
        if (heard > turns) {
            EXPECT_NEAR(frame / 60.0, ends[turns], 1.5 / 60.0) << turns;
            turns = heard;
            // The strip has to follow at every stop on the way, not just at the last one.
            EXPECT_EQ(m->shownBigStage(), wheel()->frontTankId());
        }
    }
    EXPECT_EQ(turns, 3);
    EXPECT_EQ(wheel()->frontTankId(), 4);
    EXPECT_EQ(m->shownBigStage(), 4);
    EXPECT_TRUE(wheel()->isWheelTouchOn());
    // The slots' looks travel with the islands.
    EXPECT_FLOAT_EQ(wheel()->cellAtSlot(0)->getScale(), 0.9f);
    EXPECT_EQ(wheel()->cellAtSlot(0)->getOpacity(), 255);
    // Three turns of a six-island wheel put island 1 in the slot opposite the front, where islands
    // are smallest.
    EXPECT_EQ(wheel()->cellAtSlot(3)->getTankId(), 1);
    EXPECT_FLOAT_EQ(wheel()->cellAtSlot(3)->getScale(), 0.2f);
    // The arrow stays on the island that was in front when the map opened.
    EXPECT_TRUE(wheel()->cellOfBigStage(1)->isArrowShown());
    EXPECT_FALSE(wheel()->cellOfBigStage(4)->isArrowShown());
}

TEST_F(MapTest, TappingAStageButtonPicksOpenStagesOnly) {
    SelectStageScene* m = open(StarsOn(2, {{"CurrentStage", 3}}));
    runFor(0.4);  // the buttons' grow-in
    // Stage 5 is locked for a player who has reached 3. Button 2, tapped next, stands at x 70 +
    // 228 - 69 = 229.
    tap(StageButtonAt(5));
    EXPECT_FALSE(itemChoiceOpen());
    tap(StageButtonAt(2));
    EXPECT_EQ(CGameStatusMgr::instance().getStage(), 2);
    EXPECT_TRUE(itemChoiceOpen());
    EXPECT_TRUE(m->isTouchForbidden());
    // The locked button clicks too, although it opens nothing.
    EXPECT_EQ(count("click.mp3"), 2);
}

TEST_F(MapTest, ATapThatMovedLessThanTenPointsStillPressesAButton) {
    open();
    runFor(0.4);
    press(StageButtonAt(1));
    // The strip follows the finger even on a short move, so this checks that a shift of 6 points
    // does not cancel the press.
    drag(StageButtonAt(1) - mc::Vec2(6.f, 0.f));
    lift(StageButtonAt(1) - mc::Vec2(6.f, 0.f));
    EXPECT_TRUE(itemChoiceOpen());
}

TEST_F(MapTest, AStageButtonShowsExactlyTheStarsOfItsNewStage) {
    SelectStageScene* m = open({{"CurrentStage", 30}, {"Star1", 3}, {"Star19", 1}});
    // The same buttons serve every big stage. Button 1 goes from stage 1 with three stars to stage
    // 19 with one, so two stars from before must be hidden again.
    m->InitDownElements(1);
    EXPECT_EQ(StarsShown(m, 1), 3);
    m->InitDownElements(2);
    EXPECT_EQ(StarsShown(m, 1), 1);
    // Button 12 of big stage 2 is stage 18 + 12 = 30, the reached one. It shows its number, and
    // button 13 is the first one locked.
    EXPECT_EQ(StarsShown(m, 12), 1 - 1);  // stage 30, open and still without stars
    EXPECT_TRUE(NumberShown(m, 12));
    EXPECT_TRUE(LockShown(m, 13));
    EXPECT_EQ(Text(dynamic_cast<mc::LabelAtlas*>(m->stageButton(1)->getChildByTag(101))), "19");
}

TEST_F(MapTest, AFlingCovers294PointsIn48Ticks) {
    SelectStageScene* m = open({{"CurrentStage", 7}});
    ASSERT_FLOAT_EQ(m->stripOffset(), -686.f);
    press(mc::Vec2(400.f, 70.f));
    drag(mc::Vec2(380.f, 70.f));
    lift(mc::Vec2(380.f, 70.f));
    ASSERT_TRUE(m->isFlinging());
    // The 20 points of the drag move the strip one to one, from -686 to -706. The fling starts
    // from there.
    EXPECT_FLOAT_EQ(m->stripOffset(), -706.f);
    // After 47 ticks the strip must still be moving; the single step that follows is the 48th and
    // ends it at -1000.
    step(47);
    EXPECT_TRUE(m->isFlinging());
    step();
    EXPECT_FALSE(m->isFlinging());
    EXPECT_FLOAT_EQ(m->stripOffset(), -706.f - 294.f);
}

TEST_F(MapTest, DraggingPastAnEndTurnsTheWheelOnlyFromThatEnd) {
    struct Case {
        float start;   // strip offset at the touch
        float dx;      // finger movement
        float offset;  // strip offset after the drag
        bool turns;
        int front;
    } cases[] = {{0.f, -200.f, -200.f, false, 1},      {0.f, 200.f, 0.f, true, 6},
                 {-1372.f, -200.f, -1374.f, true, 2},  {-1000.f, -500.f, -1374.f, false, 1},
                 {-8.f, 100.f, 0.f, true, 6},          {-12.f, 100.f, 0.f, false, 1},
                 {-1366.f, -50.f, -1374.f, true, 2},   {-1362.f, -50.f, -1374.f, false, 1}};
    // A turn needs a start close to the end being pulled at: -8 turns the wheel and -12 does not,
    // though both stop at 0. At the other end, -1374, a start 8 points away turns and one 12
    // points away does not. -1000 - 500 is held at -1374.
    for (const Case& c : cases) {
        SelectStageScene* m = open();
        m->setStripOffset(c.start);
        // Starts on the side that leaves room for the movement: 650 - 500 = 150 and 150 + 200 =
        // 350 both stay on the screen.
        const float x0 = c.dx < 0.f ? 650.f : 150.f;
        press(mc::Vec2(x0, 70.f));
        drag(mc::Vec2(x0 + c.dx, 70.f));
        EXPECT_FLOAT_EQ(m->stripOffset(), c.offset) << c.start << " " << c.dx;
        // Read before the finger lifts, since the turn begins during the drag.
        EXPECT_EQ(m->isWheelTurning(), c.turns) << c.start << " " << c.dx;
        lift(mc::Vec2(x0 + c.dx, 70.f));
        runFor(0.6);
        EXPECT_EQ(wheel()->frontTankId(), c.front) << c.start << " " << c.dx;
        director().end();
    }
}

TEST_F(MapTest, PageButtonsMoveOnePageAndTurnTheWheelAtTheEnds) {
    SelectStageScene* m = open();
    tap(kNextButton);
    EXPECT_TRUE(m->isStripAutoMoving());
    step(30);
    EXPECT_FALSE(m->isStripAutoMoving());
    // One page is six buttons of 114 points, or 684. The second press stops at -1365, short of two
    // full pages (-1368).
    EXPECT_NEAR(m->stripOffset(), -684.f, 0.01f);
    tap(kNextButton);
    step(30);
    EXPECT_FLOAT_EQ(m->stripOffset(), -1365.f);
    tap(kNextButton);  // at the end: the next island comes to the front
    EXPECT_TRUE(m->isWheelTurning());
    runFor(0.6);
    EXPECT_EQ(m->shownBigStage(), 2);
    EXPECT_FALSE(m->isWheelTurning());
    // The press that turned the wheel at the end sounds as well, so three presses give three
    // sounds.
    EXPECT_EQ(count("SwiftLevel.mp3"), 3);

    // The strip is put at its start by hand, so the front button finds no page before it and turns
    // the wheel back to island 1.
    m->setStripOffset(0.f);
    tap(kFrontButton);
    runFor(0.6);
    EXPECT_EQ(m->shownBigStage(), 1);
}

// The wheel keeps still under the board, and the page buttons are not left waiting for a turn
// that never came.
TEST_F(MapTest, APageButtonUnderTheBoardTurnsNothingAndWorksOnceItCloses) {
    CGameStatusMgr::instance().pendingUnlockFlag = 1;
    SelectStageScene* m = open({{"CurrentStage", 54}});
    ASSERT_TRUE(m->isUnlockBoardShown());
    ASSERT_FLOAT_EQ(m->stripOffset(), 0.f);
    tap(kFrontButton);
    EXPECT_FALSE(m->isWheelTurning());
    runFor(0.6);
    EXPECT_EQ(wheel()->frontTankId(), 4);
    m->menuUnlockCloseback(nullptr);
    tap(kFrontButton);
    // Had the press under the board left the map waiting for a turn to end, this one would be
    // ignored.
    EXPECT_TRUE(m->isWheelTurning());
    runFor(0.6);
    EXPECT_EQ(wheel()->frontTankId(), 3);
}

TEST_F(MapTest, BackButtonAndBackKeyReturnToTheMainMenu) {
    open();
    tap(kBackButton);
    EXPECT_NE(scene()->getChildByTag(MainMenuScene::kMenuTag), nullptr);
    EXPECT_EQ(count("click.mp3"), 1);

    open();
    back();
    EXPECT_NE(scene()->getChildByTag(MainMenuScene::kMenuTag), nullptr);
}

TEST_F(MapTest, AForbiddenMapIgnoresItsButtonsButNotTheBackKey) {
    SelectStageScene* m = open();
    m->ForBidTouch(true);
    tap(kBackButton);
    // The same map object is still on the scene, so the forbidden back button did not leave it.
    EXPECT_EQ(map(), m);
    tap(kNextButton);
    EXPECT_FALSE(m->isStripAutoMoving());
    tap(kBackIsland);
    runFor(0.6);
    EXPECT_EQ(wheel()->frontTankId(), 1);
    m->ForBidTouch(false);
    // Lifting the ban on the map also gives the wheel its touches back; the two must not drift
    // apart.
    EXPECT_TRUE(wheel()->isWheelTouchOn());
    m->ForBidTouch(true);
    back();
    EXPECT_NE(scene()->getChildByTag(MainMenuScene::kMenuTag), nullptr);
}

TEST_F(MapTest, TheCoinLabelFollowsTheCoinsEverySecond) {
    SelectStageScene* m = open({{"Coin", 500}});
    EXPECT_EQ(Text(m->coinLabel()), "500");
    // Changes the coins behind the map's back, with no call to it. The label has to pick up 500 -
    // 120 = 380 by itself within a second.
    CGameStatusMgr::instance().AddCoin(-120);
    runFor(1.0);
    EXPECT_EQ(Text(m->coinLabel()), "380");
}

}  // namespace
