#pragma once
// Where a counter label ("Combo x 2", "Chain x 3") stands. A label takes a box for its whole
// life: its picture at the start, swept up by the distance it rises. That box stays on the
// 800 x 480 screen between the bottom row (hole counter, item buttons) and the heads-up band,
// clear of the gun, and apart from the boxes of the labels still showing, so labels that come
// together stack instead of covering each other.
#include <vector>

#include "engine/Types.h"

namespace counterlabel {

constexpr float kHudBandY = 430.f;  // the heads-up band is above this line
constexpr float kBottomRowY = 40.f; // the hole counter and the item buttons are below this line
constexpr float kMargin = 4.f;      // kept from the screen's edges
constexpr float kGunClear = 70.f;   // no label comes nearer the gun's centre than this
constexpr float kGap = 2.f;         // between stacked labels

// The box a label of size centred at centre takes while it rises by rise.
mc::Rect Space(const mc::Vec2& centre, const mc::Size& size, float rise);

// The free centre nearest wanted for a label of size that rises by rise, beside the taken
// boxes and the gun; false when the screen has no such place.
bool Place(const mc::Vec2& wanted, const mc::Size& size, float rise, const std::vector<mc::Rect>& taken,
           const mc::Vec2& gun, mc::Vec2& centre);

// Whether a label's box keeps every rule above.
bool Free(const mc::Rect& space, const std::vector<mc::Rect>& taken, const mc::Vec2& gun);

}  // namespace counterlabel
