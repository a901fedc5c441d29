#pragma once
// Small picture helpers of the stage layer: pictures by frame name or file, frame animations.
#include <string>

#include "data/BallGunDes.h"
#include "engine/ActionInterval.h"
#include "engine/Sprite.h"

namespace stageart {

// A sprite from a loaded atlas frame of that name, else from the picture file; null when neither
// exists (the engine logs the missing file once).
mc::Sprite* MakeSprite(const std::string& name);

// Lessons that say "Tap" have a twin that says "Click" for play with a mouse (the same name with
// _Click before its extension): the window turns this on, and a twin is used wherever one exists.
void SetMouseWords(bool on);
std::string LessonWords(const std::string& name);

// The frames printf(format, i) for i = first .. last at delay seconds each; null when no frame
// of the range is loaded.
mc::Animate* MakeFrameAnimation(const char* format, int first, int last, float delay);
// The same for formats with a leading number: printf(format, lead, i).
mc::Animate* MakeFrameAnimation(const char* format, int lead, int first, int last, float delay);

// The picture a power ball of that kind shows (its EffectBall frame), the rainbow one spinning;
// null when there is none.
mc::Sprite* MakePowerBallPicture(int kind);

// The parts of a gun level on the gun's picture (level brought into 1 .. the gun's level count;
// nothing when it has no levels): a particle effect, or a sprite of the part's first frame,
// animated for ever through its frames when its atlas is given; placed, scaled, mirrored and
// pulsing as the part says. The stage's gun also turns each part by its rotation; the item choice's preview
// shows them unturned.
enum class PartTurn { Turned, Unturned };
void AddGunLevelParts(mc::Node* gun, const GunDes& des, int level, PartTurn turn);

}  // namespace stageart
