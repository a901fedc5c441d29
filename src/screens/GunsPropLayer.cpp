/*
 * Sells items for coins on a board over the running scene, and holds the board, coin bar and
 * lookup helpers that the coin shop uses too. A tap goes from an item picture or its buy button
 * through menuBuyItemCallback to BuyItem, which looks the number up in kItems and the configured
 * prices, then moves coins and items in CGameStatusMgr. While touchForbidden is set through
 * ForbidTouch, buying, the gift and closing do nothing but click. onEnter and menuCloseCallback
 * take and lift the map's ban, so their conditions must be kept in step.
 */
#include "screens/GunsPropLayer.h"

#include <climits>
#include <vector>

#include "app/SceneFlow.h"
#include "bridge/CJniCALLMgr.h"
#include "common/CAudioMgr.h"
#include "common/CGamePublic.h"
#include "common/Checked.h"
#include "data/CConfigFileMgr.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/LabelAtlas.h"
#include "engine/MenuItem.h"
#include "progress/CGameStatusMgr.h"
#include "screens/GetMoneyLayer.h"
#include "screens/SelectStageScene.h"
#include "ui/StageArt.h"
#include "ui/WordsLayer.h"

namespace {

const char* const kClick = "click.mp3";
constexpr int kMenuZ = 200;
constexpr int kDailyTaskBoughtInMall = 1;  // daily-task event type
constexpr int kNormalItemAward = 3;        // award kind of the message layer
constexpr int kGiftPackAward = 2;

struct MallItem {
    const char* picture;
    const char* name;
    float x;
    const char* buy;
    const char* buyPressed;
    int normalItem;
    int statistics;  // the value of the purchase's statistics message
};

// Row n - 1 describes mall item n. The last two numbers are the normal item it gives and its
// statistics value: mall item 2 gives normal item 6 and sends 1. Prices and amounts come from the
// shop data, not from here.
const MallItem kItems[GunsPropLayer::kItemCount] = {
    {"level_shop_MallItemRainbow.png", "level_shop_MallItemRainbowName.png", 105.f, "level_shop_MallBtnBuy1_1.png",
     "level_shop_MallBtnBuy1_2.png", 3, 2},
    {"level_shop_MallItemReversal.png", "level_shop_MallItemReversalName.png", 205.f, "level_shop_MallBtnBuy1_1.png",
     "level_shop_MallBtnBuy1_2.png", 6, 1},
    {"level_shop_MallItemLaser.png", "level_shop_MallItemLaserName.png", 305.f, "level_shop_MallBtnBuy1_1.png",
     "level_shop_MallBtnBuy1_2.png", 7, 3},
    {"level_shop_MallItemMeteorolite.png", "level_shop_MallItemMeteoroliteName.png", 405.f,
     "level_shop_MallBtnBuy2_1.png", "level_shop_MallBtnBuy2_2.png", 9, 3},
};
constexpr float kItemY = 121.f;

// Range check for mall numbers: 1 to 4 map to rows 0 to 3, while 0 or 5 gives null, which the
// callers turn into 0 or a refusal.
const MallItem* ItemOf(int n) { return n >= 1 && n <= GunsPropLayer::kItemCount ? &kItems[n - 1] : nullptr; }

void ShowNotice(WordsLayer* words) {
    if (mc::Node* scene = shopscreen::RunningScene()) scene->addChild(words, GunsPropLayer::kNoticeZ);
}

}  // namespace

// ---- parts shared with the coin shop

mc::Node* shopscreen::RunningScene() { return mc::Director::instance().getRunningScene(); }

// Returns the board as a child of the layer, an empty sprite if its art is missing, because
// callers use it unchecked. It starts at y 640, 400 above its place, drops to 240 in 0.3 s, then
// bounces to 255, 240, 247 and back to 240 in four steps of 0.075 s, 0.6 s in all.
mc::Sprite* shopscreen::AddMaskAndBoard(mc::Layer* layer) {
    CAudioMgr::instance().PlayEffect("WindowSlide.mp3");
    if (mc::Sprite* mask = AddPicture(layer, "Mask.png", mc::Vec2(400.f, 240.f), 0)) mask->setOpacity(180);
    mc::Sprite* board = stageart::MakeSprite("ui_Shop_Bg.png");
    if (!board) board = mc::Sprite::create();
    board->setPosition(400.f, 640.f);
    layer->addChild(board, 1);
    board->runAction(mc::Sequence::create(
        mc::MoveTo::create(0.3f, mc::Vec2(400.f, 240.f)), mc::MoveBy::create(0.075f, mc::Vec2(0.f, 15.f)),
        mc::MoveBy::create(0.075f, mc::Vec2(0.f, -15.f)), mc::MoveBy::create(0.075f, mc::Vec2(0.f, 7.f)),
        mc::MoveBy::create(0.075f, mc::Vec2(0.f, -7.f))));
    return board;
}

