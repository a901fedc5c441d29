/*
 * Plays sound through SDL_mixer, with one loaded music track and a map of effects keyed by path.
 * open() must succeed first; until then, and again after shutdown(), the playback calls return
 * without doing anything. An effect moves from file bytes in memory to a decoded chunk on its
 * first play, and trim() then frees older chunks while decodedBytes_ is over the budget. The file
 * bytes stay in the map, so a freed chunk can be decoded again without touching the disk.
 */
#include "engine/SoundMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/SdlLibrary.h"

namespace mc {

SoundMixer::~SoundMixer() { shutdown(); }

bool SoundMixer::open() {
    if (open_) return true;
    if (!sdl::open(sdl::Library::Mixer)) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    Mix_Init(MIX_INIT_MP3);
    // A failure here undoes the steps above, since shutdown() does nothing while open_ is false.
    // The buffer of 2048 frames at 44100 Hz holds about 46 ms of sound.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    channels_ = Mix_AllocateChannels(16);
    open_ = true;
    return true;
}

// Keyed by path alone: after one failure is logged, a different failure of the same path stays
// quiet.
void SoundMixer::logOnce(const std::string& path, const char* what) {
    if (logged_.insert(path).second) std::fprintf(stderr, "sound: cannot %s %s: %s\n", what, path.c_str(), Mix_GetError());
}

void SoundMixer::playMusic(const std::string& path, bool loop) {
    if (!open_) return;
    // The same path again skips the load and just restarts the loaded track. A failed load leaves
    // musicPath_ empty and music_ null, so the next request tries the file again.
    if (!music_ || path != musicPath_) {
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        music_ = Mix_LoadMUS(path.c_str());
        musicPath_ = music_ ? path : std::string();
        if (!music_) {
            logOnce(path, "load music");
            return;
        }
    }
    // For SDL_mixer -1 repeats without end and 1 plays once.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) logOnce(path, "play music");
}

void SoundMixer::pauseMusic() {
    if (open_) Mix_PauseMusic();
}

void SoundMixer::resumeMusic() {
    if (open_) Mix_ResumeMusic();
}

void SoundMixer::stopMusic(bool release) {
    if (!open_) return;
    Mix_HaltMusic();
    if (release && music_) {
        Mix_FreeMusic(music_);
        music_ = nullptr;
        musicPath_.clear();
    }
}

// Mix_PlayingMusic stays true while music is paused, hence the second test.
bool SoundMixer::isMusicPlaying() const { return open_ && Mix_PlayingMusic() && !Mix_PausedMusic(); }

SoundMixer::Effect& SoundMixer::effectFor(const std::string& path) {
    auto found = effects_.find(path);
    if (found != effects_.end()) return found->second;
    // The entry is made even when the file cannot be read, so its failed flag stops later requests
    // from going back to the disk. References into an unordered_map survive later insertions, so
    // callers may hold the result.
    Effect& e = effects_[path];
    std::ifstream in(path, std::ios::binary);
    e.file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (e.file.empty()) {
        e.failed = true;
        if (logged_.insert(path).second) std::fprintf(stderr, "sound: cannot read effect %s\n", path.c_str());
    }
    return e;
}

Mix_Chunk* SoundMixer::decoded(Effect& e, const std::string& path) {
    if (e.chunk || e.failed) return e.chunk;
    // SDL reads straight from e.file without copying it, so the vector must not change during the
    // load. The 1 below makes the loader close rw, whether or not it succeeds.
    SDL_RWops* rw = SDL_RWFromConstMem(e.file.data(), int(e.file.size()));
    e.chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!e.chunk) {
        e.failed = true;
        logOnce(path, "load effect");
        return nullptr;
    }
    decodedBytes_ += e.chunk->alen;
    return e.chunk;
}

bool SoundMixer::isPlaying(const Mix_Chunk* chunk) const {
    // A channel still reports its last chunk after the sound ends, so Mix_GetChunk alone would not
    // show that it is playing.
    for (int c = 0; c < channels_; ++c)
        if (Mix_Playing(c) && Mix_GetChunk(c) == chunk) return true;
    return false;
}

void SoundMixer::trim(const Effect* keep) {
    // With a budget of 2097152 bytes, three idle effects of 900000 each make 2700000; freeing the
    // one played longest ago leaves 1800000 and the loop ends.
    while (decodedBytes_ > kDecodedBudget) {
        Effect* oldest = nullptr;
        for (auto& entry : effects_) {
            Effect& e = entry.second;
            if (!e.chunk || &e == keep || (oldest && e.lastPlay >= oldest->lastPlay) || isPlaying(e.chunk)) continue;
            oldest = &e;
        }
        if (!oldest) return;  // all of it is sounding now
        // The size must be subtracted before the chunk that holds it is freed.
        decodedBytes_ -= oldest->chunk->alen;
        Mix_FreeChunk(oldest->chunk);
        oldest->chunk = nullptr;
    }
}

size_t SoundMixer::decodedEffects() const {
    size_t n = 0;
    for (const auto& entry : effects_) n += entry.second.chunk != nullptr;
    return n;
}

bool SoundMixer::isDecoded(const std::string& path) const {
    auto found = effects_.find(path);
    return found != effects_.end() && found->second.chunk;
}

void SoundMixer::preloadEffect(const std::string& path) {
    if (open_) effectFor(path);
}

// With every channel busy the effect is dropped: a late click is worse than none.
void SoundMixer::playEffect(const std::string& path) {
    if (!open_) return;
    Effect& e = effectFor(path);
    Mix_Chunk* chunk = decoded(e, path);
    if (!chunk) return;
    e.lastPlay = ++plays_;
    Mix_PlayChannel(-1, chunk, 0);
    // Runs after the play call so that the new sound counts towards the budget. Passing e keeps
    // its chunk even when no channel was free to play it.
    trim(&e);
}

void SoundMixer::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
}

void SoundMixer::setVolumes(int music, int effects) {
    if (!open_) return;
    // Scales 0 to 100 onto SDL_mixer's 0 to 128, rounding down: 50 gives 64.
    Mix_VolumeMusic(music * MIX_MAX_VOLUME / 100);
    Mix_Volume(-1, effects * MIX_MAX_VOLUME / 100);
}

void SoundMixer::shutdown() {
    if (!open_) return;
    // Playback stops before the chunks and music are freed, and they are freed while the device is
    // still open. Clearing open_ at the end makes a second call, such as the destructor's, do
    // nothing.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& entry : effects_) {
        if (entry.second.chunk) Mix_FreeChunk(entry.second.chunk);
    }
    effects_.clear();
    decodedBytes_ = 0;
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicPath_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

}  // namespace mc
