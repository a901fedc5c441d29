/*
 * Builds the daily boss board and starts its fight. init picks one of three layouts: locked, open
 * with the rewards, or already tried with a running countdown, and puts the fight button below
 * whichever it picked. The button can therefore be pressed in each state, so menuFightCallback
 * tests the same conditions again before it records the challenge in CGameStatusMgr and lays
 * GameInLoadingLayer over the scene to enter the stage.
 */
#include "screens/DailyBossLayer.h"

#include "common/CAudioMgr.h"
#include "common/CGamePublic.h"
#include "data/CConfigFileMgr.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "progress/CGameStatusMgr.h"
#include "screens/GameInLoadingLayer.h"

DailyBossLayer* DailyBossLayer::create() {
    auto* layer = new DailyBossLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool DailyBossLayer::init() {
    if (!mc::Layer::init() || !BuildFrame(false, "ui_Modes_Title_DailyBoss.png")) return false;
    const CGameStatusMgr& status = CGameStatusMgr::instance();
    const float mid = board->getContentSize().width / 2.f;
    const auto& table = CConfigFileMgr::instance().GetSceneInfo(1);
    auto today = table.find(status.TodayDailyBossStage());
    // A stage number that the table lacks just leaves the name out; the board is still built.
    if (today != table.end()) AddText(board, today->second.name, 22, mc::Vec2(mid, 300.f), mc::Vec2(0.5f, 0.5f));
    // The lock is tested before the day's state, so a player short of the first boss stage sees
    // the lock even when today's challenge is open.
    if (CGameStatusMgr::ClampStage(status.GetReachStage()) < CGameStatusMgr::kDailyBossFirstReachStage) {
        AddPicture(board, "ui_DailyBoss_Locked.png", mc::Vec2(mid, 200.f), 2);
    } else if (status.IsDailyBossOpen()) {
        AddPicture(board, "ui_DailyBoss_Win.png", mc::Vec2(mid, 256.f), 2);
        const auto& awards = CConfigFileMgr::instance().GetGameAwardDes(1).playerGet;
        // At most three awards are shown, 110 apart: their offsets from the middle are -90, 20 and
        // 130.
        for (size_t i = 0; i < awards.size() && i < 3; ++i) {
            AddAward(board, awards[i], mc::Vec2(mid - 90.f + 110.f * float(i), 214.f));
        }
        AddPicture(board, "ui_DailyBoss_Health.png", mc::Vec2(mid, 176.f), 2);
    } else {
        AddPicture(board, "ui_DailyBoss_Next.png", mc::Vec2(mid, 236.f), 2);
        countdown = mc::LabelAtlas::create("00:00:00", "level_font_CoinNum.png", 16, 21, '0');
        if (countdown) {
            countdown->setAnchorPoint(mc::Vec2(0.5f, 0.5f));
            countdown->setPosition(mid, 196.f);
            countdown->setScale(1.3f);
            board->addChild(countdown, 2);
        }
        RefreshCountdown();
        schedule(schedule_selector(DailyBossLayer::CountdownScheduleSelector), 1.f);
    }
    AddMenu(board, {Button("ui_DailyBoss_Fight_1.png", "ui_DailyBoss_Fight_2.png", this,
                           menu_selector(DailyBossLayer::menuFightCallback), mc::Vec2(mid, 84.f))},
            300);
    return true;
}

void DailyBossLayer::RefreshCountdown() {
    if (!countdown) return;
    const int left = CGameStatusMgr::instance().SecondsToNextDailyBoss();
    char text[32] = {};
    // The time is split into hours, minutes and seconds: 3725 left gives 1, 62 % 60 = 2 and 5. The
    // length passed leaves out the last byte of the zeroed buffer.
    CGamePublic::GenerateSymbools1(text, sizeof text - 1, left / 3600, left / 60 % 60, left % 60, 1);
    countdown->setString(text);
}

void DailyBossLayer::CountdownScheduleSelector(float) { RefreshCountdown(); }

void DailyBossLayer::menuFightCallback(mc::Ref*) {
    CAudioMgr::instance().PlayEffect("click.mp3");
    // A press made while the curtains close ends here, before it can reach the checks or add a
    // second curtain.
    if (started) return;
    CGameStatusMgr& status = CGameStatusMgr::instance();
    if (CGameStatusMgr::ClampStage(status.GetReachStage()) < CGameStatusMgr::kDailyBossFirstReachStage) {
        ShowNotice("ui_DailyBoss_Locked.png");
        return;
    }
    if (!status.IsDailyBossOpen()) {
        ShowNotice("ui_DailyBoss_Tried.png");
        return;
    }
    // The challenge is taken as it starts: leaving or losing it spends the day's try.
    started = true;
    status.StartDailyBossChallenge();
    // Mode and stage are stored before the curtain goes up, since its timer calls
    // EnterCurrentStage without passing either.
    status.playMode = CGameStatusMgr::kDailyBoss;
    status.dailyBossStage = status.TodayDailyBossStage();
    mc::Scene* scene = mc::Director::instance().getRunningScene();
    if (GameInLoadingLayer* curtain = GameInLoadingLayer::create()) {
        if (scene) scene->addChild(curtain, GameInLoadingLayer::kZOrder);
    }
}
