// The stage map's daily boss button: it bobs while today's challenge is open, so a player the
// health popup sent here finds it.
#include "common/CAudioMgr.h"
#include "engine/ActionInterval.h"
#include "progress/CGameStatusMgr.h"
#include "screens/DailyBossLayer.h"
#include "screens/SelectStageScene.h"

namespace {

constexpr float kScale = 0.8f;

}  // namespace

void SelectStageScene::AddDailyBossButton() {
    // The map starts campaign stages; the daily boss board sets its own mode.
    CGameStatusMgr::instance().playMode = CGameStatusMgr::kCampaign;
    mc::MenuItemImage* button = mc::MenuItemImage::create("ui_DailyBoss_Btn_1.png", "ui_DailyBoss_Btn_2.png", this,
                                                          menu_selector(SelectStageScene::menuDailyBossCallback));
    if (!button) return;
    // In the top bar between the star total and the coins, clear of the back island's tap circle
    // (30 points round (400, 427)).
    button->setPosition(494.f, 452.f);
    button->setScale(kScale);
    if (CGameStatusMgr::instance().IsDailyBossOpen()) {
        button->runAction(mc::RepeatForever::create(
            mc::Sequence::create(mc::ScaleTo::create(0.5f, kScale * 1.08f), mc::ScaleTo::create(0.5f, kScale))));
    }
    addChild(mc::Menu::create(button), 200);
}

void SelectStageScene::menuDailyBossCallback(mc::Ref*) {
    if (touchForbidden_) return;
    CAudioMgr::instance().PlayEffect("click.mp3");
    ModeBoardLayer::Open(DailyBossLayer::create());
}
