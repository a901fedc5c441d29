// The item mall and the coin shop: buying with and without coins, the notices, the counts in
// the status, the gift pack, the coin packs, the touch bans they set and lift, and opening them
// from the stage map, from the item choice and from inside a stage.
#include <string>
#include <vector>

#include "engine/LabelAtlas.h"
#include "screens/ChooseItemLayer.h"
#include "screens/GetMoneyLayer.h"
#include "screens/GunsPropLayer.h"
#include "screens/MenuFixture.h"
#include "screens/SelectStageScene.h"
#include "stage/HelloWorld.h"
#include "ui/WordsLayer.h"

namespace {

using menutest::MenuTest;
using menutest::PluginCall;

// The game's prices: mall items 1 to 3 cost 150 coins for 3, item 4 costs 300 for 2; the coin
// packs give 300, 800 and 2000 coins.
// Every test starts with none of the four mall items in stock (a new player owns a few).
class ShopTest : public MenuTest {
protected:
    // The stock is emptied after the base set-up, so the tests can compare stocks with plain
    // numbers: a purchase of 3 shows as 3, whatever a new player owns.
    void SetUp() override {
        MenuTest::SetUp();
        emptyMallStock();
    }
    // Walks the mall numbers 1 to kItemCount and lets the mall translate each into the normal item
    // it sells, since the status counts stock by normal item. The counts live in the status
    // singleton, so a test that resets the status has to call this again.
    static void emptyMallStock() {
        for (int n = 1; n <= GunsPropLayer::kItemCount; ++n) status().UpdateNormalItemNum(GunsPropLayer::NormalItemOf(n), 0);
    }
    static CGameStatusMgr& status() { return CGameStatusMgr::instance(); }
    static int coins() { return status().GetCoinNum(); }
    // The status is given a difference, not a total, so the difference may be negative: going from
    // 1000 coins to 150 adds -850.
    static void setCoins(int n) { status().AddCoin(n - status().GetCoinNum()); }
    // Takes the normal item's id, not the mall number: mall item 1 is counted under id 3, mall
    // item 4 under id 9.
    static int stock(int id) { return status().GetNormalItemNum(id); }

    // Keeps a scene that already runs, so the mall or the coin shop can open over the map or a
    // stage. A new scene is started just when there is none, as after director().end().
    mc::Scene* sceneOrNew() { return scene() ? scene() : runScene(); }

    // Returns with the board at rest, so that the positions of its buttons no longer change when a
    // test taps them. The caller gets a plain pointer that must not be used once the mall has
    // closed or the scene has ended.
    GunsPropLayer* openMall(int z = 1000) {
        GunsPropLayer* mall = GunsPropLayer::create();
        sceneOrNew()->addChild(mall, z);
        runFor(0.7);  // the board's slide and bounce
        return mall;
    }
    GetMoneyLayer* openCoinShop(int z = 1000) {
        GetMoneyLayer* shop = GetMoneyLayer::create();
        sceneOrNew()->addChild(shop, z);
        runFor(0.7);
        return shop;
    }

    static mc::Node* mallItem(GunsPropLayer* m, int n) { return m->itemMenu->getChildByTag(n); }
    // The button is not a direct child of the item: it sits in a menu among the item's children,
    // tagged kBuyButtonTagBase plus the mall number. The first menu found decides the result, and
    // an item without a menu gives null.
    static mc::Node* buyButton(GunsPropLayer* m, int n) {
        for (mc::Node* c : mallItem(m, n)->getChildren()) {
            if (auto* menu = dynamic_cast<mc::Menu*>(c)) return menu->getChildByTag(GunsPropLayer::kBuyButtonTagBase + n);
        }
        return nullptr;
    }
    // The close button and the gift pack are found by place, as first and last child of the button
    // menu. A button added before the one or after the other would make these two helpers return
    // the wrong node.
    static mc::Node* mallClose(GunsPropLayer* m) { return m->buttonMenu->getChildren().front(); }
    static mc::Node* giftPack(GunsPropLayer* m) { return m->buttonMenu->getChildren().back(); }
    static mc::Node* pack(GetMoneyLayer* s, int n) { return s->menu->getChildByTag(n); }
    static mc::Node* shopClose(GetMoneyLayer* s) { return s->menu->getChildByTag(GetMoneyLayer::kCloseTag); }

