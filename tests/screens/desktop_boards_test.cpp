// The desktop's boards from the main menu: quit, options (loudness in step with the game's own
// switches, the switches of our own kept in the store) and Back.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/MenuItem.h"
#include "engine/Sound.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "progress/CGameStatusMgr.h"
#include "progress/DesktopSettings.h"
#include "progress/StoreKeys.h"
#include "screens/MainMenuLayer.h"
#include "screens/MainMenuScene.h"
#include "screens/MenuFixture.h"
#include "screens/SelectStageScene.h"
#include "ui/WordsLayer.h"
#include "ui/DesktopBoards.h"

namespace {

using menutest::MenuTest;

// Gives null when the child with tag 110 is missing or is no MainMenuLayer, so a test can also use
// it to ask whether the main menu is still up.
MainMenuLayer* Menu(mc::Node* scene) { return dynamic_cast<MainMenuLayer*>(scene->getChildByTag(110)); }

// Each test starts on a fresh main menu with its opening played out and no quit request standing.
class DesktopBoardsTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // The quit request belongs to the class, not to one board, so it outlives the board that
        // raised it. It is cleared before and after each test so that no test sees another's
        // answer.
        DesktopBoard::ClearQuitRequest();
        runScene(MainMenuScene::scene());
        runFor(3.0);  // the opening is over
        menu = Menu(scene());
        // A fatal failure in SetUp skips the test body, so the tests may use menu without checking
        // it.
        ASSERT_NE(menu, nullptr);
    }
    void TearDown() override {
        DesktopBoard::ClearQuitRequest();
        MenuTest::TearDown();
    }
    // A tap on a slider's track at fraction t of its length.
    void tapSlider(const DesktopBoard::Slider& s, float t) {
        // The point is worked out in the track's own coordinates and then moved to the screen: on
        // a track 200 wide, t = 0.25 gives x = 50 at half the height.
        const mc::Size size = s.track->getContentSize();
        tap(s.track->convertToWorldSpace(mc::Vec2(size.width * t, size.height / 2.f)));
    }
    // Not owned, and good only while the scene opened in SetUp stands.
    MainMenuLayer* menu = nullptr;
};

TEST_F(DesktopBoardsTest, QuitAsksFirstAndOnlyYesQuits) {
    tapNode(menu->quitItem);
    step();
    DesktopBoard* board = DesktopBoard::Shown();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->kind(), DesktopBoard::Kind::Quit);
    runFor(0.5);
    // Nothing under the board takes a touch: play does not start the fade.
    tap(mc::Vec2(400.f, 136.f));
    EXPECT_FALSE(director().isInTransition());
    // No closes the board and quits nothing; Back does the same.
    tap(board->board->convertToWorldSpace(mc::Vec2(board->board->getContentSize().width / 2.f + 95.f, 92.f)));
    // The board is looked for only after a frame has run, here and after Back.
    step();
    EXPECT_EQ(DesktopBoard::Shown(), nullptr);
    EXPECT_FALSE(DesktopBoard::QuitRequested());
    tapNode(menu->quitItem);
    step();
    ASSERT_NE(DesktopBoard::Shown(), nullptr);
    back();
    step();
    EXPECT_EQ(DesktopBoard::Shown(), nullptr) << "Back closes the board";
    EXPECT_NE(Menu(scene()), nullptr) << "and leaves the menu as it was";
    tapNode(menu->quitItem);
    runFor(0.5);
    // Fetched again, because the earlier pointer belongs to a board that has been closed.
    board = DesktopBoard::Shown();
    ASSERT_NE(board, nullptr);
    // Yes lies 95 left of the board's middle and No 95 right of it: on a board 400 wide, x = 105
    // and x = 295.
    tap(board->board->convertToWorldSpace(mc::Vec2(board->board->getContentSize().width / 2.f - 95.f, 92.f)));
    EXPECT_TRUE(DesktopBoard::QuitRequested());
}

