#pragma once
// Hooks of the in-stage lessons. guideRunning keeps the player's taps and the item buttons off
// while the stage-1 or stage-5 script or the chest lesson runs, and stops the roll-back check
// of a match.
#include "engine/Types.h"

struct GuideRecord {
    bool needGuide = false;
    bool guideRunning = false;
    bool itemGuidePending = false;   // stages 3, 4 and 8: the item lesson is still to come
    int itemGuideTrigger = 0;        // 1 once a streak has triggered it
    bool changeBallGuideDue = true;  // stage 1: the swap lesson comes with the next erased ball
    bool baseStep3Due = true;        // stage 1: the combo words come with the next erased ball
    int baseGuideStage = 0;          // stage 1: 2 once the second guided shot is fired
    int guideSubStep = 0;            // which step the delayed step timer runs
    bool chestGuidePending = true;   // stage 2: the first chest may show the chest lesson
    mc::Vec2 guidePoint;             // the chest the chest lesson points at
    int guideShotId = 0;             // the guided shot being watched, 0 for none
    int guideShotScore = 0;          // the score when it was fired
};
