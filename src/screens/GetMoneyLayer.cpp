/*
 * Runs a coin shop over the screen that opened it. onEnter finds that screen with FindBelow and
 * bans its touch; menuCloseCallback repeats the lookup, lifts the ban and removes the layer, so
 * both must choose in the same order. In between, a pack button's tag goes through
 * menuPropsCallback to TakePack, which credits the coins in CGameStatusMgr and shows a message.
 * The coin label is refreshed after a pack and by a one-second timer.
 */
#include "screens/GetMoneyLayer.h"

#include <vector>

#include "common/CAudioMgr.h"
#include "data/CConfigFileMgr.h"
#include "engine/LabelAtlas.h"
#include "engine/MenuItem.h"
#include "progress/CGameStatusMgr.h"
#include "screens/ChooseItemLayer.h"
#include "screens/GunsPropLayer.h"
#include "screens/SelectStageScene.h"
#include "ui/WordsLayer.h"

namespace {

constexpr int kCoinAward = 1;  // award kind of the message layer

struct Pack {
    const char* picture;
    const char* button;
    const char* buttonPressed;
    float x;
};

// Pack n sits at index n - 1, and n is also its button's tag and its key in the shop data, so
// reordering the rows changes which coins a picture gives.
const Pack kPacks[GetMoneyLayer::kPackCount] = {
    {"level_shop_CoinShopItem1.png", "level_shop_CoinShopBtnBuy1_1.png", "level_shop_CoinShopBtnBuy1_2.png", 110.f},
    {"level_shop_CoinShopItem2.png", "level_shop_CoinShopBtnBuy2_1.png", "level_shop_CoinShopBtnBuy2_2.png", 255.f},
    {"level_shop_CoinShopItem3.png", "level_shop_CoinShopBtnBuy3_1.png", "level_shop_CoinShopBtnBuy3_2.png", 400.f},
};
constexpr float kPictureY = 183.f;
constexpr float kButtonY = 99.f;

// The screen the coin shop opened over, from the top: the item choice, the item mall, the map.
// Each of them is banned while the shop is open.
struct Below {
    ChooseItemLayer* itemChoice = nullptr;
    GunsPropLayer* mall = nullptr;
    SelectStageScene* map = nullptr;
};

// Looks the screens up afresh on each call instead of keeping pointers, so one that has gone since
// comes back as null. A tag that belongs to another type gives null too.
Below FindBelow(const mc::Node* self) {
    Below below;
    mc::Node* scene = shopscreen::RunningScene();
    if (!scene) return below;
    below.itemChoice = dynamic_cast<ChooseItemLayer*>(scene->getChildByTag(ChooseItemLayer::kTag));
    below.mall = shopscreen::FindOnScene<GunsPropLayer>(self);
    below.map = dynamic_cast<SelectStageScene*>(scene->getChildByTag(SelectStageScene::kTag));
    return below;
}

}  // namespace

GetMoneyLayer* GetMoneyLayer::create() {
    auto* layer = new GetMoneyLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool GetMoneyLayer::init() {
    board = shopscreen::AddMaskAndBoard(this);
    shopscreen::AddPicture(board, "level_shop_CoinShopTitle.png",
                           mc::Vec2(board->getContentSize().width / 2.f, 393.f));
    coinLabel = shopscreen::AddCoinBar(board);
    AddPacks();
    schedule(schedule_selector(GetMoneyLayer::CheckCoinScheduleSelector), 1.f);
    setTouchMode(mc::TouchMode::OneByOne);
    setTouchPriority(1);
    // Touches are claimed but passed on, so it is the ban set in onEnter, not this handler, that
    // keeps the screen below quiet.
    setSwallowsTouches(false);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

void GetMoneyLayer::onEnter() {
    mc::Layer::onEnter();
    // onEnter can run again if the layer is put back on a scene; the flag keeps the ban to the
    // first time.
    if (bannedBelow_) return;
    bannedBelow_ = true;
    Below below = FindBelow(this);
    // Just the topmost screen found is banned. With the item choice over the map, the map is left
    // alone here.
    if (below.itemChoice) {
        below.itemChoice->ForbidTouch(true);
    } else if (below.mall) {
        below.mall->ForbidTouch(true);
    } else if (below.map) {
        below.map->ForBidTouch(true);
    }
}

void GetMoneyLayer::AddPacks() {
    menu = mc::Menu::create();
    for (int n = 1; n <= kPackCount; ++n) {
        const Pack& p = kPacks[n - 1];
        shopscreen::AddPicture(board, p.picture, mc::Vec2(p.x, kPictureY));
        auto* button =
            mc::MenuItemImage::create(p.button, p.buttonPressed, this, menu_selector(GetMoneyLayer::menuPropsCallback));
        button->setTag(n);
        button->setPosition(p.x, kButtonY);
        menu->addChild(button);
    }
    auto* close = mc::MenuItemImage::create("ui_shop_close.png", "ui_shop_close_1.png", this,
                                            menu_selector(GetMoneyLayer::menuCloseCallback));
    close->setTag(kCloseTag);
    close->setPosition(466.f, 364.f);
    menu->addChild(close);
    board->addChild(menu, 200);
}

void GetMoneyLayer::CheckCoinScheduleSelector(float) { shopscreen::SetCoinText(coinLabel); }

void GetMoneyLayer::menuPropsCallback(mc::Ref* sender) {
    auto* button = dynamic_cast<mc::Node*>(sender);
    if (button) TakePack(button->getTag());
}

bool GetMoneyLayer::TakePack(int n) {
    CAudioMgr::instance().PlayEffect("click.mp3");
    const auto& packs = CConfigFileMgr::instance().GetShopInfo().diamondToCoin;
    auto entry = packs.find(n);
    // A pack the data lacks, or one with zero or negative coins, gives false after nothing but the
    // click.
    if (entry == packs.end() || entry->second.coin <= 0) return false;
    const int coins = entry->second.coin;
    CGameStatusMgr::instance().AddCoin(coins);
    // The coins are already credited, so they don't depend on the message being created. It hangs
    // on the scene, not on this layer, and so isn't removed with the shop.
    if (WordsLayer* words = WordsLayer::create()) {
        if (mc::Node* scene = shopscreen::RunningScene()) scene->addChild(words, kNoticeZ);
        AwardInfo got;
        got.type = kCoinAward;
        got.number = coins;
        words->ShowOtherItemInfo(std::vector<AwardInfo>{got});
    }
    shopscreen::SetCoinText(coinLabel);
    return true;
}

void GetMoneyLayer::menuCloseCallback(mc::Ref*) {
    CAudioMgr::instance().PlayEffect("click.mp3");
    Below below = FindBelow(this);
    if (below.itemChoice) {
        below.itemChoice->ForbidTouch(false);
    } else if (below.mall) {
        below.mall->ForbidTouch(false);
    } else if (below.map) {
        below.map->ForBidTouch(false);
    }
    // Last, since dropping the layer from its parent may destroy it.
    removeFromParent();
}

bool GetMoneyLayer::ccTouchBegan(mc::Touch*, mc::Event*) { return true; }
