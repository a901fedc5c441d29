// The loading scene, the main-menu scene, its buttons, the sign-in poll and the Back key, and
// the start transition.
#include <algorithm>

#include "app/LoadingLayer.h"
#include "screens/GameInLoadingLayer.h"
#include "screens/MainMenuBgLayer.h"
#include "screens/MainMenuLayer.h"
#include "screens/MainMenuScene.h"
#include "screens/MenuFixture.h"
#include "screens/SelectStageScene.h"
#include "stage/HelloWorld.h"

namespace {

using menutest::MenuTest;
using menutest::PluginCall;

// These tests run scenes in-process: runScene starts one, step and runFor advance its frames, tap
// and back feed it input, and the results are read from the scene tree, CGameStatusMgr, the sound
// events and the recorded plug-in calls. Menu() returns null when the scene has no menu layer
// under tag 110, and the tests use that to tell whether the main menu has arrived. Status values
// and plug-in answers must be set before runScene, because building the menu already reads them
// and sends messages. Loops that run several scenes end the director before starting the next.
MainMenuLayer* Menu(mc::Node* scene) { return dynamic_cast<MainMenuLayer*>(scene->getChildByTag(110)); }

// The scene's nodes below the menu, with the background layers found inside the node that
// groups them (they are drawn as one composed picture once they hold still).
std::vector<mc::Node*> UnderMenu(mc::Node* scene) {
    // A background layer directly under the scene is taken as it is, and any other child is
    // replaced by its own children, one level deep. The result is therefore the same whether or
    // not the layers are grouped.
    std::vector<mc::Node*> out;
    for (mc::Node* c : scene->getChildren()) {
        // Without this skip the menu's own children would be listed among the backgrounds.
        if (c == Menu(scene)) continue;
        if (dynamic_cast<MainMenuBgLayer*>(c)) out.push_back(c);
        else for (mc::Node* g : c->getChildren()) out.push_back(g);
    }
    return out;
}

TEST_F(MenuTest, LoadingPreloadsItsEffectsAndGivesWayToTheMainMenuAfterTwoSeconds) {
    runScene(LoadingLayer::scene());
    ASSERT_NE(dynamic_cast<LoadingLayer*>(scene()->getChildren().front()), nullptr);
    // The vectors are compared whole, so order matters, and a missing, extra or repeated preload
    // fails the test.
    const std::vector<std::string> expected = {"collapse_1.mp3", "match_1.mp3",     "match_2.mp3",    "match_3.mp3",
                                               "match_4.mp3",    "button_click.mp3", "StageUnlock.mp3", "SwiftLevel.mp3",
                                               "SwiftScene.mp3", "BombSound.mp3",   "WindowSlide.mp3"};
    EXPECT_EQ(sounds("preloadEffect"), expected);
    step(119);
    EXPECT_EQ(Menu(scene()), nullptr) << "still loading at 119 frames";
    step();
    ASSERT_NE(Menu(scene()), nullptr) << "the main menu at 2.0 s";
}

TEST_F(MenuTest, TheMainMenuComesAfterTwoSecondsAtAnyFrameRate) {
    for (int fps : {30, 50, 60}) {
        runScene(LoadingLayer::scene());
        // One frame short of two seconds: 59, 99 and 119 frames for the three rates. A delay
        // counted in frames instead of time would pass for one rate at most.
        step(2 * fps - 1, fps);
        EXPECT_EQ(Menu(scene()), nullptr) << fps;
        step(1, fps);
        EXPECT_NE(Menu(scene()), nullptr) << fps;
        director().end();
    }
}

TEST_F(MenuTest, TheMainMenuSceneHoldsTheMenuOverFourBackgroundLayers) {
    mc::Scene* s = runScene(MainMenuScene::scene());
    ASSERT_EQ(UnderMenu(s).size(), 4u);
    MainMenuLayer* menu = Menu(s);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getZOrder(), 10);
    // The loop also meets the menu itself, hence less-or-equal and not less.
    for (mc::Node* c : s->getChildren()) EXPECT_LE(c->getZOrder(), menu->getZOrder());
    // The null probe only carries a type: decltype turns it into the pointer type for the cast,
    // and it is never dereferenced. A layer that is not found gives -1, which matches none of the
    // expected orders.
    auto zOf = [&](auto* probe) {
        for (mc::Node* c : UnderMenu(s)) {
            if (dynamic_cast<decltype(probe)>(c)) return c->getZOrder();
        }
        return -1;
    };
    // The drawing order from back to front is 1, 3, 2, 4, not the order of the class numbers.
    EXPECT_EQ(zOf(static_cast<MainMenuBgLayer_1*>(nullptr)), 0);
    EXPECT_EQ(zOf(static_cast<MainMenuBgLayer_3*>(nullptr)), 1);
    EXPECT_EQ(zOf(static_cast<MainMenuBgLayer_2*>(nullptr)), 2);
    EXPECT_EQ(zOf(static_cast<MainMenuBgLayer_4*>(nullptr)), 3);
}

