#pragma once
// Music and effects. Two back ends: SDL_mixer, and a silent one that records every request.
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace mc {

class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic(bool release) = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void preloadEffect(const std::string& path) = 0;
    virtual void playEffect(const std::string& path) = 0;
    virtual void stopAllEffects() = 0;
    virtual void shutdown() = 0;
    // Loudness of the music and of every effect, 0 (silent) to 100 (as recorded).
    virtual void setVolumes(int music, int effects) { (void)music; (void)effects; }
};

// One request as the silent back end saw it: "playMusic", "pauseMusic", "resumeMusic",
// "stopMusic", "preloadEffect", "playEffect", "stopAllEffects", "shutdown".
struct SoundEvent {
    std::string op;
    std::string name;  // the resource name as the game passed it
    bool flag = false; // loop for playMusic, release for stopMusic
};

class SoundService {
public:
    static SoundService& instance();

    // Chooses the back end: true opens SDL_mixer (falls back to silent if no audio device).
    void start(bool audible);
    bool isAudible() const { return audible_; }

    // Names are resource names resolved through FileUtils; a missing file is logged once.
    void playBackgroundMusic(const std::string& name, bool loop);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void stopBackgroundMusic(bool release = false);
    bool isBackgroundMusicPlaying() const;
    const std::string& currentMusic() const { return currentMusic_; }
    void preloadEffect(const std::string& name);
    void playEffect(const std::string& name);
    void stopAllEffects();
    void end();
    // The player's loudness for music and effects, 0 to 100 (clamped); heard at once and kept
    // for a back end started later.
    void setVolumes(int music, int effects);
    int musicVolume() const { return musicVolume_; }
    int effectsVolume() const { return effectsVolume_; }

    // Every request since the last clear (the latest kMaxEvents at most), whatever the back end
    // (tests read it).
    static constexpr size_t kMaxEvents = 100000;
    const std::vector<SoundEvent>& events() const { return events_; }
    void clearEvents() { events_.clear(); }

    ~SoundService();

private:
    SoundBackend& backend();
    // The resolved path of name, or "" (logged once per name) when no search folder has it.
    std::string resolve(const std::string& name);
    void record(const char* op, const std::string& name = std::string(), bool flag = false);

    std::unique_ptr<SoundBackend> backend_;
    std::unordered_set<std::string> missing_;
    bool audible_ = false;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    int musicVolume_ = 100;
    int effectsVolume_ = 100;
    std::string currentMusic_;
    std::vector<SoundEvent> events_;
};

}  // namespace mc