TEST_F(DesktopBoardsTest, LoudnessSlidersKeepTheSwitchesInStep) {
    tapNode(menu->optionsItem);
    runFor(0.5);
    DesktopBoard* board = DesktopBoard::Shown();
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->kind(), DesktopBoard::Kind::Options);
    ASSERT_NE(board->music.track, nullptr);
    EXPECT_EQ(desktopsettings::MusicVolume(), desktopsettings::kDefaultVolume) << "a new player's loudness";

    struct Case {
        float at;
        int volume;
        int status;  // the game's switch: 1 off
    };
    // Only 0 turns the switch off. The full-volume case comes after it on purpose: it shows that
    // raising the slider from silence turns the switch on again.
    const Case cases[] = {{0.25f, 25, 0}, {0.5f, 50, 0}, {0.0f, 0, 1}, {1.0f, 100, 0}};
    for (const Case& c : cases) {
        tapSlider(board->music, c.at);
        EXPECT_EQ(desktopsettings::MusicVolume(), c.volume) << c.at;
        EXPECT_EQ(CGameStatusMgr::instance().GetMusicStatus(), c.status) << c.at;
        EXPECT_EQ(mc::SoundService::instance().musicVolume(), c.volume) << "heard at once";
        // The fallback -1 is a loudness no case expects, so a key that was never written fails
        // even in the case of 0.
        EXPECT_EQ(mc::UserDefault::instance().getIntegerForKey(storekeys::kMusicVolume, -1), c.volume);
    }
    tapSlider(board->sound, 0.0f);
    EXPECT_EQ(CGameStatusMgr::instance().GetSoundStatus(), 1) << "sound 0 is the sound switch off";
    EXPECT_EQ(mc::SoundService::instance().effectsVolume(), 0);

    // Turned back on from the menu's own switch, a silenced sound comes back audible.
    back();
    step();
    ASSERT_EQ(DesktopBoard::Shown(), nullptr);
    tap(mc::Vec2(670.f, 30.f));
    EXPECT_EQ(CGameStatusMgr::instance().GetSoundStatus(), 0);
    // The slider had left the loudness at 0, so turning the switch alone would still be silent;
    // the default loudness has to come back with it.
    EXPECT_EQ(desktopsettings::SoundVolume(), desktopsettings::kDefaultVolume);
    EXPECT_EQ(mc::SoundService::instance().effectsVolume(), desktopsettings::kDefaultVolume);
}

TEST_F(DesktopBoardsTest, SwitchesOfOurOwnAreKeptInTheStore) {
    tapNode(menu->optionsItem);
    runFor(0.5);
    DesktopBoard* board = DesktopBoard::Shown();
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(desktopsettings::AimGuide()) << "off by default";
    EXPECT_FALSE(desktopsettings::ReducedFlashing());
    // Two flags, so that a handler never called can be told from one called with false.
    bool asked = false, askedFor = false;
    desktopsettings::SetFullscreenHandler([&](bool on) { asked = true, askedFor = on; });
    tapNode(board->aimGuideBox);
    tapNode(board->flashingBox);
    tapNode(board->fullscreenBox);
    // The handler holds references to this test's locals, so it must be taken out before they go.
    desktopsettings::SetFullscreenHandler(nullptr);
    mc::UserDefault& store = mc::UserDefault::instance();
    EXPECT_EQ(store.getIntegerForKey(storekeys::kAimGuide, 0), 1);
    EXPECT_EQ(store.getIntegerForKey(storekeys::kReducedFlashing, 0), 1);
    EXPECT_EQ(store.getIntegerForKey(storekeys::kFullscreen, 0), 1);
    EXPECT_TRUE(asked && askedFor) << "the window is asked to go fullscreen";
    // A second tap on the same box turns the setting off again.
    tapNode(board->aimGuideBox);
    EXPECT_FALSE(desktopsettings::AimGuide());
}

}  // namespace

namespace {

class LockedStageTest : public menutest::MenuTest {};

TEST_F(LockedStageTest, ALockedStageShakesWithALockSoundAndSaysWhy) {
    runScene(SelectStageScene::scene());
    runFor(0.5);  // the buttons' grow-in
    auto* map = dynamic_cast<SelectStageScene*>(scene()->getChildByTag(SelectStageScene::kTag));
    ASSERT_NE(map, nullptr);
    // Drops the sounds of opening the map, so the search below finds only what the press played.
    mc::SoundService::instance().clearEvents();
    mc::Node* locked = map->stageButton(3);  // a new player has reached stage 1 only
    ASSERT_NE(locked, nullptr);
    // Called directly with the button as its sender, so neither touch handling nor the button's
    // place on the screen matters here.
    map->menuChooseBigStageCallback(locked);
    EXPECT_GT(locked->numberOfRunningActions(), 0) << "the button shakes";
    const std::vector<std::string> effects = sounds("playEffect");
    EXPECT_NE(std::find(effects.begin(), effects.end(), "StageLocked.mp3"), effects.end());
    EXPECT_NE(map->getChildByTag(SelectStageScene::kLockedNoticeTag), nullptr) << "a short notice";
    for (mc::Node* c : scene()->getChildren())
        EXPECT_EQ(dynamic_cast<WordsLayer*>(c), nullptr) << "that holds no touch";
    EXPECT_EQ(CGameStatusMgr::instance().getStage(), 1) << "and nothing starts";
    // Long enough for both the shake and the notice to end.
    runFor(1.5);
    EXPECT_FLOAT_EQ(locked->getRotation(), 0.f) << "it comes to rest straight";
    EXPECT_EQ(map->getChildByTag(SelectStageScene::kLockedNoticeTag), nullptr) << "and the notice goes";
}

}  // namespace
