#pragma once
// The plug-in on the desktop: no ads, a games service whose sign-in state the host sets, and
// every message written as one JSON line to the runner's --plugin-log file.
#include <cstdio>
#include <functional>
#include <string>

#include "bridge/PluginBackend.h"

class DesktopPlugin : public PluginBackend {
public:
    static DesktopPlugin& instance();

    int SendAdsEvent(int code, int a, int b) override;
    int SendGooglePlayEvent(int code, int a, int b) override;

    // logPath "" writes no log. signedIn is the answer to games-service message 3
    // (0 signed in, 1 not).
    void Configure(const std::string& logPath, int signedIn);
    int SignedIn() const { return signedIn_; }
    // The desktop window answers Back on the main menu (message 2) and the feedback button
    // (message 18) with a board of its own; headless runs set none and only log them.
    void SetBoardOpener(std::function<void(int code)> opener) { opener_ = std::move(opener); }

    ~DesktopPlugin() override;

private:
    DesktopPlugin() = default;
    void Log(const char* call, int code, int a, int b, int result);

    FILE* log_ = nullptr;
    std::function<void(int)> opener_;
    int signedIn_ = 1;
};

// For the host's --plugin-log and --signed-in.
void DesktopPluginConfigure(const std::string& logPath, int signedIn);