    // Looks at the direct children of the scene and no deeper, in child order. An empty result
    // therefore means that no such layer stands on the scene itself, which is how the tests see
    // that a window has closed.
    template <class T>
    std::vector<T*> onScene() const {
        std::vector<T*> found;
        for (mc::Node* c : scene()->getChildren()) {
            if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
        }
        return found;
    }
    // Counts the recorded calls whose first field is 'a', whatever their numbers; each comparison
    // adds 0 or 1.
    int adsCalls() const {
        int n = 0;
        for (const PluginCall& c : plugin.calls) n += std::get<0>(c) == 'a';
        return n;
    }
    // Gives null when the scene has no child with the map's tag or that child is of another type,
    // so callers assert the pointer before using it.
    SelectStageScene* runMap() {
        runScene(SelectStageScene::scene());
        return dynamic_cast<SelectStageScene*>(scene()->getChildByTag(SelectStageScene::kTag));
    }
};

// One row ties a mall number to everything its purchase must change. The statistics value has to
// be listed because it does not follow the mall number: item 1 reports 2, item 2 reports 1, and
// items 3 and 4 both report 3.
struct MallCase {
    int n;           // mall item
    int normalItem;  // what it sells
    int price;
    int amount;
    int statistics;  // the value of the (12, k, 1069/1070) message
};

const MallCase kMallCases[] = {{1, 3, 150, 3, 2}, {2, 6, 150, 3, 1}, {3, 7, 150, 3, 3}, {4, 9, 300, 2, 3}};

// Each round buys twice, once by the picture and once by the button. For item 1 the stock goes 0,
// 3, 6 and the coins 1000, 850, 700; for item 4 the stock goes 0, 2, 4 and the coins 1000, 700,
// 400.
TEST_F(ShopTest, TheItemPictureAndItsBuyButtonBuyTheSamePack) {
    for (const MallCase& c : kMallCases) {
        setCoins(1000);
        GunsPropLayer* mall = openMall();
        const int before = stock(c.normalItem);
        // The whole call list is compared below, so anything recorded before the first tap has to
        // go.
        plugin.calls.clear();
        tapNode(mallItem(mall, c.n));
        EXPECT_EQ(stock(c.normalItem), before + c.amount) << c.n;
        EXPECT_EQ(coins(), 1000 - c.price) << c.n;
        tapNode(buyButton(mall, c.n));
        EXPECT_EQ(stock(c.normalItem), before + 2 * c.amount) << c.n;
        EXPECT_EQ(coins(), 1000 - 2 * c.price) << c.n;
        // A purchase reports two messages in this order: the fixed (12, 5, 1081), then the item's
        // own value under 1069. Two purchases must give exactly this pair twice.
        const std::vector<PluginCall> one = {PluginCall('a', 12, 5, 1081), PluginCall('a', 12, c.statistics, 1069)};
        std::vector<PluginCall> both = one;
        both.insert(both.end(), one.begin(), one.end());
        EXPECT_EQ(plugin.calls, both) << c.n;
        for (int other = 1; other <= 4; ++other) {
            if (other != c.n) {
                EXPECT_EQ(stock(GunsPropLayer::NormalItemOf(other)), 0) << c.n << " sold " << other;
            }
        }
        // Ending the scene makes the next round open its mall on a new one. The stock is emptied
        // last, because a freshly loaded player owns a few of the items and the check of the other
        // items expects 0.
        director().end();
        status().Reset();
        CUserDataMgr::instance().LoadData();
        emptyMallStock();
    }
}

// 400 coins less the 300 of item 4 leave 100. As the coins suffice, the notice of the bought items
// appears alone, with no coin shop beside it.
TEST_F(ShopTest, APurchaseShowsTheBoughtItemsAndUpdatesTheCoinBar) {
    setCoins(400);
    GunsPropLayer* mall = openMall();
    EXPECT_EQ(mall->coinLabel->getString(), "400");
    EXPECT_FLOAT_EQ(mall->board->getPositionY(), 240.f) << "the board settles after its bounce";
    tapNode(buyButton(mall, 4));
    EXPECT_EQ(mall->coinLabel->getString(), "100");
    std::vector<WordsLayer*> notices = onScene<WordsLayer>();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]->getZOrder(), GunsPropLayer::kNoticeZ);
    EXPECT_EQ(notices[0]->total, 1) << "one line: the bought items";
    EXPECT_TRUE(onScene<GetMoneyLayer>().empty());
}

