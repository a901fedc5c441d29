// The runner without --stage starts as the application does: loading, main menu, stage map.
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

// Each test starts the runner through run(), which puts --headless and --seed 1 before the given
// options, and reads back one JSON state line for each frame named by --dump. Input scripts and
// the plug-in log live in scratch_, so a script has to be written before run() and the log can be
// read only after it.
class MenuRunnerTest : public ::testing::Test {
protected:

    void writeFile(const std::string& name, const std::string& text) const { scratch_.write(name, text); }
    std::string path(const std::string& name) const { return scratch_.file(name); }
    static std::string readFile(const std::string& p) { return testsupport::ReadFile(p); }

    // The state lines of a headless run; the exit status must be 0.
    std::vector<nlohmann::json> run(const std::string& args) const {
        const testsupport::RunnerRun run = testsupport::RunRunner("--headless --seed 1 " + args);
        EXPECT_EQ(run.status, 0) << run.err;
        return run.lines();
    }

    testsupport::ScratchDir scratch_;
};

TEST_F(MenuRunnerTest, TheLoadingScreenShowsForTwoSecondsThenTheMainMenu) {
    // At 60 frames a second two seconds are 120 frames, so frames 119 and 120 stand on either side
    // of the change.
    auto lines = run("--frames 121 --dump 1,119,120,121");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["scene"], "LoadingLayer");
    EXPECT_EQ(lines[1]["scene"], "LoadingLayer");
    EXPECT_EQ(lines[2]["scene"], "MainMenuLayer");
    EXPECT_EQ(lines[3]["scene"], "MainMenuLayer");
    EXPECT_EQ(lines[3]["status"]["signInStatus"], 1);
}

TEST_F(MenuRunnerTest, ATapOnPlayFadesIntoTheStageMapAndBackReachesThePlugin) {
    // Back comes after the menu's arrival at frame 120 and before the tap, so the dump at 139
    // shows that Back alone leaves the menu standing.
    writeFile("input", "# the Back key on the menu, then play\n130 back\n140 tap 400 136\n");
    auto lines = run("--input '" + path("input") + "' --plugin-log '" + path("plugin") + "' --frames 220 --dump 139,150,220");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["scene"], "MainMenuLayer");
    EXPECT_EQ(lines[1]["scene"], "MainMenuLayer") << "half way through the fade";
    EXPECT_EQ(lines[2]["scene"], "SelectStageScene");
    std::istringstream log(readFile(path("plugin")));
    std::string line;
    int backs = 0;
    while (std::getline(log, line)) {
        nlohmann::json m = nlohmann::json::parse(line);
        // The condition adds 1 or 0; a Back reported at another frame does not count.
        backs += m["call"] == "ads" && m["code"] == 2 && m["frame"] == 130;
    }
    EXPECT_EQ(backs, 1);
}

TEST_F(MenuRunnerTest, DemoShowsTheEngineDemoInstead) {
    // By frame 130 a plain start would already show the main menu.
    auto lines = run("--demo --frames 130 --dump end");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["scene"], "DemoLayer");
}

}  // namespace
