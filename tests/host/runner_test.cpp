// End-to-end runs of the built marblechain runner: its flags, exit codes and output.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/Runner.h"
#include "support/ScratchDir.h"

namespace {

// Starts the built runner as a child process and checks it by exit status, JSON state lines on
// stdout, messages on stderr and the files it leaves. RunnerTest::run passes one line of shell
// arguments on and copies the outcome into this struct, and lines() turns stdout into one JSON
// value per line. In these tests status 0 means the run finished and 2 means the command line or
// input script was rejected. Runs within a test share state only where they are given the same
// store path.
struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

using testsupport::ReadFile;

class RunnerTest : public ::testing::Test {
protected:
    // Runs the runner with the arguments (already shell-quoted where needed).
    Result run(const std::string& args, const std::string& env = "") const {
        // `env` holds NAME=value assignments for the child, separated by spaces when there are
        // several.
        const testsupport::RunnerRun run = testsupport::RunRunner(args, env);
        Result r;
        r.status = run.status;
        r.out = run.out;
        r.err = run.err;
        return r;
    }

    static std::vector<nlohmann::json> lines(const std::string& out) { return testsupport::JsonLines(out); }

    void write(const std::string& name, const std::string& text) const { scratch_.write(name, text); }

    testsupport::ScratchDir scratch_;
};

TEST_F(RunnerTest, HelpListsEveryFlagAndExitsZero) {
    Result r = run("--help");
    EXPECT_EQ(r.status, 0);
    // The flags are searched for together with their value placeholders, so rewording the help
    // breaks this list. A new flag is checked only once it is added here.
    const char* flags[] = {"--headless", "--data DIR", "--only-data", "--store PATH", "--set KEY=VALUE", "--seed N",
                           "--time T", "--fps F", "--frames N", "--stage N", "--input FILE", "--autoplay",
                           "--until won|lost|ended", "--dump LIST", "--plugin-log FILE", "--signed-in 0|1",
                           "--data-report", "--screenshot F:FILE", "--autoplay-skill S", "--no-revive",
                           "--help"};
    for (const char* flag : flags) EXPECT_NE(r.out.find(flag), std::string::npos) << flag;
}

TEST_F(RunnerTest, BadArgumentsExitTwoWithUsageOnStderr) {
    // The list mixes unknown flags, missing values, malformed or out-of-range values, flags that
    // need another one, and a script that cannot be opened; all are answered the same way.
    const char* bad[] = {
        "--bogus",
        "--headless --frames",
        "--headless --frames ten",
        "--headless --frames -3",
        "--headless --dump every:0",
        "--headless --dump 5,x",
        "--headless --set Coin",
        "--headless --set Coin=lots",
        "--headless --until maybe",
        "--headless --screenshot 5",
        "--headless --screenshot x:shot.png",
        "--headless --signed-in 3",
        "--headless --fps 0",
        "--headless --stage 109",
        "--headless --autoplay-skill lazy",
        "--headless --autoplay-skill",
        "--headless --only-data",
        "--frames 10",  // a window run has no frame count
        "--headless --input /nonexistent/script.txt",
    };
    for (const char* args : bad) {
        Result r = run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find("usage: marblechain"), std::string::npos) << args << "\n" << r.err;
        // Rejection has to come before the first frame, so not even a partial state line may
        // appear.
        EXPECT_TRUE(r.out.empty()) << args << " wrote to stdout: " << r.out;
    }
}

TEST_F(RunnerTest, DumpEndPrintsOneStateLineAtTheLastFrame) {
    Result r = run("--headless --frames 45 --dump end");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<nlohmann::json> states = lines(r.out);
    ASSERT_EQ(states.size(), 1u) << r.out;
    const nlohmann::json& s = states[0];
    EXPECT_EQ(s["frame"], 45);
    // The type is tested first because get<std::string>() throws on another type.
    EXPECT_TRUE(s["scene"].is_string() && !s["scene"].get<std::string>().empty());
    EXPECT_TRUE(s["overlays"].is_array());
    // Only the key is required here: its value may be null when no stage is on.
    EXPECT_TRUE(s.contains("stage"));
    EXPECT_TRUE(s["status"].is_object());
}

TEST_F(RunnerTest, DumpListPicksTheFramesAsked) {
    struct Case {
        const char* args;
        std::vector<long> frames;
    };
    // In the first row the list gives 1 and 3 and every:2 gives 2, 4 and 6, merged in frame order.
    // Zero frames still print the starting state as frame 0, and without --dump nothing is
    // printed.
    const Case cases[] = {
        {"--frames 6 --dump 1,3,every:2", {1, 2, 3, 4, 6}},
        {"--frames 5 --dump 5,end", {5}},  // the last frame is printed once
        {"--frames 0 --dump end", {0}},
        {"--dump end", {600}},             // no --frames: a headless run stops after 600
        {"--frames 4", {}},
    };
    for (const Case& c : cases) {
        Result r = run(std::string("--headless ") + c.args);
        ASSERT_EQ(r.status, 0) << c.args << "\n" << r.err;
        std::vector<long> got;
        for (const nlohmann::json& s : lines(r.out)) got.push_back(s["frame"].get<long>());
        EXPECT_EQ(got, c.frames) << c.args;
    }
}

