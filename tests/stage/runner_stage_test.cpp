// The runner's stage hooks end to end: --stage, the state line's "stage" object, refusals.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/Runner.h"
#include "support/ScratchDir.h"

namespace {

struct RunResult {
    int status = -1;
    std::vector<nlohmann::json> lines;
    std::string err;
};

RunResult RunStage(const std::string& args) {
    const testsupport::RunnerRun r =
        testsupport::RunRunner(std::string("--headless --seed 3 --data ") + MC_FIXTURES_DIR + "/stage " + args);
    RunResult run;
    run.status = r.status;
    run.lines = r.lines();
    run.err = r.err;
    return run;
}

TEST(StageRunner, StateLineOfARunningStage) {
    RunResult run = RunStage("--stage 1 --frames 240 --dump 1,240");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 2u);
    const nlohmann::json& first = run.lines[0]["stage"];
    EXPECT_EQ(run.lines[0]["scene"], "HelloWorld");
    EXPECT_EQ(first["id"], 1);
    EXPECT_EQ(first["inHoleLimit"], 2);
    EXPECT_EQ(first["gun"]["current"], 5);  // stage 1 starts with two balls of colour 5
    EXPECT_EQ(first["gun"]["next"], 5);
    for (const char* key : {"type", "score", "ballsInHole", "stageEnding", "reviveOffered", "touchForbidden", "stars",
                            "energy", "bossHealth", "shots"}) {
        EXPECT_TRUE(first.contains(key)) << key;
    }
    ASSERT_EQ(first["paths"].size(), 1u);
    EXPECT_EQ(first["paths"][0]["balls"].size(), 6u);
    EXPECT_EQ(first["paths"][0]["balls"][0].size(), 8u);
    const nlohmann::json& later = run.lines[1]["stage"]["paths"][0]["balls"][0];
    // The front ball has entered and stands on the visible straight road (y = 300).
    EXPECT_GT(later[2].get<int>(), 19200);
    EXPECT_FLOAT_EQ(later[7].get<float>(), 300.f);
    EXPECT_EQ(run.lines[1]["status"]["currentStage"], 1);
}

TEST(StageRunner, TwoPathsAreListedInOrder) {
    RunResult run = RunStage("--stage 3 --frames 1 --dump 1");
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json& paths = run.lines.at(0)["stage"]["paths"];
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0]["balls"][0][3], paths[0]["balls"][1][3]);
    EXPECT_NE(paths[0]["balls"][0][3], paths[1]["balls"][0][3]);
}

// Nobody shoots: the chain reaches the hole limit (2) and the revive offer opens at frame 4500;
// a tap on the offer's close button declines, the chain drains and the run stops as lost.
TEST(StageRunner, DeclinedReviveEndsLost) {
    const testsupport::ScratchDir scratch;
    scratch.write("decline.txt", "4600 tap 597 347\n4650 tap 597 347\n");
    RunResult run = RunStage("--set Guide1=1 --stage 1 --input '" + scratch.file("decline.txt") + "' --until lost --dump end");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 1u);
    const nlohmann::json& stage = run.lines[0]["stage"];
    EXPECT_EQ(stage["result"], "lost");
    EXPECT_TRUE(stage["stageEnding"].get<bool>());
    EXPECT_FALSE(stage["reviveOffered"].get<bool>());
    EXPECT_TRUE(stage["paths"][0]["balls"].empty());
    EXPECT_GT(stage["ballsInHole"].get<int>(), 2);
    EXPECT_LT(run.lines[0]["frame"].get<int>(), 6000);
}

TEST(StageRunner, UnplayableStagesEndTheRun) {
    for (const char* stage : {"4", "5", "6", "7", "99"}) {
        RunResult run = RunStage(std::string("--stage ") + stage + " --frames 10 --dump end");
        EXPECT_NE(run.status, 0) << stage;
        EXPECT_TRUE(run.lines.empty()) << stage;
        EXPECT_NE(run.err.find("refused"), std::string::npos) << run.err;
    }
}

}  // namespace
