/*
 * Stands in for the plug-in: each message is logged with the frame number and given a fixed
 * answer, and two ads codes also call the board opener when one is set. Configure decides the log
 * file and the sign-in answer.
 */
#include "bridge/DesktopPlugin.h"

#include "engine/Director.h"

DesktopPlugin& DesktopPlugin::instance() {
    static DesktopPlugin plugin;
    return plugin;
}

DesktopPlugin::~DesktopPlugin() {
    if (log_) fclose(log_);
}

void DesktopPlugin::Configure(const std::string& logPath, int signedIn) {
    // An earlier log is closed first, so Configure can be called again; the same path then starts
    // empty.
    if (log_) {
        fclose(log_);
        log_ = nullptr;
    }
    if (!logPath.empty()) {
        log_ = fopen(logPath.c_str(), "w");
        // A failed open leaves log_ null, which makes Log return at once while messages are still
        // answered.
        if (!log_) fprintf(stderr, "plugin: cannot write the log %s\n", logPath.c_str());
    }
    signedIn_ = signedIn;
}

int DesktopPlugin::SendAdsEvent(int code, int a, int b) {
    Log("ads", code, a, b, 0);
    if (opener_ && (code == 2 || code == 18)) opener_(code);
    return 0;
}

int DesktopPlugin::SendGooglePlayEvent(int code, int a, int b) {
    // Only code 3 reports the sign-in state; other codes answer 0.
    int result = code == 3 ? signedIn_ : 0;
    Log("games", code, a, b, result);
    return result;
}

void DesktopPlugin::Log(const char* call, int code, int a, int b, int result) {
    if (!log_) return;
    // Flushed per line so a reader sees every message even if the run is killed.
    fprintf(log_, "{\"frame\":%llu,\"call\":\"%s\",\"code\":%d,\"a\":%d,\"b\":%d,\"result\":%d}\n",
            static_cast<unsigned long long>(mc::Director::instance().getTotalFrames()), call, code, a, b, result);
    fflush(log_);
}

void DesktopPluginConfigure(const std::string& logPath, int signedIn) {
    DesktopPlugin::instance().Configure(logPath, signedIn);
}
