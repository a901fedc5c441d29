#pragma once
// Names for the numbers the stage data and the stage rules share. The values are those of the
// data files ("Balls.xml", "Item.xml", the stage table) and of the node tags the stage gives.

// Target kind of a stage (its `Type`).
namespace stagetype {
constexpr int kClearBalls = 0;
constexpr int kKillBoss = 1;
constexpr int kSaveBoss = 2;
constexpr int kSaveBirds = 3;
constexpr int kKillBugs = 4;
constexpr int kCollectCoins = 7;
// The stages whose waves refill and which end through their target.
constexpr bool WavesRefill(int type) {
    return type == kKillBoss || type == kSaveBoss || type == kSaveBirds || type == kKillBugs || type == kCollectCoins;
}
}  // namespace stagetype

// Ball types with a rule of their own; the others are colours.
namespace balltype {
constexpr int kCoin = 20;
constexpr int kBird = 21;
constexpr int kWaveEnd = 100;  // the beetle that closes every wave
}  // namespace balltype

// Item ids (buttons, chests, combo awards, balls that carry an item).
namespace item {
constexpr int kSlowDown = 1;
constexpr int kStop = 2;
constexpr int kFunctionBall = 3;
constexpr int kBomb = 4;
constexpr int kShotBomb = 5;
constexpr int kBack = 6;
constexpr int kFireBall = 7;
constexpr int kMultiColour = 8;
constexpr int kMeteor = 9;
constexpr int kBugs = 10;
constexpr int kEraseColour = 11;
constexpr int kSingleColour = 12;
constexpr int kMeteorFree = 13;
}  // namespace item

// Power-ball kinds a shot carries (`FlyingDes::prop`).
namespace power {
constexpr int kNone = 0;
constexpr int kRainbow = 100;  // the function ball (item 3) is stored as 100 on a shot and a ball
constexpr int kShotBomb = item::kShotBomb;
constexpr int kFireBall = item::kFireBall;
constexpr int kMultiColour = item::kMultiColour;
constexpr int kEraseColour = item::kEraseColour;
constexpr int kSingleColour = item::kSingleColour;
}  // namespace power

// Node tags of the stage layer's children.
namespace tag {
constexpr int kShadowOffset = 100000;  // a ball's or shot's shadow: its id + this
constexpr int kTargetNotice = 100001112;
constexpr int kReviveMask = 135799;
constexpr int kRevivePanel = 13579;
constexpr int kPauseLayer = 1121;
}  // namespace tag
