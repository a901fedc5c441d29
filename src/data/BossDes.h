#pragma once
// Records of "Boss.xml", "SceneBossSpecialSkill.xml" and "SceneSpecialDes.xml".
#include <map>
#include <vector>

struct BossDesInfo {
    int health = 0;
    char normal[64] = {};
    char freenze[64] = {};
    char actionFile[64] = {};
    char bossName[64] = {};
    char deadFramePre[64] = {};
    int deadFrameNum = 0;
};

// Two ints in the order written.
struct TwoNum {
    int num1 = 0;
    int num2 = 0;
};

// Six ints in the order written (the name is older than the sixth value).
struct FiveNum {
    int num1 = 0;
    int num2 = 0;
    int num3 = 0;
    int num4 = 0;
    int num5 = 0;
    int num6 = 0;
};

// The boss skills of one stage, by skill id.
struct SpecialBossSkill {
    std::map<int, std::vector<TwoNum>> normalSkills;
    std::map<int, std::vector<FiveNum>> specialSkills;
};

// Names of pictures shown in a special stage.
struct SpecialStageShow {
    char gameInDes[64] = {};
    char gameStartShow[64] = {};
    char gameVicDes[64] = {};
    char gameOverDes[64] = {};
};
