#pragma once
// Music and effects behind the player's switches (music and sound status, 1 = off), so no
// screen has to test them.
#include <string>

class CAudioMgr {
public:
    static CAudioMgr& instance();

    void PlayBgMusic(const std::string& file, bool loop);
    void PlayEffect(const std::string& file);
    void StopAllEffect();
    void StopCurrentBgMusic(bool release);
    // Loading ahead of use is not a sound the player hears, so the switch does not apply.
    void PreloadEffect(const std::string& file);
    // Background and foreground of the application.
    void PauseBgMusic();
    void ResumeBgMusic();
    void End();

private:
    CAudioMgr() = default;
};