mc::LabelAtlas* shopscreen::AddCoinBar(mc::Sprite* board) {
    AddPicture(board, "level_shop_ShowCoin.png", mc::Vec2(board->getContentSize().width / 2.f, 327.f));
    mc::LabelAtlas* label = mc::LabelAtlas::create("0", "level_font_CoinNum.png", 16, 21, '0');
    if (!label) return nullptr;
    label->setAnchorPoint(mc::Vec2(0.f, 0.5f));
    label->setPosition(165.f, 327.f);
    board->addChild(label, 300);
    SetCoinText(label);
    return label;
}

void shopscreen::SetCoinText(mc::LabelAtlas* label) {
    if (!label) return;
    char text[32] = {};
    CGamePublic::GenerateSymbools(text, sizeof text, CGameStatusMgr::instance().GetCoinNum());
    // The timers call this each second; comparing first leaves the label alone while the number is
    // unchanged.
    if (label->getString() != text) label->setString(text);
}

// ---- the item mall

int GunsPropLayer::NormalItemOf(int n) {
    const MallItem* item = ItemOf(n);
    return item ? item->normalItem : 0;
}

int GunsPropLayer::StatisticsValueOf(int n) {
    const MallItem* item = ItemOf(n);
    return item ? item->statistics : 0;
}

