// The shooter through the runner: scripted taps fire along the touch path, and the built-in
// player wins the fixture stages (a straight road, a spiral, two paths).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/Runner.h"
#include "support/ScratchDir.h"

namespace {

std::vector<nlohmann::json> RunRunner(const std::string& args, int* status) {
    const testsupport::RunnerRun run =
        testsupport::RunRunner(std::string("--headless --data ") + MC_FIXTURES_DIR + "/stage " + args);
    *status = run.status;
    return run.lines();
}

// Stage 1 starts play by frame 150; a tap straight up from the gun (pressed at 200, lifted at
// 201) fires a shot of colour 5 at 20 points a frame.
TEST(ShooterRunner, ScriptedTapFiresAShot) {
    const testsupport::ScratchDir scratch;
    scratch.write("taps.txt", "# straight up from the gun at (400, 200)\n200 tap 400 400\n");
    const std::string script = "'" + scratch.file("taps.txt") + "'";
    int status = -1;
    const auto lines = RunRunner("--set Guide1=1 --seed 1 --stage 1 --frames 203 --input " + script + " --dump 200,201,202", &status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0]["stage"]["shots"].empty());
    ASSERT_EQ(lines[1]["stage"]["shots"].size(), 1u);
    const nlohmann::json& shot = lines[1]["stage"]["shots"][0];
    EXPECT_EQ(shot[5], 5);
    EXPECT_FLOAT_EQ(float(shot[3]), 0.f);
    EXPECT_FLOAT_EQ(float(shot[4]), 20.f);
    EXPECT_FLOAT_EQ(float(lines[1]["stage"]["gun"]["rotation"]), 360.f);
    const float y = lines[1]["stage"]["shots"][0][2];
    EXPECT_FLOAT_EQ(float(lines[2]["stage"]["shots"][0][2]), y + 20.f);
}

TEST(ShooterRunner, BuiltInPlayerWinsTheFixtureStages) {
    for (int stage : {1, 2, 3}) {
        int status = -1;
        const auto lines =
            RunRunner("--seed 2 --stage " + std::to_string(stage) + " --autoplay --until ended --dump end", &status);
        ASSERT_EQ(status, 0) << stage;
        ASSERT_EQ(lines.size(), 1u) << stage;
        const nlohmann::json& s = lines[0]["stage"];
        EXPECT_EQ(s["result"], "won") << stage;
        EXPECT_GT(s["score"].get<int>(), 0) << stage;
        EXPECT_EQ(lines[0]["status"]["bestScores"][std::to_string(stage)], s["score"]) << stage;
    }
}

}  // namespace
