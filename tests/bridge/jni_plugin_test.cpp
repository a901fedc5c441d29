// The JNI backend against a real Java VM. The VM runs in a child process (one VM per process,
// and the VM's own SIGSEGV handling does not mix with the address sanitizer's): the parent
// compiles the plug-in class with the JDK's javac, starts this program again with a filter
// for JniChild.Run, and reads its verdict.
#include <gtest/gtest.h>

#if MC_HAVE_JNI

#include <dlfcn.h>
#include <glob.h>
#include <jni.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bridge/CJniCALLMgr.h"
#include "bridge/DesktopPlugin.h"
#include "support/ScratchDir.h"

extern "C" jint JNI_OnLoad(JavaVM* vm, void* reserved);

namespace {

const char kFullPlugin[] = R"(package com.tarvu.ad;
public class AdPluginJni {
    public static int calls, lastCode, lastA, lastB;
    static int remember(int code, int a, int b) { calls++; lastCode = code; lastA = a; lastB = b; return code * 1000000 + a * 1000 + b; }
    public static int HandleAdsMessage(int code, int a, int b) {
        int r = remember(code, a, b);
        if (code == 99) throw new IllegalStateException("no ads today");
        return r;
    }
    public static int HandleGooglePlayMessage(int code, int a, int b) { return -remember(code, a, b); }
}
)";

// The games-service method is missing.
const char kAdsOnlyPlugin[] = R"(package com.tarvu.ad;
public class AdPluginJni {
    public static int HandleAdsMessage(int code, int a, int b) { return code + a + b; }
}
)";

// ---- the child: runs only when the parent asks for it ----

JNIEnv* StartVm(const std::string& classPath) {
    std::string cp = "-Djava.class.path=" + classPath;
    JavaVMOption options[2];
    options[0].optionString = const_cast<char*>(cp.c_str());
    options[1].optionString = const_cast<char*>("-Xcheck:jni");
    JavaVMInitArgs args;
    args.version = JNI_VERSION_1_8;
    args.nOptions = 2;
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) return nullptr;
    // What the platform does when it loads the library.
    EXPECT_EQ(JNI_OnLoad(vm, nullptr), JNI_VERSION_1_4);
    return env;
}

int StaticInt(JNIEnv* env, const char* field) {
    jclass cls = env->FindClass("com/tarvu/ad/AdPluginJni");
    jint v = env->GetStaticIntField(cls, env->GetStaticFieldID(cls, field, "I"));
    env->DeleteLocalRef(cls);
    return v;
}

void RunFull(JNIEnv* env) {
    CJniCALLMgr& mgr = CJniCALLMgr::instance();
    EXPECT_NE(mgr.GetBackend(), &DesktopPlugin::instance());
    EXPECT_EQ(mgr.SendAdsEvent(13, 54, 7), 13054007);
    EXPECT_EQ(StaticInt(env, "lastCode"), 13);
    EXPECT_EQ(StaticInt(env, "lastA"), 54);
    EXPECT_EQ(StaticInt(env, "lastB"), 7);
    EXPECT_EQ(mgr.SendGooglePlayEvent(3, 0, 0), -3000000);
    EXPECT_EQ(mgr.SendGooglePlayEvent(1, 108, 1), -1108001);
    EXPECT_EQ(StaticInt(env, "lastA"), 108);
    EXPECT_EQ(mgr.SendAdsEvent(-1, -2, -3), -1002003);
    // A Java exception answers 0 and is cleared.
    EXPECT_EQ(mgr.SendAdsEvent(99, 1, 1), 0);
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(mgr.SendAdsEvent(1, 2, 3), 1002003);
    // A thread that is not attached yet: the call attaches it (and lets it go again).
    int fromThread = 0;
    std::thread worker([&] { fromThread = mgr.SendGooglePlayEvent(7, 0, 0); });
    worker.join();
    EXPECT_EQ(fromThread, -7000000);
    // Many calls inside one small local frame: a leaked reference per call would show up as
    // a -Xcheck:jni capacity warning, which the parent looks for.
    ASSERT_EQ(env->PushLocalFrame(16), 0);
    const int before = StaticInt(env, "calls");
    for (int i = 0; i < 100000; ++i) mgr.SendAdsEvent(12, i % 1000, 1);
    EXPECT_EQ(StaticInt(env, "calls"), before + 100000);
    env->PopLocalFrame(nullptr);
}

void RunAdsOnly(JNIEnv* env) {
    EXPECT_EQ(CJniCALLMgr::instance().SendAdsEvent(1, 2, 3), 6);
    EXPECT_EQ(CJniCALLMgr::instance().SendGooglePlayEvent(3, 0, 0), 0);
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(CJniCALLMgr::instance().SendAdsEvent(2, 0, 0), 2);
}

void RunNoClass(JNIEnv* env) {
    EXPECT_EQ(CJniCALLMgr::instance().SendAdsEvent(1, 2, 3), 0);
    EXPECT_EQ(CJniCALLMgr::instance().SendGooglePlayEvent(3, 0, 0), 0);
    EXPECT_FALSE(env->ExceptionCheck());
}

// Leaks on purpose, so the parent can tell that the VM reports leaks at all.
void RunLeakControl(JNIEnv* env) {
    for (int i = 0; i < 64; ++i) env->FindClass("java/lang/String");
}

