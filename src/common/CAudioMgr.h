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

    // The switches belong to the player's status, which hands them over when it comes into
    // being; until then both are on, as a new status has them.
    using SwitchOff = bool (*)();
    void SetSwitches(SwitchOff musicOff, SwitchOff soundOff);

private:
    CAudioMgr() = default;
    SwitchOff musicOff_ = nullptr;
    SwitchOff soundOff_ = nullptr;
};
