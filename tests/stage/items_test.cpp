// Items in a stage: the timed items and their end, the power-ball feed to the gun, the item
// buttons and the pre-stage special items.
#include <string>
#include <vector>

#include "engine/Sound.h"
#include "engine/UserDefault.h"
#include "progress/CUserDataMgr.h"
#include "screens/GunsPropLayer.h"
#include "stage/ShooterFixture.h"
#include "ui/WordsLayer.h"

namespace stagetest {
namespace {

const SkillDes& Skill(int item, int level) {
    return CConfigFileMgr::instance().GetSkillInfo().at(item).at(size_t(level - 1));
}

// The state of the timed items.
struct Timed {
    int kind;
    float factor;
    bool stopped;
    bool back;
};

bool operator==(const Timed& a, const Timed& b) {
    return a.kind == b.kind && a.factor == b.factor && a.stopped == b.stopped && a.back == b.back;
}

class ItemsTest : public ShooterTest {
protected:
    void SetUp() override {
        ShooterTest::SetUp();
        ASSERT_EQ(CConfigFileMgr::instance().LoadSkillConfig(), 1);
        ASSERT_EQ(CConfigFileMgr::instance().LoadNormalItemsConfig(), 1);
        w->baseSpeed = 1.f;
        w->UpdateAllPathSpeeds();
        // The timers would end items on their own; the tests drive the end by hand.
        w->unschedule(schedule_selector(HelloWorld::ItemTimeScheduleSelector));
        w->unschedule(schedule_selector(HelloWorld::CheckPauseScheduleSelector));
    }
    Timed timed() const { return {w->timedItemKind, w->itemSpeedFactor, w->chainsStopped, w->reverseMove}; }
    // Fires at the bottom of the screen, away from the chain, and returns the shot's power kind.
    int fireAway() {
        EXPECT_TRUE(w->FireShot(mc::Vec2(400.f, 0.f), false));
        const int prop = w->flyingShots.back().prop;
        for (size_t i = w->flyingShots.size(); i-- > 0;) w->RemoveShot(i);
        return prop;
    }
};

// Each timed item at the player's level 1: what it does to the chains, how long it lasts, and
// that the first 0.5 s tick at or past its time ends it.
TEST_F(ItemsTest, TimedItemsActForTheirTimeThenEnd) {
    struct Case {
        int item;
        Timed running;
    } cases[] = {
        {1, {1, float(Skill(1, 1).other) / 100.f, false, false}},
        {2, {2, 1.f, true, false}},
        {6, {6, 1.f, false, true}},
    };
    const Timed none{0, 1.f, false, false};
    for (const Case& c : cases) {
        w->UseItem(c.item, mc::Vec2(0.f, 0.f));
        EXPECT_TRUE(timed() == c.running) << c.item;
        EXPECT_FLOAT_EQ(w->timedItemDuration, Skill(c.item, 1).timeLast) << c.item;
        EXPECT_FLOAT_EQ(w->paths[0].speed, c.running.factor * w->paths[0].slowFactor) << c.item;
        float t = 0.f;
        while (t + 0.5f < w->timedItemDuration) {
            w->ItemTimeScheduleSelector(0.5f);
            t += 0.5f;
        }
        EXPECT_TRUE(timed() == c.running) << c.item << " ended early, at " << t;
        w->ItemTimeScheduleSelector(0.5f);
        EXPECT_TRUE(timed() == none) << c.item;
        EXPECT_FLOAT_EQ(w->timedItemElapsed, 0.f);
        EXPECT_FLOAT_EQ(w->paths[0].speed, w->paths[0].slowFactor) << c.item;
    }
}

// The slow item of the level table: half speed for 8 s at level 2.
TEST_F(ItemsTest, SlowAtLevelTwoHalvesTheSpeedForEightSeconds) {
    mc::UserDefault::instance().setIntegerForKey("SkillLevel1", 2);
    CUserDataMgr::instance().LoadData();
    ASSERT_EQ(Skill(1, 2).other, 50);
    ASSERT_FLOAT_EQ(Skill(1, 2).timeLast, 8.f);
    w->UseItem(1, mc::Vec2(0.f, 0.f));
    EXPECT_FLOAT_EQ(w->itemSpeedFactor, 0.5f);
    // Through the stage's own 0.5 s timer.
    w->schedule(schedule_selector(HelloWorld::ItemTimeScheduleSelector), 0.5f);
    runFor(7.9);
    EXPECT_FLOAT_EQ(w->itemSpeedFactor, 0.5f);
    runFor(0.6);
    EXPECT_FLOAT_EQ(w->itemSpeedFactor, 1.f);
    EXPECT_EQ(w->timedItemKind, 0);
}

// A new timed item cancels the running one at once and counts its own time from 0.
TEST_F(ItemsTest, NewTimedItemReplacesTheRunningOne) {
    struct Case {
        int first;
        int second;
        Timed after;
    } cases[] = {
        {1, 2, {2, 1.f, true, false}},
        {2, 6, {6, 1.f, false, true}},
        {6, 1, {1, float(Skill(1, 1).other) / 100.f, false, false}},
        {1, 1, {1, float(Skill(1, 1).other) / 100.f, false, false}},
    };
    for (const Case& c : cases) {
        w->UseItem(c.first, mc::Vec2(0.f, 0.f));
        w->ItemTimeScheduleSelector(0.5f);
        w->ItemTimeScheduleSelector(0.5f);
        w->UseItem(c.second, mc::Vec2(0.f, 0.f));
        EXPECT_TRUE(timed() == c.after) << c.first << " then " << c.second;
        EXPECT_FLOAT_EQ(w->timedItemElapsed, 0.f);
        EXPECT_FLOAT_EQ(w->timedItemDuration, Skill(c.second, 1).timeLast);
        // Leave no item running for the next case.
        for (int i = 0; i < 40 && w->timedItemKind != 0; ++i) w->ItemTimeScheduleSelector(0.5f);
    }
}

// While the chains retreat after a revive no timed item starts, and the end of one that was
// running leaves the retreat's speed and direction alone.
TEST_F(ItemsTest, RetreatAfterReviveOwnsTheSpeed) {
    w->UseItem(1, mc::Vec2(0.f, 0.f));
    w->UseItem(6, mc::Vec2(0.f, 0.f));  // back, running
    w->reviveRetreat = true;
    w->reverseMove = true;
    w->itemSpeedFactor = 24.f;
    for (int item : {1, 2, 6}) {
        w->UseItem(item, mc::Vec2(0.f, 0.f));
        EXPECT_EQ(w->timedItemKind, 6) << item;
        EXPECT_FLOAT_EQ(w->itemSpeedFactor, 24.f) << item;
        EXPECT_FALSE(w->chainsStopped) << item;
    }
    for (int i = 0; i < 40; ++i) w->ItemTimeScheduleSelector(0.5f);
    EXPECT_EQ(w->timedItemKind, 0);
    EXPECT_TRUE(w->reverseMove);
    EXPECT_FLOAT_EQ(w->itemSpeedFactor, 24.f);

    // A slow that ends while declined-revive balls run into the holes keeps them fast.
    w->reviveRetreat = false;
    w->reverseMove = false;
    w->itemSpeedFactor = 1.f;
    w->UseItem(1, mc::Vec2(0.f, 0.f));
    w->reviveDeclined = true;
    w->itemSpeedFactor = 48.f;
    for (int i = 0; i < 40; ++i) w->ItemTimeScheduleSelector(0.5f);
    EXPECT_FLOAT_EQ(w->itemSpeedFactor, 48.f);
}

// The bug item sends one beetle out of each path's hole.
TEST_F(ItemsTest, BugItemReleasesBeetles) {
    mc::SoundService::instance().clearEvents();
    w->UseItem(10, mc::Vec2(0.f, 0.f));
    EXPECT_EQ(w->itemBugs.size(), w->paths.size());
    bool sound = false;
    for (const mc::SoundEvent& e : mc::SoundService::instance().events()) sound = sound || e.name == "UseBug.mp3";
    EXPECT_TRUE(sound);
}

// Both meteor ids start the shower; only 9 has its sound.
TEST_F(ItemsTest, MeteorIdsStartTheShower) {
    for (int item : {9, 13}) {
        w->atomTargets.clear();
        w->unschedule(schedule_selector(HelloWorld::AtombScheduleSelector));
        mc::SoundService::instance().clearEvents();
        w->UseItem(item, mc::Vec2(0.f, 0.f));
        EXPECT_EQ(w->atomTargets.size(), 128u) << item;
        EXPECT_TRUE(w->isScheduled(schedule_selector(HelloWorld::AtombScheduleSelector))) << item;
        bool sound = false;
        for (const mc::SoundEvent& e : mc::SoundService::instance().events()) sound = sound || e.name == "Atom.mp3";
        EXPECT_EQ(sound, item == 9);
    }
}

TEST_F(ItemsTest, IdsWithoutAnItemDoNothing) {
    const int score = w->score;
    for (int item : {0, 100, -1, 14, 99}) {
        w->UseItem(item, mc::Vec2(0.f, 0.f));
        EXPECT_EQ(w->timedItemKind, 0) << item;
        EXPECT_EQ(w->gunItemKind, 0) << item;
        EXPECT_FALSE(w->gun->IsCurrentPower()) << item;
    }
    EXPECT_EQ(w->score, score);
}

// ---- power balls

// Kinds loaded at the player's level 1 (no button): the first 1 or 2 balls reach the gun after
// the item's flight, the rest come one a shot, and the item yields `other` balls in all.
TEST_F(ItemsTest, PowerBallItemsYieldTheirBallsThroughTheGun) {
    add(1, 19600);
    add(2, 19600 - S());
    struct Case {
        int item;
        int prop;   // as carried by the shot
        int balls;  // in all
    } cases[] = {
        {3, 100, Skill(3, 1).other}, {5, 5, Skill(5, 1).other},   {7, 7, Skill(7, 1).other},
        {8, 8, Skill(8, 1).other},   {11, 11, 1},                 {12, 12, Skill(12, 1).other},
    };
    for (const Case& c : cases) {
        w->gun->ResetAllPropInfo();
        w->UseItem(c.item, mc::Vec2(100.f, 100.f));
        EXPECT_EQ(w->gunItemKind, c.item);
        EXPECT_FALSE(w->gun->IsCurrentPower()) << "loaded before the flight ended";
        step(10);
        EXPECT_TRUE(w->gun->IsCurrentPower()) << c.item;
        EXPECT_EQ(w->gun->GetCurrentPropType(), c.item);
        EXPECT_EQ(w->gun->nextPower, c.balls >= 2) << c.item;
        int power = 0;
        for (int shot = 0; shot < c.balls + 2; ++shot) {
            const int prop = fireAway();
            if (prop != 0) {
                EXPECT_EQ(prop, c.prop) << c.item;
                ++power;
            }
        }
        EXPECT_EQ(power, c.balls) << c.item;
        EXPECT_EQ(w->gunItemKind, 0);
    }
}

// A shot fired while the item still flies to the gun is a plain ball and takes nothing from the
// feed: the gun holds no power ball without a kind, and the item still yields all its balls.
TEST_F(ItemsTest, ShotDuringTheItemsFlightLeavesTheFeedWhole) {
    add(1, 19600);
    add(2, 19600 - S());
    const int balls = Skill(5, 1).other;
    w->UseItem(5, mc::Vec2(100.f, 100.f));
    EXPECT_EQ(fireAway(), 0);
    EXPECT_FALSE(w->gun->nextPower);
    EXPECT_EQ(w->gunItemBallsLeft, balls);
    step(10);
    int power = 0;
    for (int shot = 0; shot < balls + 2; ++shot) power += fireAway() != 0 ? 1 : 0;
    EXPECT_EQ(power, balls);
}

// Colour power balls take a colour that is in the chains; a new bomb item drops the fire balls
// the gun held.
TEST_F(ItemsTest, ColourBallsTakeAChainColourAndBombsDropHeldBalls) {
    add(3, 19600);
    add(3, 19600 - S());
    w->UseItem(12, mc::Vec2(0.f, 0.f));
    step(10);
    EXPECT_EQ(w->gun->propColour, 3);
    EXPECT_EQ(w->gun->GetCurrentPropType(), 12);

    w->UseItem(7, mc::Vec2(0.f, 0.f));
    step(10);
    ASSERT_TRUE(w->gun->IsCurrentPower());
    w->UseItem(5, mc::Vec2(0.f, 0.f));
    EXPECT_FALSE(w->gun->IsCurrentPower()) << "held fire ball not dropped";
    step(10);
    EXPECT_EQ(w->gun->GetCurrentPropType(), 5);
}

// With nothing but a beetle on the paths the colour ball takes one of the stage's colours, not a
// colour the stage has no pictures for.
TEST_F(ItemsTest, ColourBallsWithNoColourOnThePathsTakeAStageColour) {
    add(100, 19600);
    w->colourSet = {4, 6, 20};
    for (int kind : {12, 8}) {
        w->UseItem(kind, mc::Vec2(0.f, 0.f));
        step(10);
        EXPECT_TRUE(w->gun->propColour == 4 || w->gun->propColour == 6) << kind << ": " << w->gun->propColour;
    }
}

// ---- item buttons

class ItemButtonsTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        CUserDataMgr::instance().LoadData();  // two of every normal item
        w->phase = StagePhase::Playing;
    }
    void showButtonsOf(int stage) {
        w->stageId = stage;
        w->reLoadSpecialItems();
    }
    std::vector<int> buttons() const {
        std::vector<int> ids;
        for (mc::Node* n : w->itemMenu->getChildren()) ids.push_back(n->getTag());
        return ids;
    }
    mc::Node* button(int item) const { return w->itemMenu->getChildByTag(item); }
    static std::string text(mc::Node* button, int tag) {
        auto* label = dynamic_cast<mc::LabelAtlas*>(button->getChildByTag(tag));
        return label ? label->getString() : "";
    }
    void press(int item) { w->menuUseItemCallback(button(item)); }
    static int count(int item) { return CGameStatusMgr::instance().GetNormalItemNum(item); }
};

