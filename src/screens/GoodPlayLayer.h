#pragma once
// The health pack offer: a free pack (500 coins, maximum health 20, health full) or close. It
// tells its opener what happened by notifications whose object is the opener number: "Good_Play"
// and "NoHealth" when the pack is taken, "Good_Play_Close" and "NoHealthClose" when it is not.
#include "engine/Layer.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"

class GoodPlayLayer : public mc::Layer {
public:
    static constexpr int kMenuZ = 110;
    static constexpr int kNoticeZ = 10000;
    static constexpr int kStarZ = 1000000000;
    static constexpr int kHealthPackAward = 6;  // the award list shown when the pack is taken
    static constexpr float kStarInterval = 0.1f;

    static GoodPlayLayer* create();
    bool init() override;

    void SetFrom(int opener) { from = opener; }
    int GetFrom() const { return from; }

    void menuCloseCallback(mc::Ref* sender);   // get the pack
    void menuCloseCallback1(mc::Ref* sender);  // close
    // A star twinkles up at a random point of the screen and goes.
    void StarShowScheduleSelector(float dt);

    void keyBackClicked() override;
    // Swallows every touch: nothing under the popup is pressed while it is open.
    bool ccTouchBegan(mc::Touch* touch, mc::Event* event) override;

    mc::Sprite* board = nullptr;  // a child
    mc::MenuItemImage* getItem = nullptr;
    mc::MenuItemImage* closeItem = nullptr;
    int from = 0;
    bool busy = false;  // set by the first get; later presses are ignored

private:
    void AddBoard();
    void AddButtons();
    // Posts both names with the opener number, then removes the popup.
    void PostAndLeave(const char* first, const char* second);
};
