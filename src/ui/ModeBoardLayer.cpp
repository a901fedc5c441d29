/*
 * Builds the frame that a derived board fills in, and offers the helpers that fill it. BuildFrame
 * has to run before anything is placed on the board sprite, since it creates that sprite and also
 * turns on touch and key handling. The close button and the Back key both end in the virtual
 * Close, so a derived board can change how it leaves in one place. Award and notice messages go on
 * the scene as a separate WordsLayer, so they stay up when the board closes.
 */
#include "ui/ModeBoardLayer.h"

#include <algorithm>

#include "common/CAudioMgr.h"
#include "common/CGamePublic.h"
#include "data/CConfigFileMgr.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "ui/Board.h"
#include "ui/StageArt.h"
#include "ui/WordsLayer.h"

namespace {

const char* const kClick = "click.mp3";
const mc::Color3B kInk(62, 38, 16);

}  // namespace

// A null layer or a missing running scene gives false and adds nothing, so a caller can pass on
// the result of a create call unchecked.
bool ModeBoardLayer::Open(ModeBoardLayer* layer) {
    mc::Scene* scene = mc::Director::instance().getRunningScene();
    if (!layer || !scene) return false;
    scene->addChild(layer, kZ);
    return true;
}

// When the board picture cannot be made this returns false with only the dimmer added and touches
// still off, so the layer must not be used as an open board.
bool ModeBoardLayer::BuildFrame(bool big, const char* title, bool closeButton) {
    if (mc::Sprite* mask = AddPicture(this, "Mask.png", mc::Vec2(400.f, 240.f), 0)) mask->setOpacity(180);
    CAudioMgr::instance().PlayEffect("WindowSlide.mp3");
    board = stageart::MakeSprite(big ? "ui_Modes_Board.png" : "ui_Modes_SmallBoard.png");
    if (!board) return false;
    // Starts 400 points above its resting place and drops in.
    board->setPosition(400.f, 640.f);
    addChild(board, 1);
    // The four short moves cancel out (+15, -15, +7, -7), so the board rests exactly at y 240
    // after 0.3 + 4 x 0.075 = 0.6 s.
    board->runAction(mc::Sequence::create(
        mc::MoveTo::create(0.3f, mc::Vec2(400.f, 240.f)), mc::MoveBy::create(0.075f, mc::Vec2(0.f, 15.f)),
        mc::MoveBy::create(0.075f, mc::Vec2(0.f, -15.f)), mc::MoveBy::create(0.075f, mc::Vec2(0.f, 7.f)),
        mc::MoveBy::create(0.075f, mc::Vec2(0.f, -7.f))));
    // Title and close button are measured from the board's own size, so both board pictures share
    // this code: at 720 x 440 the title sits at (360, 402) and the button at (686, 406).
    const mc::Size size = board->getContentSize();
    AddPicture(board, title, mc::Vec2(size.width / 2.f, size.height - 38.f), 2);
    if (closeButton) {
        exitItem = Button("ui_shop_close.png", "ui_shop_close_1.png", this, menu_selector(ModeBoardLayer::menuCloseCallback),
                          mc::Vec2(size.width - 34.f, size.height - 34.f));
        AddMenu(board, {exitItem}, 300);
    }
    setTouchMode(mc::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

// Claiming every touch is what lets the swallowing set in BuildFrame take effect; a false here
// would let the touch travel on to the screen below.
bool ModeBoardLayer::ccTouchBegan(mc::Touch*, mc::Event*) { return true; }

void ModeBoardLayer::keyBackClicked() { Close(); }

void ModeBoardLayer::menuCloseCallback(mc::Ref*) {
    CAudioMgr::instance().PlayEffect(kClick);
    Close();
}

// The parent may hold the last reference to the layer, so callers touch no member after this.
void ModeBoardLayer::Close() { removeFromParentAndCleanup(true); }

// Lower priorities are asked first. A menu left at the usual -128 would get no touches, because
// the layer at -130 swallows them before it; -131 puts the buttons ahead. The z value only decides
// the drawing order.
mc::Menu* ModeBoardLayer::AddMenu(mc::Node* parent, const std::vector<mc::MenuItem*>& items, int z) {
    mc::Menu* menu = mc::Menu::createWithArray(items);
    menu->setHandlerPriority(kMenuPriority);
    parent->addChild(menu, z);
    return menu;
}

mc::MenuItemImage* ModeBoardLayer::Button(const char* normal, const char* pressed, mc::Ref* target,
                                          mc::SEL_MenuHandler handler, const mc::Vec2& at) {
    return board::Button(normal, pressed, target, handler, at);
}

mc::Sprite* ModeBoardLayer::AddPicture(mc::Node* parent, const std::string& file, const mc::Vec2& at, int z) {
    return board::AddPicture(parent, file, at, z);
}

// One factor for both directions keeps the proportions: a 60 x 40 picture with side 30 is scaled
// by 0.5 to 30 x 20. A picture that already fits keeps its size.
mc::Sprite* ModeBoardLayer::AddIcon(mc::Node* parent, const std::string& file, const mc::Vec2& at, float side, int z) {
    mc::Sprite* s = AddPicture(parent, file, at, z);
    if (!s) return nullptr;
    const mc::Size size = s->getContentSize();
    const float longest = std::max(size.width, size.height);
    if (longest > side) s->setScale(side / longest);
    return s;
}

mc::LabelTTF* ModeBoardLayer::AddText(mc::Node* parent, const std::string& text, float size, const mc::Vec2& at,
                                      const mc::Vec2& anchor, float wrap) {
    // The height of 0 leaves the label free to grow downwards with its lines; only the width is
    // limited.
    mc::LabelTTF* label = mc::LabelTTF::create(text, "DejaVuSans-Bold", size, mc::Size(wrap, 0.f));
    if (!label) return nullptr;
    label->setColor(kInk);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    parent->addChild(label, 2);
    return label;
}

mc::LabelAtlas* ModeBoardLayer::AddAtlas(mc::Node* parent, const std::string& text, const char* font, int w, int h,
                                         const mc::Vec2& at, const mc::Vec2& anchor, float scale) {
    // A character picks its glyph by its distance from '0', so ':' is the eleventh cell, which is
    // how a font can carry one extra sign after the digits.
    mc::LabelAtlas* label = mc::LabelAtlas::create(text, font, w, h, '0');
    if (!label) return nullptr;
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    label->setScale(scale);
    parent->addChild(label, 2);
    return label;
}

mc::LabelAtlas* ModeBoardLayer::AddDigits(mc::Node* parent, const std::string& text, const mc::Vec2& at,
                                          const mc::Vec2& anchor, float scale) {
    return AddAtlas(parent, text, "level_font_CoinNum.png", 16, 21, at, anchor, scale);
}

mc::LabelAtlas* ModeBoardLayer::AddFraction(mc::Node* parent, int a, int b, const mc::Vec2& at,
                                            const mc::Vec2& anchor, float scale) {
    char text[40] = {};
    // The buffer starts zeroed and one byte less than its size is offered, which leaves room for
    // the closing zero.
    CGamePublic::GenerateSymbools(text, sizeof text - 1, a, b, 0);
    return AddAtlas(parent, text, "level_font_IslandStarNum.png", 16, 17, at, anchor, scale);
}

// An unknown type or an id missing from the item tables leaves the picture name empty; the number
// is then drawn alone.
void ModeBoardLayer::AddAward(mc::Node* parent, const AwardInfo& award, const mc::Vec2& at) {
    const CConfigFileMgr& data = CConfigFileMgr::instance();
    std::string picture;
    if (award.type == 1) {
        picture = "ui_Choose_Item_coin.png";
    } else if (award.type == 2) {
        auto it = data.GetSpecialItemInfo().find(award.id);
        if (it != data.GetSpecialItemInfo().end()) picture = it->second.image1;
    } else if (award.type == 3) {
        auto it = data.GetNormalItemInfo().find(award.id);
        if (it != data.GetNormalItemInfo().end()) picture = it->second.image1;
    }
    if (!picture.empty()) AddIcon(parent, picture, at, 30.f, 2);
    char digits[16] = {};
    CGamePublic::GenerateSymbools(digits, sizeof digits, award.number);
    // The icon is centred on the given point and at most 30 wide, so it ends by x + 15; digits
    // starting at x + 18 keep clear of it.
    AddDigits(parent, digits, mc::Vec2(at.x + 18.f, at.y), mc::Vec2(0.f, 0.5f), 0.8f);
}

void ModeBoardLayer::ShowAwards(const std::vector<AwardInfo>& awards) {
    mc::Scene* scene = mc::Director::instance().getRunningScene();
    WordsLayer* words = WordsLayer::create();
    if (!scene || !words) return;
    // 10000 lies above the boards' 1000, so the lines rise in front of an open board.
    scene->addChild(words, WordsLayer::kDefaultZ);
    words->ShowOtherItemInfo(awards);
}

void ModeBoardLayer::ShowNotice(const char* picture) {
    mc::Scene* scene = mc::Director::instance().getRunningScene();
    WordsLayer* words = WordsLayer::create();
    if (!scene || !words) return;
    scene->addChild(words, WordsLayer::kDefaultZ);
    words->ShowNotice(picture, 2.f);
}
