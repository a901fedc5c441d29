// The shops driven through the runner with the desktop plug-in: the stage map's money button
// opens the coin shop, whose packs add their coins at once. The desktop has no payment service,
// so a pack asks the plug-in nothing and charges nothing; the mall's purchases still report
// their statistics to the plug-in log.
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

class ShopRunnerTest : public ::testing::Test {
protected:

    std::string path(const std::string& name) const { return scratch_.file(name); }
    static std::string readFile(const std::string& p) { return testsupport::ReadFile(p); }
    static std::vector<nlohmann::json> jsonLines(const std::string& text) { return testsupport::JsonLines(text); }

    // Taps play on the main menu at frame 300 (the map is in by frame 370), then runs the given
    // input lines with the plug-in log on; returns the state lines.
    std::vector<nlohmann::json> run(const std::string& input, const std::string& args) const {
        std::ofstream(path("input")) << "300 tap 400 136\n" << input;
        const testsupport::RunnerRun run = testsupport::RunRunner("--headless --seed 1 --input '" + path("input") +
                                                                  "' --plugin-log '" + path("plugin") + "' " + args);
        EXPECT_EQ(run.status, 0) << run.err;
        return run.lines();
    }
    // Plug-in messages sent at or after a frame.
    std::vector<nlohmann::json> pluginFrom(long frame) const {
        std::vector<nlohmann::json> out;
        for (const nlohmann::json& m : jsonLines(readFile(path("plugin")))) {
            if (m["frame"].get<long>() >= frame) out.push_back(m);
        }
        return out;
    }

    testsupport::ScratchDir scratch_;
};

// On the board (its origin at (145, 30) once it has landed): pack 2's button at (255, 99),
// close at (466, 364); the mall's item 1 buy button below its picture at (105, 121).
TEST_F(ShopRunnerTest, ACoinPackFromTheMapAddsItsCoinsWithoutAskingThePlugin) {
    auto lines = run("440 tap 708 452\n500 tap 400 129\n530 tap 400 129\n560 tap 611 394\n",
                     "--set Coin=7 --frames 600 --dump 439,520,600");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["overlays"], nlohmann::json::array());
    EXPECT_EQ(lines[0]["status"]["coins"], 7);
    EXPECT_EQ(lines[1]["overlays"], nlohmann::json::array({"GetMoneyLayer", "WordsLayer"}));
    EXPECT_EQ(lines[1]["status"]["coins"], 807);
    EXPECT_EQ(lines[2]["overlays"], nlohmann::json::array()) << "closed, and the notices are gone";
    EXPECT_EQ(lines[2]["status"]["coins"], 1607);
    EXPECT_EQ(pluginFrom(440), std::vector<nlohmann::json>{}) << "no purchase goes through the plug-in";
}

TEST_F(ShopRunnerTest, AMallPurchaseFromTheMapIsLoggedAsBoughtOutsideAStage) {
    auto lines = run("440 tap 763 452\n500 tap 250 95\n", "--set Coin=200 --frames 520 --dump 520");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["overlays"], nlohmann::json::array({"GunsPropLayer", "WordsLayer"}));
    EXPECT_EQ(lines[0]["status"]["coins"], 50);
    std::vector<nlohmann::json> sent = pluginFrom(500);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]["code"], 12);
    EXPECT_EQ(sent[0]["a"], 5);
    EXPECT_EQ(sent[0]["b"], 1081);
    EXPECT_EQ(sent[1]["a"], 2);
    EXPECT_EQ(sent[1]["b"], 1069);
}

}  // namespace
