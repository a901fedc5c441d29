#pragma once
// The item mall: the four normal items sold for coins in fixed packs, and the gift pack. It is
// added over the running scene (the stage map or a stage) and removes itself on close, giving
// the touch back to the screen below.
//
// Touch bans between the shop screens: each one bans the screen it opens over and lifts that
// ban again when it closes, so only the topmost screen ever answers a tap (a tap on an empty
// spot of the board must not reach a stage button or buy button underneath).
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "ui/Board.h"

namespace mc {
class LabelAtlas;
class Scene;
}  // namespace mc

class GunsPropLayer : public mc::Layer {
public:
    static constexpr int kItemCount = 4;
    static constexpr int kBuyButtonTagBase = 100;  // the buy button of item n has tag 100 + n
    static constexpr int kNoticeZ = 10000;
    static constexpr int kCoinShopZ = 1000;
    // Screens below, found by tag on the running scene.
    static constexpr int kMapTag = 101;
    static constexpr int kItemChoiceTag = 1111;
    static constexpr int kStageTag = 121;
    static constexpr int kTutorialTag = 222;
    // Plug-in statistics of a purchase.
    static constexpr int kBoughtEvent = 1081;
    static constexpr int kBoughtInStageEvent = 1070;
    static constexpr int kBoughtElsewhereEvent = 1069;

    // The normal item that mall item n (1 to 4) sells, and its statistics value; 0 for other n.
    static int NormalItemOf(int n);
    static int StatisticsValueOf(int n);

    static GunsPropLayer* create();
    bool init() override;
    void onEnter() override;

    void ForbidTouch(bool forbid) { touchForbidden = forbid; }
    bool IsTouchForbidden() const { return touchForbidden; }

    // An item picture (tag n) or its buy button (tag 100 + n): buys pack n.
    void menuBuyItemCallback(mc::Ref* sender);
    void menuPropsCallback(mc::Ref* sender);  // the gift pack
    void menuCloseCallback(mc::Ref* sender);
    void CheckCoinScheduleSelector(float dt);

    bool ccTouchBegan(mc::Touch* touch, mc::Event* event) override;
    void keyBackClicked() override {}  // the Back key does nothing while the mall is open

    // Buys pack n (1 to 4) as its buttons do; false when it was refused.
    bool BuyItem(int n);

    mc::Sprite* board = nullptr;       // a child
    mc::LabelAtlas* coinLabel = nullptr;  // on the board
    mc::Menu* buttonMenu = nullptr;    // close and gift pack, on the board
    mc::Menu* itemMenu = nullptr;      // the four item pictures, on the board
    bool touchForbidden = false;       // set while the coin shop is open over the mall

private:
    void AddBoardParts();
    void AddItems();
    void RefreshCoinLabel();
    bool bannedBelow_ = false;
};

// Parts shared by the item mall and the coin shop.
namespace shopscreen {

// Mask, board "ui_Shop_Bg.png" sliding in from above with its bounce, and the sound.
mc::Sprite* AddMaskAndBoard(mc::Layer* layer);
// The coin bar and its label, on the board.
mc::LabelAtlas* AddCoinBar(mc::Sprite* board);
void SetCoinText(mc::LabelAtlas* label);
// A picture at a place on a parent; null when the picture is missing.
using board::AddPicture;

// The topmost layer of type T among the running scene's children other than skip, or null.
template <class T>
T* FindOnScene(const mc::Node* skip = nullptr);
mc::Node* RunningScene();

}  // namespace shopscreen

template <class T>
T* shopscreen::FindOnScene(const mc::Node* skip) {
    mc::Node* scene = RunningScene();
    if (!scene) return nullptr;
    const auto& children = scene->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (*it == skip) continue;
        if (auto* found = dynamic_cast<T*>(*it)) return found;
    }
    return nullptr;
}
