// The main menu's column of the modes around the campaign, and the daily gift on a new day.
#include "common/CAudioMgr.h"
#include "engine/ActionInterval.h"
#include "progress/CGameStatusMgr.h"
#include "screens/MainMenuLayer.h"
#include "screens/ScoreTableLayer.h"
#include "screens/SignInAwardLayer.h"
#include "screens/TaskBoardLayer.h"

namespace {

constexpr int kModesZ = 110;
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
        {"ui_mainmenu_tasks_1.png", "ui_mainmenu_tasks_2.png", menu_selector(MainMenuLayer::menuTasksCallback)},
        {"ui_mainmenu_achieve_1.png", "ui_mainmenu_achieve_2.png",
         menu_selector(MainMenuLayer::menuAchievementsCallback)},
        {"ui_mainmenu_scores_1.png", "ui_mainmenu_scores_2.png", menu_selector(MainMenuLayer::menuScoresCallback)},
    };
    std::vector<mc::MenuItem*> items;
    float y = 190.f;
    for (const Entry& e : entries) {
        mc::MenuItemImage* item = mc::MenuItemImage::create(e.normal, e.pressed, this, e.handler);
        if (!item) continue;
        item->setPosition(95.f, y);
        // They slide in from the left as the play button lands.
        item->setOpacity(0);
        item->runAction(mc::Sequence::create(mc::DelayTime::create(2.2f + (190.f - y) / 600.f), mc::FadeIn::create(0.3f)));
        items.push_back(item);
        y -= 60.f;
    }
    modesMenu = mc::Menu::createWithArray(items);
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

void MainMenuLayer::menuEndlessCallback(mc::Ref*) { CAudioMgr::instance().PlayEffect("click.mp3"); }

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
