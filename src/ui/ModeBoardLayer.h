#pragma once
// The boards of the modes around the campaign (score table, daily tasks, achievements, the
// sign-in gift, the daily boss, the endless game over) share one frame: the dimmer, a wooden
// board that slides in like the shop's, a title, a close button, and a touch guard that keeps
// every touch away from the screen below while the board is open (its targeted delegate comes
// before every menu and screen and swallows). The Back key closes it.
#include <string>
#include <vector>

#include "data/AwardInfo.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"

class ModeBoardLayer : public mc::Layer {
public:
    // Below the menus' -128, so the board takes every touch before the screen under it; its own
    // menus sit one lower still.
    static constexpr int kTouchPriority = -130;
    static constexpr int kMenuPriority = -131;
    static constexpr int kZ = 1000;

    bool ccTouchBegan(mc::Touch* touch, mc::Event* event) override;
    void keyBackClicked() override;
    void menuCloseCallback(mc::Ref* sender);

    // Opens a board on the running scene at kZ; false when it could not be built.
    static bool Open(ModeBoardLayer* board);

    mc::Sprite* board = nullptr;  // child, valid while the layer is in the tree
    // The button that leaves the board (close, OK, back), for the built-in player; may be null.
    mc::MenuItem* exitItem = nullptr;

protected:
    // big: the 720 x 440 list board, else the 520 x 400 one; title: the title picture.
    bool BuildFrame(bool big, const char* title, bool closeButton = true);
    // Removes the board; the screen below takes touches again.
    virtual void Close();

    // A menu on parent at z with the board's priority.
    mc::Menu* AddMenu(mc::Node* parent, const std::vector<mc::MenuItem*>& items, int z = 200);
    static mc::MenuItemImage* Button(const char* normal, const char* pressed, mc::Ref* target,
                                     mc::SEL_MenuHandler handler, const mc::Vec2& at);
    // A digit label of a font (glyphs w x h from '0') placed on parent.
    static mc::LabelAtlas* AddAtlas(mc::Node* parent, const std::string& text, const char* font, int w, int h,
                                    const mc::Vec2& at, const mc::Vec2& anchor, float scale);

public:
    // Shared drawing helpers (also used by the boards' tests to read what they show).
    static mc::Sprite* AddPicture(mc::Node* parent, const std::string& file, const mc::Vec2& at, int z = 1);
    // A picture scaled down to fit a square of that side.
    static mc::Sprite* AddIcon(mc::Node* parent, const std::string& file, const mc::Vec2& at, float side, int z = 1);
    // Dark words on the boards' parchment rows; null when no font can be opened (headless).
    // wrap > 0 breaks the words into lines of at most that width.
    static mc::LabelTTF* AddText(mc::Node* parent, const std::string& text, float size, const mc::Vec2& at,
                                 const mc::Vec2& anchor = mc::Vec2(0.f, 0.5f), float wrap = 0.f);
    // Digits in the coin font ("level_font_CoinNum.png", 16 x 21); text is made of '0'..':'.
    static mc::LabelAtlas* AddDigits(mc::Node* parent, const std::string& text, const mc::Vec2& at,
                                     const mc::Vec2& anchor = mc::Vec2(0.f, 0.5f), float scale = 1.f);
    // "a/b" in the island star font ("level_font_IslandStarNum.png", 16 x 17, ':' drawn as '/').
    static mc::LabelAtlas* AddFraction(mc::Node* parent, int a, int b, const mc::Vec2& at,
                                       const mc::Vec2& anchor = mc::Vec2(0.5f, 0.5f), float scale = 1.f);
    // The picture of an award (coins, a special or a normal item) with its number beside it.
    static void AddAward(mc::Node* parent, const AwardInfo& award, const mc::Vec2& at);
    // The award list rising over the running scene (the message layer's item list).
    static void ShowAwards(const std::vector<AwardInfo>& awards);
    // A notice picture rising over the running scene.
    static void ShowNotice(const char* picture);
};
