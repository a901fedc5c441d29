// The whole game through the runner: the built-in player presses through the menus from the
// loading screen into stage 2, and what it wins stays in the settings store for the next start.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/Contains.h"
#include "support/Runner.h"
#include "support/ScratchDir.h"

namespace {

class FlowTest : public ::testing::Test {
protected:
    struct Run {
        int status = -1;
        std::vector<nlohmann::json> lines;
        std::string err;
    };

    Run run(const std::string& args) const {
        const testsupport::RunnerRun run = testsupport::RunRunner("--headless --seed 1 --time 1700000000 " + args);
        Run r;
        r.status = run.status;
        r.lines = run.lines();
        r.err = run.err;
        return r;
    }

    std::string path(const char* name) const { return scratch_.file(name); }
    void write(const char* name, const std::string& text) const { std::ofstream(path(name)) << text; }

    // What shows: the screen, the stage played (0 for none) and the overlays.
    static std::string Shows(const nlohmann::json& s) {
        std::string what = s["scene"].get<std::string>();
        if (s["stage"].is_object()) what += " " + std::to_string(s["stage"]["id"].get<int>());
        for (const auto& o : s["overlays"]) what += " +" + o.get<std::string>();
        return what;
    }

    testsupport::ScratchDir scratch_;
};


}  // namespace

// Every screen on the way shows in order; stage 2 opens only through the victory overlay's next.
TEST_F(FlowTest, BuiltInPlayerGoesFromTheMainMenuThroughStageOneIntoStageTwo) {
    Run r = run("--autoplay --frames 15000 --dump every:10");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> seen;  // what showed, each change once
    int stageTwoAt = -1;
    for (const nlohmann::json& s : r.lines) {
        ASSERT_FALSE(s.is_discarded());
        const std::string what = Shows(s);
        if (seen.empty() || seen.back() != what) seen.push_back(what);
        if (stageTwoAt < 0 && what == "HelloWorld 2") {
            stageTwoAt = int(seen.size()) - 1;
            EXPECT_EQ(s["status"]["reachStage"], 2);
            EXPECT_EQ(s["status"]["currentStage"], 2);
            EXPECT_GE(s["status"]["stars"]["1"].get<int>(), 1);
            EXPECT_GT(s["status"]["bestScores"]["1"].get<int>(), 0);
        }
    }
    ASSERT_GE(stageTwoAt, 0) << "stage 2 never started";
    const std::vector<std::string> way = {"LoadingLayer",
                                          "MainMenuLayer",
                                          "SelectStageScene",
                                          "SelectStageScene +ChooseItemLayer",
                                          "HelloWorld 1",
                                          "HelloWorld 1 +GameVictoryLayer",
                                          "HelloWorld 1 +GameVictoryLayer +ChooseItemLayer",
                                          "HelloWorld 2"};
    size_t next = 0;
    for (int i = 0; i <= stageTwoAt && next < way.size(); ++i) {
        if (seen[size_t(i)] == way[next]) ++next;
    }
    EXPECT_EQ(next, way.size()) << "missing: " << (next < way.size() ? way[next] : "");
    EXPECT_FALSE(Contains(seen, "HelloWorld 1 +GameFailureLayer"));
}

// Won once by the built-in player, stage 2 is open at the next start: the same taps that find it
// locked in a fresh store open its item choice.
TEST_F(FlowTest, StageOneWonStaysWonAcrossARestart) {
    const std::string store = "--store '" + path("progress.db") + "'";
    Run first = run(store + " --autoplay --until won --dump end");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(first.lines.size(), 1u);
    EXPECT_EQ(first.lines[0]["stage"]["id"], 1);
    EXPECT_EQ(first.lines[0]["stage"]["result"], "won");
    EXPECT_EQ(first.lines[0]["status"]["reachStage"], 2);

    // Play on the main menu (live from the start), then the second stage button of the strip.
    write("open-stage-2.txt", "300 tap 400 136\n480 tap 229 69\n");
    const std::string taps = " --input '" + path("open-stage-2.txt") + "' --frames 560 --dump 470,560";
    for (bool restarted : {false, true}) {
        Run again = run((restarted ? store : std::string()) + taps);
        ASSERT_EQ(again.status, 0) << again.err;
        ASSERT_EQ(again.lines.size(), 2u);
        EXPECT_EQ(Shows(again.lines[0]), "SelectStageScene") << restarted;
        const nlohmann::json& after = again.lines[1];
        EXPECT_EQ(after["status"]["reachStage"], restarted ? 2 : 1);
        EXPECT_EQ(Shows(after), restarted ? "SelectStageScene +ChooseItemLayer" : "SelectStageScene");
        if (restarted) {
            EXPECT_EQ(after["status"]["currentStage"], 2);
            EXPECT_EQ(after["status"]["stars"]["1"], first.lines[0]["status"]["stars"]["1"]);
        }
    }
}

