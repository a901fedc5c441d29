// The item choice overlay: its row of items, choosing with and without coins, the charge at
// the start, the touch ban, the start from the map and from inside a stage, and closing.
#include "engine/LabelAtlas.h"
#include "screens/ChooseItemLayer.h"
#include "screens/GameInLoadingLayer.h"
#include "screens/GetMoneyLayer.h"
#include "screens/MenuFixture.h"
#include "screens/SelectStageScene.h"
#include "stage/HelloWorld.h"

namespace {

using menutest::MenuTest;
using menutest::PluginCall;

// Prices of the special items in the game's data: 2 and 6 cost 400, 3 and 5 cost 200.
class ChooseItemTest : public MenuTest {
protected:
    // Opens the overlay with the given stage and coins, which are set before create so that the
    // overlay is built from them. It joins the running scene if there is one, so a test can first
    // put a tutorial, a stage or the map there.
    ChooseItemLayer* open(int stage = 2, int coins = 0) {
        CGameStatusMgr& status = CGameStatusMgr::instance();
        status.setStage(stage);
        // The total is reached by adding the difference: a new player has 80 coins, so asking for
        // 500 adds 420 and asking for 0 takes 80.
        status.AddCoin(coins - status.GetCoinNum());
        mc::Scene* s = scene() ? scene() : runScene();
        ChooseItemLayer* layer = ChooseItemLayer::create();
        s->addChild(layer, 0, ChooseItemLayer::kTag);
        // Taps are aimed at where a button is at that moment, so the board has to be at rest
        // first.
        runFor(0.7);  // the board's slide and bounce
        return layer;
    }
    // Each button carries its item number as its tag; an item that is not in the row gives null.
    static mc::Node* button(ChooseItemLayer* l, int id) { return l->itemMenu->getChildByTag(id); }
    static bool marked(ChooseItemLayer* l, int id) {
        return button(l, id)->getChildByTag(ChooseItemLayer::kChosenMarkTag)->isVisible();
    }
    // Goes through a real tap, so the touch ban and the menu are tested along with the handler.
    void choose(ChooseItemLayer* l, int id) { tapNode(button(l, id)); }
    // Start is taken as the first child of the button menu and close as the last. A button added
    // at either end would change what these two helpers press.
    void start(ChooseItemLayer* l) { tapNode(l->buttonMenu->getChildren().front()); }
    void close(ChooseItemLayer* l) { tapNode(l->buttonMenu->getChildren().back()); }
    static std::vector<int> chosen() { return CGameStatusMgr::instance().GetChooseSpecialItems(); }
    static int coins() { return CGameStatusMgr::instance().GetCoinNum(); }
    // Looks only at the direct children of the scene running now, and gives null when no
    // transition is among them.
    GameInLoadingLayer* transition() const {
        for (mc::Node* c : scene()->getChildren()) {
            if (auto* t = dynamic_cast<GameInLoadingLayer*>(c)) return t;
        }
        return nullptr;
    }
};

// firstX is the position of item 2, the first in the row; the others follow 91 apart.
struct RowCase {
    int stage;
    float firstX;
    bool item6Shown;
};

TEST_F(ChooseItemTest, TheRowLeavesOutTheMallItemsAndMovesRightInStageOne) {
    // From stage 2 on, the items stand at 123, 214, 305 and 396. In stage 1 item 6 is hidden and
    // the row moves 48 to the right, about half a column, which keeps the three visible items
    // centred. Item 6 still exists there and keeps its place in the row.
    for (const RowCase& c : {RowCase{1, 171.f, false}, RowCase{2, 123.f, true}, RowCase{54, 123.f, true}}) {
        ChooseItemLayer* l = open(c.stage);
        EXPECT_EQ(button(l, 1), nullptr);
        EXPECT_EQ(button(l, 4), nullptr);
        int column = 0;
        for (int id : {2, 3, 5, 6}) {
            ASSERT_NE(button(l, id), nullptr) << id;
            EXPECT_FLOAT_EQ(button(l, id)->getPositionX(), c.firstX + 91.f * float(column++)) << id;
            EXPECT_FALSE(marked(l, id));
        }
        EXPECT_EQ(button(l, 6)->isVisible(), c.item6Shown) << c.stage;
        EXPECT_FLOAT_EQ(l->board->getPositionY(), 250.f) << "the board settles after its bounce";
        EXPECT_NE(l->board->getChildByTag(ChooseItemLayer::kGunTag), nullptr);
        // Ends the running scene so that the next open starts a new one. Otherwise the next
        // overlay would be added beside this one.
        director().end();
    }
}

// The red number of the target line, or "" when the line has none.
std::string TargetNumber(const mc::Node* board) {
    // The number is recognised by its pure red colour alone, so another red label placed directly
    // on the board before it would be taken instead.
    for (const mc::Node* c : board->getChildren()) {
        auto* label = dynamic_cast<const mc::LabelAtlas*>(c);
        if (label && label->getColor() == mc::Color3B(255, 0, 0)) return label->getString();
    }
    return "";
}

// For the first stage of each target type in the data: the number it shows, if any.
TEST_F(ChooseItemTest, TheTargetLineShowsTheNumberOfBirdsBugsOrCoins) {
    for (int type : {0, 1, 2, 3, 4, 7}) {
        const SceneInfo* info = nullptr;
        int stage = 0;
        for (const auto& e : CConfigFileMgr::instance().GetSceneInfo()) {
            if (e.second.type == type) {
                info = &e.second;
                stage = e.first;
                break;
            }
        }
        // A target type that no stage in the data uses is passed over without a check.
        if (!info) continue;
        ChooseItemLayer* l = open(stage);
        // -1 marks the types whose target line has no number; the helper gives an empty string for
        // those.
        const int expected = type == 3 ? info->other.saveNumNeed : type == 4 ? info->other.killNumNeed
                             : type == 7 ? info->other.collectNum : -1;
        EXPECT_EQ(TargetNumber(l->board), expected < 0 ? "" : std::to_string(expected)) << "type " << type;
        director().end();
    }
}

TEST_F(ChooseItemTest, AnOwnedItemTogglesFreelyWithoutCoins) {
    CGameStatusMgr::instance().UpdateSpecialItemNum(2, 3);
    ChooseItemLayer* l = open(2, 0);
    choose(l, 2);
    EXPECT_TRUE(marked(l, 2));
    EXPECT_EQ(chosen(), std::vector<int>{2});
    choose(l, 2);
    EXPECT_FALSE(marked(l, 2));
    EXPECT_TRUE(chosen().empty());
    choose(l, 2);
    // Item 2 is chosen again at this point, but with 3 in stock it adds nothing to the cost, so
    // the start works with no coins.
    EXPECT_EQ(l->chosenCost, 0);
    start(l);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(CGameStatusMgr::instance().GetSpecialItemNum(2), 3) << "the stage consumes the items, not the choice";
}

TEST_F(ChooseItemTest, WithFiveHundredCoinsTheSecondItemOfFourHundredIsRefused) {
    ChooseItemLayer* l = open(2, 500);
    // The cost of the whole choice is held against the coins: 200 for item 3 fits, and another 400
    // for item 2 would make 600 of 500. Item 5 later brings it to 400, which fits again.
    choose(l, 3);
    EXPECT_TRUE(marked(l, 3));
    EXPECT_EQ(l->chosenCost, 200);
    choose(l, 2);
    EXPECT_FALSE(marked(l, 2));
    EXPECT_EQ(chosen(), std::vector<int>{3});
    EXPECT_EQ(l->chosenCost, 200);
    EXPECT_EQ(coins(), 500) << "nothing is charged before the start";
    GetMoneyLayer* shop = nullptr;
    for (mc::Node* c : scene()->getChildren()) {
        if (auto* found = dynamic_cast<GetMoneyLayer*>(c)) shop = found;
    }
    ASSERT_NE(shop, nullptr) << "the refusal opens the coin shop";
    EXPECT_EQ(shop->getZOrder(), ChooseItemLayer::kCoinShopZ);
    EXPECT_TRUE(l->clickStatus);
    // Calls the handler directly, so the refusal comes from clickStatus and not from the shop
    // lying over the button.
    l->menuChooseBigStageCallback(button(l, 5));
    EXPECT_FALSE(marked(l, 5)) << "only item 3 while the coin shop is open";
    shop->menuCloseCallback(nullptr);
    EXPECT_FALSE(l->clickStatus) << "closing the coin shop gives the touch back";
    choose(l, 5);
    EXPECT_TRUE(marked(l, 5)) << "a 200-coin item still fits";
    EXPECT_EQ(l->chosenCost, 400);
}

TEST_F(ChooseItemTest, TheStartChargesThePricesOfTheItemsStillChosen) {
    ChooseItemLayer* l = open(2, 500);
    choose(l, 3);
    choose(l, 5);
    choose(l, 5);  // un-chosen: nothing was charged, nothing is refunded
    EXPECT_EQ(coins(), 500);
    EXPECT_EQ(l->chosenCost, 200);
    start(l);
    // Only item 3 is left in the choice, so 500 - 200 = 300 remain.
    EXPECT_EQ(coins(), 300);
    EXPECT_EQ(chosen(), std::vector<int>{3});
    EXPECT_TRUE(l->started);
    choose(l, 6);
    EXPECT_FALSE(marked(l, 6)) << "no toggling once started";
    EXPECT_EQ(coins(), 300);
}

TEST_F(ChooseItemTest, AStartFromTheMapPlaysTheTransitionAndEntersTheStage) {
    ChooseItemLayer* l = open(2, 0);
    mc::Scene* map = scene();
    // Drops the sounds made while opening, so the list below holds only those of the press.
    mc::SoundService::instance().clearEvents();
    start(l);
    GameInLoadingLayer* t = transition();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getZOrder(), ChooseItemLayer::kTransitionZ);
    EXPECT_TRUE(l->clickStatus);
    // Both clicks belong to the one press made so far.
    EXPECT_EQ(sounds("playEffect"), (std::vector<std::string>{"click.mp3", "click.mp3"}));
    start(l);
    int transitions = 0;
    for (mc::Node* c : scene()->getChildren()) transitions += dynamic_cast<GameInLoadingLayer*>(c) != nullptr;
    EXPECT_EQ(transitions, 1) << "a second press is ignored";
    // Lets the transition finish and replace the scene. The old map pointer is only compared
    // afterwards and not used, since its scene may be gone by then.
    runFor(0.6);
    EXPECT_NE(scene(), map);
    EXPECT_NE(scene()->getChildByTag(HelloWorld::kTag), nullptr);
}

