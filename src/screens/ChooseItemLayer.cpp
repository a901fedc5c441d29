/*
 * Lets the player mark special items before a stage and settles the bill when the stage starts.
 * init empties the stored choice, then builds the controls on a board that drops in from above. A
 * tap on an item toggles its mark and passes the choice to CGameStatusMgr; for an item not owned
 * it also changes chosenCost, which myNotification5 pays in one sum. clickStatus holds the buttons
 * back while the coin shop is open and once the start transition runs, and started shuts the item
 * buttons for good.
 */
#include "screens/ChooseItemLayer.h"

#include <cstdio>

#include "app/SceneFlow.h"
#include "bridge/CJniCALLMgr.h"
#include "common/CAudioMgr.h"
#include "data/CConfigFileMgr.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/LabelAtlas.h"
#include "engine/MenuItem.h"
#include "engine/SpriteFrameCache.h"
#include "progress/CGameStatusMgr.h"
#include "screens/GameInLoadingLayer.h"
#include "screens/GetMoneyLayer.h"
#include "screens/SelectStageScene.h"
#include "ui/Board.h"
#include "ui/StageArt.h"
#include "ui/WordsLayer.h"

namespace {

const char* const kClick = "click.mp3";
constexpr int kRedNumberZ = 120;

// The glyph strip begins at '0', so n must not be negative: a minus sign lies before its first
// glyph. Returns null, with nothing added, when the label cannot be made.
mc::LabelAtlas* AddNumber(mc::Node* parent, int n, const char* font, int w, int h, const mc::Vec2& at,
                          const mc::Vec2& anchor, const mc::Color3B& colour, int z) {
    mc::LabelAtlas* label = mc::LabelAtlas::create(std::to_string(n), font, w, h, '0');
    if (!label) return nullptr;
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    label->setColor(colour);
    parent->addChild(label, z);
    return label;
}

// The item's record, or null for an id the data does not have.
const SpecialItemDes* ItemDes(int id) {
    const auto& items = CConfigFileMgr::instance().GetSpecialItemInfo();
    auto it = items.find(id);
    return it == items.end() ? nullptr : &it->second;
}

// Owned, or opened by a stage the current stage has passed.
bool GunAvailable(int id, const GunDes& des) {
    const CGameStatusMgr& status = CGameStatusMgr::instance();
    for (int owned : status.GetOwnedGuns()) {
        if (owned == id) return true;
    }
    // The comparison is strict: a gun of level 5 opens at stage 6, not at stage 5.
    return des.type == 0 && des.level < status.getStage();
}

}  // namespace