TEST_F(ItemButtonsTest, StageNumberChoosesTheButtons) {
    struct Case {
        int stage;
        std::vector<int> ids;
    } cases[] = {
        {1, {}},        {2, {}},           {3, {3}},          {4, {3, 7}},       {5, {3, 7}},
        {6, {3, 7, 9}}, {7, {3, 7, 9}},    {8, {3, 6, 7, 9}}, {54, {3, 6, 7, 9}},
    };
    for (const Case& c : cases) {
        showButtonsOf(c.stage);
        EXPECT_EQ(buttons(), c.ids) << "stage " << c.stage;
    }
    // Stage 3 brings its button in with the item lesson.
    w->itemGuidePending = true;
    showButtonsOf(3);
    EXPECT_FALSE(button(3)->isVisible());
    w->itemGuidePending = false;
    showButtonsOf(3);
    EXPECT_TRUE(button(3)->isVisible());
}

// A count on the button while the player has some; a price at none (the meteor shower always
// shows its count).
TEST_F(ItemButtonsTest, ButtonsShowTheCountOrThePrice) {
    CGameStatusMgr::instance().UpdateNormalItemNum(6, 0);
    CGameStatusMgr::instance().UpdateNormalItemNum(9, 0);
    CGameStatusMgr::instance().UpdateNormalItemNum(7, 12);
    showButtonsOf(8);
    const auto& prices = CConfigFileMgr::instance().GetNormalItemInfo();
    EXPECT_EQ(text(button(3), 1001), "2");
    EXPECT_EQ(text(button(7), 1001), "12");
    EXPECT_EQ(button(3)->getChildByTag(1002), nullptr);
    EXPECT_EQ(button(6)->getChildByTag(1001), nullptr);
    EXPECT_NE(button(6)->getChildByTag(1002), nullptr);
    EXPECT_EQ(text(button(6), 1003), std::to_string(prices.at(6).coin));
    EXPECT_EQ(text(button(9), 1001), "0");
    EXPECT_NE(button(9)->getChildByTag(1002), nullptr);

    // Bought in the mall: the counts come back when the stage takes the touch again.
    CGameStatusMgr::instance().UpdateNormalItemNum(6, 4);
    w->ForbidTouch(true);
    w->ForbidTouch(false);
    EXPECT_EQ(text(button(6), 1001), "4");
    EXPECT_EQ(button(6)->getChildByTag(1002), nullptr);
    EXPECT_EQ(button(6)->getChildByTag(1003), nullptr);
}

