/*
 * Puts up the losing screen in one pass and routes its three buttons. init creates the board
 * before AddBoardParts and AddButtons, since both hang their pieces on it and measure its width.
 * Each button first asks isTouchBanned, so the buttons are dead while the item choice opened by
 * retry is up. The mall is opened on the parent and the item choice on this layer, while the main
 * menu button and the Back key both lead to the stage map.
 */
#include "stage/overlays/GameFailureLayer.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/SceneFlow.h"
#include "bridge/CJniCALLMgr.h"
#include "common/CAudioMgr.h"
#include "engine/Menu.h"
#include "progress/CGameStatusMgr.h"
#include "stage/overlays/OverlayParts.h"
#include "ui/StageArt.h"

namespace {

const char* const kClick = "click.mp3";
constexpr float kFadeSeconds = 0.5f;

// Everything on the board appears together, from nearly clear to nearly solid.
void FadeIn(mc::Node* node) {
    // Pictures that could not be made arrive here as null and are skipped.
    if (!node) return;
    node->setOpacity(1);
    node->runAction(mc::FadeTo::create(kFadeSeconds, 250));
}

}  // namespace

GameFailureLayer* GameFailureLayer::create() {
    auto* layer = new GameFailureLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    // The caller receives an autoreleased layer and has to add it to a node to keep it.
    layer->autorelease();
    return layer;
}

bool GameFailureLayer::init() {
    CAudioMgr::instance().PlayEffect("stagefailure.mp3");
    overlay::AddDimmer(this, 200, 0);
    board = stageart::MakeSprite("game_over_Board.png");
    // Keeps board non-null for the two Add methods, which use it without a check.
    if (!board) board = mc::Sprite::create();
    board->setPosition(400.f, 240.f);
    addChild(board, 1);
    AddBoardParts();
    AddButtons();
    setTouchMode(mc::TouchMode::OneByOne);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    CJniCALLMgr::instance().SendAdsEvent(12, CGameStatusMgr::ClampStage(CGameStatusMgr::instance().getStage()), 2002);
    return true;
}

void GameFailureLayer::AddBoardParts() {
    const float x = board->getContentSize().width / 2.f;
    std::vector<mc::Sprite*> slots;
    overlay::AddStarSlots(board, &slots);
    for (mc::Sprite* slot : slots) FadeIn(slot);
    FadeIn(overlay::AddPicture(board, "game_over_YouLose.png", mc::Vec2(x, 290.f)));
    // lrand48 is never negative, so the remainder is 0 to 6 and the tip 1 to 7: a draw of 20
    // leaves 6 and shows game_over_Notice7.png.
    tip = int(lrand48() % kTipCount) + 1;
    char name[48];
    std::snprintf(name, sizeof name, "game_over_Notice%d.png", tip);
    FadeIn(overlay::AddPicture(board, name, mc::Vec2(x, 200.f)));
}

void GameFailureLayer::AddButtons() {
    const float x = board->getContentSize().width / 2.f;
    using overlay::Button;
    mc::MenuItemImage* items[3] = {
        Button("game_over_BtnMall_1.png", "game_over_BtnMall_2.png", this,
               menu_selector(GameFailureLayer::menuMallCallback), mc::Vec2(x + 114.f, 79.f)),
        Button("ui_retry_1.png", "ui_retry_2.png", this, menu_selector(GameFailureLayer::menuRetryCallback),
               mc::Vec2(x, 72.f)),
        Button("ui_zhuye_1.png", "ui_zhuye_2.png", this, menu_selector(GameFailureLayer::menuMainMenuCallback),
               mc::Vec2(x - 114.f, 79.f))};
    for (mc::MenuItemImage* item : items) FadeIn(item);
    board->addChild(mc::Menu::create(items[0], items[1], items[2], nullptr), overlay::kMenuZ);
}

// The popup is looked up at every press instead of being remembered, so nothing here needs
// resetting when it closes.
bool GameFailureLayer::isTouchBanned() const { return touchBan || overlay::ItemChoiceOpen(this); }

void GameFailureLayer::menuMallCallback(mc::Ref*) {
    if (isTouchBanned()) return;
    CAudioMgr::instance().PlayEffect(kClick);
    sceneflow::OpenItemMall(getParent(), 1000);
}

void GameFailureLayer::menuRetryCallback(mc::Ref*) {
    if (isTouchBanned()) return;
    CAudioMgr::instance().PlayEffect(kClick);
    overlay::OpenItemChoice(this);
}

void GameFailureLayer::menuMainMenuCallback(mc::Ref*) {
    if (isTouchBanned()) return;
    CAudioMgr::instance().PlayEffect(kClick);
    overlay::GoToStageMap();
}

void GameFailureLayer::keyBackClicked() { overlay::GoToStageMap(); }

// Swallows every touch, so nothing below the overlay gets it.
bool GameFailureLayer::ccTouchBegan(mc::Touch*, mc::Event*) { return true; }
