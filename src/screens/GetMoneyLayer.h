#pragma once
// The coin shop: three coin packs, each adding its coins at once. Opened by the stage map's
// money button and wherever a price is more than the coins (the item mall, the item choice).
// It bans the screen it opens over and gives the touch back to that screen when it closes.
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

namespace mc {
class LabelAtlas;
}

class GetMoneyLayer : public mc::Layer {
public:
    static constexpr int kPackCount = 3;
    static constexpr int kNoticeZ = 10000;
    static constexpr int kCloseTag = 100;

    static GetMoneyLayer* create();
    bool init() override;
    void onEnter() override;

    void menuPropsCallback(mc::Ref* sender);  // a pack's button, tag = pack number
    void menuCloseCallback(mc::Ref* sender);
    void CheckCoinScheduleSelector(float dt);

    bool ccTouchBegan(mc::Touch* touch, mc::Event* event) override;
    void keyBackClicked() override {}  // the Back key does nothing while the shop is open

    // Adds pack n's coins (1 to 3) as its button does; false for a pack the data lacks.
    bool TakePack(int n);

    mc::Sprite* board = nullptr;          // a child
    mc::LabelAtlas* coinLabel = nullptr;  // on the board
    mc::Menu* menu = nullptr;             // the three pack buttons and close, on the board

private:
    void AddPacks();
    bool bannedBelow_ = false;
};
