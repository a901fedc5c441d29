/*
 * Shows the popup over a dimmed screen and takes it down again through one of two paths, recover
 * or close, with Back following the close path. Both go through Leave first, then do their own
 * work on the health or the notice, and remove the popup as the very last step. The popup takes
 * touches from the moment it is built, while its parts are still fading in.
 */
#include "screens/RecoverLayer.h"

#include "common/CAudioMgr.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "progress/CGameStatusMgr.h"
#include "progress/CUserDataMgr.h"
#include "screens/SelectStageScene.h"
#include "ui/Board.h"
#include "ui/StageArt.h"
#include "ui/WordsLayer.h"

namespace {

const char* const kClick = "click.mp3";
constexpr double kDaySeconds = 86400.0;

// Starts a node almost transparent and brings it in over the given time.
void FadeIn(mc::Node* node, float seconds) {
    // Accepting null lets callers pass the result of AddPicture straight in, even when a picture
    // could not be made.
    if (!node) return;
    node->setOpacity(1);
    // Ends at 250, just short of the full 255.
    node->runAction(mc::FadeTo::create(seconds, 250));
}

}  // namespace

RecoverLayer* RecoverLayer::create() {
    auto* layer = new RecoverLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool RecoverLayer::init() {
    mask = board::AddPicture(this, "Mask.png", mc::Vec2(400.f, 240.f), 0);
    if (mask) mask->setOpacity(100);
    // Must come before AddButtons, which measures the panel and hangs its menu on it.
    AddPanel();
    AddButtons();
    setKeypadEnabled(true);
    // Level with the menus below and registered after them, so this popup's own menu comes
    // first and the rest of the screen is shut off while it is open.
    setTouchMode(mc::TouchMode::OneByOne);
    setTouchPriority(mc::Menu::kHandlerPriority);
    setTouchEnabled(true);
    return true;
}

void RecoverLayer::AddPanel() {
    panel = stageart::MakeSprite("ui_Health_Bg.png");
    // Without its picture the panel is still a node, so the texts and the button menu keep a
    // parent.
    if (!panel) panel = mc::Sprite::create();
    panel->setPosition(400.f, 240.f);
    addChild(panel, 1);
    FadeIn(panel, 0.5f);
    const float x = panel->getContentSize().width / 2.f;
    // The panel's opacity does not reach its children, so the title and the last line fade in
    // with it too; shown at once they would stand over the pause overlay's panel for 0.5 s.
    FadeIn(board::AddPicture(panel, "ui_Health_1.png", mc::Vec2(x, 317.f)), 0.5f);
    FadeIn(board::AddPicture(panel, "ui_Health_Notice_1.png", mc::Vec2(x, 209.f)), 0.5f);
    FadeIn(board::AddPicture(panel, "ui_Health_Notice_2.png", mc::Vec2(x, 124.f)), 0.5f);
    FadeIn(board::AddPicture(panel, "ui_Notice_4.png", mc::Vec2(x, 98.f)), 0.5f);
}

void RecoverLayer::AddButtons() {
    recoverItem = mc::MenuItemImage::create("ui_Health_Btn_Recover_1.png", "ui_Health_Btn_Recover_2.png", this,
                                            menu_selector(RecoverLayer::menuResumeCallBack));
    closeItem = mc::MenuItemImage::create("ui_shop_close.png", "ui_shop_close_1.png", this,
                                          menu_selector(RecoverLayer::menuCloseCallback));
    if (recoverItem) {
        recoverItem->setAnchorPoint(mc::Vec2(0.5f, 0.5f));
        recoverItem->setPosition(panel->getContentSize().width / 2.f, 63.f);
        // The parts arrive in steps, all starting together: panel and texts are done after 0.5 s,
        // this button after 1 s, the close button after 1.5 s.
        FadeIn(recoverItem, 1.0f);
    }
    if (closeItem) {
        closeItem->setAnchorPoint(mc::Vec2(0.5f, 0.5f));
        closeItem->setPosition(374.f, 283.f);
        FadeIn(closeItem, 1.5f);
    }
    panel->addChild(mc::Menu::create(recoverItem, closeItem, nullptr), kMenuZ);
}

// The two tests need each other. From 23:50 to 00:10 only 20 minutes pass, but the day of the
// month differs; from the 5th of one month to the 5th of the next the day is equal, and the 86400
// s limit catches it. A time that cannot be converted counts as a new day.
bool RecoverLayer::DailyBossDayChanged(std::time_t now, std::time_t challengeTime) {
    if (std::difftime(now, challengeTime) > kDaySeconds) return true;
    std::tm today{}, then{};
    if (!gmtime_r(&now, &today) || !gmtime_r(&challengeTime, &then)) return true;
    return today.tm_mday != then.tm_mday;
}

void RecoverLayer::Leave() {
    CAudioMgr::instance().PlayEffect(kClick);
    if (mc::Scene* scene = mc::Director::instance().getRunningScene()) {
        // The popup can also be open over another scene; the tag lookup and the cast then give
        // null and no map is unlocked.
        if (auto* map = dynamic_cast<SelectStageScene*>(scene->getChildByTag(SelectStageScene::kTag)))
            map->ForBidTouch(false);
    }
    mc::NotificationCenter::instance().postNotification("RecoverHealth", mc::Integer::create(kRecoverHealthObject));
}

void RecoverLayer::menuResumeCallBack(mc::Ref*) {
    Leave();
    CGameStatusMgr& status = CGameStatusMgr::instance();
    // ChangeHealth takes a difference, not a new value: with a maximum of 5 and 2 left, it is
    // given 3.
    status.ChangeHealth(status.GetMaxHealth() - status.GetCurHealth());
    removeFromParent();  // last: this goes with it
}

void RecoverLayer::menuCloseCallback(mc::Ref*) {
    Leave();
    if (CGameStatusMgr::instance().GetCurHealth() < 1) ShowNoHealthNotice();
    removeFromParent();  // last: this goes with it
}

void RecoverLayer::ShowNoHealthNotice() {
    mc::Scene* scene = mc::Director::instance().getRunningScene();
    WordsLayer* words = scene ? WordsLayer::create() : nullptr;
    if (!words) return;
    // Added to the scene rather than to this popup, so the notice outlives the removeFromParent
    // that follows in menuCloseCallback.
    scene->addChild(words, kNoticeZ);
    const std::time_t now = static_cast<std::time_t>(mc::Clock::instance().now());
    const std::time_t challenged = CUserDataMgr::instance().GetChallengeDailyBossTime();
    // Both conditions must hold: a player below stage 8, or one who has already challenged the
    // boss today, is shown the other notice.
    if (CGameStatusMgr::instance().GetReachStage() >= kDailyBossFromStage && DailyBossDayChanged(now, challenged))
        words->ShowKillDailyBoss();
    else
        words->ShowNhHealth();
}

// Same as the close button, including the notice when no health is left.
void RecoverLayer::keyBackClicked() { menuCloseCallback(nullptr); }

bool RecoverLayer::ccTouchBegan(mc::Touch*, mc::Event*) { return true; }