// A press uses one item at level 4: the rainbow item then yields its level-4 count (5 balls,
// two loaded at once), scores 200 and counts the use.
TEST_F(ItemButtonsTest, PressUsesOneItemAtTheTopLevel) {
    ASSERT_EQ(Skill(3, 4).other, 5);
    ASSERT_EQ(Skill(3, 1).other, 1);
    add(1, 19600);
    add(2, 19600 - S());
    showButtonsOf(8);
    const int score = w->score;
    const int uses = CGameStatusMgr::instance().GetItemUseTimes();
    press(3);
    EXPECT_EQ(count(3), 1);
    EXPECT_EQ(text(button(3), 1001), "1");
    EXPECT_EQ(w->score, score + 200);
    EXPECT_EQ(CGameStatusMgr::instance().GetItemUseTimes(), uses + 1);
    step(10);
    EXPECT_TRUE(w->gun->IsCurrentPower());
    EXPECT_TRUE(w->gun->nextPower);
    EXPECT_EQ(w->gunItemBallsLeft, 3);
    EXPECT_FALSE(w->buttonItemMaxLevel);
    int power = 0;
    for (int shot = 0; shot < 7; ++shot) power += fireAway() == 100 ? 1 : 0;
    EXPECT_EQ(power, 5);

    // The fire-ball button: level-4 balls, the first hit at level 3.
    press(7);
    EXPECT_TRUE(w->fireBallFromButton);
    step(10);
    power = 0;
    for (int shot = 0; shot < 6; ++shot) power += fireAway() == 7 ? 1 : 0;
    EXPECT_EQ(power, Skill(7, 4).other);
}

