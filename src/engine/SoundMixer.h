#pragma once
// SDL_mixer back end: one music stream, effects played on free channels.
//
// Effects are kept as their compressed files once asked for (preload or play) and decoded on
// their first play. Decoded sound is ten times the file and more, so at most kDecodedBudget
// bytes of it stay: past that, the effects played longest ago (and not playing now) go back to
// their compressed files and decode again when next played (about a millisecond each).
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Sound.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace mc {

class SoundMixer : public SoundBackend {
public:
    static constexpr size_t kDecodedBudget = size_t(2) << 20;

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

    // Decoded sound held now, in bytes, and how many effects it belongs to.
    size_t decodedBytes() const { return decodedBytes_; }
    size_t decodedEffects() const;
    bool isDecoded(const std::string& path) const;

private:
    struct Effect {
        std::vector<uint8_t> file;   // the compressed file
        Mix_Chunk* chunk = nullptr;  // decoded, or null
        uint64_t lastPlay = 0;       // plays_ when it last started
        bool failed = false;         // unreadable or undecodable: logged once, never retried
    };
    Effect& effectFor(const std::string& path);
    Mix_Chunk* decoded(Effect& effect, const std::string& path);
    bool isPlaying(const Mix_Chunk* chunk) const;
    // Frees decoded effects, oldest play first, until the budget holds; keep stays.
    void trim(const Effect* keep);
    void logOnce(const std::string& path, const char* what);

    bool open_ = false;
    int channels_ = 0;
    _Mix_Music* music_ = nullptr;
    std::string musicPath_;
    std::unordered_map<std::string, Effect> effects_;  // by resolved path
    size_t decodedBytes_ = 0;
    uint64_t plays_ = 0;
    std::unordered_set<std::string> logged_;
};

}  // namespace mc