TEST_F(ChooseItemTest, AStartFromInsideAStageReplacesTheSceneAtOnce) {
    mc::Scene* s = runScene();
    mc::RefPtr<mc::Scene> keep(s);  // looked at after the replacement released it
    // An empty layer with this tag is enough to make the overlay take the scene for a running
    // stage, and so to skip the transition.
    s->addChild(mc::Layer::create(), 0, ChooseItemLayer::kStageTag);
    ChooseItemLayer* l = open(2, 0);
    start(l);
    EXPECT_EQ(transition(), nullptr);
    EXPECT_EQ(s->getChildByTag(ChooseItemLayer::kTag), nullptr) << "the overlay removed itself";
    EXPECT_NE(scene(), s);
    EXPECT_NE(scene()->getChildByTag(HelloWorld::kTag), nullptr);
}

TEST_F(ChooseItemTest, TheStartRemovesTheTutorialOverlay) {
    mc::Scene* s = runScene();
    s->addChild(mc::Layer::create(), 11, ChooseItemLayer::kTutorialTag);
    ChooseItemLayer* l = open(1, 0);
    // The handler is called directly and needs no sender. The tutorial is found by its tag, so a
    // plain layer can take its place.
    l->myNotification5(nullptr);
    EXPECT_EQ(s->getChildByTag(ChooseItemLayer::kTutorialTag), nullptr);
}

