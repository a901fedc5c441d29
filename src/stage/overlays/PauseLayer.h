#pragma once
// The pause overlay: resume, retry and main menu, and the music and sound switches. The stage
// adds it beside itself (tag 1121) and bans its own touch until resume lifts the ban again.
#include "engine/Layer.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"

class PauseLayer : public mc::Layer {
public:
    static constexpr int kTag = 1121;
    // Opener number the health gift carries in its notifications when this overlay opened it.
    static constexpr int kHealthGiftOpener = 8;

    static PauseLayer* create();
    bool init() override;

    // The overlay's own touch ban: resume, retry and main menu are ignored while it is set (a
    // popup it opened is on screen); the item choice lifts it when it closes.
    void ForbidTouch(bool on) { touchBan = on; }
    bool isTouchBanned() const { return touchBan; }

    void menuResumeCallback(mc::Ref* sender);
    void menuRetryCallback(mc::Ref* sender);
    void menuMainMenuCallback(mc::Ref* sender);
    void menuMusicOffCallback(mc::Ref* sender);
    void menuMusicOnCallback(mc::Ref* sender);
    void menuSoundOffCallback(mc::Ref* sender);
    void menuSoundOnCallback(mc::Ref* sender);
    void menuOptionsCallback(mc::Ref* sender);
    // The options board moved a loudness to or from 0: the switch pictures follow.
    void OptionsChangedNotification(mc::Ref* object);

    void NoHealthNotification(mc::Ref* object);
    void NoHealthCloseNotification(mc::Ref* object);
    void RecoverHealthNotification(mc::Ref* object);

    void keyBackClicked() override;
    bool ccTouchBegan(mc::Touch* touch, mc::Event* event) override;

    mc::Sprite* panel = nullptr;  // a child
    mc::MenuItemImage* resumeItem = nullptr;
    mc::MenuItemImage* retryItem = nullptr;
    mc::MenuItemImage* mainMenuItem = nullptr;
    mc::MenuItemImage* musicOffItem = nullptr;  // shown while the music is on
    mc::MenuItemImage* musicOnItem = nullptr;   // shown while it is off
    mc::MenuItemImage* soundOffItem = nullptr;
    mc::MenuItemImage* soundOnItem = nullptr;
    mc::MenuItemImage* optionsItem = nullptr;
    bool touchBan = false;

private:
    void AddButtons();
    // Of a pair, the "off" button shows while the switch is on, the "on" button while it is off.
    static void ShowPair(mc::MenuItemImage* onItem, mc::MenuItemImage* offItem, bool switchOn);
    void ObserveHealthGift(bool on);
};
