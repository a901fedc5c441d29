/*
 * Shows a popup offering a free pack and reports the answer to its opener. Both ways out share the
 * busy flag, so the first press wins: menuCloseCallback grants the pack and shows a message, while
 * menuCloseCallback1, also used by the Back key, just declines. Each ends in PostAndLeave, which
 * posts two notifications carrying from and removes the popup. The opener has to call SetFrom
 * before a button is pressed, or 0 is sent.
 */
#include "screens/GoodPlayLayer.h"

#include <cstdlib>

#include "common/CAudioMgr.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "progress/CGameStatusMgr.h"
#include "ui/Board.h"
#include "ui/StageArt.h"
#include "ui/WordsLayer.h"

namespace {

}  // namespace

GoodPlayLayer* GoodPlayLayer::create() {
    auto* layer = new GoodPlayLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool GoodPlayLayer::init() {
    if (mc::Sprite* mask = board::AddPicture(this, "Mask.png", mc::Vec2(400.f, 240.f), 0)) mask->setOpacity(200);
    // AddButtons reads the board's size and hangs its menu on it, so the board has to come first.
    AddBoard();
    AddButtons();
    setKeypadEnabled(true);
    // Level with the menus below and registered after them, so this popup's own menu comes
    // first and the rest of the screen is shut off while it is open.
    setTouchMode(mc::TouchMode::OneByOne);
    setTouchPriority(mc::Menu::kHandlerPriority);
    setTouchEnabled(true);
    schedule(schedule_selector(GoodPlayLayer::StarShowScheduleSelector), kStarInterval);
    return true;
}

void GoodPlayLayer::AddBoard() {
    board = stageart::MakeSprite("ui_Gift_Bg.png");
    // An empty sprite replaces missing art so that the code below has a board to work on.
    if (!board) board = mc::Sprite::create();
    board->setPosition(400.f, 240.f);
    addChild(board, 0);
    board->setScale(0.1f);
    board->runAction(mc::ScaleTo::create(0.3f, 1.f));
    const float w = board->getContentSize().width, h = board->getContentSize().height;
    board::AddPicture(board, "ui_Gift_Bg_1.png", mc::Vec2(w / 2.f, h / 2.f - 12.f));
    board::AddPicture(board, "ui_Good_Play_Title.png", mc::Vec2(w / 2.f, 394.f));
    board::AddPicture(board, "ui_Good_Play_Cotent.png", mc::Vec2(w / 2.f - 15.f, h / 2.f - 1.f));
    board::AddPicture(board, "ui_Notice_6.png", mc::Vec2(w / 2.f, 38.f), 1);
}

void GoodPlayLayer::AddButtons() {
    const float w = board->getContentSize().width;
    closeItem = board::Button("ui_BestAward_Close_2.png", "ui_BestAward_Close_1.png", this,
                       menu_selector(GoodPlayLayer::menuCloseCallback1), mc::Vec2(436.f, 358.f));
    getItem = board::Button("ui_BestAward_Get_1.png", "ui_BestAward_Get_2.png", this,
                     menu_selector(GoodPlayLayer::menuCloseCallback), mc::Vec2(w / 2.f, 10.f));
    board->addChild(mc::Menu::create(closeItem, getItem, nullptr), kMenuZ);
}

void GoodPlayLayer::menuCloseCallback(mc::Ref*) {
    if (busy) return;
    busy = true;
    CAudioMgr::instance().PlayEffect("click.mp3");
    // The gift is granted before the posts, so an opener reacting to them comes after the grant.
    CGameStatusMgr::instance().GetGoodPlayGift();
    if (mc::Scene* scene = mc::Director::instance().getRunningScene()) {
        if (WordsLayer* words = WordsLayer::create()) {
            // Added to the scene, as a child of the popup would be removed along with it below.
            scene->addChild(words, kNoticeZ);
            words->ShowAwardInfo(kHealthPackAward);
        }
    }
    PostAndLeave("Good_Play", "NoHealth");
}

void GoodPlayLayer::menuCloseCallback1(mc::Ref*) {
    // A get already pressed has posted and left; a close after it must not post again.
    if (busy) return;
    busy = true;
    PostAndLeave("Good_Play_Close", "NoHealthClose");
}

void GoodPlayLayer::PostAndLeave(const char* first, const char* second) {
    // The opener may open its next screen from these posts, so they go before the removal.
    mc::NotificationCenter& centre = mc::NotificationCenter::instance();
    centre.postNotification(first, mc::Integer::create(from));
    centre.postNotification(second, mc::Integer::create(from));
    removeFromParent();  // last: this goes with it
}

void GoodPlayLayer::StarShowScheduleSelector(float) {
    // x falls in 0 to 799 and y in 0 to 479. A star lives 1 s and a new one comes every 0.1 s, so
    // about ten show at a time; RemoveSelf keeps them from piling up.
    mc::Sprite* star = board::AddPicture(this, "Star.png", mc::Vec2(float(lrand48() % 800), float(lrand48() % 480)), kStarZ);
    if (!star) return;
    star->setScale(0.1f);
    star->runAction(
        mc::Sequence::create(mc::ScaleTo::create(0.5f, 1.f), mc::ScaleTo::create(0.5f, 0.1f), mc::RemoveSelf::create()));
}

// A null sender is fine here, as the callback ignores its argument.
void GoodPlayLayer::keyBackClicked() { menuCloseCallback1(nullptr); }

bool GoodPlayLayer::ccTouchBegan(mc::Touch*, mc::Event*) { return true; }