TEST_F(RunnerTest, SetValuesLandInTheStoreAndStayThere) {
    const std::string store = scratch_.file("progress.db");
    Result first = run("--headless --store '" + store + "' --set Diamand=77 --set Coin=1234 --frames 2 --dump end");
    ASSERT_EQ(first.status, 0) << first.err;
    std::vector<nlohmann::json> states = lines(first.out);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0]["status"]["diamonds"], 77);
    EXPECT_EQ(states[0]["status"]["coins"], 1234);

    // No --set this time, so 77 can only come from the file the first run wrote.
    Result second = run("--headless --store '" + store + "' --frames 1 --dump end");
    ASSERT_EQ(second.status, 0) << second.err;
    states = lines(second.out);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0]["status"]["diamonds"], 77);

    sqlite3* db = nullptr;
    // Opened read-only, so a missing store fails here instead of being created empty.
    ASSERT_EQ(sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // The table keeps the key as spelled on the command line, Diamand, while the state line calls
    // the same value diamonds.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = 'Diamand'", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 77);
    // The statement has to be finalized first, because sqlite3_close refuses to close a connection
    // that still has one.
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(RunnerTest, HeadlessStoreIsInMemoryByDefault) {
    Result first = run("--headless --set Diamand=55 --frames 1 --dump end");
    ASSERT_EQ(first.status, 0) << first.err;
    Result second = run("--headless --frames 1 --dump end");
    ASSERT_EQ(second.status, 0) << second.err;
    std::vector<nlohmann::json> a = lines(first.out), b = lines(second.out);
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(a[0]["status"]["diamonds"], 55);
    // Compares against 55 rather than a fixed starting value, so a change of the starting amount
    // does not break the test.
    EXPECT_NE(b[0]["status"]["diamonds"], 55);
}

TEST_F(RunnerTest, BadInputScriptNamesTheLine) {
    write("input.txt", "# a comment\n10 tap 100 200\n12 swipe 1 2\n");
    Result r = run("--headless --frames 20 --input '" + scratch_.file("input.txt") + "'");
    EXPECT_EQ(r.status, 2);
    // The bad line is third only if the comment line is counted too.
    EXPECT_NE(r.err.find("input.txt:3:"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
}

TEST_F(RunnerTest, GoodInputScriptRuns) {
    // The last event falls on frame 12, well inside the 20 frames, so the whole script is played.
    write("input.txt", "# aim and shoot\n5 down 400 100   # press\n6 move 420 140\n8 up 420 140\n10 tap 680 60\n12 back\n");
    Result r = run("--headless --frames 20 --input '" + scratch_.file("input.txt") + "' --dump end");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lines(r.out).size(), 1u);
}

TEST_F(RunnerTest, SameSeedAndTimeGiveTheSameRun) {
    // The clock is fixed along with the seed, and without --store neither run can inherit anything
    // from the other. The three states, at frames 30, 60 and 90, must then match byte for byte.
    const std::string args = "--headless --seed 7 --time 1700000000 --frames 90 --dump every:30";
    Result a = run(args), b = run(args);
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
}

TEST_F(RunnerTest, DataReportPrintsOneJsonLine) {
    // Needs neither --headless nor a frame count.
    Result r = run("--data-report");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<nlohmann::json> report = lines(r.out);
    ASSERT_EQ(report.size(), 1u);
    EXPECT_TRUE(report[0].contains("loaded"));
    EXPECT_TRUE(report[0]["tables"].is_object());
}

// SDL and its libraries are opened when a window, a decode or a sound needs them; a headless stage
// needs none, and loading them would cost more than a short stage takes to play.
TEST_F(RunnerTest, HeadlessStageRunLoadsNoSdlLibrary) {
    // LD_DEBUG=files makes the dynamic loader log the libraries it handles to stderr, including
    // those opened later during the run.
    Result r = run("--headless --stage 1 --autoplay --frames 600", "LD_DEBUG=files");
    ASSERT_EQ(r.status, 0) << r.err;
    // Proves that the log is there at all; with an empty one the search for libSDL2 would pass
    // without meaning anything.
    ASSERT_NE(r.err.find("libgame.so"), std::string::npos) << "the loader printed nothing";
    EXPECT_EQ(r.err.find("libSDL2"), std::string::npos);
}

// PNG: the IHDR chunk follows the 8-byte signature; width and height are big-endian.
TEST_F(RunnerTest, ScreenshotWritesAPngOfTheDesignSize) {
    const std::string png = scratch_.file("frame.png");
    // The GL driver behind the offscreen video keeps allocations it never frees; in a sanitizer
    // build they would turn the exit status into 1, so leak checking is off for this one run.
    Result r = run("--headless --frames 12 --screenshot 10:'" + png + "'", "ASAN_OPTIONS=detect_leaks=0");
    // Both the status and the message are required, so another failure with status 1 still fails
    // the test instead of skipping it.
    if (r.status == 1 && r.err.find("offscreen renderer") != std::string::npos)
        GTEST_SKIP() << "offscreen video unavailable: " << r.err;
    ASSERT_EQ(r.status, 0) << r.err;
    std::string bytes = ReadFile(png);
    // The signature (8), chunk length (4) and chunk type (4) put the width at byte 16 and the
    // height at 20, so 24 bytes are needed to read both.
    ASSERT_GE(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    auto be32 = [&](size_t at) {
        // Each byte goes through uint8_t because char may be signed, and is widened before the
        // shift so that a high top byte does not overflow int. The bytes 00 00 03 20 give 3 * 256
        // + 32 = 800.
        return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
               (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
    };
    EXPECT_EQ(be32(16), 800u);
    EXPECT_EQ(be32(20), 480u);
}

// The built-in player's skills on the judge fixture. Stage 1 cannot be won (a mask hides its whole
// road from shots): the player takes every revive unless told to decline, and then the run ends
// lost. Stage 2 is slow and long: each skill keeps its firing-rate limit (the expert fires as
// soon as the gun allows) and still clears it.
TEST_F(RunnerTest, AutoplaySkillsKeepTheirPaceAndNoReviveCountsALoss) {
    const std::string judge = "--headless --data '" + std::string(MC_FIXTURES_DIR) + "/judge' --seed 1 ";
    // --until ended stops at a win or a loss, and --frames caps the run if neither comes. Reaching
    // the cap still exits 0, with the result left at "none".
    Result kept = run(judge + "--stage 1 --autoplay --until ended --frames 4000 --dump end");
    ASSERT_EQ(kept.status, 0) << kept.err;
    EXPECT_EQ(lines(kept.out).at(0)["stage"]["result"], "none") << "the revive was taken, so play went on";
    Result declined = run(judge + "--stage 1 --autoplay --no-revive --until ended --frames 4000 --dump end");
    ASSERT_EQ(declined.status, 0) << declined.err;
    const nlohmann::json lost = lines(declined.out).at(0);
    EXPECT_EQ(lost["stage"]["result"], "lost");
    // Ending short of the cap shows that the loss itself stopped the run.
    EXPECT_LT(lost["frame"].get<long>(), 4000);

    struct Case {
        const char* skill;
        long minGap;  // fewest frames between two shots leaving the gun
    };
    // A minimum of 0 lets any gap pass for the expert, so its speed is judged after the loop
    // instead.
    const Case cases[] = {{"novice", 48}, {"casual", 30}, {"expert", 0}};
    long expertGap = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        // A state for every frame is needed to see the exact frame on which a shot first appears.
        Result r = run(judge + "--stage 2 --autoplay-skill " + c.skill + " --until ended --dump every:1");
        ASSERT_EQ(r.status, 0) << r.err;
        std::vector<nlohmann::json> states = lines(r.out);
        ASSERT_FALSE(states.empty());
        EXPECT_EQ(states.back()["stage"]["result"], "won");
        // A shot stays in the list over several frames. emplace leaves an existing key alone, so
        // the first frame is the one kept.
        std::map<long, long> firstSeen;  // shot id -> frame
        for (const nlohmann::json& s : states)
            for (const nlohmann::json& shot : s["stage"]["shots"]) firstSeen.emplace(shot[0].get<long>(), s["frame"].get<long>());
        std::vector<long> frames;
        for (const auto& [id, frame] : firstSeen) frames.push_back(frame);
        // The map is ordered by shot id, and the gaps below make sense only in frame order.
        std::sort(frames.begin(), frames.end());
        // Makes sure there are enough shots for the smallest gap to mean something; with fewer
        // than two the loop would leave it at its huge starting value.
        ASSERT_GT(frames.size(), 10u);
        long gap = 1L << 30;
        // Shots first seen on frames 100, 148 and 200 have gaps of 48 and 52, so the smallest is
        // 48, just enough for the novice.
        for (size_t i = 1; i < frames.size(); ++i) gap = std::min(gap, frames[i] - frames[i - 1]);
        EXPECT_GE(gap, c.minGap);
        if (std::string(c.skill) == "expert") expertGap = gap;
    }
    // The bound is the casual player's minimum, so the expert must at least once fire faster than
    // casual is allowed to.
    EXPECT_LT(expertGap, 30) << "the expert is not held to a person's pace";
}

}  // namespace
