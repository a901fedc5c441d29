#pragma once
// The endless mode's state in a stage: the arena's description adapted to a chain that never
// ends, and the speed that rises wave by wave.
#include <vector>

#include "data/SceneInfo.h"

struct ModeRecord {
    // The arena's description as the endless mode plays it (sceneInfo points here then).
    SceneInfo modeInfo;
    float endlessStartSpeed = 0.f;  // steps a frame of the first wave
    float endlessSpeedStep = 0.f;   // added with every wave released ("AddSpeed" hundredths)
    float endlessMaxSpeed = 0.f;    // never exceeded ("MaxSpeed")
    int endlessWaves = 0;           // waves released so far (every path)
    int endlessNextWaveSize = 0;    // balls of the next wave, its wave-end ball included
    bool endlessFreeReviveUsed = false;
    // The sizes of the waves released on each path, in order (the runner shows them).
    std::vector<std::vector<int>> endlessReleased;
};
