#include "engine/SoundMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>

#include "engine/SdlLibrary.h"

namespace mc {

SoundMixer::~SoundMixer() { shutdown(); }

bool SoundMixer::open() {
    if (open_) return true;
    if (!sdl::open(sdl::Library::Mixer)) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(16);
    open_ = true;
    return true;
}

void SoundMixer::logOnce(const std::string& path, const char* what) {
    if (logged_.insert(path).second) std::fprintf(stderr, "sound: cannot %s %s: %s\n", what, path.c_str(), Mix_GetError());
}

void SoundMixer::playMusic(const std::string& path, bool loop) {
    if (!open_) return;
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

bool SoundMixer::isMusicPlaying() const { return open_ && Mix_PlayingMusic() && !Mix_PausedMusic(); }

Mix_Chunk* SoundMixer::chunkFor(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) logOnce(path, "load effect");
    chunks_[path] = chunk;
    return chunk;
}

void SoundMixer::preloadEffect(const std::string& path) {
    if (open_) chunkFor(path);
}

// With every channel busy the effect is dropped: a late click is worse than none.
void SoundMixer::playEffect(const std::string& path) {
    if (!open_) return;
    if (Mix_Chunk* chunk = chunkFor(path)) Mix_PlayChannel(-1, chunk, 0);
}

void SoundMixer::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
}

void SoundMixer::setVolumes(int music, int effects) {
    if (!open_) return;
    Mix_VolumeMusic(music * MIX_MAX_VOLUME / 100);
    Mix_Volume(-1, effects * MIX_MAX_VOLUME / 100);
}

void SoundMixer::shutdown() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& entry : chunks_) {
        if (entry.second) Mix_FreeChunk(entry.second);
    }
    chunks_.clear();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicPath_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

}  // namespace mc
