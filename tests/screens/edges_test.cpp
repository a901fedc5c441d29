// Edge cases of the stage map, the item choice and the pause switches: the wheel keeping still
// under an overlay or the unlock board whatever happens meanwhile, the Back key during the start
// curtain, the star total after the board's unlock, and the pause overlay's switch pairs from
// every saved state.
#include <map>
#include <string>

#include "MenuFixture.h"
#include "engine/LabelAtlas.h"
#include "progress/CUserDataMgr.h"
#include "screens/CCircleSPriteRoll.h"
#include "screens/ChooseItemLayer.h"
#include "screens/GetMoneyLayer.h"
#include "screens/MainMenuScene.h"
#include "screens/SelectStageScene.h"
#include "stage/HelloWorld.h"
#include "stage/overlays/PauseLayer.h"

namespace {

// Screen points of the wheel's slots (its centre stands at (400, 300)) and of the map's buttons.
const mc::Vec2 kFront(400.f, 268.f);
const mc::Vec2 kRightIsland(690.f, 333.f);
const mc::Vec2 kBackIsland(400.f, 427.f);
const mc::Vec2 kMoneyButton(708.f, 452.f);
// Stage button i of the strip at offset 0.
mc::Vec2 StageButtonAt(int i) { return mc::Vec2(70.f + 114.f * float(i) - 69.f, 69.f); }

class EdgesTest : public menutest::MenuTest {
protected:
    SelectStageScene* open(const std::map<std::string, int>& store = {}) {
        for (const auto& kv : store) mc::UserDefault::instance().setIntegerForKey(kv.first.c_str(), kv.second);
        CUserDataMgr::instance().LoadData();
        runScene(SelectStageScene::scene());
        step();
        return map();
    }
    SelectStageScene* map() const {
        return dynamic_cast<SelectStageScene*>(scene()->getChildByTag(SelectStageScene::kTag));
    }
    static std::map<std::string, int> StarsOn(int n, std::map<std::string, int> store) {
        for (int s = 1; s <= n; ++s) store["Star" + std::to_string(s)] = 3;
        return store;
    }
    GetMoneyLayer* coinShop() const {
        for (mc::Node* c : scene()->getChildren()) {
            if (auto* shop = dynamic_cast<GetMoneyLayer*>(c)) return shop;
        }
        return nullptr;
    }
    void closeCoinShop() {
        GetMoneyLayer* shop = coinShop();
        ASSERT_NE(shop, nullptr);
        runFor(0.7);  // the board's slide and bounce
        tapNode(shop->menu->getChildByTag(GetMoneyLayer::kCloseTag));
        ASSERT_EQ(coinShop(), nullptr);
    }
    // A leftward swipe over the right-hand island: the wheel turns it to the front if it may.
    void swipeWheel() {
        press(kRightIsland);
        drag(kRightIsland - mc::Vec2(100.f, 0.f));
        lift(kRightIsland - mc::Vec2(100.f, 0.f));
    }
};

// ---- the wheel under the unlock board and under overlays

// The coin shop opened over the unlock board gives the map its touch back when it closes; the
// board still stands, so the wheel must not turn and the board's unlock must still open the
// big stage it was shown for.
TEST_F(EdgesTest, ClosingAShopOverTheUnlockBoardLeavesTheWheelStill) {
    CGameStatusMgr::instance().pendingUnlockFlag = 1;
    SelectStageScene* m = open(StarsOn(30, {{"CurrentStage", 54}}));
    ASSERT_TRUE(m->isUnlockBoardShown());
    tap(kMoneyButton);
    ASSERT_NE(coinShop(), nullptr) << "the coin button is outside the board";
    EXPECT_TRUE(m->isTouchForbidden());
    closeCoinShop();
    EXPECT_FALSE(m->isTouchForbidden());
    EXPECT_FALSE(m->wheel()->isWheelTouchOn()) << "the board still holds the wheel";
    swipeWheel();
    runFor(0.6);
    EXPECT_EQ(m->wheel()->frontTankId(), 4);
    EXPECT_EQ(m->shownBigStage(), 4);

    m->menuBuyCloseback(nullptr);
    EXPECT_EQ(CGameStatusMgr::instance().GetBigStageUnlockStatus(4), 1);
    EXPECT_EQ(CGameStatusMgr::instance().GetBigStageUnlockStatus(5), 0);
    EXPECT_TRUE(m->wheel()->isWheelTouchOn()) << "the board gone, the wheel answers again";
}

// A tap on the back island runs three turns; an overlay that comes up during the first stops
// the wheel after it, and the wheel takes no swipe under the overlay until it closes.
TEST_F(EdgesTest, AnOverlayOpenedDuringATurnStopsTheWheelAfterThatTurn) {
    SelectStageScene* m = open();
    tap(kBackIsland);
    step(5);
    tap(kMoneyButton);
    ASSERT_NE(coinShop(), nullptr);
    runFor(2.0);
    EXPECT_EQ(m->wheel()->frontTankId(), 6) << "the first turn ends, the next two do not start";
    EXPECT_EQ(m->shownBigStage(), 6) << "the strip follows the island that did come to the front";
    EXPECT_FALSE(m->wheel()->isTurning());
    EXPECT_FALSE(m->wheel()->isWheelTouchOn());
    swipeWheel();
    runFor(0.6);
    EXPECT_EQ(m->wheel()->frontTankId(), 6) << "no turn under the coin shop";

    closeCoinShop();
    EXPECT_TRUE(m->wheel()->isWheelTouchOn());
    swipeWheel();
    runFor(0.6);
    EXPECT_EQ(m->wheel()->frontTankId(), 1);
}

// Lifting the ban while a turn runs does not let a second turn start over it.
TEST_F(EdgesTest, LiftingTheBanDuringATurnStartsNoSecondTurn) {
    SelectStageScene* m = open();
    swipeWheel();
    ASSERT_TRUE(m->wheel()->isTurning());
    m->ForBidTouch(true);
    m->ForBidTouch(false);
    EXPECT_FALSE(m->wheel()->isWheelTouchOn()) << "the turn still runs";
    EXPECT_FALSE(m->wheel()->adjustScrollView(-30.f, CCircleSPriteRoll::kStepSeconds));
    runFor(0.6);
    EXPECT_EQ(m->wheel()->frontTankId(), 2);
    EXPECT_TRUE(m->wheel()->isWheelTouchOn());
}

// A stage button pressed while the wheel turns on a swipe of its own would open the board (or
// the item choice) for the big stage leaving the front, and the board's unlock would then open
// the one arriving. The strip waits for the turn.
TEST_F(EdgesTest, TheStripTakesNoPressWhileTheWheelTurns) {
    SelectStageScene* m = open(StarsOn(30, {{"CurrentStage", 54}}));
    swipeWheel();
    runFor(0.9);  // the turn and the new buttons' grow-in
    ASSERT_EQ(m->shownBigStage(), 4);
    m->setStripOffset(0.f);
    swipeWheel();
    ASSERT_TRUE(m->wheel()->isTurning());
    tap(StageButtonAt(1));  // stage 55, beyond the reached stage in locked big stage 4
    EXPECT_FALSE(m->isUnlockBoardShown());
    EXPECT_EQ(scene()->getChildByTag(SelectStageScene::kItemChoiceTag), nullptr);
    runFor(0.9);
    EXPECT_EQ(m->shownBigStage(), 5);
    EXPECT_FALSE(m->isUnlockBoardShown());
    EXPECT_EQ(m->lastNotice(), MapNotice::None);
    tap(StageButtonAt(1));  // stage 73: two big stages ahead of the reached one
    EXPECT_EQ(m->lastNotice(), MapNotice::NeedLastStage) << "the strip answers again after the turn";
}

// ---- the start curtain

// Once the start has charged the chosen items the curtain always ends in the stage: the Back
// key meanwhile does not take the player to the main menu with the coins gone.
TEST_F(EdgesTest, TheBackKeyDuringTheStartCurtainStillEntersTheStage) {
    CGameStatusMgr::instance().AddCoin(500 - CGameStatusMgr::instance().GetCoinNum());
    CGameStatusMgr::instance().UpdateSpecialItemNum(3, 0);
    open();
    runFor(0.4);  // the stage buttons' grow-in
    tap(StageButtonAt(1));
    auto* choice = dynamic_cast<ChooseItemLayer*>(scene()->getChildByTag(ChooseItemLayer::kTag));
    ASSERT_NE(choice, nullptr);
    runFor(0.7);
    tapNode(choice->itemMenu->getChildByTag(3));
    ASSERT_EQ(choice->chosenCost, 200);
    tapNode(choice->buttonMenu->getChildren().front());
    EXPECT_EQ(CGameStatusMgr::instance().GetCoinNum(), 300);
    back();
    EXPECT_EQ(scene()->getChildByTag(MainMenuScene::kMenuTag), nullptr);
    runFor(0.7);
    EXPECT_NE(scene()->getChildByTag(HelloWorld::kTag), nullptr) << "the stage that was paid for";

    // Without a curtain the key still leaves the map, forbidden or not.
    open();
    map()->ForBidTouch(true);
    back();
    EXPECT_NE(scene()->getChildByTag(MainMenuScene::kMenuTag), nullptr);
}

// ---- the star total

// The board's unlock opens the next stage, and the total counts the stars that stage can win.
TEST_F(EdgesTest, TheStarTotalFollowsTheStageTheBoardOpens) {
    CGameStatusMgr::instance().pendingUnlockFlag = 1;
    SelectStageScene* m = open(StarsOn(30, {{"CurrentStage", 54}}));
    EXPECT_EQ(m->starTotalLabel()->getString(), "90:162");
    m->menuBuyCloseback(nullptr);
    ASSERT_EQ(CGameStatusMgr::instance().GetReachStage(), 55);
    EXPECT_EQ(m->starTotalLabel()->getString(), "90:165");
}

// ---- the pause overlay's switches

// Whatever the saved switches, each pair shows exactly the button that changes it, before and
// after every press.
TEST_F(EdgesTest, ThePauseOverlayShowsOneButtonOfEachPairFromEverySavedState) {
    for (int music : {0, 1}) {
        for (int sound : {0, 1}) {
            CGameStatusMgr& status = CGameStatusMgr::instance();
            status.setMusicStatus(music);
            status.setSoundStatus(sound);
            mc::Scene* s = runScene();
            PauseLayer* p = PauseLayer::create();
            s->addChild(p, 0, PauseLayer::kTag);
            runFor(0.7);
            auto check = [&](const char* when) {
                EXPECT_NE(p->musicOnItem->isVisible(), p->musicOffItem->isVisible()) << when << music << sound;
                EXPECT_NE(p->soundOnItem->isVisible(), p->soundOffItem->isVisible()) << when << music << sound;
                EXPECT_EQ(p->musicOnItem->isVisible(), status.GetMusicStatus() == 1) << when << music << sound;
                EXPECT_EQ(p->soundOnItem->isVisible(), status.GetSoundStatus() == 1) << when << music << sound;
            };
            check("built ");
            for (int press = 0; press < 2; ++press) {
                tapNode(status.GetMusicStatus() == 1 ? p->musicOnItem : p->musicOffItem);
                check("music pressed ");
                tapNode(status.GetSoundStatus() == 1 ? p->soundOnItem : p->soundOffItem);
                check("sound pressed ");
            }
            EXPECT_EQ(status.GetMusicStatus(), music) << "two presses bring the switch back";
            director().end();
        }
    }
}

}  // namespace
