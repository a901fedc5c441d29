/*
 * Forwards each numbered message to a backend chosen at the moment of the call.
 */
#include "bridge/CJniCALLMgr.h"

#include "bridge/DesktopPlugin.h"
#include "bridge/PluginBackend.h"

CJniCALLMgr& CJniCALLMgr::instance() {
    static CJniCALLMgr mgr;
    return mgr;
}

PluginBackend* CJniCALLMgr::GetBackend() const {
    // The override wins over both others; it is not owned here, so it must outlive its use.
    if (override_) return override_;
    if (PluginBackend* jni = JniPluginBackend()) return jni;
    return &DesktopPlugin::instance();
}

int CJniCALLMgr::SendAdsEvent(int code, int a, int b) { return GetBackend()->SendAdsEvent(code, a, b); }

int CJniCALLMgr::SendGooglePlayEvent(int code, int a, int b) {
    return GetBackend()->SendGooglePlayEvent(code, a, b);
}
