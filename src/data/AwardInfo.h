#pragma once
// Records of the award files ("Award.xml", "DailyBossAward.xml", "DailyAward.xml") and the
// task files ("DailyTask.xml", "Achievement.xml").
#include <vector>

// type 1 coins (id ignored), 2 special items, 3 normal items; value and chance are 0 where a
// file gives only three numbers.
struct AwardInfo {
    int type = 0;
    int id = 0;
    int number = 0;
    int value = 0;
    int chance = 0;
};

struct GameAwardDes {
    std::vector<AwardInfo> playerGet;
    std::vector<std::vector<AwardInfo>> others;  // one list per "Items" element
};

struct DailyTaskDes {
    int type = 0;
    int taskItemId = 0;
    int operateTimes = 0;
    int isDaily = 0;
    char taskIcon[64] = {};
    char taskName[64] = {};
    std::vector<AwardInfo> awards;
};
