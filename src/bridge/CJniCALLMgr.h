#pragma once
// The one way into the plug-in class "com/tarvu/ad/AdPluginJni": ads, statistics and the
// games service, by numbered messages of three ints that answer one int. Render thread only.
class PluginBackend;

class CJniCALLMgr {
public:
    static CJniCALLMgr& instance();

    // "HandleAdsMessage" (III)I; 0 when the plug-in has no such class or method.
    int SendAdsEvent(int code, int a, int b);
    // "HandleGooglePlayMessage" (III)I, the same way.
    int SendGooglePlayEvent(int code, int a, int b);

    // Replaces the backend (tests); null goes back to the automatic choice: the JNI backend
    // when a Java VM was stored at library load, else the desktop plug-in.
    void SetBackend(PluginBackend* backend) { override_ = backend; }
    PluginBackend* GetBackend() const;

private:
    CJniCALLMgr() = default;
    PluginBackend* override_ = nullptr;
};
