#pragma once
// Pieces the pause, victory and failure overlays share: the dimmer, pictures and buttons on a
// panel, the panel's slide-in, the star slots, and what lies around an overlay on its scene.
#include <vector>

#include "engine/ActionInterval.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "ui/Board.h"

class HelloWorld;

namespace overlay {

constexpr int kMenuZ = 110;
constexpr int kItemChoiceZ = 10001;
constexpr int kFirstStarSlotTag = 1001;

// "Mask.png" over the whole screen at the given opacity.
mc::Sprite* AddDimmer(mc::Node* layer, uint8_t opacity, int z);
using board::AddPicture;
// The panel's entry: from (400, 640) to (400, 240) in 0.3 s, then +15, -15, +7, -7 points
// vertically, 0.075 s each; landed, when given, runs at the end.
mc::Sequence* SlideIn(mc::FiniteTimeAction* landed = nullptr);
constexpr float kSlideInSeconds = 0.6f;
using board::Button;
// The three empty star slots of a result panel (tags 1001 to 1003); out gets the slots found.
void AddStarSlots(mc::Node* panel, std::vector<mc::Sprite*>* out = nullptr);
// Place and turn of star slot i (0, 1, 2) on a panel of that width.
mc::Vec2 StarSlotPosition(float panelWidth, int i);
float StarSlotRotation(int i);

// The stage layer beside an overlay (its parent's child with tag 121), or null.
HelloWorld* StageBeside(const mc::Node* overlay);
// True while an item choice opened from the overlay covers it.
bool ItemChoiceOpen(const mc::Node* overlay);
// Adds an item choice beside the overlay; false when it could not be built.
bool OpenItemChoice(mc::Node* overlay);
// Replaces the running scene with the stage map.
void GoToStageMap();

}  // namespace overlay
