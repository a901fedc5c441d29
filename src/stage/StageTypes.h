#pragma once
// Run-time records of one stage being played. Positions are path steps: index into a path's
// point array, where 19200 is the first visible point and N - 1201 the hole.
#include <map>
#include <vector>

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

    // Index of the hole step: a ball at or beyond it is swallowed.
    int holeStep() const { return int(points.size()) - 1201; }
};

// One flying shot.
struct FlyingDes {
    int id = 0;          // sprite tag; the shadow's tag is id + 100000
    float vx = 0.f;      // points per frame at 60 frames a second
    float vy = 0.f;
    int type = 0;
    int prop = 0;        // power-ball kind, kind 3 stored as 100
    int propColour = 0;
};

// A mask circle: balls under it cannot be hit.
struct SpaceNodeDes {
    short x = 0;
    short y = 0;
    int zOrder = 0;
    int radius = 0;
};

// One running beetle.
struct BugDes {
    int pos = 0;
    int path = 0;
    int eatLeft = 0;
    mc::Sprite* sprite = nullptr;  // owned by the scene graph
};

// One combo award item lying on the screen.
struct NewItemOutLast {
    int lifeTicks = 15;
    int ticks = 0;
    mc::Sprite* sprite = nullptr;  // owned by the scene graph; its tag is the item id
};
