// The in-stage overlays: pause (resume, retry with and without health and the notifications
// that unblock it, main menu, the switches, Back), victory (the next stage and big-stage
// unlocks, next after the last stage of a big stage and after stage 108, retry, main menu,
// Back, the stars), failure (retry, main menu, Back) and the message layer's timing.
#include <initializer_list>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Armature.h"
#include "engine/NotificationCenter.h"
#include "progress/CUserDataMgr.h"
#include "screens/ChooseItemLayer.h"
#include "screens/GoodPlayLayer.h"
#include "screens/GunsPropLayer.h"
#include "screens/RecoverLayer.h"
#include "screens/SelectStageScene.h"
#include "stage/StageFixture.h"
#include "stage/overlays/GameFailureLayer.h"
#include "stage/overlays/GameVictoryLayer.h"
#include "stage/overlays/PauseLayer.h"
#include "ui/WordsLayer.h"

namespace {

using PluginCall = std::tuple<int, int, int>;

// Stands in for the plugin behind CJniCALLMgr: SendAdsEvent appends its three arguments to calls
// and answers 0. Tests read calls.back() to see what an overlay reported when it opened, such as
// (12, 3, 2002) for a failure on stage 3.
class RecordingPlugin : public PluginBackend {
public:
    int SendAdsEvent(int code, int a, int b) override {
        calls.emplace_back(code, a, b);
        return 0;
    }
    // Answers 0 but is not recorded, so an event of this kind cannot displace the ads event a test
    // expects in calls.back().
    int SendGooglePlayEvent(int, int, int) override { return 0; }
    std::vector<PluginCall> calls;
};

// Drives the overlays through taps, Back and elapsed frames, then judges the result by the scene's
// direct children, the status manager's values and the logged sounds.
class OverlayTest : public stagetest::StageTest {
protected:
    void SetUp() override {
        stagetest::StageTest::SetUp();
        CConfigFileMgr& data = CConfigFileMgr::instance();
        data.LoadSelectStageConfig();
        data.LoadShopInfoConfig();
        data.LoadSpecialInfoConfig();
        data.LoadNormalItemsConfig();
        // The backend is a member of this fixture. GoogleTest builds a new fixture for each test,
        // so calls starts empty every time.
        CJniCALLMgr::instance().SetBackend(&plugin);
        loadPlayer({});
    }

    // A player from the store keys given (the rest at their defaults; health last recovered now).
    static void loadPlayer(const std::map<std::string, int>& keys) {
        // Written before the given keys, so a test can still pass a RecoverTime of its own. Keys
        // are added to the store and never cleared here: what an earlier call wrote stays until it
        // is overwritten or the store is reopened.
        mc::UserDefault::instance().setIntegerForKey("RecoverTime", int(mc::Clock::instance().now()));
        for (const auto& k : keys) mc::UserDefault::instance().setIntegerForKey(k.first.c_str(), k.second);
        CGameStatusMgr::instance().Reset();
        CUserDataMgr::instance().LoadData();
    }
    // Store keys for 3 stars on each stage from the first on, the last one taking the rest.
    static std::map<std::string, int> starKeys(int total) {
        std::map<std::string, int> keys;
        // A total of 107 gives Star1 to Star35 the value 3 (105 stars) and Star36 the remaining 2.
        // A total of 0 gives an empty map.
        for (int s = 1; total > 0; ++s, total -= 3) keys["Star" + std::to_string(s)] = total >= 3 ? 3 : total;
        return keys;
    }

