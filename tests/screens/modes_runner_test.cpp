// The boards of the modes around the campaign, driven through the runner as a player would:
// daily task claims, the daily gift and the score table.
#include <gtest/gtest.h>


#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/Runner.h"
#include "support/ScratchDir.h"

namespace {

// 2026-12-22 12:00:00 UTC.
const long long kNow = 1797940800;
// Adding or subtracting this moves a run to the same time of day on a neighbouring date.
const long long kDay = 86400;

// Main-menu buttons and board places (design points).
const char* const kTasksButton = "95 190";
// These strings are "x y" pairs that Tap() pastes unchanged into an input line.
const char* const kAchievementsButton = "95 130";
const char* const kScoresButton = "95 70";
// The claim button of a board's first line.
const char* const kFirstClaim = "662 338";
const char* const kSignInOk = "400 52";
// The menu has settled by this frame (loading 120 frames, the opening about 2.6 s).
const int kMenuReady = 290;

// Each run starts with the same seed, and a test sets up its saved progress through --set.
// Progress carries over from one run to the next only where a test passes the same --store file to
// both.
class ModesRunnerTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return scratch_.file(name); }

    // The state lines of a run and, in exitStatus, how it ended.
    std::vector<nlohmann::json> runWithStatus(const std::string& args, int& exitStatus,
                                              const std::string& input = "") const {
        // Unlike run(), this does not check the exit status, so it suits starts that are meant to
        // be refused.
        std::string all = "--headless --seed 1 " + args;
        if (!input.empty()) {
            scratch_.write("input", input);
            all += " --input '" + path("input") + "'";
        }
        const testsupport::RunnerRun run = testsupport::RunRunner(all);
        exitStatus = run.status;
        // Kept for scratch_.read("err"); the next call overwrites it, so read it before running
        // again.
        scratch_.write("err", run.err);
        return run.lines();
    }

    std::vector<nlohmann::json> run(const std::string& args, const std::string& input = "") const {
        std::string all = "--headless --seed 1 " + args;
        // Without input the option is left out, so a script from an earlier run in the same test
        // is not replayed.
        if (!input.empty()) {
            scratch_.write("input", input);
            all += " --input '" + path("input") + "'";
        }
        const testsupport::RunnerRun run = testsupport::RunRunner(all);
        // A bad status is recorded but does not stop the test, so callers assert the number of
        // lines before indexing them.
        EXPECT_EQ(run.status, 0) << run.err;
        return run.lines();
    }

    static bool Shows(const nlohmann::json& line, const std::string& overlay) {
        for (const auto& o : line["overlays"]) {
            if (o == overlay) return true;
        }
        return false;
    }

    // For example, Tap(250, kTasksButton) gives "250 tap 95 190" and a line break.
    static std::string Tap(int frame, const char* at) { return std::to_string(frame) + " tap " + at + "\n"; }

    testsupport::ScratchDir scratch_;
};