TEST_F(ChooseItemTest, WhileTouchIsForbiddenOnlyItemThreeCanBeChosen) {
    // 1000 coins cover items 3 and 2 together (200 + 400), so a refusal here can only come from
    // the ban.
    ChooseItemLayer* l = open(2, 1000);
    l->ForbidTouch(true);
    choose(l, 2);
    EXPECT_FALSE(marked(l, 2));
    start(l);
    EXPECT_EQ(transition(), nullptr);
    close(l);
    EXPECT_EQ(scene()->getChildByTag(ChooseItemLayer::kTag), l) << "close is ignored too";
    // The order matters: item 2 was refused before this tap and is accepted after it.
    choose(l, 3);
    EXPECT_TRUE(marked(l, 3));
    EXPECT_FALSE(l->clickStatus) << "choosing item 3 lifts the ban";
    choose(l, 2);
    EXPECT_TRUE(marked(l, 2));
}

TEST_F(ChooseItemTest, WhileTouchIsForbiddenAChosenItemThreeStaysChosen) {
    ChooseItemLayer* l = open(2, 1000);
    choose(l, 3);
    l->ForbidTouch(true);
    // Without the ban this second tap would take the item out of the choice. Under the ban it does
    // nothing, and the ban stays, because only newly choosing item 3 lifts it.
    choose(l, 3);
    EXPECT_TRUE(marked(l, 3));
    EXPECT_TRUE(l->clickStatus);
}

