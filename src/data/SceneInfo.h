#pragma once
// Records of the stage files ("Scene.xml", "DailyBossScene.xml") and the stage map ("MapPos.xml").
// Positions are design points of the 800 x 480 screen, origin at the bottom left.
#include <cstdint>
#include <map>
#include <vector>

struct PointDes {
    int16_t x = 0;
    int16_t y = 0;
};

// One "Road" of a path.
struct PathFrameDes {
    int type = 0;
    std::vector<PointDes> points;
    int zOrder = 0;
};

struct OnePathDes {
    std::vector<PathFrameDes> roads;
    int16_t holeX = 0;
    int16_t holeY = 0;
};

// A frame animation placed on the stage.
struct SceneAnimationDes {
    int type = 0;
    int posX = 0;
    int posY = 0;
    int frameCount = 0;
    char frameName[32] = {};
    float interval = 0.f;
    bool repeat = false;
    float delayTime = 0.f;
    float scale = 0.f;
    char pList[32] = {};
    char wav[32] = {};
};

// A picture drawn over the balls.
struct MaskInfo {
    char path[32] = {};
    int zOrder = 0;
    int16_t posX = 0;
    int16_t posY = 0;
    int circle = 0;
};

// A decoration.
struct SourceInfo {
    char path[32] = {};
    float scale = 0.f;
    int flip = 0;
    int16_t posX = 0;
    int16_t posY = 0;
    float rotate = 0.f;
};

// One wave entry of a path: num when type is 0, nums otherwise.
struct BallOutDes {
    int type = 0;
    int num = 0;
    std::vector<int> nums;
};

struct GameTarget {
    int inHoleNumLimit = 0;
    std::vector<std::vector<BallOutDes>> ballOut;  // one list per "BallOut"/"Path"
    float ballSpeed = 0.f;
    std::vector<int> itemSeq;
    int minContinusBallNum = 0;
    int maxContinusBallNum = 0;
    int generateTime = 0;
    int continousErase = 0;
    int timeLast = 0;
    int useTimes = 0;
    std::vector<int> ballOutDisCondition;
    std::vector<int> fastSpeedDis;
    int threeStarScore = 0;
    float twoStar = 0.f;
    float oneStar = 0.f;
};

// Optional goals; a goal left out of the file stays 0.
struct OtherPlayData {
    int killBossId = 0;
    int16_t killBossPosX = 0;
    int16_t killBossPosY = 0;
    float killBossRotation = 0.f;
    float killBossScale = 0.f;
    std::vector<int> killBossAttackSeq;
    char killBossKeyImage[64] = {};
    int saveBossId = 0;
    int16_t saveBossPosX = 0;
    int16_t saveBossPosY = 0;
    float saveBossRotation = 0.f;
    float saveBossScale = 0.f;
    std::vector<int> saveBossAttackSeq;
    char saveBossKeyImage[64] = {};
    int killNumNeed = 0;
    int saveNumNeed = 0;
    int needStep = 0;
    int collectNum = 0;
    int stoneNum = 0;
    float checkTime = 0.f;
};

// A stone, an ice block or a random-award item.
struct ItemLikeStoneInfo {
    char image[64] = {};
    float posX = 0.f;
    float posY = 0.f;
    float scale = 0.f;
};

// An end-of-stage award.
struct AwardDes {
    int type = 0;
    int number = 0;
};

struct SceneInfo {
    int type = 0;
    char name[32] = {};
    char path[32] = {};
    char logo[32] = {};
    char stage[32] = {};
    int sceneElementPro = 0;
    std::vector<SceneAnimationDes> animations;
    std::map<int, OnePathDes> paths;
    std::vector<MaskInfo> masks;
    int16_t gunPosX = 0;
    int16_t gunPosY = 0;
    std::vector<SourceInfo> sources;
    std::vector<int> ballSeq;
    int gunId = 0;
    GameTarget target;
    OtherPlayData other;
    std::vector<ItemLikeStoneInfo> stones;
    std::vector<ItemLikeStoneInfo> ices;
    std::vector<AwardDes> awards;
    float bossSpeedBugs = 0.f;
    float birdEatBugs = 0.f;
    float addEveryTime = 0.f;
    float randomAwardTime = 0.f;
    int randomAwardContinousErase = 0;
    int coinProb = 0;
    int diamandProb = 0;
    int skillProb = 0;
    float randomAwardLastTime = 0.f;
    std::vector<ItemLikeStoneInfo> randomAwardItems;
    int birdEatProb = 0;
    int cloudAdd = 0;
    int iceAdd = 0;
    int backMoveAdd = 0;
};

// A background piece of the stage map.
struct sMapElementDes {
    char image[32] = {};
    float posX = 0.f;
    float posY = 0.f;
};

// A stage marker on the map and the dots leading to it.
struct PointsDes {
    int16_t posX = 0;
    int16_t posY = 0;
    std::vector<PointDes> midPos;
};
