#pragma once
// The gun and the shots in flight. A shot's position lives in its record (FlyingDes::x, y);
// its sprite and shadow follow it.
#include <vector>

#include "stage/StageTypes.h"

class ShotSprite;

// Where a shot fired by the player started, for the stuck-shot check of the next flight step.
struct ShotStart {
    int id = 0;
    int x = 0;
    int y = 0;
};

struct ShooterRecord {
    std::vector<FlyingDes> flyingShots;  // oldest first
    std::vector<ShotStart> shotStarts;   // shots fired since the last complete flight step
    // Power balls still to load into the gun after the current ones (kind 0: none).
    int gunItemKind = 0;
    int gunItemBallsLeft = 0;
    // Item carriers still flying to the gun: until one lands, shots take no power ball from the
    // feed (the gun has no kind to give it yet).
    int gunItemCarriers = 0;
    ShotSprite* gun = nullptr;  // owned by the scene graph
    bool gunSpinning = false;   // a boss spins the gun; taps fire where it points
    int gunId = 0;              // the gun the stage was built with
};
