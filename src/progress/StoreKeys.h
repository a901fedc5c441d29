#pragma once
// Settings-store keys of the game's own screens and modes, all in one place. They sit beside
// the progress keys that CUserDataMgr writes and never reuse one of those names; "%d" keys
// take a plain decimal index like the others.
namespace storekeys {

// The score table: the ten best endless scores, best first ("EndlessTop1" is the best).
constexpr const char* kEndlessTop = "EndlessTop%d";
constexpr int kEndlessTopCount = 10;

// Achievement counters, one per achievement id 1..30; the progress keys' reserved
// "AchievementComplete%d"/"AchievementAward%d" flags say completed and claimed.
constexpr const char* kAchievementProgress = "AchievementProgress%d";

// Endless runs started (shown on the score table).
constexpr const char* kEndlessRuns = "EndlessRuns";

}  // namespace storekeys
