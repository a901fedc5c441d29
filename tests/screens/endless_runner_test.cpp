// The endless mode through the runner: its speed, its waves, its one free revive, its end and
// what it writes into the score table and "SurvivalScore".
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/Runner.h"
#include "support/ScratchDir.h"

namespace {

const std::string kFast = std::string(MC_FIXTURES_DIR) + "/endless/fast";
// The revive button on the revive panel.
const char* const kReviveButton = "400 179";

class EndlessRunnerTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return scratch_.file(name); }

    std::vector<nlohmann::json> run(const std::string& args) const {
        const testsupport::RunnerRun run = testsupport::RunRunner("--headless " + args);
        EXPECT_EQ(run.status, 0) << run.err;
        return run.lines();
    }

    static bool Shows(const nlohmann::json& line, const std::string& overlay) {
        for (const auto& o : line["overlays"]) {
            if (o == overlay) return true;
        }
        return false;
    }

    testsupport::ScratchDir scratch_;
};

TEST_F(EndlessRunnerTest, SpeedRisesByTheSurvivalStepToTheMaximumAndNeverFurther) {
    // Start 0.6, step 0.5, maximum 1.6: 0.6, 1.1, then 1.6 for every further wave.
    auto lines = run("--seed 1 --data '" + kFast + "' --mode endless --autoplay-skill casual --frames 12000 --dump every:20");
    ASSERT_FALSE(lines.empty());
    std::vector<double> speeds;
    int wavesSeen = 0;
    for (const auto& line : lines) {
        // A run that ends before the last frame leaves for the menus and then a campaign stage.
        if (line["scene"] != "HelloWorld" || (line["stage"].is_object() && line["stage"]["endless"].is_null())) break;
        if (line["stage"].is_null() || line["stage"]["stageEnding"] == true) continue;
        const auto& e = line["stage"]["endless"];
        const double speed = e["baseSpeed"];
        if (speeds.empty() || std::fabs(speed - speeds.back()) > 1e-4) speeds.push_back(speed);
        wavesSeen = e["waves"];
        EXPECT_LE(speed, 1.6 + 1e-4) << "frame " << line["frame"];
    }
    ASSERT_GE(wavesSeen, 4) << "the run must get past the maximum";
    ASSERT_EQ(speeds.size(), 3u);
    EXPECT_NEAR(speeds[0], 0.6, 1e-4);
    EXPECT_NEAR(speeds[1], 1.1, 1e-4);
    EXPECT_NEAR(speeds[2], 1.6, 1e-4);
}

TEST_F(EndlessRunnerTest, WaveRunsStayWithinTheSurvivalRunLengths) {
    // Nobody shoots, so the chain is what generation made: one wave after another from the
    // front, each as long as the runner says it was released (its wave-end ball leaves when
    // the next wave joins). Inside a wave, runs of one colour are 2 to 4 long ("MinContinusBall"
    // 2, "MaxContinusBall" 4); a wave's last run may be cut short by its end.
    int runsChecked = 0;
    for (const char* seed : {"1", "3"}) {
        auto lines = run(std::string("--seed ") + seed + " --mode endless --frames 3000 --dump every:300");
        for (const auto& line : lines) {
            if (line["stage"].is_null() || line["stage"]["ballsInHole"] != 0) continue;
            const auto& released = line["stage"]["endless"]["released"];
            for (size_t p = 0; p < line["stage"]["paths"].size() && p < released.size(); ++p) {
                const auto& balls = line["stage"]["paths"][p]["balls"];
                size_t start = 0;
                for (size_t w = 0; w < released[p].size(); ++w) {
                    const size_t colours = size_t(int(released[p][w])) - 1;
                    const size_t end = std::min(balls.size(), start + colours);
                    for (size_t i = start; i < end;) {
                        size_t j = i;
                        while (j < end && balls[j][1] == balls[i][1]) ++j;
                        const bool whole = j < end || end - start == colours;
                        EXPECT_LE(j - i, 4u) << "seed " << seed << " frame " << line["frame"] << " ball " << i;
                        if (j < end) {
                            EXPECT_GE(j - i, 2u) << "seed " << seed << " frame " << line["frame"] << " ball " << i;
                        }
                        runsChecked += whole;
                        i = j;
                    }
                    start += colours;
                }
            }
        }
    }
    EXPECT_GT(runsChecked, 50);
}

