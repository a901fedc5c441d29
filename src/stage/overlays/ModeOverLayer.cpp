/*
 * Builds one of two result boards from values that the create functions store before calling init,
 * because init picks the title and the contents by them. BuildEndless shows the numbers of a run
 * and offers retry and back; BuildDailyBoss shows the outcome with its awards and offers back
 * alone. Retry and Close share leaving_, so the first choice wins and later presses start no
 * second scene change.
 */
#include "stage/overlays/ModeOverLayer.h"

#include "app/SceneFlow.h"
#include "common/CAudioMgr.h"
#include "common/CGamePublic.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "progress/CGameStatusMgr.h"

namespace {

std::string Digits(int n) {
    // Sixteen characters hold any 32-bit int in decimal, at most 11 with the sign, plus the
    // closing zero.
    char text[16] = {};
    CGamePublic::GenerateSymbools(text, sizeof text, n);
    return text;
}

mc::LabelAtlas* BigNumber(mc::Node* parent, int n, const char* font, int w, int h, const mc::Vec2& at) {
    mc::LabelAtlas* label = mc::LabelAtlas::create(Digits(n), font, w, h, '0');
    if (!label) return nullptr;
    // The number starts at the given point and grows to the right, so it keeps its distance from
    // the word before it.
    label->setAnchorPoint(mc::Vec2(0.f, 0.5f));
    label->setPosition(at);
    parent->addChild(label, 2);
    return label;
}

}  // namespace

ModeOverLayer* ModeOverLayer::createEndless(int score, int best, int rank) {
    auto* layer = new ModeOverLayer();
    // These fields must be set before init; set later, they would not reach the board.
    layer->endless = true;
    layer->score = score;
    layer->best = best;
    layer->rank = rank;
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

ModeOverLayer* ModeOverLayer::createDailyBoss(bool won, const std::vector<AwardInfo>& awards) {
    auto* layer = new ModeOverLayer();
    layer->endless = false;
    layer->won = won;
    layer->awards = awards;
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ModeOverLayer::init() {
    if (!mc::Layer::init()) return false;
    // The Build methods put their pieces on the board unchecked, so without a frame init stops
    // here and the create function deletes the layer and returns null.
    if (!BuildFrame(false, endless ? "ui_Modes_Title_GameOver.png" : "ui_Modes_Title_DailyBoss.png", false)) return false;
    if (endless) {
        BuildEndless();
    } else {
        BuildDailyBoss();
    }
    return true;
}

void ModeOverLayer::BuildEndless() {
    const float left = 90.f;
    AddPicture(board, "ui_Modes_Word_Score.png", mc::Vec2(left, 272.f), 2);
    BigNumber(board, score, "game_font_VictoryScore.png", 40, 51, mc::Vec2(left + 60.f, 272.f));
    AddPicture(board, "ui_Modes_Word_Best.png", mc::Vec2(left, 206.f), 2);
    BigNumber(board, best, "game_font_VictoryBest.png", 25, 31, mc::Vec2(left + 60.f, 206.f));
    // A rank of 0 or less means the run took no place in the table, and a centred picture replaces
    // word and number.
    if (rank > 0) {
        AddPicture(board, "ui_Modes_Word_Rank.png", mc::Vec2(left, 156.f), 2);
        BigNumber(board, rank, "game_font_VictoryBest.png", 25, 31, mc::Vec2(left + 60.f, 156.f));
        // A new best gets the stars of the result panels.
        if (rank == 1) {
            if (mc::Sprite* star = AddPicture(board, "ui_shenli_3.png", mc::Vec2(400.f, 236.f), 2)) {
                star->setScale(0.1f);
                // The star stays at a tenth of its size for 0.6 s and then grows for 0.3 s,
                // reaching 0.8 at 0.9 s.
                star->runAction(mc::Sequence::create(mc::DelayTime::create(0.6f), mc::ScaleTo::create(0.3f, 0.8f)));
            }
        }
    } else {
        AddPicture(board, "ui_Modes_Word_NoRank.png", mc::Vec2(board->getContentSize().width / 2.f, 156.f), 2);
    }
    exitItem = Button("ui_Endless_Back_1.png", "ui_Endless_Back_2.png", this, menu_selector(ModeOverLayer::menuBackCallback),
                      mc::Vec2(350.f, 74.f));
    AddMenu(board, {Button("ui_Endless_Retry_1.png", "ui_Endless_Retry_2.png", this,
                           menu_selector(ModeOverLayer::menuRetryCallback), mc::Vec2(170.f, 74.f)),
                    exitItem},
            300);
}

void ModeOverLayer::BuildDailyBoss() {
    const float mid = board->getContentSize().width / 2.f;
    if (won) {
        AddPicture(board, "ui_DailyBoss_Won.png", mc::Vec2(mid, 286.f), 2);
        // At most three awards are shown, in rows 34 apart at heights 230, 196 and 162.
        for (size_t i = 0; i < awards.size() && i < 3; ++i) AddAward(board, awards[i], mc::Vec2(mid - 40.f, 230.f - 34.f * i));
        // Takes the row below the last award shown: 230 with no awards, 162 with two, and 128 with
        // three or more.
        AddPicture(board, "ui_DailyBoss_Health.png", mc::Vec2(mid, 230.f - 34.f * std::min<size_t>(awards.size(), 3)), 2);
    } else {
        AddPicture(board, "ui_DailyBoss_Lost.png", mc::Vec2(mid, 220.f), 2);
    }
    exitItem = Button("ui_Endless_Back_1.png", "ui_Endless_Back_2.png", this, menu_selector(ModeOverLayer::menuBackCallback),
                      mc::Vec2(mid, 74.f));
    AddMenu(board, {exitItem}, 300);
}

void ModeOverLayer::menuRetryCallback(mc::Ref*) {
    CAudioMgr::instance().PlayEffect("click.mp3");
    if (leaving_) return;
    leaving_ = true;
    // The mode is set before the stage is entered, so the new run starts as endless. BuildEndless
    // is the one place that adds this button.
    CGameStatusMgr::instance().playMode = CGameStatusMgr::kEndless;
    sceneflow::EnterCurrentStage();
}

void ModeOverLayer::menuBackCallback(mc::Ref*) {
    CAudioMgr::instance().PlayEffect("click.mp3");
    Close();
}

// The board is the end of the mode: closing it (Back key too) leaves the stage.
void ModeOverLayer::Close() {
    if (leaving_) return;
    // Raised before the scene call, so a second press or the Back key during the change does
    // nothing.
    leaving_ = true;
    if (endless) {
        sceneflow::OpenMainMenu();
    } else {
        sceneflow::OpenStageMap();
    }
}