// The coins change through the status, without a call to the mall, so the bar can reach 10 + 90 =
// 100 only if the mall refreshes it by itself.
TEST_F(ShopTest, TheMallCoinBarFollowsCoinsGainedElsewhereWithinASecond) {
    setCoins(10);
    GunsPropLayer* mall = openMall();
    status().AddCoin(90);
    runFor(1.0);
    EXPECT_EQ(mall->coinLabel->getString(), "100");
}

// The boundary of the price check: 300 coins against a price of 300 must still buy, so a strict
// "more than the price" would fail here.
TEST_F(ShopTest, ExactlyThePriceIsEnoughAndLeavesNoCoins) {
    setCoins(300);
    GunsPropLayer* mall = openMall();
    EXPECT_TRUE(mall->BuyItem(4));
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(stock(9), 2);
}

// 149 coins are one short of the price of 150. The refusal must leave coins and stock as they
// were, and the coin shop it opens bans the mall until it closes.
TEST_F(ShopTest, TooFewCoinsShowTheNoticeAndOpenTheCoinShopOverABannedMall) {
    setCoins(149);
    GunsPropLayer* mall = openMall();
    plugin.calls.clear();
    tapNode(buyButton(mall, 1));
    EXPECT_EQ(coins(), 149);
    EXPECT_EQ(stock(3), 0);
    EXPECT_EQ(adsCalls(), 0) << "nothing bought, nothing reported";
    std::vector<WordsLayer*> notices = onScene<WordsLayer>();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]->getZOrder(), GunsPropLayer::kNoticeZ);
    EXPECT_EQ(notices[0]->total, 1);
    std::vector<GetMoneyLayer*> shops = onScene<GetMoneyLayer>();
    ASSERT_EQ(shops.size(), 1u);
    EXPECT_EQ(shops[0]->getZOrder(), GunsPropLayer::kCoinShopZ);

    // The mall under the coin shop answers nothing: no purchase, no gift, no close.
    EXPECT_TRUE(mall->IsTouchForbidden());
    // With 1000 coins the price no longer stands in the way, so the refusals below can come only
    // from the ban. The callbacks are called directly, which shows that they check the ban
    // themselves.
    setCoins(1000);
    EXPECT_FALSE(mall->BuyItem(2));
    mall->menuPropsCallback(nullptr);
    mall->menuCloseCallback(nullptr);
    EXPECT_EQ(coins(), 1000);
    EXPECT_EQ(stock(3), 0);
    EXPECT_EQ(stock(6), 0);
    EXPECT_EQ(mall->getParent(), scene());

    runFor(0.7);
    tapNode(shopClose(shops[0]));
    EXPECT_TRUE(onScene<GetMoneyLayer>().empty());
    EXPECT_FALSE(mall->IsTouchForbidden()) << "the coin shop gives the touch back to the mall";
    tapNode(buyButton(mall, 1));
    EXPECT_EQ(stock(3), 3);
}

TEST_F(ShopTest, EveryPurchaseCountsForTheDailyTaskOfBuyingInTheMall) {
    // Group 4 holds task 19: buy 2 items in the mall.
    status().SaveLastedIndex(4);
    setCoins(1000);
    GunsPropLayer* mall = openMall();
    // Reads the progress anew at each call. The task group is saved before this, because at()
    // throws when there is no entry 19.
    const auto progress = [] { return status().GetDailyTaskProgress().at(19).progress; };
    EXPECT_EQ(progress(), 0);
    mall->BuyItem(1);
    EXPECT_EQ(progress(), 1);
    mall->BuyItem(4);
    EXPECT_EQ(progress(), 2);
    // The two purchases left 1000 - 150 - 300 = 550 coins, enough for another item 4, so the coins
    // are taken away to force a refusal.
    setCoins(0);
    mall->BuyItem(4);
    EXPECT_EQ(progress(), 2) << "a refused purchase counts nothing";
}

