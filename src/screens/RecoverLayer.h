#pragma once
// The health recovery popup: offers to fill the health up at once. Closing it with no health
// left points the player to the daily boss or to the waiting time. Both buttons post
// "RecoverHealth" (object 1), which the pause overlay waits for before it takes touches again.
#include <ctime>

#include "engine/Layer.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"

class RecoverLayer : public mc::Layer {
public:
    static constexpr int kMenuZ = 110;
    static constexpr int kNoticeZ = 10000;
    static constexpr int kRecoverHealthObject = 1;
    // From this reached stage on, a closed popup points to the daily boss on a new day.
    static constexpr int kDailyBossFromStage = 8;

    static RecoverLayer* create();
    bool init() override;

    void menuResumeCallBack(mc::Ref* sender);  // recover: fills the health
    void menuCloseCallback(mc::Ref* sender);

    void keyBackClicked() override;
    // Swallows every touch: nothing under the popup is pressed while it is open.
    bool ccTouchBegan(mc::Touch* touch, mc::Event* event) override;

    // A new day since the daily boss was last challenged at challengeTime: another day of the
    // month in UTC, or more than 86400 s gone. Times are seconds since the epoch.
    static bool DailyBossDayChanged(std::time_t now, std::time_t challengeTime);

    mc::Sprite* mask = nullptr;   // a child
    mc::Sprite* panel = nullptr;  // a child
    mc::MenuItemImage* recoverItem = nullptr;
    mc::MenuItemImage* closeItem = nullptr;

private:
    void AddPanel();
    void AddButtons();
    // What both buttons do first: the click, the stage map's touch back, the pause overlay told.
    void Leave();
    // The notice for a player who closed with no health: the daily boss or the waiting time.
    void ShowNoHealthNotice();
};