GunsPropLayer* GunsPropLayer::create() {
    auto* layer = new GunsPropLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool GunsPropLayer::init() {
    board = shopscreen::AddMaskAndBoard(this);
    AddBoardParts();
    AddItems();
    touchForbidden = false;
    // Polling also picks up coins added by the coin shop while it covers the mall.
    schedule(schedule_selector(GunsPropLayer::CheckCoinScheduleSelector), 1.f);
    // Every touch is taken and none swallowed: the buttons are menus, which go first.
    setTouchMode(mc::TouchMode::OneByOne);
    setTouchPriority(1);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

void GunsPropLayer::onEnter() {
    mc::Layer::onEnter();
    // The ban is taken on entering rather than in init, when the layer isn't on the scene yet; the
    // flag keeps a second entry from taking it again.
    if (bannedBelow_) return;
    bannedBelow_ = true;
    // A stage bans itself before opening the mall; the stage map is banned here, unless the
    // item choice over it already holds the map's ban.
    mc::Node* scene = shopscreen::RunningScene();
    if (!scene || scene->getChildByTag(kItemChoiceTag)) return;
    if (auto* map = dynamic_cast<SelectStageScene*>(scene->getChildByTag(kMapTag))) map->ForBidTouch(true);
}

void GunsPropLayer::AddBoardParts() {
    const float mid = board->getContentSize().width / 2.f;
    shopscreen::AddPicture(board, "level_shop_MallTitle.png", mc::Vec2(mid, 393.f));
    coinLabel = shopscreen::AddCoinBar(board);
    shopscreen::AddPicture(board, "level_shop_MallItemBg1.png", mc::Vec2(mid, 250.f));
    shopscreen::AddPicture(board, "level_shop_MallItemBg2.png", mc::Vec2(mid, 115.f));

    auto* close = mc::MenuItemImage::create("ui_shop_close.png", "ui_shop_close_1.png", this,
                                            menu_selector(GunsPropLayer::menuCloseCallback));
    close->setPosition(466.f, 364.f);
    auto* gift = mc::MenuItemImage::create("level_shop_MallBtnBuy_1.png", "level_shop_MallBtnBuy_2.png", this,
                                           menu_selector(GunsPropLayer::menuPropsCallback));
    gift->setPosition(398.f, 220.f);
    buttonMenu = mc::Menu::create(close, gift);
    board->addChild(buttonMenu, kMenuZ);
}

void GunsPropLayer::AddItems() {
    itemMenu = mc::Menu::create();
    board->addChild(itemMenu, kMenuZ);
    for (int n = 1; n <= kItemCount; ++n) {
        const MallItem& it = kItems[n - 1];
        auto* item =
            mc::MenuItemImage::create(it.picture, it.picture, this, menu_selector(GunsPropLayer::menuBuyItemCallback));
        item->setTag(n);
        item->setPosition(it.x, kItemY);
        itemMenu->addChild(item);
        const mc::Size size = item->getContentSize();
        if (mc::Sprite* name = shopscreen::AddPicture(item, it.name, mc::Vec2(size.width / 2.f, size.height - 15.f))) {
            name->setAnchorPoint(mc::Vec2(0.5f, 0.f));
        }
        auto* buy =
            mc::MenuItemImage::create(it.buy, it.buyPressed, this, menu_selector(GunsPropLayer::menuBuyItemCallback));
        buy->setTag(kBuyButtonTagBase + n);
        buy->setAnchorPoint(mc::Vec2(0.5f, 0.f));
        buy->setPosition(size.width / 2.f, -15.f);
        // The buy button needs a menu of its own because it hangs on the item picture, not
        // directly on itemMenu.
        item->addChild(mc::Menu::create(buy), kMenuZ);
    }
}

void GunsPropLayer::CheckCoinScheduleSelector(float) { RefreshCoinLabel(); }

void GunsPropLayer::RefreshCoinLabel() { shopscreen::SetCoinText(coinLabel); }

void GunsPropLayer::menuBuyItemCallback(mc::Ref* sender) {
    auto* button = dynamic_cast<mc::Node*>(sender);
    if (!button) return;
    const int tag = button->getTag();
    // Folds both kinds of tag into the mall number: 103 becomes 3, and 3 stays 3. This needs
    // kItemCount to stay below kBuyButtonTagBase.
    BuyItem(tag > kBuyButtonTagBase ? tag - kBuyButtonTagBase : tag);
}

// Refusals come first and change neither coins nor items; after them the price is taken, the items
// are added and the result is shown.
bool GunsPropLayer::BuyItem(int n) {
    CAudioMgr::instance().PlayEffect(kClick);
    // Banned while the coin shop is open over the mall, whose board hides these buttons.
    if (touchForbidden) return false;
    const MallItem* item = ItemOf(n);
    const auto& prices = CConfigFileMgr::instance().GetShopInfo().mallPrices;
    auto entry = prices.find(n);
    if (!item || entry == prices.end()) return false;
    const int price = entry->second.money;
    const int amount = entry->second.diamond;
    CGameStatusMgr& status = CGameStatusMgr::instance();
    // Having exactly the price is enough: 300 coins buy a pack that costs 300, 299 do not.
    if (status.GetCoinNum() < price) {
        if (WordsLayer* words = WordsLayer::create()) {
            ShowNotice(words);
            words->ShowNoMoney();
        }
        if (mc::Node* scene = shopscreen::RunningScene()) {
            // The coin shop goes in at 1000, under the message at 10000, and its onEnter then bans
            // the screen it finds below.
            if (GetMoneyLayer* shop = GetMoneyLayer::create()) scene->addChild(shop, kCoinShopZ);
        }
        return false;
    }
    status.AddCoin(-price);
    CJniCALLMgr& plugin = CJniCALLMgr::instance();
    plugin.SendAdsEvent(12, 5, kBoughtEvent);
    status.SendEvent(kDailyTaskBoughtInMall, 1, 0);
    // Added as long long, because a count near the int limit would overflow: 2147483640 + 10 is
    // 2147483650, past 2147483647. Saturate then brings the sum back for storing.
    const long long count = static_cast<long long>(status.GetNormalItemNum(item->normalItem)) + amount;
    status.UpdateNormalItemNum(item->normalItem, Saturate(count));
    mc::Node* scene = shopscreen::RunningScene();
    const bool inStage = scene && scene->getChildByTag(kStageTag);
    plugin.SendAdsEvent(12, item->statistics, inStage ? kBoughtInStageEvent : kBoughtElsewhereEvent);
    if (WordsLayer* words = WordsLayer::create()) {
        ShowNotice(words);
        AwardInfo bought;
        bought.type = kNormalItemAward;
        bought.id = item->normalItem;
        bought.number = amount;
        words->ShowOtherItemInfo(std::vector<AwardInfo>{bought});
    }
    RefreshCoinLabel();
    return true;
}

void GunsPropLayer::menuPropsCallback(mc::Ref*) {
    CAudioMgr::instance().PlayEffect(kClick);
    if (touchForbidden) return;
    CGameStatusMgr::instance().GetStagePassGift();
    if (WordsLayer* words = WordsLayer::create()) {
        ShowNotice(words);
        words->ShowAwardInfo(kGiftPackAward);
    }
}

void GunsPropLayer::menuCloseCallback(mc::Ref*) {
    CAudioMgr::instance().PlayEffect(kClick);
    // Closing is refused too while banned, so the mall can't go away under a coin shop that still
    // has to lift its ban.
    if (touchForbidden) return;
    mc::Node* scene = shopscreen::RunningScene();
    if (scene) {
        // Null when the running scene has no map. The search for another mall must skip this one,
        // which is still a child of the scene; otherwise it would find itself and the map would
        // stay banned.
        auto* map = dynamic_cast<SelectStageScene*>(scene->getChildByTag(kMapTag));
        // The map's ban stays while another screen over it still holds it.
        const bool mapHeld = scene->getChildByTag(kItemChoiceTag) || shopscreen::FindOnScene<GunsPropLayer>(this) ||
                             shopscreen::FindOnScene<GetMoneyLayer>(this);
        if (map && !mapHeld) map->ForBidTouch(false);
        sceneflow::ItemMallClosed(scene);
    }
    // The scene is told of the closing while the mall is still attached; removal comes last since
    // it may destroy this object.
    removeFromParent();
}

bool GunsPropLayer::ccTouchBegan(mc::Touch*, mc::Event*) { return true; }