    // The stage's own opening of the pause overlay (its pause button).
    PauseLayer* openPause(HelloWorld* w) {
        // The tag matters: tests look the overlay up by PauseLayer::kTag to see whether it has
        // closed. The touch ban is set here by hand, and resuming has to lift it again.
        PauseLayer* p = PauseLayer::create();
        scene()->addChild(p, 0, PauseLayer::kTag);
        w->ForbidTouch(true);
        runFor(0.7);  // the panel's slide and bounce
        return p;
    }
    // The stage's results: the victory overlay over it with the score, best score and stars.
    GameVictoryLayer* openVictory(int playedStage, int stars = 2) {
        // The stage is set before the layer is created, because the win is credited to the current
        // stage, not to the one passed to enter(). No time passes here, so a test that taps a
        // button first runs 0.7 s itself.
        CGameStatusMgr::instance().setStage(playedStage);
        GameVictoryLayer* v = GameVictoryLayer::create();
        scene()->addChild(v, 100);
        v->AdjustGameShow(1234, 2000, stars);
        return v;
    }
    // Reports on the stage that enter() made current, and waits until the board can be tapped.
    GameFailureLayer* openFailure() {
        GameFailureLayer* f = GameFailureLayer::create();
        scene()->addChild(f, 100);
        runFor(0.6);
        return f;
    }

    // Taps the node's centre, turned from its own coordinates into world ones. The tap takes the
    // normal touch route, so a held overlay or a layer on top can swallow it, which several tests
    // rely on.
    void tapNode(const mc::Node* node) {
        const mc::Size s = node->getContentSize();
        tap(node->convertToWorldSpace(mc::Vec2(s.width / 2.f, s.height / 2.f)));
    }
    // Button i of the menu on a panel (in the order the overlay adds them).
    static mc::Node* button(mc::Node* panel, int i) {
        // Takes the first Menu among the panel's children; i must be below its number of items. On
        // the victory panel 0 is next, 1 retry and 2 main menu; on the failure board 0 opens the
        // guns layer, 1 is retry and 2 main menu.
        for (mc::Node* c : panel->getChildren()) {
            if (auto* menu = dynamic_cast<mc::Menu*>(c)) return menu->getChildren()[size_t(i)];
        }
        return nullptr;
    }
    // Looks at direct children of the scene, not deeper, and counts classes derived from T as
    // well.
    template <class T>
    int countOnScene() const {
        int n = 0;
        for (mc::Node* c : scene()->getChildren()) n += dynamic_cast<T*>(c) != nullptr;
        return n;
    }
    // Tests run a frame between the tap and this check, to give the change of scene time to
    // happen.
    bool onStageMap() const { return scene()->getChildByTag(SelectStageScene::kTag) != nullptr; }
    static void post(const char* name, int object) {
        mc::NotificationCenter::instance().postNotification(name, mc::Integer::create(object));
    }
    // Keeps the order of the log and any repeats, so comparing with a one-name list also proves
    // the sound came exactly once. Call clearEvents() first to leave out earlier sounds.
    static std::vector<std::string> sounds(const std::string& op) {
        std::vector<std::string> names;
        for (const mc::SoundEvent& e : mc::SoundService::instance().events()) {
            if (e.op == op) names.push_back(e.name);
        }
        return names;
    }