TEST_F(ChooseItemTest, CloseRemovesTheOverlayAndChargesNothing) {
    ChooseItemLayer* l = open(2, 500);
    choose(l, 3);
    // The choice is kept in the status and not in the overlay, so it outlives the close. It is
    // emptied when the next overlay opens.
    close(l);
    EXPECT_EQ(scene()->getChildByTag(ChooseItemLayer::kTag), nullptr);
    EXPECT_EQ(coins(), 500);
    EXPECT_EQ(chosen(), std::vector<int>{3}) << "closing leaves the choice as it was";
}

TEST_F(ChooseItemTest, CloseOverTheStageMapLiftsItsTouchBan) {
    // Runs the real map scene first; open then adds the overlay to it, where close can find the
    // map.
    runScene(SelectStageScene::scene());
    auto* map = dynamic_cast<SelectStageScene*>(scene()->getChildByTag(SelectStageScene::kTag));
    ASSERT_NE(map, nullptr);
    map->ForBidTouch(true);
    ChooseItemLayer* l = open(2, 0);
    close(l);
    EXPECT_FALSE(map->isTouchForbidden());
}

// A choice left over from a closed overlay must not reach the stage unpaid.
TEST_F(ChooseItemTest, ANewOverlayStartsWithAnEmptyChoice) {
    ChooseItemLayer* first = open(2, 500);
    choose(first, 3);
    close(first);
    ChooseItemLayer* second = open(2, 500);
    EXPECT_FALSE(marked(second, 3));
    EXPECT_TRUE(chosen().empty());
    // The start is free because the choice is empty. Had item 3 been carried over, it would have
    // reached the stage without its 200 coins being paid.
    start(second);
    EXPECT_EQ(coins(), 500);
    EXPECT_TRUE(chosen().empty());
}

TEST_F(ChooseItemTest, CloseIsIgnoredWhileTheTutorialShows) {
    mc::Scene* s = runScene();
    mc::Layer* tutorial = mc::Layer::create();
    s->addChild(tutorial, 11, ChooseItemLayer::kTutorialTag);
    ChooseItemLayer* l = open(1, 0);
    close(l);
    EXPECT_EQ(s->getChildByTag(ChooseItemLayer::kTag), l);
    // Once the tutorial is gone the same press works, so the overlay looks for it at each press
    // and not only when it opens.
    tutorial->removeFromParent();
    close(l);
    EXPECT_EQ(s->getChildByTag(ChooseItemLayer::kTag), nullptr);
}

TEST_F(ChooseItemTest, TheOverlaySwallowsTouchesMeantForTheScreenBelow) {
    ChooseItemLayer* l = open(2, 0);
    // Returning true claims the touch. Null arguments will do, because the answer does not depend
    // on where the touch falls.
    EXPECT_TRUE(l->ccTouchBegan(nullptr, nullptr));
    EXPECT_EQ(plugin.count(PluginCall('a', 12, 2, 2000)), 1) << "first play of the run";
}

}  // namespace
