// The folders of src/ are layers: a file includes only its own folder and the layers below it,
// so the engine knows nothing of the game and the stage and the screens never include each
// other (they reach each other through the scene-flow interface of app).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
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

// The "folder/name" of a project include line, or "" for any other line.
std::string IncludedPath(const std::string& line) {
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') return "";
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) return "";
    const size_t open = line.find('"', at + 7);
    const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
    if (close == std::string::npos) return "";
    const std::string path = line.substr(open + 1, close - open - 1);
    return path.find('/') == std::string::npos ? "" : path;
}

TEST(Layers, EveryIncludeStaysInItsLayerOrBelow) {
    const fs::path src = fs::path(MC_SOURCE_DIR) / "src";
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
            const std::string path = IncludedPath(line);
            if (path.empty()) continue;
            const std::string target = path.substr(0, path.find('/'));
            if (target == folder || rules->second.count(target)) continue;
            if ((folder == "stage" || folder == "screens") && path == kSceneFlow) continue;
            ADD_FAILURE() << fs::relative(entry.path(), src).string() << ":" << n << " includes " << path
                          << ", outside what src/" << folder << " may include";
        }
    }
    EXPECT_GT(files, 100);
}

}  // namespace