TEST_F(ModesRunnerTest, AFinishedDailyTaskIsClaimedOnceAndItsAwardArrives) {
    // Group 1, task 1: win 3 stars for 40 coins; task 2 (2 items used) is not finished.
    const std::string store = " --time " + std::to_string(kNow) + " --set DailyTime=" + std::to_string(kNow) +
                              " --set DailyIndex=1 --set DailyTaskProcess1=3 --set DailyTaskProcess2=1";
    // The taps fall at frames 250 (open the board), 300 (claim), 370 (claim again) and 380 (the
    // unfinished task). Frame 320 shows the state after the first claim and frame 420 after all of
    // them.
    auto lines = run("--frames 420 --dump 320,360,420" + store,
                     Tap(kMenuReady - 40, kTasksButton) + Tap(kMenuReady + 10, kFirstClaim) +
                         Tap(kMenuReady + 80, kFirstClaim) + Tap(kMenuReady + 90, "662 278"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(Shows(lines[0], "TaskBoardLayer"));
    // The pair is progress and claimed flag; the unclaimed task 2 below reads 1, 0.
    EXPECT_EQ(lines[0]["status"]["dailyTasks"]["1"], nlohmann::json::array({3, 1}));
    // A fresh store starts with 80 coins, so the expected balance is 120.
    EXPECT_EQ(lines[0]["status"]["coins"], 80 + 40);
    EXPECT_TRUE(Shows(lines[0], "WordsLayer")) << "the award rises over the board";
    // The second press and a press on the unfinished task change nothing.
    EXPECT_EQ(lines[2]["status"]["coins"], 80 + 40);
    EXPECT_EQ(lines[2]["status"]["dailyTasks"]["2"], nlohmann::json::array({1, 0}));
}

TEST_F(ModesRunnerTest, AFinishedAchievementIsClaimedOnce) {
    auto lines = run("--frames 400 --dump 330,400 --set AchievementProgress1=30 --set AchievementComplete1=1",
                     Tap(kMenuReady - 40, kAchievementsButton) + Tap(kMenuReady + 10, kFirstClaim) +
                         Tap(kMenuReady + 80, kFirstClaim));
    ASSERT_EQ(lines.size(), 2u);
    // Progress 30 and the complete flag come from --set; the last 1 is the mark left by the claim.
    EXPECT_EQ(lines[0]["status"]["achievements"]["1"], nlohmann::json::array({30, 1, 1}));
    // Read at frame 400, after the second press at 370, so a double payment would show as 480.
    EXPECT_EQ(lines[1]["status"]["coins"], 80 + 200);
}

TEST_F(ModesRunnerTest, TheDailyGiftIsGivenOncePerDayAndItsIndexWraps) {
    // All three runs share this file, so their order matters: the later two set no award values
    // and rely on what the earlier ones saved.
    const std::string store = " --store '" + path("progress.db") + "'";
    // Day 7 was taken yesterday: today's gift is day 1 again (50 coins).
    auto first = run("--frames 400 --dump 250,400 --time " + std::to_string(kNow) + " --set AwardTime=" +
                         std::to_string(kNow - kDay) + " --set AwardIndex=7" + store,
                     Tap(380, kSignInOk));
    ASSERT_EQ(first.size(), 2u);
    EXPECT_FALSE(Shows(first[0], "SignInAwardLayer")) << "it waits for the opening";
    EXPECT_EQ(first[1]["status"]["signInAward"]["day"], 1);
    EXPECT_EQ(first[1]["status"]["coins"], 80 + 50);
    EXPECT_FALSE(Shows(first[1], "SignInAwardLayer")) << "OK closes it";
    // Later the same day: no gift.
    auto again = run("--frames 400 --dump end --time " + std::to_string(kNow + 3600) + store);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_FALSE(Shows(again[0], "SignInAwardLayer"));
    EXPECT_EQ(again[0]["status"]["coins"], 80 + 50);
    // The next day: day 2 (80 coins).
    auto next = run("--frames 400 --dump end --time " + std::to_string(kNow + kDay) + store);
    ASSERT_EQ(next.size(), 1u);
    // No tap closes the board here, yet the 80 coins below are already counted: the gift is paid
    // when it is shown, not when OK is pressed.
    EXPECT_TRUE(Shows(next[0], "SignInAwardLayer"));
    EXPECT_EQ(next[0]["status"]["signInAward"]["day"], 2);
    EXPECT_EQ(next[0]["status"]["coins"], 80 + 50 + 80);
}

TEST_F(ModesRunnerTest, AFirstStartBeginsTheGiftRoundWithoutAGift) {
    auto lines = run("--frames 400 --dump end --time " + std::to_string(kNow));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FALSE(Shows(lines[0], "SignInAwardLayer"));
    // The menu opens after the two seconds of loading.
    EXPECT_GE(lines[0]["status"]["signInAward"]["time"], kNow);
    // The clock runs on from --time while the game plays, so the stored time lies a little after
    // kNow; ten seconds leave room for that.
    EXPECT_LT(lines[0]["status"]["signInAward"]["time"], kNow + 10);
    EXPECT_EQ(lines[0]["status"]["signInAward"]["day"], 0);
}

TEST_F(ModesRunnerTest, TheScoreTableOpensFromTheMenuAndTheBackKeyClosesIt) {
    // Opened at 250, closed by Back at 360, play at 380. Frame 460 is 80 frames later, enough for
    // the one-second fade to end.
    auto lines = run("--frames 460 --dump 330,460 --set EndlessTop1=900 --set EndlessTop2=300",
                     Tap(kMenuReady - 40, kScoresButton) + "360 back\n" + Tap(380, "400 136"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(Shows(lines[0], "ScoreTableLayer"));
    EXPECT_EQ(lines[0]["status"]["endlessTop"][0], 900);
    EXPECT_EQ(lines[0]["status"]["endlessTop"][1], 300);
    EXPECT_FALSE(Shows(lines[1], "ScoreTableLayer"));
    EXPECT_EQ(lines[1]["scene"], "SelectStageScene") << "play works again once the board is gone";
}

TEST_F(ModesRunnerTest, TouchesDoNotReachTheMenuUnderABoard) {
    // Play under the open tasks board does nothing.
    auto lines = run("--frames 420 --dump end", Tap(kMenuReady - 40, kTasksButton) + Tap(kMenuReady + 20, "400 136"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["scene"], "MainMenuLayer");
    EXPECT_TRUE(Shows(lines[0], "TaskBoardLayer"));
}

TEST_F(ModesRunnerTest, TheDailyBossIsPlayedOnceADayAndPaysItsAwardOnce) {
    // The reached stage is set again for each run, while the time of the last challenge has to
    // come from the file.
    const std::string store = " --store '" + path("progress.db") + "' --set CurrentStage=20";
    const std::string today = " --time " + std::to_string(kNow);
    int exit = -1;
    auto won = runWithStatus("--mode daily-boss --autoplay --until ended --dump 1,end" + today + store, exit);
    ASSERT_EQ(exit, 0) << scratch_.read("err");
    ASSERT_EQ(won.size(), 2u);
    EXPECT_EQ(won[0]["mode"], "daily-boss");
    EXPECT_EQ(won[0]["status"]["dailyBossTime"], kNow) << "the challenge is taken as it starts";
    EXPECT_EQ(won[1]["stage"]["result"], "won");
    EXPECT_TRUE(Shows(won[1], "ModeOverLayer"));
    // Fighting may earn coins on top of the award, so the balance is taken from the run and later
    // ones are compared with it.
    const int coinsAfterWin = won[1]["status"]["coins"];
    EXPECT_GE(coinsAfterWin, 80 + 100) << "the daily boss award's 100 coins";
    EXPECT_EQ(won[1]["status"]["stars"]["20"], 0) << "the campaign's stars stay out of it";

    // A second try the same day: refused, nothing paid.
    auto again = runWithStatus("--mode daily-boss --autoplay --until ended --dump end --time " +
                                   std::to_string(kNow + 3600) + store,
                               exit);
    // The refusal has to be the expected one, so the error text is checked as well as the status.
    EXPECT_EQ(exit, 1);
    EXPECT_NE(scratch_.read("err").find("taken"), std::string::npos) << scratch_.read("err");
    // Through the stage map: the board's fight button shows the notice and starts nothing.
    auto map = run("--frames 480 --dump 420,480 --time " + std::to_string(kNow + 3600) + store,
                   Tap(140, "400 136") + Tap(300, "494 452") + Tap(380, "400 124"));
    ASSERT_EQ(map.size(), 2u);
    EXPECT_TRUE(Shows(map[0], "DailyBossLayer"));
    EXPECT_TRUE(Shows(map[0], "WordsLayer")) << "the refusal notice";
    EXPECT_EQ(map[1]["scene"], "SelectStageScene");
    // An exact match also covers the refused run before this one, which used the same store.
    EXPECT_EQ(map[1]["status"]["coins"], coinsAfterWin);
    EXPECT_FALSE(map[1]["status"]["dailyBossOpen"]);

    // The next day opens it again.
    auto next = runWithStatus("--mode daily-boss --autoplay --until ended --dump end --time " +
                                  std::to_string(kNow + kDay) + store,
                              exit);
    ASSERT_EQ(exit, 0) << scratch_.read("err");
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0]["status"]["dailyBossTime"], kNow + kDay);
    EXPECT_GE(next[0]["status"]["coins"], coinsAfterWin + 100);
}

TEST_F(ModesRunnerTest, ThePauseOverlaysRetryRefusesASecondTryOfTheDailyBoss) {
    // Pause (780, 455), then retry on the pause panel (400, 115).
    auto lines = run("--mode daily-boss --frames 720 --dump 700 --set CurrentStage=20 --time " + std::to_string(kNow),
                     Tap(600, "780 455") + Tap(680, "400 115"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["scene"], "HelloWorld");
    EXPECT_EQ(lines[0]["mode"], "daily-boss");
    EXPECT_TRUE(Shows(lines[0], "PauseLayer"));
    EXPECT_TRUE(Shows(lines[0], "WordsLayer")) << "the refusal notice";
    EXPECT_FALSE(Shows(lines[0], "ChooseItemLayer"));
}

TEST_F(ModesRunnerTest, TheDailyBossWaitsForReachedStageEight) {
    int exit = -1;
    // Stage 7 is the last one refused and 8 the first one accepted, so the two runs pin the limit
    // from both sides.
    runWithStatus("--mode daily-boss --frames 10 --set CurrentStage=7", exit);
    EXPECT_EQ(exit, 1);
    auto lines = run("--mode daily-boss --frames 10 --dump end --set CurrentStage=8");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["scene"], "HelloWorld");
    EXPECT_EQ(lines[0]["mode"], "daily-boss");
}

}  // namespace
