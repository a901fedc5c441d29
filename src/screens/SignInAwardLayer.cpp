/*
 * Hands out the day's gift and shows it on a board of day plaques. createIfDue asks CGameStatusMgr
 * whether a gift is due, takes it into day and given, and only then runs init, which reads both to
 * light today's plaque and to show the awards. The OK button plays a click and closes the board.
 */
#include "screens/SignInAwardLayer.h"

#include <algorithm>

#include "common/CAudioMgr.h"
#include "common/CGamePublic.h"
#include "data/CConfigFileMgr.h"
#include "progress/CGameStatusMgr.h"

SignInAwardLayer* SignInAwardLayer::createIfDue() {
    CGameStatusMgr& status = CGameStatusMgr::instance();
    if (!status.IsSignInAwardDue()) return nullptr;
    auto* layer = new SignInAwardLayer();
    layer->day = status.TakeSignInAward(&layer->given);
    // A day of 0 means nothing was taken, and init is then skipped. The layer is not yet
    // autoreleased here, so a plain delete is its only release.
    if (layer->day == 0 || !layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool SignInAwardLayer::init() {
    if (!mc::Layer::init() || !BuildFrame(true, "ui_Modes_Title_SignIn.png", false)) return false;
    const auto& days = CConfigFileMgr::instance().GetDailyAwardsInfo();
    const int count = static_cast<int>(days.size());
    // Up to four days on the top row and the rest below, each a plaque with its number and awards.
    const int perRow = std::min(count, 4);
    const float cellW = 156.f, cellH = 124.f;
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow, col = i % perRow;
        const int inRow = std::min(perRow, count - row * perRow);
        // Each row is centred on x 360 by its own count. With seven days the top four stand at
        // 117, 279, 441 and 603, the lower three at 198, 360 and 522. With no days the loop does
        // not run, so a perRow of 0 never divides.
        const float x = 360.f + (col - (inRow - 1) / 2.f) * (cellW + 6.f);
        const float y = 292.f - row * (cellH + 6.f);
        mc::Sprite* cell = AddPicture(board, i + 1 == day ? "ui_Modes_DayLit.png" : "ui_Modes_Day.png", mc::Vec2(x, y), 1);
        if (!cell) continue;
        cell->setTag(i + 1);
        char number[8] = {};
        CGamePublic::GenerateSymbools(number, sizeof number, i + 1);
        AddText(cell, "Day", 15, mc::Vec2(14.f, cellH - 20.f));
        AddDigits(cell, number, mc::Vec2(56.f, cellH - 20.f), mc::Vec2(0.f, 0.5f), 0.8f);
        if (i + 1 < day) AddIcon(cell, "ui_Modes_Done.png", mc::Vec2(cellW - 26.f, cellH - 22.f), 30.f, 3);
        const auto& awards = days[i];
        for (size_t k = 0; k < awards.size() && k < 3; ++k) {
            AddAward(cell, awards[k], mc::Vec2(40.f, cellH - 50.f - 26.f * k));
        }
    }
    AddPicture(board, "ui_SignIn_Today.png", mc::Vec2(360.f, 76.f), 2);
    exitItem = Button("ui_Modes_Ok_1.png", "ui_Modes_Ok_2.png", this, menu_selector(SignInAwardLayer::menuOkCallback),
                      mc::Vec2(360.f, 32.f));
    AddMenu(board, {exitItem}, 300);
    ShowAwards(given);
    return true;
}

void SignInAwardLayer::menuOkCallback(mc::Ref*) {
    CAudioMgr::instance().PlayEffect("click.mp3");
    Close();
}
