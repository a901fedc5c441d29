// What a player reads on a stage, through the runner's state lines: boss notices one at a time
// away from the gun, the count of balls that may still enter the hole, and the score meter's
// star marks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/Runner.h"
#include "support/ScratchDir.h"

namespace {

// The state lines of a headless run; status is its exit status.
std::vector<nlohmann::json> RunRunnerLines(const std::string& args, int* status) {
    testsupport::RunnerRun run = testsupport::RunRunner("--headless " + args);
    *status = run.status;
    return run.lines();
}

// A scripted-input file in a scratch folder.
class ScratchInput {
public:
    void write(const std::string& text) const { dir_.write("input", text); }
    std::string path() const { return dir_.file("input"); }

private:
    testsupport::ScratchDir dir_;
};

TEST(ReadableStage, BossNoticesQueueAndKeepClearOfTheGun) {
    // Stage 18 with seed 1: two attacks land within a second at about frame 1120.
    int status = -1;
    auto lines = RunRunnerLines("--stage 18 --seed 1 --frames 1560 --dump every:10", &status);
    ASSERT_EQ(status, 0);
    bool sawQueued = false, queueMovedOn = false;
    std::string before;
    for (const auto& l : lines) {
        const auto& n = l["stage"]["notice"];
        if (n["shown"].is_null()) {
            EXPECT_EQ(n["queued"], 0) << "a notice waits while none shows, frame " << l["frame"];
            continue;
        }
        if (n["queued"].get<int>() > 0) sawQueued = true;
        if (sawQueued && n["queued"] == 0) queueMovedOn = true;
        // Rising 100 points from its start, the notice (some 60 points high) never passes over the
        // gun's centre.
        const double y0 = n["startY"].get<double>(), gunY = n["gunY"].get<double>();
        EXPECT_TRUE(gunY < y0 - 30.0 || gunY > y0 + 130.0)
            << "frame " << l["frame"] << ": notice from " << y0 << " over the gun at " << gunY;
        EXPECT_LE(y0 + 100.0, 430.0) << "under the HUD band";
    }
    EXPECT_TRUE(sawQueued) << "the second attack's notice waited for the first";
    EXPECT_TRUE(queueMovedOn) << "and then showed";
}

TEST(ReadableStage, TheHoleCounterCountsDownToTheReviveOffer) {
    // Stage 40 lets three balls into the hole; with no input they arrive from about frame 4100,
    // and the one after the last allowed brings the revive offer.
    int status = -1;
    auto lines = RunRunnerLines("--stage 40 --seed 1 --frames 6000 --until ended --dump every:30", &status);
    ASSERT_EQ(status, 0);
    std::vector<std::string> shown;
    for (const auto& l : lines) {
        const auto& s = l["stage"];
        const int left = s["inHoleLimit"].get<int>() - s["ballsInHole"].get<int>();
        const std::string want = left == 1 ? "Hole: 1 more" : "Hole: " + std::to_string(std::max(0, left)) + " more";
        EXPECT_EQ(s["holeCounter"], want) << "frame " << l["frame"];
        if (shown.empty() || shown.back() != s["holeCounter"]) shown.push_back(s["holeCounter"]);
        if (s["reviveOffered"].get<bool>()) break;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Hole: 3 more", "Hole: 2 more", "Hole: 1 more", "Hole: 0 more"}));
    bool offered = false;
    for (const auto& l : lines) offered = offered || l["stage"]["reviveOffered"].get<bool>();
    EXPECT_TRUE(offered) << "one more ball than the counter allowed ends in the revive offer";
}

TEST(ReadableStage, StarMarksLightAsTheScorePassesThem) {
    int status = -1;
    auto lines = RunRunnerLines("--stage 2 --seed 3 --autoplay --until won --dump every:30,end", &status);
    ASSERT_EQ(status, 0);
    ASSERT_FALSE(lines.empty());
    double lastMeter = 0.0;
    for (const auto& l : lines) {
        const auto& s = l["stage"];
        ASSERT_TRUE(s["starMarks"].is_array());
        const double m1 = s["starMarks"][0], m2 = s["starMarks"][1], m3 = s["starMarks"][2];
        EXPECT_LT(m1, m2);
        EXPECT_LT(m2, m3);
        EXPECT_DOUBLE_EQ(m3, 1.0) << "the last mark is the three-star score";
        const double meter = s["scoreMeter"];
        EXPECT_GE(meter, lastMeter) << "the meter only fills";
        lastMeter = meter;
        const int passed = int(meter >= m1) + int(meter >= m2) + int(meter >= m3);
        EXPECT_EQ(s["starMarksLit"], passed) << "frame " << l["frame"] << ", meter " << meter;
    }
    const auto& end = lines.back()["stage"];
    EXPECT_EQ(end["result"], "won");
    EXPECT_EQ(end["starMarksLit"], end["stars"]) << "the marks lit are the stars the stage gives";
}

TEST(ReadableStage, TheAimGuideIsOffUntilChosenAndEndsOnTheBallItWouldHit) {
    ScratchInput input;
    int status = -1;
    // Where the front ball stands when the finger comes down.
    auto before = RunRunnerLines("--stage 3 --seed 5 --frames 300 --dump 300", &status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(before.size(), 1u);
    const auto& ball = before[0]["stage"]["paths"][0]["balls"][2];
    const int bx = int(ball[6].get<double>()), by = int(ball[7].get<double>());
    input.write("301 down " + std::to_string(bx) + " " + std::to_string(by) + "\n");

    auto off = RunRunnerLines("--stage 3 --seed 5 --frames 302 --dump 302 --input " + input.path(), &status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(off[0]["stage"]["aimGuide"]["dots"], 0) << "off by default";

    auto on = RunRunnerLines("--stage 3 --seed 5 --set AimGuide=1 --frames 302 --dump 302 --input " + input.path(),
                             &status);
    ASSERT_EQ(status, 0);
    EXPECT_GT(on[0]["stage"]["aimGuide"]["dots"].get<int>(), 0);
    EXPECT_TRUE(on[0]["stage"]["aimGuide"]["onBall"].get<bool>()) << "aimed at a ball, the line ends on it";

    // Aimed to the right, where no chain runs yet, it goes on to the edge of the screen.
    input.write("301 down 795 250\n");
    auto wall = RunRunnerLines("--stage 3 --seed 5 --set AimGuide=1 --frames 302 --dump 302 --input " + input.path(),
                               &status);
    ASSERT_EQ(status, 0);
    EXPECT_FALSE(wall[0]["stage"]["aimGuide"]["onBall"].get<bool>());
}

}  // namespace