    RecordingPlugin plugin;
};

// ---- pause

TEST_F(OverlayTest, PauseResumeAndBackLiftTheStagesBan) {
    // Both passes use the same stage, so the second also shows that the overlay can be opened
    // again after a resume.
    HelloWorld* w = enter(1);
    for (bool byBack : {false, true}) {
        PauseLayer* p = openPause(w);
        EXPECT_FLOAT_EQ(p->panel->getPositionY(), 240.f) << "the panel settles after its bounce";
        EXPECT_TRUE(w->touchForbidden);
        if (byBack) {
            back();
        } else {
            tapNode(p->resumeItem);
        }
        EXPECT_EQ(scene()->getChildByTag(PauseLayer::kTag), nullptr) << byBack;
        EXPECT_FALSE(w->touchForbidden) << byBack;
    }
}

TEST_F(OverlayTest, PauseRetryWithHealthOpensTheItemChoiceBesideIt) {
    HelloWorld* w = enter(1);
    PauseLayer* p = openPause(w);
    tapNode(p->retryItem);
    // The ban on the overlay's own touches is what makes the second retry below do nothing;
    // without it a second item choice would be stacked on the first.
    EXPECT_TRUE(p->isTouchBanned());
    ASSERT_EQ(countOnScene<ChooseItemLayer>(), 1);
    tapNode(p->retryItem);
    EXPECT_EQ(countOnScene<ChooseItemLayer>(), 1) << "a second retry is ignored";
}

// Retry with no health holds the overlay (resume and main menu do nothing) until the health
// popups it waits for tell it so. Each post is (name, object, still held afterwards).
struct HealthCase {
    // Part of the input, since the release depends on it: in the rows with 20, the hold ends once
    // both RecoverHealth 1 and NoHealth 8 have been posted, in either order, while NoHealth 7
    // leaves it in place.
    int maxHealth;
    std::vector<std::tuple<const char*, int, bool>> posts;
};

TEST_F(OverlayTest, PauseRetryWithNoHealthWaitsForTheHealthPopups) {
    const HealthCase cases[] = {
        {10, {{"NoHealth", 8, true}, {"NoHealthClose", 8, true}, {"RecoverHealth", 1, false}}},
        {20, {{"RecoverHealth", 1, true}, {"NoHealth", 7, true}, {"NoHealth", 8, false}}},
        {20, {{"NoHealthClose", 7, true}, {"NoHealthClose", 8, true}, {"NoHealth", 8, true}, {"RecoverHealth", 1, false}}},
    };
    for (const HealthCase& c : cases) {
        // Both keys are given in every case, so nothing carries over from the case before. Health
        // 0 is what sends retry to the popups instead of the item choice.
        loadPlayer({{"MaxHealth", c.maxHealth}, {"CurHealth", 0}});
        HelloWorld* w = enter(1);
        PauseLayer* p = openPause(w);
        tapNode(p->retryItem);
        EXPECT_EQ(countOnScene<ChooseItemLayer>(), 0);
        int i = 0;
        for (const auto& [name, object, held] : c.posts) {
            post(name, object);
            EXPECT_EQ(p->isTouchBanned(), held) << c.maxHealth << " post " << i << " " << name;
            ++i;
        }
        // Once released, the overlay must have dropped its observers, or a later post would still
        // reach it.
        EXPECT_EQ(mc::NotificationCenter::instance().observerCount("RecoverHealth"), 0);
        EXPECT_EQ(mc::NotificationCenter::instance().observerCount("NoHealth"), 0);
        // The posts stood in for the popups, which are still open over the overlay and take
        // every touch; close them without a word, as if they had gone.
        for (mc::Node* n : std::vector<mc::Node*>(scene()->getChildren())) {
            // The loop walks a copy of the child list, because removing a node changes the
            // original while it is being read.
            if (dynamic_cast<RecoverLayer*>(n) || dynamic_cast<GoodPlayLayer*>(n)) n->removeFromParent();
        }
        tapNode(p->resumeItem);
        EXPECT_EQ(scene()->getChildByTag(PauseLayer::kTag), nullptr) << c.maxHealth;
        EXPECT_FALSE(w->touchForbidden);
        // Ends this case's scene, so that the next enter() starts without leftover overlays.
        director().end();
    }
}

TEST_F(OverlayTest, WhileHeldOnlyTheSwitchesWork) {
    loadPlayer({{"CurHealth", 0}});
    HelloWorld* w = enter(1);
    PauseLayer* p = openPause(w);
    tapNode(p->retryItem);
    tapNode(p->mainMenuItem);
    // The frame gives a wrongly accepted main menu tap time to show the map; without it the check
    // below would pass for nothing.
    step();
    EXPECT_FALSE(onStageMap());
    back();
    EXPECT_NE(scene()->getChildByTag(PauseLayer::kTag), nullptr) << "Back resumes, and resume is held";
    tapNode(p->soundOffItem);
    // A status of 1 means switched off, so the switch worked although the overlay is held.
    EXPECT_EQ(CGameStatusMgr::instance().GetSoundStatus(), 1);
    // With the default maximum health this single post is enough to end the hold, and the same
    // main menu button then works.
    post("RecoverHealth", 1);
    tapNode(p->mainMenuItem);
    step();
    EXPECT_TRUE(onStageMap());
}

TEST_F(OverlayTest, PauseSwitchesShowOneButtonOfEachPairAndRestartTheMusic) {
    HelloWorld* w = enter(1);
    PauseLayer* p = openPause(w);
    // The "off" button is the one shown while music is on (status 0); tapping it stores 1 and
    // swaps the pair.
    EXPECT_TRUE(p->musicOffItem->isVisible());
    EXPECT_FALSE(p->musicOnItem->isVisible());
    // Drops the sounds logged so far, so the playMusic check below sees just what the two taps
    // caused.
    mc::SoundService::instance().clearEvents();
    tapNode(p->musicOffItem);
    EXPECT_EQ(CGameStatusMgr::instance().GetMusicStatus(), 1);
    EXPECT_FALSE(p->musicOffItem->isVisible());
    EXPECT_TRUE(p->musicOnItem->isVisible());
    tapNode(p->musicOnItem);
    EXPECT_EQ(CGameStatusMgr::instance().GetMusicStatus(), 0);
    EXPECT_TRUE(p->musicOffItem->isVisible());
    EXPECT_FALSE(p->musicOnItem->isVisible());
    EXPECT_EQ(sounds("playMusic"), std::vector<std::string>{"bg_main.mp3"});
    tapNode(p->soundOffItem);
    EXPECT_TRUE(p->soundOnItem->isVisible());
    EXPECT_FALSE(p->soundOffItem->isVisible());
    tapNode(p->soundOnItem);
    EXPECT_EQ(CGameStatusMgr::instance().GetSoundStatus(), 0);
    EXPECT_TRUE(p->soundOffItem->isVisible());
}

TEST_F(OverlayTest, PauseMainMenuGoesToTheStageMap) {
    HelloWorld* w = enter(1);
    PauseLayer* p = openPause(w);
    tapNode(p->mainMenuItem);
    step();
    EXPECT_TRUE(onStageMap());
}

// ---- victory

TEST_F(OverlayTest, VictoryOpensTheNextStageOnlyFromTheReachedStage) {
    // The stage entered is mere scenery here; openVictory names the stage that counts as played.
    enter(1);
    loadPlayer({{"CurrentStage", 5}});
    openVictory(5);
    // Played stage 5 equals the reached stage 5, so the reach moves to 6. The second half keeps
    // that progress and wins stage 3, which is below 6 and changes nothing.
    EXPECT_EQ(CGameStatusMgr::instance().GetReachStage(), 6);
    director().end();
    enter(1);
    openVictory(3);
    EXPECT_EQ(CGameStatusMgr::instance().GetReachStage(), 6) << "a replay opens nothing";
    // The middle number is the stage played. A win is reported with 2001, a failure with 2002.
    EXPECT_EQ(plugin.calls.back(), PluginCall(12, 3, 2001));
}

// Big stages 4, 5 and 6 open at 108, 144 and 180 stars in all, after any stage up to 107.
struct UnlockCase {
    // One row per win: the stars held in all, the stage won, the big stages open before and after,
    // and the number of notices, which equals how many were newly opened.
    int stars;
    int played;
    std::vector<int> unlockedBefore;
    std::vector<int> unlockedAfter;
    int notices;
};

TEST_F(OverlayTest, VictoryUnlocksTheBigStagesTheStarsPayFor) {
    // The rows sit on the edges: 107 stars is one short of 108; 150 passes both 108 and 144; with
    // big stage 4 already open the same 150 brings one notice instead of two; and 200 stars open
    // all three after stage 107 but none after 108.
    const UnlockCase cases[] = {
        {107, 54, {}, {}, 0},          {108, 54, {}, {4}, 1},       {150, 20, {}, {4, 5}, 2},
        {150, 70, {4}, {4, 5}, 1},     {200, 107, {}, {4, 5, 6}, 3}, {200, 108, {}, {}, 0},
    };
    for (const UnlockCase& c : cases) {
        std::map<std::string, int> keys = starKeys(c.stars);
        keys["CurrentStage"] = c.played;
        for (int b : c.unlockedBefore) keys["StageLock" + std::to_string(b)] = 1;
        enter(1);
        loadPlayer(keys);
        openVictory(c.played);
        for (int b = 4; b <= 6; ++b) {
            // All three locks are checked in every row, so one opened too early fails as well as
            // one left shut.
            const bool want = std::find(c.unlockedAfter.begin(), c.unlockedAfter.end(), b) != c.unlockedAfter.end();
            EXPECT_EQ(CGameStatusMgr::instance().GetBigStageUnlockStatus(b), want ? 1 : 0)
                << c.stars << " stars after " << c.played << ", big stage " << b;
        }
        EXPECT_EQ(countOnScene<WordsLayer>(), c.notices) << c.stars << " stars after " << c.played;
        runFor(1.1);
        EXPECT_EQ(countOnScene<WordsLayer>(), 0) << "the notices go after 1 s";
        director().end();
        // Opens a fresh in-memory store. Otherwise the saved locks would leak into the next row:
        // the second row opens big stage 4, and the third expects it shut and counts two notices.
        mc::UserDefault::instance().open(":memory:");
    }
}

TEST_F(OverlayTest, AWinThatUnlocksTheNextBigStageOpensItsFirstStage) {
    // Exactly 108 stars, the price of big stage 4. The win at stage 54 opens it, and so the reach
    // can pass on to stage 55 in the same step.
    std::map<std::string, int> keys = starKeys(108);
    keys["CurrentStage"] = 54;
    loadPlayer(keys);
    enter(1);
    GameVictoryLayer* v = openVictory(54);
    EXPECT_EQ(CGameStatusMgr::instance().GetReachStage(), 55);
    runFor(0.7);
    tapNode(button(v->panel, 0));
    EXPECT_EQ(CGameStatusMgr::instance().getStage(), 55);
    EXPECT_EQ(countOnScene<ChooseItemLayer>(), 1);
    // The item choice must lie above the victory overlay, which was added at 100, to be seen and
    // to take the touches.
    EXPECT_EQ(scene()->getChildByTag(ChooseItemLayer::kTag)->getZOrder(), 10001);
    EXPECT_EQ(CGameStatusMgr::instance().pendingUnlockFlag, 0);
}

TEST_F(OverlayTest, NextAfterABigStageWithTooFewStarsGoesToTheUnlockBoard) {
    // 100 stars are 8 short of the 108 needed, so big stage 4 stays shut, the reach stays at 54,
    // and next leads to the map instead of the item choice.
    std::map<std::string, int> keys = starKeys(100);
    keys["CurrentStage"] = 54;
    loadPlayer(keys);
    enter(1);
    GameVictoryLayer* v = openVictory(54);
    EXPECT_EQ(CGameStatusMgr::instance().GetReachStage(), 54) << "big stage 4 is still locked";
    runFor(0.7);
    mc::SoundService::instance().clearEvents();
    tapNode(button(v->panel, 0));
    EXPECT_TRUE(sounds("playEffect").empty()) << "no click on the way to the map";
    step();
    ASSERT_TRUE(onStageMap());
    auto* map = static_cast<SelectStageScene*>(scene()->getChildByTag(SelectStageScene::kTag));
    EXPECT_EQ(map->shownBigStage(), 4) << "the map took the pending unlock";
    EXPECT_TRUE(map->isUnlockBoardShown());
    // The flag is used up when the map reads it, so a later visit would not open the board again.
    EXPECT_EQ(CGameStatusMgr::instance().pendingUnlockFlag, 0);
}

TEST_F(OverlayTest, NextAfterTheLastStageDoesNothing) {
    loadPlayer({{"CurrentStage", 108}});
    enter(1);
    GameVictoryLayer* v = openVictory(108);
    runFor(0.7);
    tapNode(button(v->panel, 0));
    step();
    EXPECT_EQ(countOnScene<ChooseItemLayer>(), 0);
    EXPECT_FALSE(onStageMap());
    EXPECT_EQ(CGameStatusMgr::instance().getStage(), 108);
}

TEST_F(OverlayTest, VictoryRetryReplaysTheStageJustPlayed) {
    loadPlayer({{"CurrentStage", 7}});
    enter(1);
    GameVictoryLayer* v = openVictory(7);
    // The win has already moved the current stage from 7 to 8, so retry has to put 7 back before
    // it opens the item choice.
    EXPECT_EQ(CGameStatusMgr::instance().getStage(), 8) << "opening stage 8 moved the current stage on";
    runFor(0.7);
    tapNode(button(v->panel, 1));
    EXPECT_EQ(CGameStatusMgr::instance().getStage(), 7);
    ASSERT_EQ(countOnScene<ChooseItemLayer>(), 1);
    // Button 2 would lead to the map, but the item choice now on top takes the tap.
    tapNode(button(v->panel, 2));
    step();
    EXPECT_FALSE(onStageMap()) << "the overlay is covered by the item choice";
}

TEST_F(OverlayTest, VictoryHomeAndBackGoToTheStageMap) {
    for (bool byBack : {false, true}) {
        enter(1);
        GameVictoryLayer* v = openVictory(1);
        runFor(0.7);
        if (byBack) {
            back();
        } else {
            tapNode(button(v->panel, 2));
        }
        step();
        EXPECT_TRUE(onStageMap()) << byBack;
        director().end();
    }
}

// The stars land one after another once the panel is down; the light comes with the last.
TEST_F(OverlayTest, VictoryStarsAndLight) {
    // The two ends of the range: with 0 stars there is no last star to wait for, so the light has
    // to come by itself.
    for (int stars : {0, 3}) {
        enter(1);
        GameVictoryLayer* v = openVictory(1, stars);
        EXPECT_EQ(static_cast<mc::LabelAtlas*>(v->panel->getChildByTag(GameVictoryLayer::kScoreTag))->getString(), "1234");
        EXPECT_EQ(static_cast<mc::LabelAtlas*>(v->panel->getChildByTag(GameVictoryLayer::kBestTag))->getString(), "2000");
        auto count = [&](auto pred) {
            int n = 0;
            for (mc::Node* c : v->panel->getChildren()) n += pred(c);
            return n;
        };
        // A landed star is recognised by three marks together: the star z-order, being visible,
        // and a width of 104.
        auto shownStars = [&] {
            return count([](mc::Node* c) { return c->getZOrder() == GameVictoryLayer::kStarZ && c->isVisible() &&
                                                  c->getContentSize().width == 104.f; });
        };
        auto lights = [&] { return count([](mc::Node* c) { return dynamic_cast<mc::Armature*>(c) != nullptr; }); };
        // At 0.65 s the first of three stars is down and the light is still to come. By 2.15 s all
        // three are shown with exactly one light.
        runFor(0.65);
        EXPECT_EQ(shownStars(), stars ? 1 : 0);
        EXPECT_EQ(lights(), stars ? 0 : 1) << "no stars: the light at once";
        runFor(1.5);
        EXPECT_EQ(shownStars(), stars) << stars;
        EXPECT_EQ(lights(), 1) << stars;
        director().end();
    }
}

// ---- failure

TEST_F(OverlayTest, FailureRetryHomeAndBack) {
    enter(3);
    GameFailureLayer* f = openFailure();
    EXPECT_EQ(plugin.calls.back(), PluginCall(12, 3, 2002));
    // Checked as a range, so the test does not depend on which tip was picked.
    EXPECT_GE(f->tip, 1);
    EXPECT_LE(f->tip, 7);
    tapNode(button(f->board, 0));
    EXPECT_EQ(countOnScene<GunsPropLayer>(), 1);
    EXPECT_EQ(countOnScene<ChooseItemLayer>(), 0);
    // The guns layer has to go before the next tap, so that retry on the board beneath can be
    // reached. The loop reads a copy because removal changes the child list.
    for (mc::Node* child : std::vector<mc::Node*>(scene()->getChildren()))
        if (dynamic_cast<GunsPropLayer*>(child)) child->removeFromParent();
    tapNode(button(f->board, 1));
    EXPECT_EQ(countOnScene<ChooseItemLayer>(), 1);
    EXPECT_EQ(CGameStatusMgr::instance().getStage(), 3);
    director().end();
    for (bool byBack : {false, true}) {
        enter(3);
        f = openFailure();
        if (byBack) {
            back();
        } else {
            tapNode(button(f->board, 2));
        }
        step();
        EXPECT_TRUE(onStageMap()) << byBack;
        director().end();
    }
}

// ---- message layer

TEST_F(OverlayTest, MessagesLastTheirTimeThenTheLayerGoes) {
    // A function pointer is enough, since the lambdas below capture nothing. A time of 0 means the
    // layer should not stay at all, so its presence is not checked first.
    struct Case {
        void (*show)(WordsLayer*);
        double seconds;
    };
    const Case cases[] = {
        {[](WordsLayer* l) { l->ShowNoMoney(); }, 1.0},
        {[](WordsLayer* l) { l->ShowNeedLastStage(); }, 2.0},
        {[](WordsLayer* l) { l->ShowOtherItemInfo({{1, 0, 50}, {3, 3, 4}, {WordsLayer::kMaxHealthKind, 0, 0}}); }, 2.0},
        {[](WordsLayer* l) { l->ShowAwardInfo(6); }, 2.0},
        {[](WordsLayer* l) { l->ShowAwardInfo(2); }, 2.5},
        {[](WordsLayer* l) { l->ShowAwardInfo(5); }, 0.0},
    };
    int k = 0;
    for (const Case& c : cases) {
        runScene();
        WordsLayer* l = WordsLayer::create();
        scene()->addChild(l, WordsLayer::kDefaultZ);
        c.show(l);
        if (c.seconds > 0) {
            // Looks 0.05 s before and 0.05 s after the due time: a message of 1.0 s must be there
            // at 0.95 s and gone at 1.05 s.
            runFor(c.seconds - 0.05);
            EXPECT_EQ(countOnScene<WordsLayer>(), 1) << k;
        }
        runFor(0.1);
        EXPECT_EQ(countOnScene<WordsLayer>(), 0) << k;
        director().end();
        ++k;
    }
}

TEST_F(OverlayTest, AwardLinesShowOneAfterAnotherAndCoinsRing) {
    runScene();
    WordsLayer* l = WordsLayer::create();
    scene()->addChild(l, WordsLayer::kDefaultZ);
    mc::SoundService::instance().clearEvents();
    // The coin line is put second on purpose: after two frames there is one line and no sound, and
    // half a second later the second line joins the first and rings Money.mp3 once.
    l->ShowOtherItemInfo({{3, 3, 4}, {1, 0, 500}});
    auto shownLines = [&] {
        int n = 0;
        for (mc::Node* c : l->getChildren()) n += c->getZOrder() == 1 && c->isVisible();
        return n;
    };
    step(2);
    EXPECT_EQ(shownLines(), 1);
    EXPECT_TRUE(sounds("playEffect").empty());
    runFor(0.5);
    EXPECT_EQ(shownLines(), 2);
    EXPECT_EQ(sounds("playEffect"), std::vector<std::string>{"Money.mp3"});
}

}  // namespace