// The meteor shower scores 600; a timed item's button leaves no level-4 mark for the next item.
TEST_F(ItemButtonsTest, MeteorScoresMoreAndNoMarkIsLeftBehind) {
    showButtonsOf(8);
    const int score = w->score;
    press(9);
    EXPECT_EQ(w->score, score + 600);
    EXPECT_FALSE(w->buttonItemMaxLevel);
    press(6);
    EXPECT_FLOAT_EQ(w->timedItemDuration, Skill(6, 4).timeLast);
    EXPECT_FALSE(w->buttonItemMaxLevel);
    w->UseItem(2, mc::Vec2(0.f, 0.f));  // from another source: the player's level
    EXPECT_FLOAT_EQ(w->timedItemDuration, Skill(2, 1).timeLast);
}

// With none left a press uses nothing and says so; while the stage is busy a press is ignored.
TEST_F(ItemButtonsTest, PressWithoutStockOrWhileBusyUsesNothing) {
    CGameStatusMgr::instance().UpdateNormalItemNum(6, 0);
    showButtonsOf(8);
    const int score = w->score;
    press(6);
    EXPECT_EQ(w->timedItemKind, 0);
    EXPECT_EQ(w->score, score);
    EXPECT_EQ(count(6), 0);
    bool notice = false;
    GunsPropLayer* mall = nullptr;
    for (mc::Node* n : w->getParent()->getChildren()) {
        notice = notice || dynamic_cast<WordsLayer*>(n);
        if (auto* m = dynamic_cast<GunsPropLayer*>(n)) mall = m;
    }
    EXPECT_TRUE(notice);
    ASSERT_NE(mall, nullptr);
    EXPECT_TRUE(w->touchForbidden);
    // A press while the mall is open does nothing; closing it gives the stage back, counts
    // refreshed.
    press(3);
    EXPECT_EQ(count(3), 2);
    CGameStatusMgr::instance().UpdateNormalItemNum(6, 4);
    mall->menuCloseCallback(nullptr);
    EXPECT_FALSE(w->touchForbidden);
    EXPECT_EQ(text(button(6), 1001), "4");

    struct Case {
        const char* busy;
        bool* flag;          // a gate flag, or
        StagePhase phase;    // the phase the stage is in (with no flag)
    } cases[] = {{"revive offered", nullptr, StagePhase::Offer},
                 {"tutorial step", &w->guideRunning, StagePhase::Playing},
                 {"opening run", nullptr, StagePhase::Opening},
                 {"stage decided", nullptr, StagePhase::Ending}};
    for (const Case& c : cases) {
        if (c.flag) *c.flag = true;
        w->phase = c.phase;
        press(3);
        if (c.flag) *c.flag = false;
        w->phase = StagePhase::Playing;
        EXPECT_EQ(count(3), 2) << c.busy;
        EXPECT_EQ(w->gunItemKind, 0) << c.busy;
    }
}

