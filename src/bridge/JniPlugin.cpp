// The plug-in on Android: static methods of "com/tarvu/ad/AdPluginJni" through the Java VM
// that the platform hands over when it loads the library.
#include "bridge/PluginBackend.h"

#if MC_HAVE_JNI

#include <jni.h>

namespace {

JavaVM* g_javaVM = nullptr;

const char kPluginClass[] = "com/tarvu/ad/AdPluginJni";

class JniPlugin : public PluginBackend {
public:
    int SendAdsEvent(int code, int a, int b) override { return Call("HandleAdsMessage", code, a, b); }
    int SendGooglePlayEvent(int code, int a, int b) override { return Call("HandleGooglePlayMessage", code, a, b); }

private:
    static int Call(const char* method, int code, int a, int b);
    static int CallInFrame(JNIEnv* env, const char* method, int code, int a, int b);
};

int JniPlugin::Call(const char* method, int code, int a, int b) {
    JavaVM* vm = g_javaVM;
    if (!vm) return 0;
    JNIEnv* env = nullptr;
    bool attachedHere = false;
    jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (state == JNI_EDETACHED) {
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return 0;
        attachedHere = true;
    } else if (state != JNI_OK) {
        return 0;
    }
    // A local frame releases every reference the call makes, whatever path it leaves by.
    int result = 0;
    if (env->PushLocalFrame(8) == 0) {
        result = CallInFrame(env, method, code, a, b);
        env->PopLocalFrame(nullptr);
    } else if (env->ExceptionCheck()) {
        env->ExceptionClear();
    }
    // A thread attached only for this call leaves again, so a worker thread can end cleanly.
    if (attachedHere) vm->DetachCurrentThread();
    return result;
}

int JniPlugin::CallInFrame(JNIEnv* env, const char* method, int code, int a, int b) {
    jclass cls = env->FindClass(kPluginClass);
    if (!cls) {
        env->ExceptionClear();  // NoClassDefFoundError
        return 0;
    }
    jmethodID id = env->GetStaticMethodID(cls, method, "(III)I");
    if (!id) {
        env->ExceptionClear();  // NoSuchMethodError
        return 0;
    }
    jint result = env->CallStaticIntMethod(cls, id, static_cast<jint>(code), static_cast<jint>(a),
                                           static_cast<jint>(b));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return 0;
    }
    return static_cast<int>(result);
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    g_javaVM = vm;
    return JNI_VERSION_1_4;
}

PluginBackend* JniPluginBackend() {
    static JniPlugin plugin;
    return g_javaVM ? &plugin : nullptr;
}

#else

PluginBackend* JniPluginBackend() { return nullptr; }

#endif
