#pragma once
// The score table: the ten best endless scores on the left and, on the right, the best score
// and stars of each stage of one big stage, paged with the arrows.
#include "ui/ModeBoardLayer.h"

class ScoreTableLayer : public ModeBoardLayer {
public:
    // highlightRank 1..10 lights that endless line (the run just finished); 0 lights none.
    static ScoreTableLayer* create(int highlightRank = 0);
    bool init() override;

    void menuFrontCallback(mc::Ref* sender);
    void menuNextCallback(mc::Ref* sender);
    // Shows big stage b (1..6) on the right.
    void ShowBigStage(int b);

    int shownBigStage = 1;
    int highlightRank = 0;
    mc::Node* stagePage = nullptr;  // the right-hand cells, rebuilt on every page

private:
    void AddEndlessList();
};