TEST(JniChild, Run) {
    const char* mode = getenv("MC_JNI_CHILD_MODE");
    const char* classPath = getenv("MC_JNI_CLASSPATH");
    if (!mode || !classPath) GTEST_SKIP() << "runs as a child of JniPlugin.AgainstARealJavaVm";
    alarm(300);
    JNIEnv* env = StartVm(classPath);
    ASSERT_NE(env, nullptr) << "JNI_CreateJavaVM failed";
    std::string m = mode;
    if (m == "full") RunFull(env);
    else if (m == "adsonly") RunAdsOnly(env);
    else if (m == "noclass") RunNoClass(env);
    else if (m == "leakcontrol") RunLeakControl(env);
    else FAIL() << "unknown mode " << m;
}

// ---- the parent ----

bool Executable(const std::string& path) { return !path.empty() && access(path.c_str(), X_OK) == 0; }

// The javac of the JDK whose libjvm this program is linked with, so class files match the VM.
std::string FindJavac() {
    Dl_info info;
    if (dladdr(reinterpret_cast<void*>(&JNI_CreateJavaVM), &info) && info.dli_fname) {
        std::filesystem::path jvm = std::filesystem::weakly_canonical(info.dli_fname);
        std::string javac = (jvm.parent_path().parent_path().parent_path() / "bin" / "javac").string();
        if (Executable(javac)) return javac;
    }
    if (const char* home = getenv("JAVA_HOME")) {
        std::string javac = std::string(home) + "/bin/javac";
        if (Executable(javac)) return javac;
    }
    glob_t g;
    std::string found;
    if (glob("/usr/lib/jvm/*/bin/javac", 0, nullptr, &g) == 0 && g.gl_pathc > 0) found = g.gl_pathv[0];
    globfree(&g);
    if (Executable(found)) return found;
    return system("command -v javac >/dev/null 2>&1") == 0 ? "javac" : "";
}

struct ChildResult {
    int status = -1;
    std::string output;
};

ChildResult RunChild(const std::string& mode, const std::string& classPath) {
    ChildResult result;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return result;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], 1);
        dup2(pipeFds[1], 2);
        close(pipeFds[0]);
        close(pipeFds[1]);
        setenv("MC_JNI_CHILD_MODE", mode.c_str(), 1);
        setenv("MC_JNI_CLASSPATH", classPath.c_str(), 1);
        setenv("ASAN_OPTIONS", "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0", 1);
        const char* argv[] = {"test_bridge", "--gtest_filter=JniChild.Run", nullptr};
        execv("/proc/self/exe", const_cast<char* const*>(argv));
        _exit(127);
    }
    close(pipeFds[1]);
    char buf[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buf, sizeof buf)) > 0) result.output.append(buf, static_cast<size_t>(n));
    close(pipeFds[0]);
    waitpid(pid, &result.status, 0);
    return result;
}

bool Passed(const ChildResult& r) {
    return WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0 &&
           r.output.find("[  PASSED  ] 1 test") != std::string::npos &&
           r.output.find("[  SKIPPED ]") == std::string::npos;
}

class JniPlugin : public ::testing::Test {
protected:
    void SetUp() override {
        javac_ = FindJavac();
        if (javac_.empty()) GTEST_SKIP() << "no javac found (JAVA_HOME, /usr/lib/jvm/*/bin/javac, PATH)";
        root_ = scratch_.path();
    }
    // Compiles source as com/tarvu/ad/AdPluginJni into its own class folder.
    std::string Compile(const std::string& name, const std::string& source) {
        std::filesystem::path src = root_ / name / "src" / "com" / "tarvu" / "ad";
        std::filesystem::path out = root_ / name / "classes";
        std::filesystem::create_directories(src);
        std::filesystem::create_directories(out);
        std::ofstream(src / "AdPluginJni.java") << source;
        std::string cmd = "'" + javac_ + "' -nowarn -d '" + out.string() + "' '" + (src / "AdPluginJni.java").string() +
                          "' 2>&1";
        EXPECT_EQ(system(cmd.c_str()), 0) << cmd;
        return out.string();
    }
    std::string javac_;
    testsupport::ScratchDir scratch_;
    std::filesystem::path root_;
};

TEST_F(JniPlugin, CallsTheStaticMethodsWithTheirArguments) {
    ChildResult r = RunChild("full", Compile("full", kFullPlugin));
    EXPECT_TRUE(Passed(r)) << r.output;
    EXPECT_EQ(r.output.find("WARNING"), std::string::npos) << r.output;
}

TEST_F(JniPlugin, MissingMethodAnswersZero) {
    ChildResult r = RunChild("adsonly", Compile("adsonly", kAdsOnlyPlugin));
    EXPECT_TRUE(Passed(r)) << r.output;
    EXPECT_EQ(r.output.find("WARNING"), std::string::npos) << r.output;
}

TEST_F(JniPlugin, MissingClassAnswersZero) {
    std::filesystem::create_directories(root_ / "empty");
    ChildResult r = RunChild("noclass", (root_ / "empty").string());
    EXPECT_TRUE(Passed(r)) << r.output;
    EXPECT_EQ(r.output.find("WARNING"), std::string::npos) << r.output;
}

TEST_F(JniPlugin, TheVmReportsLeakedLocalReferences) {
    // Without this the leak check above would prove nothing.
    ChildResult r = RunChild("leakcontrol", (root_).string());
    EXPECT_TRUE(Passed(r)) << r.output;
    EXPECT_NE(r.output.find("JNI local refs"), std::string::npos) << r.output;
}

}  // namespace

#else

TEST(JniPlugin, NeedsJni) { GTEST_SKIP() << "built without jni.h"; }

#endif
