#pragma once
// The chains' data: paths, the balls on them, waves to come and the speed factors. Plain
// records; the chain step (stage/chain/ChainStep.h) moves balls by changing `pos` here, and the
// stage layer makes the sprites follow.
//
// Positions are path steps: an index into a path's point array. 0 ... 19199 is the off-screen
// lead-in, 19200 the first visible point, N - 1201 the hole, and the last 1200 entries the
// off-screen tail.
#include <map>
#include <vector>

#include "data/SceneInfo.h"
#include "engine/Types.h"

namespace mc {
class Sprite;
}

// First visible path step; the lead-in before it is off screen.
constexpr int kPathLeadIn = 19200;
// Off-screen steps after the hole.
constexpr int kPathTail = 1200;

// One ball on a path; seven 32-bit fields in this order.
struct BallDes {
    int id = 0;      // sprite tag; the shadow's tag is id + 100000
    int type = 0;    // colour or ball type; 100 is the wave-end ball
    int pos = 0;     // path step
    int path = 0;    // index in HelloWorld::paths
    int prop = 0;    // item carried, 0 for none
    int group = 0;   // wave number; balls of one group move as one chain
    int frozen = 0;  // 1 when covered by ice
};

// One path of the running stage with its chain and speeds.
struct OnePathDesInfo {
    std::vector<mc::Vec2> points;
    bool chainFree = true;  // false while an insertion push holds a segment
    int heldBallId = 0;
    int heldPos = 0;
    int rollBackId = 0;
    std::vector<BallDes> balls;       // index 0 = front (nearest the hole), last = rear
    std::map<int, int> roadZOrders;   // index one past a road's last point -> its z-order
    int chainStep = 0;
    bool insertMark = false;
    int recoilSpeed = 0;
    int recoilTicks = 0;
    std::vector<int> erasingIds;
    int frameCounter = 8000;          // drives the fractional speed rule
    bool fastEntry = false;
    int lastErasedPos = 0;
    int erasedCount = 0;
    int comboCount = 0;
    mc::Vec2 holePos;
    bool pushing = false;
    float slowFactor = 1.f;
    bool freshWave = false;
    int holeEaterLeft = 0;
    mc::Sprite* holeEaterSprite = nullptr;  // owned by the scene graph
    bool rollingBack = false;
    bool recoiling = false;
    float speed = 1.f;                // effective steps per frame
    int rollBackTicks = 0;
    int rollBackSpeed = 0;
    bool playerInsert = true;
    int bonusSteps = 0;               // steps of the victory run on this path
    // Balls inserted earlier whose room was still being made when a newer insertion took the
    // hold (heldBallId): the push makes their room too, and the chain update leaves their runs.
    std::vector<int> earlierHeldIds;
    // Filled with the points at set-up, one entry per point: the facing of a ball standing on
    // the point (degrees clockwise, from the point before it) and the z-order of its road.
    std::vector<float> pointAngles;
    std::vector<int> pointZOrders;

    // Index of the hole step: a ball at or beyond it is swallowed.
    int holeStep() const { return int(points.size()) - 1201; }
};

// A mask circle: balls under it cannot be hit.
struct SpaceNodeDes {
    short x = 0;
    short y = 0;
    int zOrder = 0;
    int radius = 0;
};

// The chain state of a stage: every path and what is still to come on it.
struct ChainRecord {
    std::vector<OnePathDesInfo> paths;             // ascending path id
    std::vector<std::vector<BallOutDes>> waves;    // per path, front = next wave
    std::vector<int> colourSet;                    // the stage's colours in file order
    std::vector<SpaceNodeDes> maskAreas;
    std::vector<std::vector<BallDes>> pathPreview; // the opening's moving markers
    int nextBallTag = 1;  // a new ball or shot takes ++nextBallTag as its id
    int waveSeq = 0;      // running wave (group) number
    int totalBalls = 0;
    int ballsInHole = 0;
    int inHoleLimit = 0;
    // Speed: a path's speed is frameFactor x baseSpeed x itemSpeedFactor x its slowFactor.
    float baseSpeed = 0.f;
    float speedReduction = 0.f;
    float itemSpeedFactor = 1.f;
    float frameFactor = 1.f;
    bool reverseMove = false;  // the chains move back towards the path start
};