// The banner under the stars names the wave the chain has reached, not the arena's stage; the
// campaign's banner keeps its stage number.
TEST_F(EndlessRunnerTest, TheBannerCountsTheWavesWhereTheCampaignShowsItsStage) {
    auto lines = run("--seed 1 --data '" + kFast + "' --mode endless --autoplay-skill casual --frames 6000 --dump every:60");
    ASSERT_FALSE(lines.empty());
    std::vector<int> shown;
    for (const auto& line : lines) {
        if (line["stage"].is_null()) continue;
        const auto& stage = line["stage"];
        EXPECT_EQ(stage["banner"]["word"], "ui_hud_wave_word.png");
        size_t reached = 0;
        for (const auto& path : stage["endless"]["released"]) reached = std::max(reached, path.size());
        const int number = stage["banner"]["number"];
        EXPECT_EQ(number, int(reached)) << "frame " << line["frame"];
        if (shown.empty() || shown.back() != number) shown.push_back(number);
    }
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.front(), 1);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    auto campaign = run("--seed 1 --stage 5 --frames 5 --dump end");
    ASSERT_EQ(campaign.size(), 1u);
    EXPECT_EQ(campaign[0]["stage"]["banner"]["word"], "ui_hud_stage_word.png");
    EXPECT_EQ(campaign[0]["stage"]["banner"]["number"], 5);
}

TEST_F(EndlessRunnerTest, OneFreeReviveThenTheHoleEndsTheRun) {
    // Nobody shoots; the revive is taken when it is offered, and costs no coins.
    std::string input;
    for (int f = 600; f < 20000; f += 30) input += std::to_string(f) + " tap " + kReviveButton + "\n";
    scratch_.write("input", input);
    auto lines = run("--seed 1 --mode endless --until ended --dump every:10,end --input '" + path("input") + "'");
    ASSERT_FALSE(lines.empty());
    int offers = 0;
    bool wasOffered = false;
    for (const auto& line : lines) {
        if (line["stage"].is_null()) continue;
        const bool offered = line["stage"]["reviveOffered"];
        if (offered && !wasOffered) ++offers;
        wasOffered = offered;
    }
    EXPECT_EQ(offers, 1);
    const auto& last = lines.back();
    EXPECT_EQ(last["stage"]["result"], "lost");
    EXPECT_TRUE(last["stage"]["endless"]["freeReviveUsed"]);
    EXPECT_TRUE(Shows(last, "ModeOverLayer"));
    EXPECT_EQ(last["status"]["coins"], 80) << "the endless revive is free";
}

TEST_F(EndlessRunnerTest, TheScoreBecomesSurvivalScoreOnlyWhenHigherAndJoinsTheTable) {
    const std::string store = " --store '" + path("progress.db") + "'";
    const std::string play = "--mode endless --autoplay-skill novice --data '" + kFast + "' --until ended --dump end";
    // A best higher than any short run stays.
    auto kept = run("--seed 1 " + play + store + " --set SurvivalScore=999999");
    ASSERT_EQ(kept.size(), 1u);
    const int first = kept[0]["stage"]["score"];
    ASSERT_GT(first, 0);
    EXPECT_EQ(kept[0]["status"]["survivalScore"], 999999);
    EXPECT_EQ(kept[0]["status"]["endlessTop"][0], first);
    // A lower stored best is replaced by the run's score.
    auto raised = run("--seed 2 " + play + " --store '" + path("other.db") + "' --set SurvivalScore=5");
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0]["status"]["survivalScore"], raised[0]["stage"]["score"]);

    // More runs on the first store: the table holds them best first.
    std::vector<int> scores = {first};
    for (int seed = 2; seed <= 4; ++seed) {
        auto more = run("--seed " + std::to_string(seed) + " " + play + store);
        ASSERT_EQ(more.size(), 1u);
        scores.push_back(more[0]["stage"]["score"]);
        const auto& top = more[0]["status"]["endlessTop"];
        for (size_t r = 1; r < top.size(); ++r) EXPECT_GE(top[r - 1], top[r]) << "rank " << r + 1;
    }
    std::sort(scores.rbegin(), scores.rend());
    auto last = run("--seed 1 --frames 1 --dump end" + store);
    for (size_t r = 0; r < scores.size(); ++r) EXPECT_EQ(last[0]["status"]["endlessTop"][r], scores[r]);
    EXPECT_EQ(last[0]["status"]["survivalScore"], 999999);
}