TEST_F(ShopTest, APurchaseDuringAStageIsReportedAsSuch) {
    struct Case {
        bool inStage;
        int event;
    };
    for (const Case& c : {Case{true, 1070}, Case{false, 1069}}) {
        mc::Scene* s = runScene();
        // A plain layer with the stage's tag is enough for the purchase to be reported under 1070
        // instead of 1069; no real stage has to run.
        if (c.inStage) s->addChild(mc::Layer::create(), 0, HelloWorld::kTag);
        setCoins(150);
        GunsPropLayer* mall = openMall(10);
        plugin.calls.clear();
        mall->BuyItem(2);
        EXPECT_EQ(plugin.calls, (std::vector<PluginCall>{PluginCall('a', 12, 5, 1081), PluginCall('a', 12, 1, c.event)}))
            << c.inStage;
        director().end();
    }
}

// One press gives 4 each of items 3, 6 and 7 and 2 of item 9. The second press doubles these
// counts, so the gift is not limited to once.
TEST_F(ShopTest, TheGiftPackGivesTheWholeGiftAtEveryPress) {
    GunsPropLayer* mall = openMall();
    setCoins(50);
    tapNode(giftPack(mall));
    EXPECT_EQ(stock(3), 4);
    EXPECT_EQ(stock(6), 4);
    EXPECT_EQ(stock(7), 4);
    EXPECT_EQ(stock(9), 2);
    EXPECT_EQ(coins(), 50) << "the gift costs nothing";
    std::vector<WordsLayer*> notices = onScene<WordsLayer>();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]->total, 4) << "the item pack's four lines";
    EXPECT_EQ(notices[0]->getZOrder(), GunsPropLayer::kNoticeZ);
    tapNode(giftPack(mall));
    EXPECT_EQ(stock(3), 8);
    EXPECT_EQ(stock(6), 8);
    EXPECT_EQ(stock(7), 8);
    EXPECT_EQ(stock(9), 4);
    mall->ForbidTouch(true);
    mall->menuPropsCallback(nullptr);
    EXPECT_EQ(stock(3), 8) << "nothing while the mall is banned";
}

TEST_F(ShopTest, TheMallFromTheMapBansItUntilClosedAndIgnoresTheBackKey) {
    SelectStageScene* map = runMap();
    ASSERT_NE(map, nullptr);
    runFor(0.5);
    // The sound list is compared exactly, click before slide, so sounds played while the map
    // opened are dropped first.
    mc::SoundService::instance().clearEvents();
    map->menuShopCallback(nullptr);
    std::vector<GunsPropLayer*> malls = onScene<GunsPropLayer>();
    ASSERT_EQ(malls.size(), 1u);
    EXPECT_EQ(malls[0]->getZOrder(), 1000);
    EXPECT_EQ(sounds("playEffect"), (std::vector<std::string>{"click.mp3", "WindowSlide.mp3"}));
    EXPECT_TRUE(map->isTouchForbidden());
    runFor(0.7);

    // Under the mall the stage strip and the shop button answer nothing.
    tapNode(map->stageButton(1));
    EXPECT_EQ(scene()->getChildByTag(ChooseItemLayer::kTag), nullptr);
    map->menuShopCallback(nullptr);
    EXPECT_EQ(onScene<GunsPropLayer>().size(), 1u);
    back();
    EXPECT_EQ(scene()->getChildByTag(SelectStageScene::kTag), map) << "Back does nothing while the mall is open";

    tapNode(mallClose(malls[0]));
    EXPECT_TRUE(onScene<GunsPropLayer>().empty());
    EXPECT_FALSE(map->isTouchForbidden());
}

