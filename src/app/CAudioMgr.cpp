/*
 * Forwards sound requests to mc::SoundService, first asking CGameStatusMgr for the player's switch
 * when music or an effect is to start. Stopping, pausing, resuming and preloading go straight
 * through, whatever the switches say.
 */
#include "app/CAudioMgr.h"

#include "engine/Sound.h"
#include "progress/CGameStatusMgr.h"

CAudioMgr& CAudioMgr::instance() {
    static CAudioMgr mgr;
    return mgr;
}

void CAudioMgr::PlayBgMusic(const std::string& file, bool loop) {
    // The status is read on each request, so a changed switch counts from the next one; music
    // already playing is not stopped here.
    if (CGameStatusMgr::instance().GetMusicStatus() == 1) return;
    mc::SoundService::instance().playBackgroundMusic(file, loop);
}

void CAudioMgr::PlayEffect(const std::string& file) {
    if (CGameStatusMgr::instance().GetSoundStatus() == 1) return;
    mc::SoundService::instance().playEffect(file);
}

void CAudioMgr::StopAllEffect() { mc::SoundService::instance().stopAllEffects(); }

void CAudioMgr::StopCurrentBgMusic(bool release) { mc::SoundService::instance().stopBackgroundMusic(release); }

void CAudioMgr::PreloadEffect(const std::string& file) { mc::SoundService::instance().preloadEffect(file); }

void CAudioMgr::PauseBgMusic() { mc::SoundService::instance().pauseBackgroundMusic(); }

void CAudioMgr::ResumeBgMusic() { mc::SoundService::instance().resumeBackgroundMusic(); }

void CAudioMgr::End() { mc::SoundService::instance().end(); }
