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

// Endless runs played to their end.
constexpr const char* kEndlessRuns = "EndlessRuns";

// The desktop's options (see DesktopSettings.h): loudness 0..100, and switches 0/1.
constexpr const char* kMusicVolume = "MusicVolume";
constexpr const char* kSoundVolume = "SoundVolume";
constexpr const char* kFullscreen = "Fullscreen";
constexpr const char* kAimGuide = "AimGuide";
constexpr const char* kReducedFlashing = "ReducedFlashing";

}  // namespace storekeys