TEST_F(MenuTest, EveryBackgroundLayerPansFromItsTopToItsBottom) {
    mc::Scene* s = runScene(MainMenuScene::scene());
    step();
    std::vector<MainMenuBgLayer*> layers;
    for (mc::Node* c : UnderMenu(s)) {
        if (auto* bg = dynamic_cast<MainMenuBgLayer*>(c)) layers.push_back(bg);
    }
    ASSERT_EQ(layers.size(), 4u);
    // With its top edge at the 480-point screen top, a layer starts at 480 minus its height; one
    // 960 high would start at -480 and pan up to 0, where its bottom edge meets the screen's.
    for (MainMenuBgLayer* bg : layers) EXPECT_FLOAT_EQ(bg->getPositionY(), 480.f - bg->worldHeight);
    runFor(2.0);
    for (MainMenuBgLayer* bg : layers) EXPECT_FLOAT_EQ(bg->getPositionY(), 0.f) << bg->worldHeight;
}

TEST_F(MenuTest, BuildingTheMenuSendsItsMessagesAndStartsTheMusic) {
    runScene(MainMenuScene::scene());
    EXPECT_EQ(plugin.count(PluginCall('a', 1, 1, 0)), 1);
    EXPECT_EQ(plugin.count(PluginCall('a', 0, 1, 0)), 1);
    EXPECT_EQ(plugin.count(PluginCall('a', 12, 0, 2000)), 1) << "first play of the run";
    EXPECT_EQ(plugin.count(PluginCall('g', 3, 0, 0)), 1);
    EXPECT_EQ(sounds("playMusic"), std::vector<std::string>{"bg_main.mp3"});
    EXPECT_EQ(CGameStatusMgr::instance().currentScreen, 0);
}

TEST_F(MenuTest, NoStatisticsMessageOnceAStageHasBeenPlayed) {
    // The flag has to be cleared before the scene is built, since the message is sent during the
    // build.
    CGameStatusMgr::instance().firstPlayFlag = 0;
    runScene(MainMenuScene::scene());
    EXPECT_EQ(plugin.count(PluginCall('a', 12, 0, 2000)), 0);
}

