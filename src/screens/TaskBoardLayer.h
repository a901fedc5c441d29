#pragma once
// The daily tasks board (today's group of "DailyTask.xml") and the achievements board (one line
// per group of "Achievement.xml": its first achievement not yet claimed). Each line shows the
// task's icon, name, progress and award, and a claim button once it is finished.
#include "ui/ModeBoardLayer.h"

class TaskBoardLayer : public ModeBoardLayer {
public:
    enum Kind { kDailyTasks, kAchievements };
    static TaskBoardLayer* create(Kind kind);
    bool init() override;

    // A claim button (tag = task or achievement id).
    void menuClaimCallback(mc::Ref* sender);
    // Once, the frame after a claim: the lines again with the claimed one done.
    void RebuildScheduleSelector(float dt);

    struct Line {
        int id = 0;
        int progress = 0;
        int goal = 0;
        bool claimed = false;
    };
    // The lines the board shows, in order (tests read them).
    std::vector<Line> lines;
    Kind kind = kDailyTasks;
    mc::Node* rows = nullptr;

private:
    void CollectLines();
    void BuildRows();
};
