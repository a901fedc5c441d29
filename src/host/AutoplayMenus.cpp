// The built-in player between stages (--autoplay). Through the same queued taps a player makes
// it goes from the main menu to the stage map, opens the newest stage, starts it from the item
// choice, and after the stage presses next on the victory overlay; on the failure overlay it
// retries while health is left and goes back to the map when it is out. It buys nothing: the
// item mall, the coin shop and the health popups are closed again. It waits for each screen to
// come to rest before it presses, and leaves the stage itself to the stage player.
#include "host/AutoplayMenus.h"

#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "progress/CGameStatusMgr.h"
#include "screens/ChooseItemLayer.h"
#include "screens/GameInLoadingLayer.h"
#include "screens/GetMoneyLayer.h"
#include "screens/GoodPlayLayer.h"
#include "screens/GunsPropLayer.h"
#include "screens/MainMenuLayer.h"
#include "screens/MainMenuScene.h"
#include "screens/RecoverLayer.h"
#include "screens/SelectStageScene.h"
#include "stage/HelloWorld.h"
#include "stage/overlays/GameFailureLayer.h"
#include "stage/overlays/GameVictoryLayer.h"
#include "stage/overlays/PauseLayer.h"
#include "ui/ModeBoardLayer.h"
#include "ui/WordsLayer.h"

namespace {

// Frames a screen has shown before the player presses (a person looks first).
constexpr long kLookFrames = 20;
// Frames after a press in which nothing else is pressed: the screen answers meanwhile.
constexpr long kAfterPress = 40;
// The victory overlay lands, counts its stars and lights up over about three seconds; the
// player watches them.
constexpr long kVictoryFrames = 200;
// The stage strip's tappable band (SelectStageScene::CheckOperateInBigStageAera).
constexpr float kStripLeft = 72.f, kStripRight = 729.f;

struct MenuPlayer {
    const mc::Node* watched = nullptr;  // what is being looked at; compared, never dereferenced
    long seen = 0;                      // frames it has been watched
    long quiet = 0;                     // frames left before the next press
};

MenuPlayer g_menus;

// Counts the frames the same thing has been on screen; a new one starts again from 0.
long Watch(const mc::Node* node) {
    if (node != g_menus.watched) {
        g_menus.watched = node;
        g_menus.seen = 0;
    }
    return ++g_menus.seen;
}

bool AtRest(const mc::Node* node) { return node && node->numberOfRunningActions() == 0; }

// A press and a release at the centre of the node, in one frame, as the stage player taps.
void Press(const mc::Node* node) {
    const mc::Size size = node->getContentSize();
    const mc::Vec2 at = node->convertToWorldSpace(mc::Vec2(size.width / 2.f, size.height / 2.f));
    mc::Director& d = mc::Director::instance();
    d.queueTouch(mc::TouchPhase::Began, 0, at);
    d.queueTouch(mc::TouchPhase::Ended, 0, at);
    g_menus.quiet = kAfterPress;
}

// The i-th item of the first menu among the node's children (the overlays keep their buttons
// in one menu, in a fixed order), or null.
mc::Node* MenuButton(const mc::Node* holder, size_t i) {
    if (!holder) return nullptr;
    for (mc::Node* child : holder->getChildren()) {
        auto* menu = dynamic_cast<mc::Menu*>(child);
        if (menu && i < menu->getChildren().size()) return menu->getChildren()[i];
    }
    return nullptr;
}

// Whether a node is a T, worked out once for each dynamic type: the player looks over the
// scene's children for every overlay on every frame, and the casts through the layers' several
// bases cost far more than this lookup. The answer depends on the dynamic type alone.
template <typename T>
bool IsA(mc::Node* node) {
    static std::vector<std::pair<const std::type_info*, bool>> known;
    const std::type_info* type = &typeid(*node);
    for (const auto& k : known) {
        if (k.first == type) return k.second;
    }
    known.emplace_back(type, dynamic_cast<T*>(node) != nullptr);
    return known.back().second;
}

template <typename T>
T* Find(const mc::Node* parent) {
    if (!parent) return nullptr;
    for (mc::Node* child : parent->getChildren()) {
        if (IsA<T>(child)) return dynamic_cast<T*>(child);
    }
    return nullptr;
}

// Buttons in the victory and failure overlays' menus, in the order they are built.
enum VictoryButton { kVictoryNext = 0 };
enum FailureButton { kFailureRetry = 1, kFailureMap = 2 };

void PlayVictory(const GameVictoryLayer& victory) {
    if (Watch(&victory) < kVictoryFrames || !AtRest(victory.panel) || victory.isTouchBanned()) return;
    // After the last stage there is nowhere further to go.
    if (victory.playedStage >= 108) return;
    if (mc::Node* next = MenuButton(victory.panel, kVictoryNext)) Press(next);
}

void PlayFailure(const GameFailureLayer& failure) {
    const mc::Node* retry = MenuButton(failure.board, kFailureRetry);
    // The buttons fade in; they are pressed once they are there.
    if (Watch(&failure) < kLookFrames || !AtRest(retry) || failure.isTouchBanned()) return;
    const bool healthLeft = CGameStatusMgr::instance().GetCurHealth() > 0;
    if (mc::Node* button = MenuButton(failure.board, healthLeft ? kFailureRetry : kFailureMap)) Press(button);
}

void PlayItemChoice(const ChooseItemLayer& choice) {
    if (Watch(&choice) < kLookFrames || !AtRest(choice.board) || choice.started || choice.clickStatus) return;
    // Start is the first item of the board's button menu, close the second.
    if (choice.buttonMenu && !choice.buttonMenu->getChildren().empty()) Press(choice.buttonMenu->getChildren()[0]);
}

void PlayMainMenu(const MainMenuLayer& menu) {
    if (Watch(&menu) < kLookFrames || !AtRest(menu.playItem)) return;
    Press(menu.playItem);
}

// The newest stage open: its button on the strip, once the strip shows its big stage at rest.
void PlayStageMap(SelectStageScene& map) {
    if (Watch(&map) < kLookFrames) return;
    if (map.isTouchForbidden() || map.isUnlockBoardShown() || map.isWheelTurning() || map.isStripAutoMoving() ||
        map.isFlinging()) {
        return;
    }
    CGameStatusMgr& status = CGameStatusMgr::instance();
    // Without health a stage cannot start; the player stays on the map.
    if (status.GetCurHealth() <= 0) return;
    const int newest = CGameStatusMgr::ClampStage(status.GetReachStage());
    const int big = (newest - 1) / CGameStatusMgr::kStagesPerBigStage + 1;
    if (map.shownBigStage() != big) return;  // the map opens on the newest stage's big stage
    const mc::Node* button = map.stageButton(newest - (big - 1) * CGameStatusMgr::kStagesPerBigStage);
    if (!AtRest(button)) return;
    const mc::Size size = button->getContentSize();
    const float x = button->convertToWorldSpace(mc::Vec2(size.width / 2.f, size.height / 2.f)).x;
    if (x < kStripLeft || x > kStripRight) return;
    Press(button);
}

// A shop or health popup over whatever it opened on: its close button, topmost popup first (the
// coin shop opens over the item mall and bans it meanwhile). True while one is shown.
bool ClosePopups(const mc::Scene& scene) {
    const mc::Node* close = nullptr;
    const mc::Node* popup = nullptr;
    if (auto* coins = Find<GetMoneyLayer>(&scene)) {
        popup = coins;
        close = coins->menu ? coins->menu->getChildByTag(GetMoneyLayer::kCloseTag) : nullptr;
    } else if (auto* mall = Find<GunsPropLayer>(&scene)) {
        popup = mall;
        // Close is the first item of the board's button menu, the gift pack the second.
        if (!mall->IsTouchForbidden() && mall->buttonMenu && !mall->buttonMenu->getChildren().empty()) {
            close = mall->buttonMenu->getChildren()[0];
        }
    } else if (auto* gift = Find<GoodPlayLayer>(&scene)) {
        popup = gift;
        close = gift->closeItem;
    } else if (auto* recover = Find<RecoverLayer>(&scene)) {
        popup = recover;
        close = recover->closeItem;
    }
    // The boards of the modes (the daily gift, a mode's result): the button that leaves them.
    if (!popup) {
        if (auto* board = Find<ModeBoardLayer>(&scene)) {
            popup = board;
            close = board->exitItem;
        }
    }
    if (!popup) return false;
    if (g_menus.quiet == 0 && Watch(popup) >= kLookFrames && close && close->isVisible()) Press(close);
    return true;
}

}  // namespace

