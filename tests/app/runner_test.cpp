// The runner's contract for this part of the game: --data-report and the start-up messages
// in --plugin-log.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/Runner.h"
#include "support/ScratchDir.h"

namespace {

// Runs the game headless with command-line options and looks only at what comes out. RunGame adds
// --headless and hands back the captured output, which the first test parses as one JSON report.
// The second test reads the plug-in log instead, one JSON object per line.
std::string RunGame(const std::string& args) { return testsupport::RunRunner("--headless " + args).out; }

std::string Fixtures(const char* dir) { return std::string(MC_FIXTURES_DIR) + "/data/" + dir; }

TEST(Runner, DataReportOfTheFixtures) {
    auto report = nlohmann::json::parse(RunGame("--only-data --data " + Fixtures("good") + " --data-report"));
    EXPECT_EQ(report["loaded"], 1);
    EXPECT_EQ(report["tables"]["scenes"], 2);
    EXPECT_EQ(report["tables"]["achievements"], 1);
    EXPECT_EQ(report["survival"]["ballSize"], 34);
}

TEST(Runner, StartUpSendsMessageSevenOnlyWhenSignedIn) {
    const testsupport::ScratchDir scratch;
    const std::string log = scratch.file("plugin.jsonl");
    for (int login : {0, 1}) {
        // Both passes name the same log file, so the 0 expected for Login=1 depends on a run
        // starting the log afresh; a line left from the Login=0 pass would be counted as a seven.
        RunGame("--frames 1 --set Login=" + std::to_string(login) + " --set CurrentStage=7 --plugin-log '" + log + "'");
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
}

}  // namespace
