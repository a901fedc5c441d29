#pragma once
// The desktop's options, kept in the settings store under the keys of StoreKeys.h.
//
// The loudness sliders and the game's own music and sound switches stay in step: a loudness of
// 0 is the switch off, any other the switch on; a switch turned on while its loudness is 0
// brings the loudness back to kDefaultVolume. The sound service plays at the loudness, or not at
// all while the switch is off (the switch is what the sound manager asks).
#include <functional>

namespace desktopsettings {

constexpr int kDefaultVolume = 80;
// Posted when a loudness changed its switch: screens that show the switches redraw them.
constexpr const char* kOptionsChangedNotification = "DesktopOptionsChanged";

int MusicVolume();
int SoundVolume();
// Stores the loudness (clamped to 0..100), sets the matching switch and is heard at once.
// Music turned on from 0 starts the menu music, as the switches do; turned to 0 it stops.
void SetMusicVolume(int volume);
void SetSoundVolume(int volume);
// The switches changed elsewhere (main menu, pause overlay): the loudness follows.
void SwitchChanged();
// Hands the stored loudness to the sound service (at start and after every change).
void ApplyVolumes();
// After the progress is loaded: a stored loudness of 0 turns its switch off, then ApplyVolumes.
void StartUp();

bool Fullscreen();
// Stores the choice and asks the window for it (through the handler the window sets).
void SetFullscreen(bool on);
// The window's way of going fullscreen and back; none in headless runs.
void SetFullscreenHandler(std::function<void(bool)> handler);

// A dotted line from the gun to what its shot would hit first; off unless chosen.
bool AimGuide();
void SetAimGuide(bool on);

// No screen shake, a softer danger glow.
bool ReducedFlashing();
void SetReducedFlashing(bool on);

}  // namespace desktopsettings
