#pragma once
// One slot of the stage map's island wheel: how an island standing there is drawn.
#include "engine/Types.h"

struct TwoFloatPair {
    float scale = 1.f;
    int opacity = 255;  // 0..255
    mc::Vec2 position;  // in the wheel's own 800 x 360 area
};
