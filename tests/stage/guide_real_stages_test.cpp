// The stage-1 lesson end to end on the game's own stage 1, played by the built-in player (which
// touches whatever a lesson points at): both guided shots burst their runs, so every overlay of
// the lesson shows, down to the closing words, and the player gets the stage back afterwards.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/Runner.h"
#include "support/ScratchDir.h"

namespace {

std::vector<nlohmann::json> RunGame(const std::string& args, int* status) {
    const testsupport::RunnerRun run = testsupport::RunRunner("--headless --seed 1 " + args);
    *status = run.status;
    return run.lines();
}

bool HasLesson(const nlohmann::json& line) {
    for (const auto& name : line["overlays"]) {
        if (name == "GuideLayer") return true;
    }
    return false;
}

// One lesson overlay as the state lines saw it: from its first line to the first line without it.
struct Shown {
    long from = 0;
    long to = 0;
    int score = 0;   // when it opened
    int current = 0;  // the gun's balls when it opened
    int next = 0;
    int birds = 0;    // balls of the bird kind on the first path when it opened
};

constexpr int kBird = 21;

int Birds(const nlohmann::json& stage) {
    int n = 0;
    for (const auto& ball : stage["paths"][0]["balls"]) n += ball[1].get<int>() == kBird;
    return n;
}

std::vector<Shown> LessonOverlays(const std::vector<nlohmann::json>& lines) {
    std::vector<Shown> shown;
    bool open = false;
    for (const auto& line : lines) {
        const bool lesson = HasLesson(line);
        if (lesson && !open) {
            const auto& stage = line["stage"];
            shown.push_back({line["frame"].get<long>(), 0, stage["score"].get<int>(),
                             stage["gun"]["current"].get<int>(), stage["gun"]["next"].get<int>(), Birds(stage)});
        } else if (!lesson && open) {
            shown.back().to = line["frame"].get<long>();
        }
        open = lesson;
    }
    return shown;
}

TEST(GuideRealStages, StageOneLessonRunsToItsClosingWords) {
    const testsupport::ScratchDir scratch;
    const std::string store = "'" + scratch.file("progress.db") + "'";
    constexpr int kFps = 60;
    int status = -1;
    const auto lines =
        RunGame("--store " + store + " --stage 1 --autoplay --frames 2400 --dump every:2", &status);
    ASSERT_EQ(status, 0);
    ASSERT_FALSE(lines.empty());

    // First shot, swap, second shot, combo words, closing words: five overlays, one after the other.
    const std::vector<Shown> shown = LessonOverlays(lines);
    ASSERT_EQ(shown.size(), 5u) << "the lesson stopped before its closing words";
    for (const Shown& s : shown) ASSERT_GT(s.to, s.from) << "an overlay still open at frame " << s.from;

    // The first guided shot burst: the swap lesson loads the gun with 5 and 2.
    EXPECT_GT(shown[1].score, shown[0].score);
    EXPECT_EQ(shown[1].current, 5);
    EXPECT_EQ(shown[1].next, 2);
    // After the swap the second shot carries the 2, and it bursts its run too.
    EXPECT_EQ(shown[2].current, 2);
    EXPECT_GT(shown[3].score, shown[2].score) << "the second guided shot erased nothing";
    // The combo words and the closing words stay for their whole time (5 s and 3 s), so neither
    // was cut short by a lesson that gave up.
    EXPECT_GE(shown[3].to - shown[3].from, 5 * kFps - 2);
    EXPECT_GE(shown[4].to - shown[4].from, 3 * kFps - 2);

    // Afterwards the stage is the player's: taps go through and no lesson comes back.
    bool freed = false;
    for (const auto& line : lines) {
        if (line["frame"].get<long>() < shown[4].to) continue;
        EXPECT_FALSE(HasLesson(line)) << "frame " << line["frame"];
        freed = freed || !line["stage"]["touchForbidden"].get<bool>();
    }
    EXPECT_TRUE(freed);

    // The lesson was stored as seen: the same player entering stage 1 again plays at once.
    const auto again = RunGame("--store " + store + " --stage 1 --frames 600 --dump every:20", &status);
    ASSERT_EQ(status, 0);
    ASSERT_FALSE(again.empty());
    for (const auto& line : again) EXPECT_FALSE(HasLesson(line)) << "frame " << line["frame"];
}

// Stage 5 shows its lesson on every play: the bird counter and a shot, the rainbow shot, the
// closing words. Both guided shots must erase balls on the real stage, the first one freeing the
// birds beside the pair it hits, the rainbow one the next pair of birds.
TEST(GuideRealStages, StageFiveGuidedShotsBothErase) {
    constexpr int kFps = 60;
    int status = -1;
    const auto lines = RunGame("--stage 5 --autoplay --frames 1800 --dump every:2", &status);
    ASSERT_EQ(status, 0);
    const std::vector<Shown> shown = LessonOverlays(lines);
    ASSERT_EQ(shown.size(), 3u);
    for (const Shown& s : shown) ASSERT_GT(s.to, s.from) << "an overlay still open at frame " << s.from;
    EXPECT_EQ(shown[0].score, 0);
    EXPECT_GT(shown[1].score, shown[0].score) << "the first guided shot erased nothing";
    EXPECT_GT(shown[2].score, shown[1].score) << "the rainbow shot erased nothing";
    EXPECT_GE(shown[2].to - shown[2].from, 4 * kFps - 2);
    // Four birds roll together behind the first shot, then the rainbow ball frees two more.
    EXPECT_EQ(shown[0].birds - shown[1].birds, 4);
    EXPECT_EQ(shown[1].birds - shown[2].birds, 2);

    // The rainbow lesson points at a ball the player can see.
    for (const auto& line : lines) {
        if (line["frame"].get<long>() != shown[1].from) continue;
        const auto& balls = line["stage"]["paths"][0]["balls"];
        ASSERT_GT(balls.size(), 2u);
        const double x = balls[2][6].get<double>(), y = balls[2][7].get<double>();
        EXPECT_TRUE(x >= 0 && x <= 800 && y >= 0 && y <= 480) << "ball 2 at (" << x << ", " << y << ")";
    }
}

}  // namespace
