#pragma once
// Small picture helpers of the stage layer: pictures by frame name or file, frame animations.
#include <string>

#include "engine/ActionInterval.h"
#include "engine/Sprite.h"

namespace stageart {

// A sprite from a loaded atlas frame of that name, else from the picture file; null when neither
// exists (the engine logs the missing file once).
mc::Sprite* MakeSprite(const std::string& name);

// The frames printf(format, i) for i = first .. last at delay seconds each; null when no frame
// of the range is loaded.
mc::Animate* MakeFrameAnimation(const char* format, int first, int last, float delay);
// The same for formats with a leading number: printf(format, lead, i).
mc::Animate* MakeFrameAnimation(const char* format, int lead, int first, int last, float delay);

// The picture a power ball of that kind shows (its EffectBall frame), the rainbow one spinning;
// null when there is none.
mc::Sprite* MakePowerBallPicture(int kind);

}  // namespace stageart
