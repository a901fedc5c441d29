// The folders of src/ are layers: a file includes only its own folder and the layers below it,
// so the engine knows nothing of the game and the stage and the screens never include each
// other (they reach each other through the scene-flow interface of app).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// What each folder may include besides itself. data, progress and bridge form one tier.
const std::map<std::string, std::set<std::string>>& Allowed() {
    static const std::map<std::string, std::set<std::string>> allowed = {
        {"engine", {}},
        {"common", {"engine"}},
        {"data", {"engine", "common", "progress", "bridge"}},
        {"progress", {"engine", "common", "data", "bridge"}},
        {"bridge", {"engine", "common", "data", "progress"}},
        {"ui", {"engine", "common", "data", "progress", "bridge"}},
        {"stage", {"engine", "common", "data", "progress", "bridge", "ui"}},
        {"screens", {"engine", "common", "data", "progress", "bridge", "ui"}},
        {"app", {"engine", "common", "data", "progress", "bridge", "ui", "stage", "screens"}},
        {"host", {"engine", "common", "data", "progress", "bridge", "ui", "stage", "screens", "app"}},
    };
    return allowed;
}

// The one header of app that stage and screens call.
const char* const kSceneFlow = "app/SceneFlow.h";

TEST(Layers, EveryIncludeStaysInItsLayerOrBelow) {
    const fs::path src = fs::path(MC_SOURCE_DIR) / "src";
    const std::regex include("^\\s*#\\s*include\\s+\"([a-z]+)/([^\"]+)\"");
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        const std::string folder = fs::relative(entry.path(), src).begin()->string();
        auto rules = Allowed().find(folder);
        ASSERT_NE(rules, Allowed().end()) << "src/" << folder << " has no place among the layers";
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string target = m[1];
            if (target == folder || rules->second.count(target)) continue;
            if ((folder == "stage" || folder == "screens") && m[1].str() + "/" + m[2].str() == kSceneFlow) continue;
            ADD_FAILURE() << fs::relative(entry.path(), src).string() << ":" << n << " includes " << target << "/"
                          << m[2] << ", outside what src/" << folder << " may include";
        }
    }
    EXPECT_GT(files, 100);
}

}  // namespace
