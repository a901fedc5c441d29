// The runner's contract for this part of the game: --data-report and the start-up messages
// in --plugin-log.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

std::string RunGame(const std::string& args) {
    std::string cmd = std::string(MC_RUNNER) + " --headless " + args + " 2>/dev/null";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        pclose(p);
    }
    return out;
}

std::string Fixtures(const char* dir) { return std::string(MC_FIXTURES_DIR) + "/data/" + dir; }

TEST(Runner, DataReportOfTheFixtures) {
    auto report = nlohmann::json::parse(RunGame("--only-data --data " + Fixtures("good") + " --data-report"));
    EXPECT_EQ(report["loaded"], 1);
    EXPECT_EQ(report["tables"]["scenes"], 2);
    EXPECT_EQ(report["tables"]["achievements"], 1);
    EXPECT_EQ(report["survival"]["ballSize"], 34);
}

TEST(Runner, StartUpSendsMessageSevenOnlyWhenSignedIn) {
    const std::string log =
        (std::filesystem::temp_directory_path() / ("mcrunner-" + std::to_string(getpid()) + ".jsonl")).string();
    for (int login : {0, 1}) {
        RunGame("--frames 1 --set Login=" + std::to_string(login) + " --set CurrentStage=7 --plugin-log " + log);
        std::ifstream in(log);
        std::string line;
        int sevens = 0;
        bool reached = false;
        while (std::getline(in, line)) {
            auto j = nlohmann::json::parse(line);
            if (j["call"] == "games" && j["code"] == 7) ++sevens;
            if (j["call"] == "ads" && j["code"] == 13 && j["a"] == 7) reached = true;
        }
        EXPECT_EQ(sevens, login == 0 ? 1 : 0) << "Login=" << login;
        EXPECT_TRUE(reached) << "the reached stage goes to the plug-in at start";
    }
    std::remove(log.c_str());
}

}  // namespace
