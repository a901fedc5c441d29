#pragma once
// The daily boss board, from the stage map: today's boss and what a win pays, with the fight
// button; once today's challenge is taken, the time until the next one. One challenge a day:
// a second fight the same day is refused with a notice.
#include "ui/ModeBoardLayer.h"

class DailyBossLayer : public ModeBoardLayer {
public:
    static DailyBossLayer* create();
    bool init() override;

    void menuFightCallback(mc::Ref* sender);
    // Every second: the countdown to the next challenge.
    void CountdownScheduleSelector(float dt);

    mc::LabelAtlas* countdown = nullptr;
    bool started = false;

private:
    void RefreshCountdown();
};