TEST_F(EndlessRunnerTest, TheGameOverBoardRetriesAndGoesBack) {
    // Nobody plays; the revive is declined (its close button) so the first ball at the hole
    // ends the run. Then retry (170, 74 on the small board) starts a new run and back (350, 74)
    // goes to the main menu.
    std::string decline;
    for (int f = 300; f < 20000; f += 30) decline += std::to_string(f) + " tap 597 347\n";
    scratch_.write("decline", decline);
    const std::string play = "--seed 1 --mode endless --data '" + kFast + "' --input '" + path("decline") + "'";
    auto ended = run(play + " --until ended --dump end");
    ASSERT_EQ(ended.size(), 1u);
    ASSERT_EQ(ended[0]["stage"]["result"], "lost");
    const int end = ended[0]["frame"];
    const auto afterBoard = [&](const char* at) {
        std::string input = decline;
        input += std::to_string(end + 60) + " tap " + at + "\n";
        scratch_.write("input", input);
        return run("--seed 1 --mode endless --data '" + kFast + "' --input '" + path("input") + "' --frames " +
                   std::to_string(end + 100) + " --dump end");
    };
    auto retry = afterBoard("310 114");
    ASSERT_EQ(retry.size(), 1u);
    EXPECT_EQ(retry[0]["mode"], "endless");
    EXPECT_FALSE(Shows(retry[0], "ModeOverLayer"));
    EXPECT_EQ(retry[0]["stage"]["result"], "none") << "a new run";
    auto back = afterBoard("490 114");
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0]["scene"], "MainMenuLayer");
    EXPECT_EQ(back[0]["mode"], "campaign");
}

TEST_F(EndlessRunnerTest, TheBuiltInPlayerLeavesTheGameOverBoard) {
    // The player presses back within half a second, so the board is looked for every 10 frames.
    auto lines = run("--seed 1 --mode endless --autoplay-skill novice --no-revive --data '" + kFast +
                     "' --frames 9000 --dump every:10");
    bool over = false, menuAfter = false;
    for (const auto& line : lines) {
        over = over || Shows(line, "ModeOverLayer");
        menuAfter = menuAfter || (over && line["scene"] != "HelloWorld");
    }
    EXPECT_TRUE(over);
    EXPECT_TRUE(menuAfter) << "it presses back and goes on from the main menu";
}

TEST_F(EndlessRunnerTest, ThePlayerLastsThreeMinutesAndTheHoleEndsTheRun) {
    // The shipped tuning with the human-like built-in player: the run is long and still ends.
    auto lines = run("--seed 1 --mode endless --autoplay-skill casual --until ended --dump end");
    ASSERT_EQ(lines.size(), 1u);
    const auto& end = lines[0];
    EXPECT_GE(int(end["frame"]), 3 * 60 * 60);
    EXPECT_EQ(end["stage"]["result"], "lost");
    EXPECT_GT(int(end["stage"]["ballsInHole"]), 0) << "it ends by the hole";
    EXPECT_TRUE(end["stage"]["endless"]["freeReviveUsed"]);
    EXPECT_EQ(end["status"]["survivalScore"], end["stage"]["score"]);
}

}  // namespace