bool PlayMenusStep() {
    mc::Director& director = mc::Director::instance();
    mc::Scene* scene = director.getRunningScene();
    if (!scene || director.isInTransition()) return true;
    if (g_menus.quiet > 0) --g_menus.quiet;
    // Most frames: a stage with nothing over it, found without the casts below.
    const std::vector<mc::Node*>& children = scene->getChildren();
    if (children.size() == 1 && children[0]->getTag() == HelloWorld::kTag) {
        g_menus.watched = nullptr;
        return false;
    }

    // Overlays first: they cover the screen below and take its touches.
    if (Find<GameInLoadingLayer>(scene) || Find<WordsLayer>(scene)) return true;
    if (ClosePopups(*scene)) return true;
    if (auto* choice = dynamic_cast<ChooseItemLayer*>(scene->getChildByTag(ChooseItemLayer::kTag))) {
        if (g_menus.quiet == 0) PlayItemChoice(*choice);
        return true;
    }
    if (auto* victory = Find<GameVictoryLayer>(scene)) {
        if (g_menus.quiet == 0) PlayVictory(*victory);
        return true;
    }
    if (auto* failure = Find<GameFailureLayer>(scene)) {
        if (g_menus.quiet == 0) PlayFailure(*failure);
        return true;
    }
    if (auto* pause = dynamic_cast<PauseLayer*>(scene->getChildByTag(PauseLayer::kTag))) {
        if (g_menus.quiet == 0 && Watch(pause) >= kLookFrames && AtRest(pause->panel) && !pause->isTouchBanned()) {
            Press(pause->resumeItem);
        }
        return true;
    }

    if (scene->getChildByTag(HelloWorld::kTag)) {
        g_menus.watched = nullptr;
        return false;
    }
    if (g_menus.quiet > 0) return true;
    if (auto* map = dynamic_cast<SelectStageScene*>(scene->getChildByTag(SelectStageScene::kTag))) {
        PlayStageMap(*map);
    } else if (auto* menu = dynamic_cast<MainMenuLayer*>(scene->getChildByTag(MainMenuScene::kMenuTag))) {
        PlayMainMenu(*menu);
    }
    return true;
}