// ---- pre-stage special items

class SpecialItemsTest : public StageTest {
protected:
    HelloWorld* enterWith(const std::vector<int>& items) {
        for (int id = 1; id <= 6; ++id) {
            mc::UserDefault::instance().setIntegerForKey(("Special" + std::to_string(id)).c_str(), 1);
        }
        CUserDataMgr::instance().LoadData();
        CGameStatusMgr::instance().SetStageBeGuided(1);  // no lesson over the stage
        for (int id : items) CGameStatusMgr::instance().SetChooseSpecialItem(id, true);
        return enter(1);
    }
    // Notices wait hidden at the top z-order for their turn.
    static int hiddenNotices(HelloWorld* w) {
        int n = 0;
        for (mc::Node* c : w->getChildren()) n += c->getZOrder() == 1000000000 && !c->isVisible() ? 1 : 0;
        return n;
    }
};

TEST_F(SpecialItemsTest, EachItemSetsItsFieldAndIsUsedUp) {
    HelloWorld* plain = enterWith({});
    ASSERT_NE(plain, nullptr);
    const int baseNotices = hiddenNotices(plain);
    const float ballSpeed = plain->sceneInfo->target.ballSpeed;
    struct Case {
        int item;
        bool holeEater;
        int scoreBonus;
        int extraRun;
        float speedReduction;
        bool dropColour;
        int notices;
    } cases[] = {
        {1, false, 0, 0, 0.f, false, 0},  {2, true, 0, 0, 0.f, false, 1},  {3, false, 10, 0, 0.f, false, 1},
        {4, false, 0, 1, 0.f, false, 0},  {5, false, 0, 0, 0.2f, false, 1}, {6, false, 0, 0, 0.f, true, 1},
    };
    for (const Case& c : cases) {
        HelloWorld* w = enterWith({c.item});
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->holeEaterMode, c.holeEater) << c.item;
        EXPECT_EQ(w->scoreBonusPerBall, c.scoreBonus) << c.item;
        EXPECT_EQ(w->extraRun, c.extraRun) << c.item;
        EXPECT_FLOAT_EQ(w->speedReduction, c.speedReduction) << c.item;
        EXPECT_FLOAT_EQ(w->baseSpeed, ballSpeed - c.speedReduction) << c.item;
        EXPECT_EQ(w->dropOneColour, c.dropColour) << c.item;
        EXPECT_EQ(hiddenNotices(w) - baseNotices, c.notices) << c.item;
        EXPECT_EQ(CGameStatusMgr::instance().GetSpecialItemNum(c.item), 0) << c.item;
        EXPECT_TRUE(CGameStatusMgr::instance().GetChooseSpecialItems().empty());
    }
}

// Several items: every one applies, the use counter grows by their number, and their notices
// come one after the other, half a second apart.
TEST_F(SpecialItemsTest, SeveralItemsShowTheirNoticesInTurn) {
    const int uses = CGameStatusMgr::instance().GetSpecialItemUseTimes();
    HelloWorld* w = enterWith({3, 1, 2, 6});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(CGameStatusMgr::instance().GetSpecialItemUseTimes(), uses + 4);
    EXPECT_TRUE(w->holeEaterMode);
    EXPECT_EQ(w->scoreBonusPerBall, 10);
    EXPECT_TRUE(w->dropOneColour);
    const int waiting = hiddenNotices(w);
    step(2);
    EXPECT_EQ(hiddenNotices(w), waiting - 1);
    runFor(0.5);
    EXPECT_EQ(hiddenNotices(w), waiting - 2);
    runFor(0.5);
    EXPECT_EQ(hiddenNotices(w), waiting - 3);
}

}  // namespace
}  // namespace stagetest
