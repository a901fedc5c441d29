#pragma once
// The main menu: logo, play button, music and sound toggles, feedback, the games-service
// sign-in poll and the Back key.
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"

class MainMenuLayer : public mc::Layer {
public:
    static MainMenuLayer* create();
    bool init() override;

    // Locks (true) or frees (false) the play button for overlays opened on the menu.
    void ForBidTouch(bool forbid);

    void menuClassicCallBack(mc::Ref* sender);
    void menuMusicOffCallback(mc::Ref* sender);
    void menuMusicOnCallback(mc::Ref* sender);
    void menuSoundOffCallback(mc::Ref* sender);
    void menuSoundOnCallback(mc::Ref* sender);
    void menuFeedbackCallback(mc::Ref* sender);
    void menuOptionsCallback(mc::Ref* sender);
    // The options board moved a loudness to or from 0: the switch pictures follow.
    void OptionsChangedNotification(mc::Ref* object);
    void menuQuitCallback(mc::Ref* sender);
    void keyBackClicked() override;
    // The column of the modes around the campaign (MainMenuModes.cpp).
    void menuEndlessCallback(mc::Ref* sender);
    void menuTasksCallback(mc::Ref* sender);
    void menuAchievementsCallback(mc::Ref* sender);
    void menuScoresCallback(mc::Ref* sender);
    // Once, when the opening has settled: the daily gift on a new day.
    void SignInAwardScheduleSelector(float dt);

    // Every 0.1 s while the menu shows: the games service's sign-in state.
    void SignInScheduleSelector(float dt);

    // Children, valid while the layer is in the tree.
    mc::Menu* playMenu = nullptr;
    mc::MenuItemImage* playItem = nullptr;
    mc::MenuItemImage* musicOnItem = nullptr;   // shown while music is off
    mc::MenuItemImage* musicOffItem = nullptr;  // shown while music is on
    mc::MenuItemImage* soundOnItem = nullptr;
    mc::MenuItemImage* soundOffItem = nullptr;
    mc::MenuItemImage* feedbackItem = nullptr;
    mc::MenuItemImage* optionsItem = nullptr;
    mc::MenuItemImage* quitItem = nullptr;
    mc::Menu* modesMenu = nullptr;

private:
    void AddLogo();
    void AddPlayButton();
    void AddToggles();
    void AddModeButtons();
    // Shows exactly one button of a toggle pair: the "off" one while the switch is on.
    static void ShowPair(mc::MenuItemImage* onItem, mc::MenuItemImage* offItem, bool switchOn);
};
