// The stage map driven through the runner: reached from the main menu's play button, a stage
// button opens the item choice over it, and the Back key leads back to the main menu.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/Runner.h"
#include "support/ScratchDir.h"

namespace {

class MapRunnerTest : public ::testing::Test {
protected:

    std::string path(const std::string& name) const { return scratch_.file(name); }

    // Taps play on the main menu at frame 300 (the map is in after the 1 s fade), then runs the
    // given input lines; returns the state lines.
    std::vector<nlohmann::json> run(const std::string& input, const std::string& args) const {
        std::ofstream(path("input")) << "300 tap 400 136\n" << input;
        const testsupport::RunnerRun run = testsupport::RunRunner("--headless --seed 1 --input '" + path("input") + "' " + args);
        EXPECT_EQ(run.status, 0) << run.err;
        return run.lines();
    }

    testsupport::ScratchDir scratch_;
};

TEST_F(MapRunnerTest, AStageButtonOpensTheItemChoiceForThatStage) {
    // Stage 2's button stands at x 229 of the strip's first page.
    auto lines = run("440 tap 229 69\n", "--set CurrentStage=3 --frames 460 --dump 439,460");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["scene"], "SelectStageScene");
    EXPECT_EQ(lines[0]["overlays"], nlohmann::json::array());
    EXPECT_EQ(lines[0]["status"]["currentStage"], 3);
    EXPECT_EQ(lines[1]["scene"], "SelectStageScene");
    EXPECT_EQ(lines[1]["overlays"], nlohmann::json::array({"ChooseItemLayer"}));
    EXPECT_EQ(lines[1]["status"]["currentStage"], 2);
}

TEST_F(MapRunnerTest, ALockedStageButtonOpensNothing) {
    auto lines = run("440 tap 457 69\n", "--set CurrentStage=3 --frames 460 --dump 460");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["overlays"], nlohmann::json::array());
    EXPECT_EQ(lines[0]["status"]["currentStage"], 3);
}

TEST_F(MapRunnerTest, TheBackKeyLeadsToTheMainMenu) {
    auto lines = run("440 back\n", "--frames 445 --dump 439,445");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["scene"], "SelectStageScene");
    EXPECT_EQ(lines[1]["scene"], "MainMenuLayer");
}

}  // namespace
