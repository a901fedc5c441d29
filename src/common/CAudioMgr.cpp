/*
 * Forwards sound requests to mc::SoundService, asking a switch function before music or an effect
 * starts. The functions come in through SetSwitches, so this code needs no knowledge of where the
 * settings are kept.
 */
#include "common/CAudioMgr.h"

#include "engine/Sound.h"

CAudioMgr& CAudioMgr::instance() {
    static CAudioMgr mgr;
    return mgr;
}

void CAudioMgr::SetSwitches(SwitchOff musicOff, SwitchOff soundOff) {
    musicOff_ = musicOff;
    soundOff_ = soundOff;
}

void CAudioMgr::PlayBgMusic(const std::string& file, bool loop) {
    // A missing function counts as switched on. The function is asked on each request, so its
    // current answer decides and nothing is cached here.
    if (musicOff_ && musicOff_()) return;
    mc::SoundService::instance().playBackgroundMusic(file, loop);
}

void CAudioMgr::PlayEffect(const std::string& file) {
    if (soundOff_ && soundOff_()) return;
    mc::SoundService::instance().playEffect(file);
}

void CAudioMgr::StopAllEffect() { mc::SoundService::instance().stopAllEffects(); }

void CAudioMgr::StopCurrentBgMusic(bool release) { mc::SoundService::instance().stopBackgroundMusic(release); }

void CAudioMgr::PreloadEffect(const std::string& file) { mc::SoundService::instance().preloadEffect(file); }

void CAudioMgr::PauseBgMusic() { mc::SoundService::instance().pauseBackgroundMusic(); }

void CAudioMgr::ResumeBgMusic() { mc::SoundService::instance().resumeBackgroundMusic(); }

void CAudioMgr::End() { mc::SoundService::instance().end(); }
