#pragma once
// The back end of headless runs and of machines without an audio device: plays nothing,
// keeps the music state so the game sees what it asked for.
#include "engine/Sound.h"

namespace mc {

class SoundSilent : public SoundBackend {
public:
    void playMusic(const std::string&, bool) override { playing_ = true; paused_ = false; }
    void pauseMusic() override { paused_ = playing_; }
    void resumeMusic() override { paused_ = false; }
    void stopMusic(bool) override { playing_ = paused_ = false; }
    bool isMusicPlaying() const override { return playing_ && !paused_; }
    void preloadEffect(const std::string&) override {}
    void playEffect(const std::string&) override {}
    void stopAllEffects() override {}
    void shutdown() override { playing_ = paused_ = false; }

private:
    bool playing_ = false;
    bool paused_ = false;
};

}  // namespace mc
