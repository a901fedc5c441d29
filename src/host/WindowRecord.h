#pragma once
// What the window run records for tests and tools: --dump state lines, --screenshot pictures of
// the window as drawn (bars included), and --close-after to end the run.
#include "host/Options.h"

namespace mc {
class SdlRenderer;
}

// Before the game's frame: whether the frame's picture is wanted (the renderer then keeps it).
void WindowFrameStarts(const Options& o, long frame, mc::SdlRenderer& renderer);
// After the game's frame. False when the run has reached --close-after or the player chose to quit.
bool WindowFrameEnds(const Options& o, long frame, mc::SdlRenderer& renderer);
