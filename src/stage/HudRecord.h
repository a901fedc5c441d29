#pragma once
// Heads-up display pictures the stage updates; all are owned by the scene graph.
#include <deque>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Types.h"

namespace mc {
class LabelAtlas;
class MenuItem;
class ProgressTimer;
}  // namespace mc

// A boss or skill notice waiting for the one before it to finish. Its picture is already a
// hidden child of the stage, found again by its tag when its turn comes (it may have gone with
// the stage's other children meanwhile).
struct QueuedNotice {
    std::string picture;
    int tag = 0;
    float seconds = 3.f;
    int opacity = 100;
};

// A combo or chain label still showing and the box it takes until it goes (kept so the next
// label stands beside it; a label that has gone has no parent).
struct CounterLabelSlot {
    mc::RefPtr<mc::Sprite> label;
    mc::Rect space;
};

struct HudRecord {
    bool curtainClosed = false;  // the opening clouds have not parted yet
    mc::LabelAtlas* coinLabel = nullptr;
    mc::LabelAtlas* scoreLabel = nullptr;
    mc::Sprite* progressBar = nullptr;
    mc::ProgressTimer* starBars[3] = {nullptr, nullptr, nullptr};
    bool starMarked[3] = {false, false, false};
    mc::MenuItem* shopButton = nullptr;
    mc::LabelAtlas* targetLabel = nullptr;  // counted targets (birds, beetles, coins)
    // The banner under the stars: a number and the word beside it that says what it counts.
    mc::LabelAtlas* bannerNumber = nullptr;
    mc::Sprite* bannerWord = nullptr;
    const char* bannerWordPicture = "";
    // Notices show one at a time: the one on screen (its picture name, "" when none) and those
    // after it, oldest first.
    std::string noticeShown;
    float noticeStartY = 0.f;  // where the notice on screen started (it rises 100 points)
    std::deque<QueuedNotice> noticeQueue;
    int noticeCount = 0;  // notices made so far: their tags
    // Balls that may still enter the hole before the stage is lost (stages with a limit only).
    mc::LabelAtlas* holeCounter = nullptr;
    // The score against the three-star score, under the progress bar, with a mark at each star.
    mc::Sprite* scoreMeter = nullptr;
    mc::Sprite* starMarks[3] = {nullptr, nullptr, nullptr};
    float starMarkAt[3] = {0.f, 0.f, 0.f};  // fractions of the three-star score
    std::vector<CounterLabelSlot> counterLabels;  // oldest first
    // HUD pictures below the heads-up band (the counted target's plate, the energy gauge):
    // counter labels keep off them.
    std::vector<mc::Rect> hudBelowBand;
};
