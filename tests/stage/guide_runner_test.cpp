// Lessons end to end through the headless runner on the game's own stages: shown to a new
// player, not to one whose store says the lesson was seen, and never in the way of a win.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/Runner.h"

namespace {

std::vector<nlohmann::json> RunGame(const std::string& args, int* status) {
    const testsupport::RunnerRun run = testsupport::RunRunner("--headless --seed 3 " + args);
    *status = run.status;
    return run.lines();
}

bool HasLesson(const nlohmann::json& line) {
    for (const auto& name : line["overlays"]) {
        if (name == "GuideLayer") return true;
    }
    return false;
}

TEST(GuideRunner, FirstLessonCoversStageOneUnlessTheStoreHasSeenIt) {
    int status = -1;
    auto lines = RunGame("--stage 1 --frames 600 --dump 600", &status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(HasLesson(lines[0]));
    EXPECT_TRUE(lines[0]["stage"]["touchForbidden"].get<bool>());

    lines = RunGame("--set Guide1=1 --stage 1 --frames 600 --dump 600", &status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FALSE(HasLesson(lines[0]));
    EXPECT_FALSE(lines[0]["stage"]["touchForbidden"].get<bool>());
}

// The built-in player follows every lesson (it touches what a lesson points at) and wins.
TEST(GuideRunner, BuiltInPlayerWinsEveryLessonStage) {
    for (int stage : {1, 2, 3, 4, 5, 6, 8}) {
        SCOPED_TRACE(testing::Message() << "stage " << stage);
        int status = -1;
        const auto lines =
            RunGame("--stage " + std::to_string(stage) + " --autoplay --until ended --frames 36000 --dump every:20,end", &status);
        ASSERT_EQ(status, 0);
        ASSERT_FALSE(lines.empty());
        bool shown = false;
        for (const auto& line : lines) shown = shown || HasLesson(line);
        // Stage 3's lesson waits for a streak of four, which the player need not make.
        if (stage != 3) {
            EXPECT_TRUE(shown) << "the lesson showed";
        }
        EXPECT_EQ(lines.back()["stage"]["result"], "won");
    }
}

}  // namespace
