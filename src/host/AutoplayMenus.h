#pragma once
// The built-in player's part between stages: it presses through the menus as a player would.

// Called once before every frame ahead of the stage player. True when a menu, a transition or
// an overlay owns the frame, so the stage player keeps its hands off; false while a stage is
// simply being played.
bool PlayMenusStep();
