// marblechain: the desktop game, and with --headless the runner that tests and tools drive.
#include <cstdio>
#include <string>

#include "app/DataReport.h"
#include "bridge/DesktopPlugin.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/Sound.h"
#include "engine/UserDefault.h"
#include "host/Autoplay.h"
#include "host/DemoScene.h"
#include "host/Host.h"
#include "host/InputScript.h"
#include "host/Options.h"

namespace {

int BadArguments(const std::string& why) {
    std::fprintf(stderr, "marblechain: %s\n%s", why.c_str(), UsageText().c_str());
    return 2;
}

// Flags that only make sense with a fixed frame time and no person at the controls. (--dump and
// --screenshot also serve the window: its tests read the state and the picture.)
std::string WindowMisuse(const Options& o) {
    if (o.frames >= 0) return "--frames";
    if (!o.inputFile.empty()) return "--input";
    if (o.until != UntilResult::None) return "--until";
    return "";
}

void SetUpFiles(const Options& o) {
    mc::FileUtils& files = mc::FileUtils::instance();
    std::vector<std::string> dirs = o.dataDirs;
    if (!o.onlyData) {
        dirs.push_back(mc::FileUtils::defaultAssetsDir());
        dirs.push_back(mc::FileUtils::defaultAssetsDir() + "/data");
    }
    files.setSearchPaths(dirs);
}

void SetUpClock(const Options& o) {
    mc::Clock& clock = mc::Clock::instance();
    if (o.timeGiven) clock.useSimulated(o.time);
    if (o.seedGiven) clock.setFixedSeed(o.seed);
    clock.reseedRandom();
}

void SetUpStore(const Options& o) {
    mc::UserDefault& store = mc::UserDefault::instance();
    if (o.storeGiven) store.open(o.store);
    else store.open(o.headless ? std::string(":memory:") : mc::UserDefault::defaultPath());
    for (const auto& kv : o.sets) store.setIntegerForKey(kv.first.c_str(), kv.second);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!ParseOptions(argc, argv, options, error)) return BadArguments(error);
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (!options.headless && !options.dataReport) {
        std::string flag = WindowMisuse(options);
        if (!flag.empty()) return BadArguments(flag + " needs --headless");
    }
    InputScript input;
    if (!options.inputFile.empty() && !input.load(options.inputFile, error)) return BadArguments(error);

    SetUpFiles(options);
    SetUpClock(options);
    if (options.dataReport) {
        std::printf("%s\n", BuildDataReport().c_str());
        return 0;
    }
    SetUpStore(options);
    ConfigureAutoplay(options.autoplaySkill, options.noRevive, options.seedGiven ? options.seed : 1);
    int signedIn = options.signedIn >= 0 ? options.signedIn : DesktopPlugin::instance().SignedIn();
    DesktopPluginConfigure(options.pluginLog, signedIn);
    mc::SoundService::instance().start(!options.headless);

    // The game starts on its loading scene; --demo shows the engine demo instead.
    SceneFactory first = options.demo ? SceneFactory(CreateDemoScene) : SceneFactory();
    int status = options.headless ? RunHeadless(options, input, first) : RunWindow(options, first);
    mc::UserDefault::instance().close();
    return status;
}