TEST_F(ShopTest, TheCoinShopFromTheMapBansItUntilClosed) {
    SelectStageScene* map = runMap();
    ASSERT_NE(map, nullptr);
    map->menuMoneyCallback(nullptr);
    std::vector<GetMoneyLayer*> shops = onScene<GetMoneyLayer>();
    ASSERT_EQ(shops.size(), 1u);
    EXPECT_EQ(shops[0]->getZOrder(), 1000);
    EXPECT_TRUE(map->isTouchForbidden());
    runFor(0.7);
    tapNode(shopClose(shops[0]));
    EXPECT_TRUE(onScene<GetMoneyLayer>().empty());
    EXPECT_FALSE(map->isTouchForbidden());
}

// The bans are nested: the mall holds the map and the coin shop holds the mall. Closing the coin
// shop frees just the layer beneath it, and the map waits for the mall to close.
TEST_F(ShopTest, MallAndCoinShopOverTheMapLeaveItBannedUntilTheMallCloses) {
    SelectStageScene* map = runMap();
    ASSERT_NE(map, nullptr);
    setCoins(0);
    map->menuShopCallback(nullptr);
    GunsPropLayer* mall = onScene<GunsPropLayer>().at(0);
    runFor(0.7);
    mall->BuyItem(1);
    GetMoneyLayer* shop = onScene<GetMoneyLayer>().at(0);
    runFor(0.7);
    tapNode(shopClose(shop));
    EXPECT_TRUE(map->isTouchForbidden()) << "the mall is still open over the map";
    EXPECT_FALSE(mall->IsTouchForbidden());
    tapNode(mallClose(mall));
    EXPECT_FALSE(map->isTouchForbidden());
}

// The item choice is put on the scene by hand and the map banned by hand, so the ban exists before
// the mall opens. Closing the mall must not lift a ban that the item choice still needs.
TEST_F(ShopTest, TheMallOverTheItemChoiceLeavesTheMapBanned) {
    SelectStageScene* map = runMap();
    ASSERT_NE(map, nullptr);
    scene()->addChild(ChooseItemLayer::create(), 0, ChooseItemLayer::kTag);
    map->ForBidTouch(true);
    GunsPropLayer* mall = openMall();
    mall->menuCloseCallback(nullptr);
    EXPECT_TRUE(map->isTouchForbidden()) << "the item choice still holds the map";
}

TEST_F(ShopTest, TheCoinShopFromTheItemChoiceGivesTheTouchBackToIt) {
    SelectStageScene* map = runMap();
    ASSERT_NE(map, nullptr);
    status().setStage(1);
    setCoins(0);
    map->menuChooseBigStageCallback(map->stageButton(1));
    auto* choice = dynamic_cast<ChooseItemLayer*>(scene()->getChildByTag(ChooseItemLayer::kTag));
    ASSERT_NE(choice, nullptr);
    runFor(0.7);
    // With 0 coins the item cannot be paid for, so the choice opens the coin shop over itself and
    // sets clickStatus until that shop closes.
    choice->menuChooseBigStageCallback(choice->itemMenu->getChildByTag(2));  // 400 coins, none owned
    std::vector<GetMoneyLayer*> shops = onScene<GetMoneyLayer>();
    ASSERT_EQ(shops.size(), 1u);
    EXPECT_EQ(shops[0]->getZOrder(), ChooseItemLayer::kCoinShopZ);
    EXPECT_TRUE(choice->clickStatus);
    runFor(0.7);
    tapNode(pack(shops[0], 1));
    EXPECT_EQ(coins(), 300);
    tapNode(shopClose(shops[0]));
    EXPECT_FALSE(choice->clickStatus);
    EXPECT_TRUE(map->isTouchForbidden()) << "the map stays behind the item choice";
}

struct PackCase {
    int n;
    int coins;
};