// Exactly one button of each pair shows, for every start state and after every press.
TEST_F(MenuTest, BothButtonsOfATogglePairNeverShowAtOnce) {
    for (int music : {0, 1}) {
        for (int sound : {0, 1}) {
            CGameStatusMgr::instance().setMusicStatus(music);
            CGameStatusMgr::instance().setSoundStatus(sound);
            runScene(MainMenuScene::scene());
            MainMenuLayer* m = Menu(scene());
            auto check = [&](const char* when) {
                const CGameStatusMgr& st = CGameStatusMgr::instance();
                // Comparing the two flags for inequality works as an exclusive or: both shown and
                // both hidden fail alike.
                EXPECT_NE(m->musicOnItem->isVisible(), m->musicOffItem->isVisible()) << when;
                EXPECT_NE(m->soundOnItem->isVisible(), m->soundOffItem->isVisible()) << when;
                // A status of 1 means switched off, and the On item is then the visible one
                // because it is the button that switches the music back on.
                EXPECT_EQ(m->musicOnItem->isVisible(), st.GetMusicStatus() == 1) << when;
                EXPECT_EQ(m->soundOnItem->isVisible(), st.GetSoundStatus() == 1) << when;
            };
            check("built");
            for (int press = 0; press < 3; ++press) {
                // Both buttons of a pair sit at the same point, so this tap hits whichever one is
                // showing.
                tap(mc::Vec2(610.f, 30.f));
                check("music pressed");
                tap(mc::Vec2(670.f, 30.f));
                check("sound pressed");
            }
            // An odd number of presses ends on the opposite value, for example 0, 1, 0, 1.
            EXPECT_NE(CGameStatusMgr::instance().GetMusicStatus(), music) << "three presses flip the switch";
            EXPECT_NE(CGameStatusMgr::instance().GetSoundStatus(), sound);
            director().end();
        }
    }
}

TEST_F(MenuTest, MusicOffThenOnRestartsTheMenuMusic) {
    runScene(MainMenuScene::scene());
    mc::SoundService& sound = mc::SoundService::instance();
    EXPECT_EQ(sound.currentMusic(), "bg_main.mp3");
    // Drops the playMusic event of the build, so that the checks below see only what the taps
    // cause.
    sound.clearEvents();
    tap(mc::Vec2(610.f, 30.f));
    EXPECT_EQ(CGameStatusMgr::instance().GetMusicStatus(), 1);
    EXPECT_EQ(sounds("stopMusic").size(), 1u);
    EXPECT_TRUE(sounds("playMusic").empty());
    tap(mc::Vec2(610.f, 30.f));
    EXPECT_EQ(CGameStatusMgr::instance().GetMusicStatus(), 0);
    EXPECT_EQ(sounds("playMusic"), std::vector<std::string>{"bg_main.mp3"});
    // sounds() gives only names, so the looping flag has to be read from the event itself.
    const auto& events = sound.events();
    auto play = std::find_if(events.begin(), events.end(), [](const mc::SoundEvent& e) { return e.op == "playMusic"; });
    ASSERT_NE(play, events.end());
    EXPECT_TRUE(play->flag) << "looping";
}

TEST_F(MenuTest, WithMusicOffTheMenuPlaysNoMusic) {
    CGameStatusMgr::instance().setMusicStatus(1);
    runScene(MainMenuScene::scene());
    EXPECT_TRUE(sounds("playMusic").empty());
    EXPECT_TRUE(Menu(scene())->musicOnItem->isVisible());
}

TEST_F(MenuTest, SoundOffSilencesTheClickOfTheNextButton) {
    runScene(MainMenuScene::scene());
    tap(mc::Vec2(670.f, 30.f));
    EXPECT_EQ(CGameStatusMgr::instance().GetSoundStatus(), 1);
    // Clears whatever the sound button's own press played; only the next button is under test.
    mc::SoundService::instance().clearEvents();
    tap(mc::Vec2(750.f, 50.f));
    EXPECT_TRUE(sounds("playEffect").empty());
    // The message proves that the tap landed, so the empty effect list is not just a missed
    // button.
    EXPECT_EQ(plugin.count(PluginCall('a', 18, 0, 0)), 1) << "the feedback message";
}

// One plug-in answer with the stored sign-in status before and after it. An answer of 2 is tried
// from both stored values, to show that it changes neither.
struct PollCase {
    int answer;
    int storedBefore;
    int storedAfter;
    bool submits;
};

