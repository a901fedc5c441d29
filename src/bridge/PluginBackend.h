#pragma once
// Where the plug-in's two numbered-message calls go: the Java side through JNI, or the
// desktop stand-in.
class PluginBackend {
public:
    virtual ~PluginBackend() = default;
    virtual int SendAdsEvent(int code, int a, int b) = 0;
    virtual int SendGooglePlayEvent(int code, int a, int b) = 0;
};

// The JNI backend, or null when no Java VM was stored at library load (or JNI is not built in).
PluginBackend* JniPluginBackend();
