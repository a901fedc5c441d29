#pragma once
// Records of "Balls.xml", "Guns.xml" and "Skill.xml".
#include <cstdint>
#include <map>
#include <vector>

// One frame animation of an item carried by a ball.
struct ActionDes {
    char frameName[32] = {};
    int frameCount = 0;
    float frameInternal = 0.f;
};

struct BallDesInfo {
    char name[32] = {};
    char slowImage[32] = {};
    char stopImage[32] = {};
    int splitFrameCount = 0;
    char splitFrameName[32] = {};
    float splitFrameInternal = 0.f;
    int moveFrameCount = 0;
    char moveFrameName[32] = {};
    float moveFrameInternal = 0.f;
    // item id -> {look on a path ("PathShowFrame"), look in the gun ("GunShowFrame")}
    std::map<int, std::vector<ActionDes>> functions;
};

struct CostDes {
    int type = 0;
    int number = 0;
};

// One animation of a gun level. plist and framePrefix hold at most 32 characters.
struct GunActionDes {
    int type = 0;
    char plist[64] = {};
    char framePrefix[64] = {};
    float interval = 0.f;
    int frameCount = 0;
    float pointX = 0.f;
    float pointY = 0.f;
    int flipX = 0;
    float scale = 0.f;
    int fade = 0;
    int rotate = 0;
    int order = 0;
};

struct GunLvDes {
    float powerSpeed = 0.f;
    int upgrade = 0;
    std::vector<GunActionDes> actions;
};

struct GunDes {
    char path[32] = {};
    int16_t shotPosX = 0;
    int16_t shotPosY = 0;
    float shotScale = 0.f;
    int16_t waitPosX = 0;
    int16_t waitPosY = 0;
    float waitScale = 0.f;
    char path1[32] = {};
    char path2[32] = {};
    char path3[32] = {};
    int speed = 0;
    char sound[32] = {};
    char particle[32] = {};
    char icon[32] = {};
    int type = 0;
    int level = 0;
    int skill = 0;
    int power = 0;
    float dec = 0.f;
    std::vector<CostDes> costs;
    std::vector<GunLvDes> levels;  // level 1 first
};

// One level of an item's skill; skill level L selects entry L - 1.
struct SkillDes {
    float timeLast = 0.f;
    int damageScope = 0;
    int ballEraseNum = 0;
    int ballLastProbablity = 0;
    int other = 0;
    int costType = 0;
    int costNumber = 0;
};