// The poll asks every 0.1 s; 0 and 1 are stored, 0 also submits the results, others are ignored.
TEST_F(MenuTest, TheSignInPollStoresZeroOrOneAndSubmitsOnZero) {
    const PollCase cases[] = {{0, 1, 0, true}, {1, 0, 1, false}, {2, 1, 1, false}, {2, 0, 0, false}, {-1, 0, 0, false}};
    for (const PollCase& c : cases) {
        CGameStatusMgr::instance().SetSignInStatus(c.storedBefore);
        // Calls must be cleared before the build, because the build's own poll is part of the
        // count.
        plugin.calls.clear();
        plugin.signInAnswer = c.answer;
        runScene(MainMenuScene::scene());
        runFor(1.0);
        const int polls = plugin.count(PluginCall('g', 3, 0, 0));
        EXPECT_EQ(polls, 11) << "one at the build, then ten in a second (answer " << c.answer << ")";
        EXPECT_EQ(CGameStatusMgr::instance().GetSignInStatus(), c.storedAfter) << c.answer;
        // Ten and not eleven: the request made at the build submits nothing, only the ten timed
        // polls do.
        EXPECT_EQ(plugin.count(PluginCall('g', 1, 1, 0)), c.submits ? 10 : 0) << "the reached stage, every poll";
        EXPECT_EQ(plugin.count(PluginCall('g', 1, 0, 1)), c.submits ? 10 : 0) << "the survival score";
        director().end();
    }
}

TEST_F(MenuTest, TheBackKeyOnTheMainMenuGoesToThePlugin) {
    runScene(MainMenuScene::scene());
    back();
    EXPECT_EQ(plugin.count(PluginCall('a', 2, 0, 0)), 1);
    EXPECT_NE(Menu(scene()), nullptr) << "the game has no exit of its own";
}

TEST_F(MenuTest, PlayDuringTheOpeningFadesToTheStageMapInOneSecond) {
    runScene(MainMenuScene::scene());
    // A single frame leaves the menu's opening still running when the tap arrives.
    step();
    tap(mc::Vec2(400.f, 136.f));
    EXPECT_TRUE(director().isInTransition());
    EXPECT_EQ(sounds("playEffect"), std::vector<std::string>{"click.mp3"});
    // The extra 0.1 s is a margin over the one-second fade.
    runFor(1.1);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_NE(dynamic_cast<SelectStageScene*>(scene()->getChildByTag(101)), nullptr);
}

TEST_F(MenuTest, AForbiddenMenuIgnoresThePlayButton) {
    runScene(MainMenuScene::scene());
    Menu(scene())->ForBidTouch(true);
    tap(mc::Vec2(400.f, 136.f));
    EXPECT_FALSE(director().isInTransition());
    Menu(scene())->ForBidTouch(false);
    // The same tap now works, which shows that the first one was blocked and not misplaced.
    tap(mc::Vec2(400.f, 136.f));
    EXPECT_TRUE(director().isInTransition());
}

TEST_F(MenuTest, TheStartTransitionSweepsItsCurtainsAndEntersTheStageAfterPointSixSeconds) {
    mc::Scene* s = runScene();
    CGameStatusMgr::instance().setStage(1);
    plugin.calls.clear();
    GameInLoadingLayer* curtain = GameInLoadingLayer::create();
    s->addChild(curtain, GameInLoadingLayer::kZOrder);
    EXPECT_EQ(plugin.count(PluginCall('a', 0, 0, 0)), 1);
    runFor(0.5);
    // The curtains are read before the change of scene, as they belong to the scene being left. By
    // 0.5 s they stand at their end positions, while the stage comes only at 0.6 s.
    EXPECT_FLOAT_EQ(curtain->leftCurtain->getPositionX(), 800.f);
    EXPECT_FLOAT_EQ(curtain->rightCurtain->getPositionX(), 0.f);
    EXPECT_EQ(scene(), s);
    runFor(0.1);
    EXPECT_NE(scene(), s);
    EXPECT_NE(scene()->getChildByTag(HelloWorld::kTag), nullptr);
}

}  // namespace