// A stage the built-in player cannot win: the tap on the revive offer's close button (at
// (597, 347) on the full-size panel, here one frame before the panel has grown to full size
// about the screen centre, so it comes before the player takes the offer) declines it. With
// health left the player retries from the failure overlay; without health it never leaves the
// stage map for a stage.
TEST_F(FlowTest, LostStageIsRetriedOnlyWithHealthLeft) {
    const std::string base = "--data '" + std::string(MC_FIXTURES_DIR) + "/flow' --set CurrentStage=7 --autoplay ";
    Run probe = run(base + "--frames 900 --dump every:1");
    ASSERT_EQ(probe.status, 0) << probe.err;
    long offered = -1;
    for (const nlohmann::json& s : probe.lines) {
        if (s["stage"].is_object() && s["stage"]["reviveOffered"].get<bool>()) {
            offered = s["frame"].get<long>();
            break;
        }
    }
    ASSERT_GT(offered, 0) << "no revive offer";
    const long at = offered + 17;
    write("decline.txt", std::to_string(at) + " down 577 336\n" + std::to_string(at) + " up 577 336\n");

    Run lost = run(base + "--input '" + path("decline.txt") + "' --frames " + std::to_string(at + 400) +
                   " --dump every:5");
    ASSERT_EQ(lost.status, 0) << lost.err;
    std::vector<std::string> seen;
    for (const nlohmann::json& s : lost.lines) {
        if (s["frame"].get<long>() <= at) continue;
        const std::string what = Shows(s);
        if (seen.empty() || seen.back() != what) seen.push_back(what);
    }
    const std::vector<std::string> retried = {"HelloWorld 7 +GameFailureLayer",
                                              "HelloWorld 7 +GameFailureLayer +ChooseItemLayer", "HelloWorld 7"};
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(seen.end() - 3, seen.end()), retried) << seen.front();
    EXPECT_EQ(lost.lines.back()["stage"]["result"], "none");

    Run noHealth = run(base + "--set CurHealth=0 --set RecoverTime=1700000000 --frames 1200 --dump every:30");
    ASSERT_EQ(noHealth.status, 0) << noHealth.err;
    for (const nlohmann::json& s : noHealth.lines) {
        if (s["frame"].get<long>() < 360) continue;
        EXPECT_EQ(Shows(s), "SelectStageScene") << s["frame"];
    }
}

// The player buys nothing: a tap on the stage's shop button opens the item mall over the stage,
// and the built-in player closes it again and plays the stage to its end.
TEST_F(FlowTest, BuiltInPlayerClosesTheItemMallAndPlaysOn) {
    write("mall.txt", "700 tap 648 460\n");
    Run r = run("--stage 3 --autoplay --input '" + path("mall.txt") + "' --until ended --dump every:10,end");
    ASSERT_EQ(r.status, 0) << r.err;
    long opened = -1, closed = -1;
    for (const nlohmann::json& s : r.lines) {
        const bool mall = Shows(s).find("+GunsPropLayer") != std::string::npos;
        if (mall && opened < 0) opened = s["frame"].get<long>();
        if (!mall && opened > 0 && closed < 0) closed = s["frame"].get<long>();
    }
    ASSERT_GT(opened, 0) << "the tap did not open the item mall";
    ASSERT_GT(closed, opened) << "the item mall stayed open";
    EXPECT_LT(closed - opened, 120);
    EXPECT_EQ(r.lines.back()["stage"]["result"], "won");
}
