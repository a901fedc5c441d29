#pragma once
// Test helpers for the data loaders: a scratch folder searched before (or instead of) the
// good fixture set, and a clean CConfigFileMgr for every test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/CConfigFileMgr.h"
#include "engine/FileUtils.h"
#include "support/ScratchDir.h"

namespace datatest {

inline std::string GoodDir() { return std::string(MC_FIXTURES_DIR) + "/data/good"; }

using testsupport::ReadFile;

// A temporary folder removed with its contents at the end of the test.
class ScratchDir : public testsupport::ScratchDir {
public:
    // Copies every good fixture file except the ones named.
    void copyGoodExcept(const std::vector<std::string>& skip) const {
        for (const auto& entry : std::filesystem::directory_iterator(GoodDir())) {
            std::string name = entry.path().filename().string();
            bool skipped = false;
            for (const auto& s : skip) skipped = skipped || s == name;
            if (!skipped) std::filesystem::copy_file(entry.path(), file(name));
        }
    }
};

// The good fixture file `name` with its first occurrence of `from` replaced by `to`.
inline std::string GoodWith(const std::string& name, const std::string& from, const std::string& to) {
    std::string text = ReadFile(GoodDir() + "/" + name);
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << name << " has no " << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

class DataTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = mc::FileUtils::instance().getSearchPaths();
        Data().ClearAll();
        UseDirs({GoodDir()});
    }
    void TearDown() override {
        Data().ClearAll();
        mc::FileUtils::instance().setSearchPaths(saved_);
    }
    static CConfigFileMgr& Data() { return CConfigFileMgr::instance(); }
    static void UseDirs(const std::vector<std::string>& dirs) { mc::FileUtils::instance().setSearchPaths(dirs); }

private:
    std::vector<std::string> saved_;
};

}  // namespace datatest
