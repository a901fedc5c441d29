/*
 * Draws the endless list once in init and the stage half as a page that is thrown away and rebuilt
 * at each turn. Both halves read their numbers from CGameStatusMgr while drawing, so a score that
 * changes later shows up on a newly built stage page but not in the endless list. The arrows only
 * ask ShowBigStage for the neighbouring number, and it alone handles the wrap at both ends.
 */
#include "screens/ScoreTableLayer.h"

#include <string>

#include "common/CAudioMgr.h"
#include "common/CGamePublic.h"
#include "progress/CGameStatusMgr.h"

namespace {

constexpr float kListX = 190.f;    // centre of the endless list on the board
constexpr float kListTop = 318.f;  // centre of its first line
constexpr float kLineStep = 29.f;
constexpr float kPageLeft = 365.f;  // left edge of the stage cells
constexpr float kCellW = 108.f, kCellH = 48.f;
constexpr float kPageTop = 330.f;

std::string Digits(int n) {
    // Sixteen characters hold any 32-bit int: the longest, -2147483648, takes 11 and the closing
    // zero.
    char text[16] = {};
    CGamePublic::GenerateSymbools(text, sizeof text, n);
    return text;
}

}  // namespace

ScoreTableLayer* ScoreTableLayer::create(int highlightRank) {
    auto* layer = new ScoreTableLayer();
    // Set before init, because init already draws the list and chooses the lit line.
    layer->highlightRank = highlightRank;
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ScoreTableLayer::init() {
    // Everything below is added to the board, so a failed frame ends init here and create returns
    // null.
    if (!mc::Layer::init() || !BuildFrame(true, "ui_Modes_Title_Scores.png")) return false;
    AddEndlessList();
    AddPicture(board, "ui_Modes_Word_Stages.png", mc::Vec2(kPageLeft + 1.5f * kCellW, 364.f), 2);
    // The stage map's page arrows, smaller, on either side of the heading.
    mc::MenuItemImage* front = Button("ui_xg_5.png", "ui_xg_6.png", this,
                                      menu_selector(ScoreTableLayer::menuFrontCallback), mc::Vec2(kPageLeft + 40.f, 364.f));
    mc::MenuItemImage* next = Button("ui_xg_7.png", "ui_xg_8.png", this, menu_selector(ScoreTableLayer::menuNextCallback),
                                     mc::Vec2(kPageLeft + 3.f * kCellW - 40.f, 364.f));
    for (mc::MenuItemImage* arrow : {front, next})
        if (arrow) arrow->setScale(0.5f);
    AddMenu(board, {front, next});
    const int reached = CGameStatusMgr::ClampStage(CGameStatusMgr::instance().GetReachStage());
    // Opens on the page of the furthest stage. Stages count from 1, hence the minus and plus 1:
    // the last stage of a page stays on that page, and the one after it opens the next.
    ShowBigStage((reached - 1) / CGameStatusMgr::kStagesPerBigStage + 1);
    return true;
}

void ScoreTableLayer::AddEndlessList() {
    const CGameStatusMgr& status = CGameStatusMgr::instance();
    AddPicture(board, "ui_Modes_Word_Endless.png", mc::Vec2(kListX, 364.f), 2);
    for (int rank = 1; rank <= CGameStatusMgr::kEndlessTopCount; ++rank) {
        // Rank 1 lies at 318 and each rank 29 lower, so rank 10 ends at 318 - 9 * 29 = 57.
        const float y = kListTop - (rank - 1) * kLineStep;
        mc::Sprite* line = AddPicture(board, rank == highlightRank ? "ui_Modes_LineLit.png" : "ui_Modes_Line.png",
                                      mc::Vec2(kListX, y), 1);
        if (!line) continue;
        line->setTag(rank);
        const float mid = line->getContentSize().height / 2.f;
        AddDigits(line, Digits(rank), mc::Vec2(18.f, mid), mc::Vec2(0.f, 0.5f), 0.85f);
        const int score = status.GetEndlessTop(rank);
        // A score of 0 marks a free place in the list and gets the word picture instead of digits.
        if (score > 0) {
            AddDigits(line, Digits(score), mc::Vec2(line->getContentSize().width - 18.f, mid), mc::Vec2(1.f, 0.5f), 0.85f);
        } else {
            AddPicture(line, "ui_Modes_Word_Empty.png", mc::Vec2(line->getContentSize().width - 30.f, mid), 2);
        }
    }
}

// Out-of-range numbers wrap around instead of being refused: 0 shows the last big stage, and one
// past the last shows the first.
void ScoreTableLayer::ShowBigStage(int b) {
    shownBigStage = b < 1 ? CGameStatusMgr::kBigStageCount : b > CGameStatusMgr::kBigStageCount ? 1 : b;
    // The old page takes all its cells, stars and digits with it, which is why they are added to
    // the page and not to the board.
    if (stagePage) stagePage->removeFromParentAndCleanup(true);
    stagePage = mc::Node::create();
    board->addChild(stagePage, 2);
    const CGameStatusMgr& status = CGameStatusMgr::instance();
    const int first = (shownBigStage - 1) * CGameStatusMgr::kStagesPerBigStage + 1;
    for (int i = 0; i < CGameStatusMgr::kStagesPerBigStage; ++i) {
        const int stage = first + i;
        // Three cells to a row, filled from the left and downwards. For i = 4 the column is 1 and
        // the row 1: x = 365 + 1.5 * 108 = 527, y = 330 - 52 = 278.
        const float x = kPageLeft + (i % 3 + 0.5f) * kCellW;
        const float y = kPageTop - (i / 3) * (kCellH + 4.f);
        mc::Sprite* cell = AddPicture(stagePage, "ui_Modes_Day.png", mc::Vec2(x, y), 1);
        if (!cell) continue;
        // The factor 0.96 leaves about 4 points between neighbours (108 * 0.96 = 103.7), matching
        // the 4 added to the row step.
        cell->setScaleX(kCellW / cell->getContentSize().width * 0.96f);
        cell->setScaleY(kCellH / cell->getContentSize().height);
        // The cell is stretched, so its words go on the page beside it, unscaled.
        mc::LabelAtlas* number =
            mc::LabelAtlas::create(Digits(stage), "level_font_IslandStarNum.png", 16, 17, '0');
        if (number) {
            number->setAnchorPoint(mc::Vec2(0.f, 0.5f));
            number->setPosition(x - kCellW / 2.f + 10.f, y + 10.f);
            stagePage->addChild(number, 2);
        }
        for (int s = 0; s < 3; ++s) {
            // Lights the first GetStar(stage) of three: with 2 stars, s = 0 and 1 are lit and s =
            // 2 is empty.
            AddPicture(stagePage, s < status.GetStar(stage) ? "ui_Modes_Star.png" : "ui_Modes_StarEmpty.png",
                       mc::Vec2(x + 2.f + s * 17.f, y + 10.f), 2);
        }
        // Drawn whatever the score is; the word for an empty place belongs to the endless list
        // only.
        AddDigits(stagePage, Digits(status.GetBestScore(stage)), mc::Vec2(x, y - 10.f), mc::Vec2(0.5f, 0.5f), 0.7f);
    }
}

void ScoreTableLayer::menuFrontCallback(mc::Ref*) {
    CAudioMgr::instance().PlayEffect("SwiftLevel.mp3");
    // May pass 0 from the first page; ShowBigStage turns that into the last one.
    ShowBigStage(shownBigStage - 1);
}

void ScoreTableLayer::menuNextCallback(mc::Ref*) {
    CAudioMgr::instance().PlayEffect("SwiftLevel.mp3");
    ShowBigStage(shownBigStage + 1);
}
