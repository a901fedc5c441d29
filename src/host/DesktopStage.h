#pragma once
// What the desktop's controls ask of the stage being played. Each goes through the stage's own
// touch rules (the same calls a finger makes), so the 60-point swap circle, the 0.2 s shot rate
// and every ban (pause, lesson, revive offer, stage end) hold for them as for a touch.
#include "engine/Types.h"

// A stage runs, its touches are on and nothing lies over it: aim, fire and swap reach it.
bool StageTakesAim();
// The gun turns towards a design point (as a finger moving over the screen would turn it).
void StageAimAt(const mc::Vec2& design);
// The gun turns by degrees, clockwise (gamepad), unless the boss spins it.
void StageTurnGun(float degrees);
// A shot along the gun's aim, as a tap far out on that line.
void StageFireAhead();
// The two balls of the gun trade places, as a tap on the gun.
void StageSwap();
// The pause button, when it could be pressed now.
bool StagePause();
// A stage is the running screen (with or without an overlay over it).
bool StageShown();
