/*
 * Takes requests for music and effects by resource name, notes them in an event list and passes
 * them to one back end, SDL_mixer or a silent one. start() picks the back end; a request that
 * comes earlier creates the silent one. Play and preload requests first turn the name into a path,
 * and one without a path goes no further. The volumes are stored here, so they outlast a change of
 * back end.
 */
#include "engine/Sound.h"

#include <cstdio>

#include "engine/FileUtils.h"
#include "engine/SoundMixer.h"
#include "engine/SoundSilent.h"

namespace mc {

SoundService& SoundService::instance() {
    static SoundService service;
    return service;
}

SoundService::~SoundService() {
    if (backend_) backend_->shutdown();
}

void SoundService::start(bool audible) {
    // The old back end shuts down before a new one opens, so the two never hold the audio device
    // together.
    if (backend_) backend_->shutdown();
    backend_.reset();
    audible_ = false;
    musicPlaying_ = musicPaused_ = false;
    currentMusic_.clear();
    if (audible) {
        auto mixer = std::make_unique<SoundMixer>();
        if (mixer->open()) {
            backend_ = std::move(mixer);
            audible_ = true;
            backend_->setVolumes(musicVolume_, effectsVolume_);
            return;
        }
        std::fprintf(stderr, "sound: no audio device, playing silently\n");
    }
    backend_ = std::make_unique<SoundSilent>();
}

void SoundService::setVolumes(int music, int effects) {
    auto clamp = [](int v) { return v < 0 ? 0 : v > 100 ? 100 : v; };
    musicVolume_ = clamp(music);
    effectsVolume_ = clamp(effects);
    backend().setVolumes(musicVolume_, effectsVolume_);
}

SoundBackend& SoundService::backend() {
    if (!backend_) backend_ = std::make_unique<SoundSilent>();
    return *backend_;
}

std::string SoundService::resolve(const std::string& name) {
    std::string path = FileUtils::instance().fullPathForFilename(name);
    if (path.empty() && missing_.insert(name).second) std::fprintf(stderr, "sound: missing file %s\n", name.c_str());
    return path;
}

void SoundService::record(const char* op, const std::string& name, bool flag) {
    // A long session must not grow without bound: past the cap the older half is dropped.
    if (events_.size() >= kMaxEvents) events_.erase(events_.begin(), events_.begin() + long(kMaxEvents / 2));
    // At 100000 stored events the oldest 50000 have just gone, and this one makes 50001.
    events_.push_back(SoundEvent{op, name, flag});
}

void SoundService::playBackgroundMusic(const std::string& name, bool loop) {
    // Recorded before the lookup, so events() also shows requests whose file is missing. In that
    // case the music already playing goes on and currentMusic_ keeps its name.
    record("playMusic", name, loop);
    std::string path = resolve(name);
    if (path.empty()) return;
    backend().playMusic(path, loop);
    currentMusic_ = name;
    musicPlaying_ = true;
    musicPaused_ = false;
}

void SoundService::pauseBackgroundMusic() {
    record("pauseMusic");
    backend().pauseMusic();
    // Pausing with no music started leaves this false.
    musicPaused_ = musicPlaying_;
}

void SoundService::resumeBackgroundMusic() {
    record("resumeMusic");
    backend().resumeMusic();
    musicPaused_ = false;
}

void SoundService::stopBackgroundMusic(bool release) {
    record("stopMusic", std::string(), release);
    backend().stopMusic(release);
    musicPlaying_ = musicPaused_ = false;
    if (release) currentMusic_.clear();
}

// Asks the back end, not musicPlaying_, so a track that has run out counts as stopped with the
// mixer.
bool SoundService::isBackgroundMusicPlaying() const { return backend_ && backend_->isMusicPlaying(); }

void SoundService::preloadEffect(const std::string& name) {
    record("preloadEffect", name);
    std::string path = resolve(name);
    if (!path.empty()) backend().preloadEffect(path);
}

void SoundService::playEffect(const std::string& name) {
    record("playEffect", name);
    std::string path = resolve(name);
    if (!path.empty()) backend().playEffect(path);
}

void SoundService::stopAllEffects() {
    record("stopAllEffects");
    backend().stopAllEffects();
}

void SoundService::end() {
    // The back end object stays after its shutdown; a closed SoundMixer ignores further requests
    // until start() builds a new one.
    record("shutdown");
    backend().shutdown();
    musicPlaying_ = musicPaused_ = false;
    currentMusic_.clear();
}

}  // namespace mc