// Starting from 5 coins tells adding from setting: pack 1 gives 305 and then 605. Both notices are
// still on the scene after the second press, so the later one does not replace the earlier.
TEST_F(ShopTest, EachCoinPackAddsItsCoinsAtEveryPress) {
    for (const PackCase& c : {PackCase{1, 300}, PackCase{2, 800}, PackCase{3, 2000}}) {
        setCoins(5);
        GetMoneyLayer* shop = openCoinShop();
        EXPECT_EQ(shop->coinLabel->getString(), "5");
        tapNode(pack(shop, c.n));
        EXPECT_EQ(coins(), 5 + c.coins) << c.n;
        tapNode(pack(shop, c.n));
        EXPECT_EQ(coins(), 5 + 2 * c.coins) << c.n;
        std::vector<WordsLayer*> notices = onScene<WordsLayer>();
        ASSERT_EQ(notices.size(), 2u) << c.n;
        EXPECT_EQ(notices[0]->total, 1) << "one line: the coins";
        EXPECT_EQ(notices[0]->getZOrder(), GetMoneyLayer::kNoticeZ);
        runFor(1.0);
        EXPECT_EQ(shop->coinLabel->getString(), std::to_string(5 + 2 * c.coins)) << c.n;
        // Ends the scene with its shop and notices, so that the next pack again counts exactly two
        // notices.
        director().end();
    }
}

// In a stage the mall stands over the running stage; the stage is paused and banned until the
// mall closes.
class ShopInStageTest : public ShopTest {
protected:
    // The stage number is set before the scene is built. The result may be null, so callers assert
    // it first.
    HelloWorld* enterStage(int stage) {
        status().setStage(stage);
        runScene(HelloWorld::scene());
        runFor(1.5);  // the curtains open
        return HelloWorld::running();
    }
};

// Follows the mall through a stage: the button opens it with tag 1 at z-order 10 and bans the
// stage, a purchase is reported under 1070, and closing lifts the ban.
TEST_F(ShopInStageTest, TheShopButtonOpensTheMallOverThePausedStage) {
    HelloWorld* stage = enterStage(2);
    ASSERT_NE(stage, nullptr);
    ASSERT_NE(stage->shopButton, nullptr);
    plugin.calls.clear();
    tapNode(stage->shopButton);
    auto* mall = dynamic_cast<GunsPropLayer*>(scene()->getChildByTag(1));
    ASSERT_NE(mall, nullptr);
    EXPECT_EQ(mall->getZOrder(), 10);
    EXPECT_TRUE(stage->touchForbidden);
    EXPECT_EQ(plugin.count(PluginCall('a', 12, 1, 1080)), 1);
    runFor(0.7);
    tapNode(stage->shopButton);
    EXPECT_EQ(onScene<GunsPropLayer>().size(), 1u) << "a second press while the mall is open does nothing";

    setCoins(150);
    plugin.calls.clear();
    tapNode(buyButton(mall, 3));
    EXPECT_EQ(stock(7), 3);
    EXPECT_EQ(plugin.count(PluginCall('a', 12, 3, 1070)), 1);

    // A plain layer with the tutorial tag, placed above the mall, is enough to check that closing
    // the mall also removes a lesson from the scene.
    scene()->addChild(mc::Layer::create(), 11, GunsPropLayer::kTutorialTag);
    tapNode(mallClose(mall));
    EXPECT_TRUE(onScene<GunsPropLayer>().empty());
    EXPECT_EQ(scene()->getChildByTag(GunsPropLayer::kTutorialTag), nullptr) << "closing ends a lesson on screen";
    EXPECT_FALSE(stage->touchForbidden);
}

// The ban and the lost result are set by hand before the mall opens. Closing a mall normally frees
// the stage, as the test above shows, but a lost stage must keep its ban.
TEST_F(ShopInStageTest, ClosingTheMallOverALostStageLeavesItStill) {
    HelloWorld* stage = enterStage(2);
    ASSERT_NE(stage, nullptr);
    stage->ForbidTouch(true);
    stage->result = StageResult::Lost;
    GunsPropLayer* mall = openMall(1000);
    mall->menuCloseCallback(nullptr);
    EXPECT_TRUE(onScene<GunsPropLayer>().empty());
    EXPECT_TRUE(stage->touchForbidden);
}

}  // namespace
