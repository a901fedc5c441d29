#pragma once
// Run-time records of one stage being played. Positions are path steps: index into a path's
// point array, where 19200 is the first visible point and N - 1201 the hole.
#include <map>
#include <vector>

#include "engine/Types.h"
#include "stage/chain/PathRecord.h"

namespace mc {
class Sprite;
}

// One flying shot.
struct FlyingDes {
    int id = 0;          // sprite tag; the shadow's tag is id + 100000
    float vx = 0.f;      // points per frame at 60 frames a second
    float vy = 0.f;
    int type = 0;
    int prop = 0;        // power-ball kind, kind 3 stored as 100
    int propColour = 0;
    float x = 0.f;       // where the shot is (design points); its sprite and shadow follow
    float y = 0.f;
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