ChooseItemLayer* ChooseItemLayer::create() {
    auto* layer = new ChooseItemLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ChooseItemLayer::init() {
    // The marks start hidden, so the choice starts empty too: a choice left over from an
    // earlier, closed overlay would otherwise go into the stage without being paid for.
    CGameStatusMgr& status = CGameStatusMgr::instance();
    // A copy is walked here, because each SetChooseSpecialItem call changes the stored choice.
    const std::vector<int> leftOver = status.GetChooseSpecialItems();
    for (int id : leftOver) status.SetChooseSpecialItem(id, false);

    CAudioMgr::instance().PlayEffect("WindowSlide.mp3");
    if (mc::Sprite* mask = board::AddPicture(this, "Mask.png", mc::Vec2(400.f, 240.f))) mask->setOpacity(125);
    // Must run before the other Add methods and ShowStageTarget, which hang their parts on board
    // or read its size.
    AddBoard();
    AddStageNumber();
    AddGunPreview();
    AddItemButtons();
    AddButtons();
    chosenCost = 0;
    clickStatus = false;
    started = false;
    ShowStageTarget();
    setTouchMode(mc::TouchMode::OneByOne);
    setTouchEnabled(true);
    if (status.firstPlayFlag) CJniCALLMgr::instance().SendAdsEvent(12, 2, 2000);
    return true;
}

void ChooseItemLayer::AddBoard() {
    board = stageart::MakeSprite("ui_Choose_Item_bg.png");
    // An empty sprite replaces a missing image, so the later methods can use board without a null
    // check.
    if (!board) board = mc::Sprite::create();
    board->setPosition(400.f, 640.f);
    addChild(board, 0);
    // Drops from y 640 to 250 in 0.3 s; the moves of +15, -15, +7 and -7 cancel out, so the board
    // rests at 250 after 0.6 s. Its children ride along.
    board->runAction(mc::Sequence::create(
        mc::MoveTo::create(0.3f, mc::Vec2(400.f, 250.f)), mc::MoveBy::create(0.075f, mc::Vec2(0.f, 15.f)),
        mc::MoveBy::create(0.075f, mc::Vec2(0.f, -15.f)), mc::MoveBy::create(0.075f, mc::Vec2(0.f, 7.f)),
        mc::MoveBy::create(0.075f, mc::Vec2(0.f, -7.f))));
}

void ChooseItemLayer::AddStageNumber() {
    // ShowStageTarget clamps in the same way, so number and target belong to the same stage.
    const int stage = CGameStatusMgr::ClampStage(CGameStatusMgr::instance().getStage());
    AddNumber(board, stage, "level_font_LevelNo.png", 31, 36, mc::Vec2(326.f, 405.f), mc::Vec2(0.5f, 0.5f),
              mc::Color3B(255, 255, 255), 0);
    board::AddPicture(board, "ui_Choose_Item_Stage.png", mc::Vec2(228.f, 405.f));
}

void ChooseItemLayer::AddGunPreview() {
    constexpr int kGun = 1;
    mc::SpriteFrameCache::instance().addSpriteFramesWithFile("Gun.plist");
    const auto& guns = CConfigFileMgr::instance().GetGunDesInfo();
    auto it = guns.find(kGun);
    if (it != guns.end()) {
        const GunDes& des = it->second;
        if (mc::Sprite* gun = board::AddPicture(board, des.path, mc::Vec2(144.f, 270.f), 50)) {
            gun->setTag(kGunTag);
            const int top = int(des.levels.size());
            // A gun the player does not have yet is previewed at its top level, which is the
            // number of entries in levels: 5 entries give level 5.
            const int level = GunAvailable(kGun, des) ? CGameStatusMgr::instance().GetGunLevel(kGun) : top;
            stageart::AddGunLevelParts(gun, des, level, stageart::PartTurn::Unturned);
        }
    }
    // These two pictures are named from the gun number alone, so they are added even when the gun
    // data has no record.
    char name[64];
    std::snprintf(name, sizeof name, "ui_Gun_%d_Des.png", kGun);
    board::AddPicture(board, name, mc::Vec2(330.f, 245.f));
    std::snprintf(name, sizeof name, "Gun_%d.png", kGun);
    board::AddPicture(board, name, mc::Vec2(320.f, 307.f));
}

void ChooseItemLayer::AddItemButtons() {
    itemMenu = mc::Menu::create();
    board->addChild(itemMenu, 110);
    const bool firstStage = CGameStatusMgr::instance().getStage() == 1;
    int column = 0;
    for (const auto& entry : CConfigFileMgr::instance().GetSpecialItemInfo()) {
        // The slow and bomb items are bought in the mall only.
        if (entry.first == 1 || entry.first == 4) continue;
        // The column moves on only for items that get a button, so the skipped ids leave no gap in
        // the row.
        AddItemButton(entry.first, column++, firstStage);
    }
}

void ChooseItemLayer::AddItemButton(int id, int column, bool firstStage) {
    // The id must exist in the item data, as the record is used without a null check.
    // AddItemButtons takes its ids from that same data.
    const SpecialItemDes& des = *ItemDes(id);
    mc::MenuItemImage* button =
        mc::MenuItemImage::create(des.image1, des.image2, this, menu_selector(ChooseItemLayer::menuChooseBigStageCallback));
    // menuChooseBigStageCallback reads the item id back from this tag.
    button->setTag(id);
    // Column 2 stands at 123 + 91 * 2 = 305, or at 171 + 182 = 353 on stage 1.
    button->setPosition((firstStage ? 171.f : 123.f) + 91.f * float(column), 135.f);
    // A hidden button still takes up its column.
    if (firstStage && id == 6) button->setVisible(false);
    itemMenu->addChild(button);
    const mc::Size size = button->getContentSize();
    if (mc::Sprite* name = board::AddPicture(button, des.name, mc::Vec2(size.width / 2.f, -21.f), 300)) name->setScale(0.85f);
    const int owned = CGameStatusMgr::instance().GetSpecialItemNum(id);
    if (owned >= 1) {
        AddNumber(button, owned, "ui_number_alluse.png", 13, 20, mc::Vec2(size.width, 5.f), mc::Vec2(1.f, 0.f),
                  mc::Color3B(255, 255, 255), 300);
    } else {
        board::AddPicture(button, des.coin == 200 ? "ui_Choose_Item_200.png" : "ui_Choose_Item_400.png",
                  mc::Vec2(size.width / 2.f, 0.f));
    }
    // The mark's visibility is this overlay's record of whether the item is chosen; the callback
    // reads and flips it. Without the mark image a tap on the button does nothing.
    if (mc::Sprite* mark = board::AddPicture(button, "ui_Choose_item_Choosed.png", mc::Vec2(size.width, size.height - 20.f), 1000)) {
        mark->setAnchorPoint(mc::Vec2(1.f, 1.f));
        mark->setTag(kChosenMarkTag);
        mark->setVisible(false);
    }
}

void ChooseItemLayer::AddButtons() {
    auto* start = mc::MenuItemImage::create("ui_Choose_Item_start_1.png", "ui_Choose_Item_start_2.png", this,
                                            menu_selector(ChooseItemLayer::menuMainMenuCallBack));
    start->setPosition(board->getContentSize().width / 2.f, 10.f);
    auto* close = mc::MenuItemImage::create("ui_shop_close.png", "ui_shop_close_1.png", this,
                                            menu_selector(ChooseItemLayer::menuCloseCallback));
    close->setPosition(474.f, 347.f);
    buttonMenu = mc::Menu::create(start, close, nullptr);
    board->addChild(buttonMenu, 400);
}

void ChooseItemLayer::ShowStageTarget() {
    const auto& scenes = CConfigFileMgr::instance().GetSceneInfo();
    auto it = scenes.find(CGameStatusMgr::ClampStage(CGameStatusMgr::instance().getStage()));
    if (it == scenes.end()) return;
    const SceneInfo& info = it->second;
    const char* picture = nullptr;
    // -1 means a target without a number. Types 3, 4 and 7 bring one, and a count of 0 is still
    // shown.
    int number = -1;
    float numberX = 0.f;
    switch (info.type) {
        case 0: picture = "ui_Stage_Target_9.png"; break;
        case 1: picture = "ui_Stage_Target_2.png"; break;
        case 2: picture = "ui_Stage_Target_4.png"; break;
        case 3: picture = "ui_Stage_Target_1.png"; number = info.other.saveNumNeed; numberX = 269.f; break;
        case 4: picture = "ui_Stage_Target_8.png"; number = info.other.killNumNeed; numberX = 223.f; break;
        case 7: picture = "ui_Stage_Target_7.png"; number = info.other.collectNum; numberX = 264.f; break;
        default: return;
    }
    board::AddPicture(board, picture, mc::Vec2(board->getContentSize().width / 2.f, 355.f), kRedNumberZ);
    if (number >= 0) {
        AddNumber(board, number, "ui_Choose_Num.png", 15, 23, mc::Vec2(numberX, 354.f), mc::Vec2(0.5f, 0.5f),
                  mc::Color3B(255, 0, 0), kRedNumberZ);
    }
}

// A tap that gets past the checks ends in one of four ways: an owned item flips its mark for free,
// a marked one that is not owned is given back, an affordable one is marked and added to
// chosenCost, and one that costs too much leads to ShowNoMoney.
void ChooseItemLayer::menuChooseBigStageCallback(mc::Ref* sender) {
    auto* button = static_cast<mc::Node*>(sender);
    const int id = button->getTag();
    mc::Node* mark = button->getChildByTag(kChosenMarkTag);
    const SpecialItemDes* des = ItemDes(id);
    if (started || !mark || !des) return;
    // While clickStatus is set, only item 3 gets past, and only if it is not marked yet; that tap
    // then clears the flag.
    if (clickStatus && (id != 3 || mark->isVisible())) return;
    clickStatus = false;
    CGameStatusMgr& status = CGameStatusMgr::instance();
    if (status.GetSpecialItemNum(id) >= 1) {
        mark->setVisible(!mark->isVisible());
        status.SetChooseSpecialItem(id, mark->isVisible());
        return;
    }
    if (mark->isVisible()) {
        mark->setVisible(false);
        chosenCost -= des->coin;
        status.SetChooseSpecialItem(id, false);
        return;
    }
    // The coins must cover this item on top of those already marked: with 500 coins and a
    // chosenCost of 400, an item for 200 is refused because 500 < 600. Adding in long long keeps
    // the sum from overflowing an int.
    if (static_cast<long long>(status.GetCoinNum()) < static_cast<long long>(chosenCost) + des->coin) {
        // The ban is set only if the shop opened, because the shop's closing lifts it; without a
        // shop nothing would.
        if (ShowNoMoney()) clickStatus = true;
        return;
    }
    mark->setVisible(true);
    status.SetChooseSpecialItem(id, true);
    // No coins are taken yet, so unmarking the item or closing the overlay costs nothing.
    chosenCost += des->coin;
}

bool ChooseItemLayer::ShowNoMoney() {
    mc::Node* scene = RunningScene();
    if (!scene) return false;
    // The notice is optional and has no say in the result, which depends on the shop alone. Its
    // higher z keeps it above the shop.
    if (WordsLayer* words = WordsLayer::create()) {
        scene->addChild(words, kNoMoneyNoticeZ);
        words->ShowNoMoney();
    }
    GetMoneyLayer* shop = GetMoneyLayer::create();
    if (!shop) return false;
    scene->addChild(shop, kCoinShopZ);
    return true;
}

void ChooseItemLayer::menuMainMenuCallBack(mc::Ref*) {
    CAudioMgr::instance().PlayEffect(kClick);
    if (clickStatus) return;
    myNotification5(nullptr);
}

void ChooseItemLayer::myNotification5(mc::Ref*) {
    CGameStatusMgr& status = CGameStatusMgr::instance();
    // chosenCost is not reset after paying, so a second run would charge again. Removing the
    // layer, or setting clickStatus below, keeps the start button from causing one.
    if (chosenCost > 0) status.AddCoin(-chosenCost);
    // From here on item taps return early, so a tap on item 3 cannot clear clickStatus during the
    // transition.
    started = true;
    mc::Node* scene = RunningScene();
    if (scene) {
        if (mc::Node* tutorial = scene->getChildByTag(kTutorialTag)) tutorial->removeFromParent();
    }
    CAudioMgr::instance().PlayEffect(kClick);
    // With a stage already in the running scene, that stage is entered directly and no loading
    // curtain is put up.
    if (scene && scene->getChildByTag(kStageTag)) {
        sceneflow::EnterCurrentStage();
        // Comes last and is followed by a return, because leaving the parent may destroy this
        // layer.
        removeFromParent();
        return;
    }
    StartCallback();
    clickStatus = true;
}

void ChooseItemLayer::StartCallback() {
    mc::Node* scene = RunningScene();
    if (!scene) return;
    if (GameInLoadingLayer* curtain = GameInLoadingLayer::create()) scene->addChild(curtain, kTransitionZ);
}

void ChooseItemLayer::DoHealthDecAction() { StartCallback(); }

void ChooseItemLayer::menuDecHealthCallback(mc::Ref*) { StartCallback(); }

void ChooseItemLayer::menuCloseCallback(mc::Ref*) {
    CAudioMgr::instance().PlayEffect(kClick);
    mc::Node* scene = RunningScene();
    // The overlay cannot be closed during the click ban or while the tutorial is up; the click
    // sound has played by then.
    if (clickStatus || (scene && scene->getChildByTag(kTutorialTag))) return;
    if (scene) {
        // The map gets its touch back here, since the overlay is about to go.
        if (auto* map = dynamic_cast<SelectStageScene*>(scene->getChildByTag(SelectStageScene::kTag))) map->ForBidTouch(false);
    }
    if (scene) sceneflow::ItemChoiceClosed(scene);
    // The stored choice is not cleared on closing; the next overlay's init does that.
    removeFromParent();
}

// Claims every touch offered to the layer, wherever it lands.
bool ChooseItemLayer::ccTouchBegan(mc::Touch*, mc::Event*) { return true; }

mc::Node* ChooseItemLayer::RunningScene() { return mc::Director::instance().getRunningScene(); }
