// The main menu's column of the modes around the campaign, and the daily gift on a new day.
#include "common/CAudioMgr.h"
#include "engine/ActionInterval.h"
#include "progress/CGameStatusMgr.h"
#include "screens/GameInLoadingLayer.h"
#include "screens/MainMenuLayer.h"
#include "screens/ScoreTableLayer.h"
#include "screens/SignInAwardLayer.h"
#include "screens/TaskBoardLayer.h"

namespace {

constexpr int kModesZ = 110;
constexpr int kCurtainTag = 7100;
// The gift waits for the opening descent and the play button's entrance.
constexpr float kSignInDelay = 2.7f;

}  // namespace

void MainMenuLayer::AddModeButtons() {
    struct Entry {
        const char* normal;
        const char* pressed;
        mc::SEL_MenuHandler handler;
    };
    const Entry entries[] = {
        {"ui_mainmenu_endless_1.png", "ui_mainmenu_endless_2.png", menu_selector(MainMenuLayer::menuEndlessCallback)},
        {"ui_mainmenu_tasks_1.png", "ui_mainmenu_tasks_2.png", menu_selector(MainMenuLayer::menuTasksCallback)},
        {"ui_mainmenu_achieve_1.png", "ui_mainmenu_achieve_2.png",
         menu_selector(MainMenuLayer::menuAchievementsCallback)},
        {"ui_mainmenu_scores_1.png", "ui_mainmenu_scores_2.png", menu_selector(MainMenuLayer::menuScoresCallback)},
    };
    std::vector<mc::MenuItem*> items;
    float y = 250.f;
    for (const Entry& e : entries) {
        mc::MenuItemImage* item = mc::MenuItemImage::create(e.normal, e.pressed, this, e.handler);
        if (!item) continue;
        item->setPosition(95.f, y);
        // They fade in one after another as the play button lands.
        item->setOpacity(0);
        item->runAction(mc::Sequence::create(mc::DelayTime::create(2.2f + (250.f - y) / 600.f), mc::FadeIn::create(0.3f)));
        items.push_back(item);
        y -= 60.f;
    }
    modesMenu = mc::Menu::createWithArray(items);
    // Whatever the last stage played, the menu is the campaign's until a mode is started.
    CGameStatusMgr::instance().playMode = CGameStatusMgr::kCampaign;
    addChild(modesMenu, kModesZ);
    // A first start begins the round of daily gifts; the first gift comes on the next day.
    CGameStatusMgr& status = CGameStatusMgr::instance();
    if (status.GetSignInTime() == 0) {
        status.BeginSignInRound();
    } else if (status.IsSignInAwardDue()) {
        scheduleOnce(schedule_selector(MainMenuLayer::SignInAwardScheduleSelector), kSignInDelay);
    }
}

void MainMenuLayer::SignInAwardScheduleSelector(float) { ModeBoardLayer::Open(SignInAwardLayer::createIfDue()); }

void MainMenuLayer::menuEndlessCallback(mc::Ref*) {
    CAudioMgr::instance().PlayEffect("click.mp3");
    // One start at a time: the curtain is already closing.
    if (getParent() && getParent()->getChildByTag(kCurtainTag)) return;
    CGameStatusMgr::instance().playMode = CGameStatusMgr::kEndless;
    if (GameInLoadingLayer* curtain = GameInLoadingLayer::create()) {
        if (getParent()) getParent()->addChild(curtain, GameInLoadingLayer::kZOrder, kCurtainTag);
    }
}

void MainMenuLayer::menuTasksCallback(mc::Ref*) {
    CAudioMgr::instance().PlayEffect("click.mp3");
    ModeBoardLayer::Open(TaskBoardLayer::create(TaskBoardLayer::kDailyTasks));
}

void MainMenuLayer::menuAchievementsCallback(mc::Ref*) {
    CAudioMgr::instance().PlayEffect("click.mp3");
    ModeBoardLayer::Open(TaskBoardLayer::create(TaskBoardLayer::kAchievements));
}

void MainMenuLayer::menuScoresCallback(mc::Ref*) {
    CAudioMgr::instance().PlayEffect("click.mp3");
    ModeBoardLayer::Open(ScoreTableLayer::create());
}
