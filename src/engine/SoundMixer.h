#pragma once
// SDL_mixer back end: one music stream, effects decoded once and played on free channels.
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/Sound.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace mc {

class SoundMixer : public SoundBackend {
public:
    ~SoundMixer() override;
    // Opens the audio device; false (with everything released) when there is none.
    bool open();

    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic(bool release) override;
    bool isMusicPlaying() const override;
    void preloadEffect(const std::string& path) override;
    void playEffect(const std::string& path) override;
    void stopAllEffects() override;
    void shutdown() override;
    void setVolumes(int music, int effects) override;

private:
    Mix_Chunk* chunkFor(const std::string& path);
    void logOnce(const std::string& path, const char* what);

    bool open_ = false;
    _Mix_Music* music_ = nullptr;
    std::string musicPath_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // by resolved path; null = failed to decode
    std::unordered_set<std::string> logged_;
};

}  // namespace mc
