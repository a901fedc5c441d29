/*
 * Reads and writes the desktop options directly in the settings store and keeps no copy, so a
 * getter gives the stored value. A volume change runs through the store, then the switch in
 * CGameStatusMgr, then the sound service, and last a notification for the screens. StartUp and
 * SwitchChanged bring the two sides together when only one of them has changed. The remaining
 * options are plain 0 or 1 values, and fullscreen is also passed on to a handler.
 */
#include "progress/DesktopSettings.h"

#include "common/CAudioMgr.h"
#include "engine/NotificationCenter.h"
#include "engine/Sound.h"
#include "engine/UserDefault.h"
#include "progress/CGameStatusMgr.h"
#include "progress/StoreKeys.h"

namespace desktopsettings {

namespace {

const char* const kMenuMusic = "bg_main.mp3";

// The handler lives inside the function, so it exists from the first call on, whatever the order
// in which other files set up their globals.
std::function<void(bool)>& FullscreenHandler() {
    static std::function<void(bool)> handler;
    return handler;
}

int Clamp(int v) { return v < 0 ? 0 : v > 100 ? 100 : v; }

int Read(const char* key, int fallback) { return mc::UserDefault::instance().getIntegerForKey(key, fallback); }
void Write(const char* key, int v) { mc::UserDefault::instance().setIntegerForKey(key, v); }

}  // namespace

int MusicVolume() { return Clamp(Read(storekeys::kMusicVolume, kDefaultVolume)); }
int SoundVolume() { return Clamp(Read(storekeys::kSoundVolume, kDefaultVolume)); }

void ApplyVolumes() { mc::SoundService::instance().setVolumes(MusicVolume(), SoundVolume()); }

void StartUp() {
    CGameStatusMgr& status = CGameStatusMgr::instance();
    // A status of 1 means off. Only a volume of 0 acts here; a switch that is off with a volume
    // above 0 stays off.
    if (MusicVolume() == 0) status.setMusicStatus(1);
    if (SoundVolume() == 0) status.setSoundStatus(1);
    ApplyVolumes();
}

void SetMusicVolume(int volume) {
    volume = Clamp(volume);
    CGameStatusMgr& status = CGameStatusMgr::instance();
    // Must be read before setMusicStatus below, or the change between on and off could no longer
    // be seen. Moving from 50 to 60 then neither stops nor restarts the music.
    const bool wasOff = status.GetMusicStatus() == 1;
    Write(storekeys::kMusicVolume, volume);
    status.setMusicStatus(volume == 0 ? 1 : 0);
    ApplyVolumes();
    if (volume == 0 && !wasOff) CAudioMgr::instance().StopCurrentBgMusic(false);
    // Comes after the switch and the volumes are set, because the sound manager asks the switch
    // before it plays.
    if (volume > 0 && wasOff) CAudioMgr::instance().PlayBgMusic(kMenuMusic, true);
    mc::NotificationCenter::instance().postNotification(kOptionsChangedNotification);
}

void SetSoundVolume(int volume) {
    volume = Clamp(volume);
    Write(storekeys::kSoundVolume, volume);
    CGameStatusMgr::instance().setSoundStatus(volume == 0 ? 1 : 0);
    ApplyVolumes();
    mc::NotificationCenter::instance().postNotification(kOptionsChangedNotification);
}

void SwitchChanged() {
    const CGameStatusMgr& status = CGameStatusMgr::instance();
    // Only a switch that is on with a volume of 0 is changed, to 80. Switching off keeps the
    // stored volume, so it returns when the switch goes on again.
    if (status.GetMusicStatus() != 1 && MusicVolume() == 0) Write(storekeys::kMusicVolume, kDefaultVolume);
    if (status.GetSoundStatus() != 1 && SoundVolume() == 0) Write(storekeys::kSoundVolume, kDefaultVolume);
    ApplyVolumes();
}

bool Fullscreen() { return Read(storekeys::kFullscreen, 0) != 0; }

void SetFullscreen(bool on) {
    Write(storekeys::kFullscreen, on ? 1 : 0);
    // An empty std::function would throw when called, so without a handler the choice is only
    // stored.
    if (FullscreenHandler()) FullscreenHandler()(on);
}

void SetFullscreenHandler(std::function<void(bool)> handler) { FullscreenHandler() = std::move(handler); }

bool AimGuide() { return Read(storekeys::kAimGuide, 0) != 0; }
void SetAimGuide(bool on) { Write(storekeys::kAimGuide, on ? 1 : 0); }

bool ReducedFlashing() { return Read(storekeys::kReducedFlashing, 0) != 0; }
void SetReducedFlashing(bool on) { Write(storekeys::kReducedFlashing, on ? 1 : 0); }

}  // namespace desktopsettings
