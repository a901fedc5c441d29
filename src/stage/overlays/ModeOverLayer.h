#pragma once
// The result board of a mode: the endless game over (score, best, the rank the run took in the
// score table, retry and back to the main menu) and the daily boss result (won with its awards,
// or lost; back to the stage map).
#include "ui/ModeBoardLayer.h"

class ModeOverLayer : public ModeBoardLayer {
public:
    static ModeOverLayer* createEndless(int score, int best, int rank);
    static ModeOverLayer* createDailyBoss(bool won, const std::vector<AwardInfo>& awards);
    bool init() override;

    void menuRetryCallback(mc::Ref* sender);
    void menuBackCallback(mc::Ref* sender);

    bool endless = true;
    bool won = false;
    int score = 0;
    int best = 0;
    int rank = 0;
    std::vector<AwardInfo> awards;

protected:
    void Close() override;

private:
    void BuildEndless();
    void BuildDailyBoss();
    bool leaving_ = false;
};
