// The item buttons of a stage: which ones the stage number allows, the count or price on each,
// and a press that uses one item from the player's stock (or opens the mall when there is none).
#include <cstdio>

#include "app/SceneFlow.h"
#include "bridge/CJniCALLMgr.h"
#include "common/CAudioMgr.h"
#include "data/CConfigFileMgr.h"
#include "engine/MenuItem.h"
#include "progress/CGameStatusMgr.h"
#include "stage/HelloWorld.h"
#include "stage/features/ItemSkill.h"
#include "ui/StageArt.h"
#include "ui/WordsLayer.h"

namespace {

constexpr int kCountTag = 1001;  // the count on a button
constexpr int kCoinTag = 1002;   // the coin picture shown with the price at a count of 0
constexpr int kPriceTag = 1003;  // the price beside that coin picture
constexpr int kGuideTag = 222;   // a tutorial overlay on the stage's scene
constexpr int kItemMenuZ = 10000002;

mc::LabelAtlas* NumberLabel(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", n);
    return mc::LabelAtlas::create(text, "ui_Number_RightBottom.png", 15, 17, '0');
}

// The count label of a button: the meteor shower's sits a little further in.
void PutCountLabel(mc::Node* button, int item, int count) {
    mc::LabelAtlas* label = NumberLabel(count);
    if (!label) return;
    const float w = button->getContentSize().width;
    label->setAnchorPoint(mc::Vec2(1.f, 0.f));
    label->setColor(mc::Color3B(255, 255, 255));
    label->setPosition(item == 9 ? mc::Vec2(w - 18.f, 18.f) : mc::Vec2(w - 5.f, 10.f));
    button->addChild(label, 300, kCountTag);
}

// The price of an item the player has none of: a coin and the number of coins.
void PutPrice(mc::Node* button, int price) {
    mc::Sprite* coin = stageart::MakeSprite("ui_Choose_Item_coin.png");
    if (!coin) return;
    coin->setAnchorPoint(mc::Vec2(0.f, 0.f));
    coin->setPosition(20.f, -3.f);
    button->addChild(coin, 300, kCoinTag);
    if (mc::LabelAtlas* label = NumberLabel(price)) {
        label->setAnchorPoint(mc::Vec2(0.f, 0.f));
        label->setPosition(20.f + coin->getContentSize().width, 0.f);
        button->addChild(label, 300, kPriceTag);
    }
}

}  // namespace

// Which item buttons stage s shows: none before stage 3, then the rainbow ball, the fire ball
// and the meteor shower as they are introduced, and every item from stage 8 on.
bool HelloWorld::ItemButtonAllowed(int stage, int item) {
    if (stage <= 2) return false;
    if (stage == 3) return item == 3;
    if (stage <= 5) return item == 3 || item == 7;
    if (stage <= 7) return item == 3 || item == 7 || item == 9;
    return true;
}

void HelloWorld::AddSpecialPropsShow() {
    mc::Menu* menu = mc::Menu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, kItemMenuZ);
    itemMenu = menu;
    const CGameStatusMgr& status = CGameStatusMgr::instance();
    for (const auto& entry : CConfigFileMgr::instance().GetNormalItemInfo()) {
        const int item = entry.first;
        const NormalItemDes& des = entry.second;
        if (!ItemButtonAllowed(stageId, item)) continue;
        mc::MenuItemImage* button = mc::MenuItemImage::create(des.image1, des.image2, this,
                                                              menu_selector(HelloWorld::menuUseItemCallback));
        if (!button) continue;
        button->setAnchorPoint(mc::Vec2(0.5f, 0.5f));
        button->setPosition(des.posX, des.posY);
        button->setScale(des.scale);
        button->setTag(item);
        menu->addChild(button, 0, item);
        // The item lesson of stage 3 brings its button in.
        if (stageId == 3 && item == 3 && itemGuidePending) button->setVisible(false);
        const int count = status.GetNormalItemNum(item);
        if (item == 9 || count > 0) PutCountLabel(button, item, count);
        if (count == 0) PutPrice(button, des.coin);
    }
}

void HelloWorld::reLoadSpecialItems() {
    if (itemMenu) itemMenu->removeFromParent();
    itemMenu = nullptr;
    AddSpecialPropsShow();
}

void HelloWorld::menuUseItemCallback(mc::Ref* sender) {
    if (ReviveOffered() || guideRunning || FeaturesHeld() || StageEnding()) return;
    mc::Node* button = dynamic_cast<mc::Node*>(sender);
    if (!button) return;
    mc::Node* parent = getParent();
    mc::Node* guide = parent ? parent->getChildByTag(kGuideTag) : nullptr;
    // Under an overlay other than a lesson the stage stands still; its buttons do not count.
    if (touchForbidden && !guide) return;
    if (guide) {
        guide->removeFromParent();
        ForbidTouch(false);
    }
    CGameStatusMgr& status = CGameStatusMgr::instance();
    CJniCALLMgr& plugin = CJniCALLMgr::instance();
    const int item = button->getTag();
    const int n = status.GetNormalItemNum(item);
    if (n < 1) {
        // None left: the item mall opens over the stage, which stands still until it closes.
        if (!parent) return;
        WordsLayer* words = WordsLayer::create();
        parent->addChild(words, WordsLayer::kDefaultZ);
        words->ShowNoMoney();
        if (sceneflow::OpenItemMall(parent, 1000)) ForbidTouch(true);
        return;
    }
    status.AddItemUseTimes(1);
    status.SendEvent(2, 1, item);
    plugin.SendAdsEvent(12, item, 1081);
    status.UpdateNormalItemNum(item, n - 1);
    buttonItemMaxLevel = true;
    UseItem(item, mc::Vec2(0.f, 0.f));
    // Only the power balls take the level-4 mark later, when they reach the gun; any other item
    // has used it (or had no use for it) by now, and it must not pass to the next item.
    if (!itemskill::IsPowerBall(item)) buttonItemMaxLevel = false;
    AddSpecialScore(item == 9 ? 600 : 200);
    plugin.SendAdsEvent(12, stageId, 1077);
    UpdateNormalItemNum(button);
}

// Rewrites a button's count after its stock changed. A button showing a price gets its count
// back once the player has bought some.
void HelloWorld::UpdateNormalItemNum(mc::Node* button) {
    if (!button) return;
    if (!button->getChildByTag(kCountTag) && !button->getChildByTag(kCoinTag)) return;
    button->removeChildByTag(kCoinTag);
    button->removeChildByTag(kPriceTag);
    button->removeChildByTag(kCountTag);
    PutCountLabel(button, button->getTag(), CGameStatusMgr::instance().GetNormalItemNum(button->getTag()));
}

// After an overlay closed: the counts of the item buttons, which the mall may have changed.
void HelloWorld::UpdateNormalItemNum() {
    if (!itemMenu) return;
    for (int item : {3, 6, 7, 9}) UpdateNormalItemNum(itemMenu->getChildByTag(item));
}
