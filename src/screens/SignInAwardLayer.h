#pragma once
// The daily gift: shown once when the main menu opens on a new day. It gives the day's award
// of "DailyAward.xml" as it opens (so it is never given twice) and shows the round of days
// with today's lit.
#include "ui/ModeBoardLayer.h"

class SignInAwardLayer : public ModeBoardLayer {
public:
    // Takes today's gift and builds the board; null when no gift is due.
    static SignInAwardLayer* createIfDue();
    bool init() override;
    void menuOkCallback(mc::Ref* sender);

    int day = 0;  // the day given, 1-based
    std::vector<AwardInfo> given;
};
