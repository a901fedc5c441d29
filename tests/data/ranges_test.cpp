// Range rules after parsing: the game's own data passes them untouched, stage values past their
// bounds make the stage unplayable, and the other families clamp and name what they clamp.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "DataFixture.h"
#include "data/DataRanges.h"

namespace {

using datatest::DataTest;

// Checks the limits applied to parsed values, first on the game's own data and then on values made
// to break them. Stages are judged whole: SceneRefusal returns an empty string or a text that
// starts with the offending field and its value. Bosses, skill levels and survival tuning are
// instead changed in place, with a message on stderr. The last test loads files cut off inside a
// character and expects the load order to stop at them.
TEST_F(DataTest, ShippedDataPassesEveryRuleUntouched) {
    UseDirs({std::string(MC_SOURCE_DIR) + "/assets/data"});
    // Clamping reports on stderr, so output without the word "clamped" shows that no value was
    // changed.
    testing::internal::CaptureStderr();
    ASSERT_EQ(Data().LoadConfigFiles(), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("clamped"), std::string::npos) << err;
    for (int which : {0, 1}) {
        // An empty table would let the loop below pass without checking a single stage.
        ASSERT_FALSE(Data().GetSceneInfo(which).empty());
        for (const auto& stage : Data().GetSceneInfo(which))
            EXPECT_EQ(dataranges::SceneRefusal(stage.second), "") << "table " << which << " stage " << stage.first;
    }
}

TEST(SceneRanges, EachBrokenRuleIsNamedWithItsValue) {
    struct Case {
        const char* field;
        void (*breakIt)(SceneInfo&);
    };
    // The lambdas capture nothing, which lets them convert to the plain function pointer in Case.
    const Case cases[] = {
        {"BallSpeed nan", [](SceneInfo& s) { s.target.ballSpeed = NAN; }},
        {"BallSpeed -1", [](SceneInfo& s) { s.target.ballSpeed = -1.f; }},
        {"BallOut num 10000000", [](SceneInfo& s) { s.target.ballOut[0][0].num = 10000000; }},
        {"balls of every wave 20001", [](SceneInfo& s) {
             // Ten waves of 2000 balls and a last one of 1 give 20001. No single wave is refused
             // for its own count, so it is the sum that breaks the rule.
             s.target.ballOut.assign(11, {BallOutDes{0, 2000, {}}});
             s.target.ballOut[10][0].num = 1;
         }},
        {"SceneElementPro -2147483648", [](SceneInfo& s) { s.sceneElementPro = INT32_MIN; }},
        {"TwoStar inf", [](SceneInfo& s) { s.target.twoStar = INFINITY; }},
        {"RandomAward time inf", [](SceneInfo& s) { s.randomAwardTime = INFINITY; }},
        {"Road Zorder 2147483647", [](SceneInfo& s) { s.paths[1].roads[0].zOrder = INT32_MAX; }},
        {"Stone PosX 1e+30", [](SceneInfo& s) { s.stones.push_back(ItemLikeStoneInfo{{}, 1e30f, 0.f, 1.f}); }},
        {"KillBoss Scale nan", [](SceneInfo& s) { s.other.killBossScale = NAN; }},
        {"FastSpeedDis -5", [](SceneInfo& s) { s.target.fastSpeedDis[0] = -5; }},
    };
    for (const Case& c : cases) {
        // Each case starts from a new valid scene. The lambdas index ballOut[0][0],
        // fastSpeedDis[0] and paths[1].roads[0] directly, so these entries must exist before
        // breakIt runs.
        SceneInfo s;
        s.target.ballSpeed = 0.5f;
        s.target.ballOut = {{BallOutDes{0, 20, {}}}};
        s.target.fastSpeedDis = {10};
        s.sceneElementPro = 100;
        s.paths[1].roads.push_back(PathFrameDes{1, {{0, 0}, {10, 10}}, 1});
        // The scene has to pass first; otherwise the refusal below could come from something other
        // than the one broken value.
        ASSERT_EQ(dataranges::SceneRefusal(s), "");
        c.breakIt(s);
        const std::string why = dataranges::SceneRefusal(s);
        // Only the start of the message is compared, so more text may follow the field and value.
        EXPECT_EQ(why.compare(0, std::string(c.field).size(), c.field), 0) << c.field << " gave: " << why;
    }
}

TEST(OtherRanges, ClampsToTheBoundAndNamesTheFieldOncePerFile) {
    BossDesInfo boss;
    boss.deadFrameNum = INT32_MAX;
    boss.health = -7;
    testing::internal::CaptureStderr();
    dataranges::ClampBoss(boss, "Boss-test.xml");
    BossDesInfo again;
    again.deadFrameNum = INT32_MAX;
    // A second boss under the same file name is still clamped to 1000, but the repeated message is
    // left out.
    dataranges::ClampBoss(again, "Boss-test.xml");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(boss.deadFrameNum, 1000);
    EXPECT_EQ(boss.health, 0);
    EXPECT_EQ(again.deadFrameNum, 1000);
    const size_t first = err.find("\"Dead FrameNum\" 2147483647");
    EXPECT_NE(first, std::string::npos) << err;
    // The search resumes 20 characters on. The name ends 13 characters after the opening quote, so
    // the first message cannot be found again.
    EXPECT_EQ(err.find("Dead FrameNum", first + 20), std::string::npos) << err;

    SkillDes skill;
    skill.timeLast = NAN;
    skill.ballEraseNum = INT32_MIN;
    dataranges::ClampSkillLevel(skill, "Skill-test.xml");
    // NaN compares false with every bound, so a plain minimum and maximum check could let it
    // through; here it has to become 0.
    EXPECT_EQ(skill.timeLast, 0.f);
    EXPECT_EQ(skill.ballEraseNum, 0);

    float maxSpeed = INFINITY;
    int addSpeed = 1, minRun = 1, maxRun = 3, addBall = 5, ballSize = INT32_MAX;
    dataranges::ClampSurvival(maxSpeed, addSpeed, minRun, maxRun, addBall, ballSize, "Survival-test.xml");
    EXPECT_EQ(maxSpeed, 20.f);
    EXPECT_EQ(ballSize, 200);
    // -1 lies below any usable size but must not be raised to a lower bound, since it marks a size
    // the file did not give.
    ballSize = -1;
    dataranges::ClampSurvival(maxSpeed, addSpeed, minRun, maxRun, addBall, ballSize, "Survival-test.xml");
    EXPECT_EQ(ballSize, -1);  // "not given" stays
}

// A file that ends inside a UTF-8 sequence is refused without reading past the bytes it has
// (the parse copy ends in several NULs; valgrind and the fuzzers watch the library's reads).
TEST_F(DataTest, FileEndingInsideAUtf8SequenceFailsCleanly) {
    datatest::ScratchDir dir;
    // Every other file is good and "Scene.xml" is first in the load order, so the failure can only
    // be the damaged file's.
    dir.copyGoodExcept({"Scene.xml"});
    // Each tail starts a sequence and ends before it is complete: 0xc3 announces one more byte and
    // none follows. A reader that trusts the announced length would step past the end.
    for (const char* tail : {"\xf3", "\xf0\x9f", "\xe2\x82", "\xc3", "\xfc\x80\x80\x80\x80"}) {
        dir.write("Scene.xml", std::string("<Scenes>") + tail);
        UseDirs({dir.path()});
        Data().ClearAll();
        EXPECT_EQ(Data().LoadConfigFiles(), 0);
        EXPECT_EQ(Data().GetFailedFile(), "Scene.xml");
        // The same tails are tried inside an attribute value that is never closed, as the parser
        // may read values and element text by different paths.
        dir.write("Scene.xml", std::string("<Scenes><Scene id=\"1\" Name=\"") + tail);
        Data().ClearAll();
        EXPECT_EQ(Data().LoadConfigFiles(), 0);
    }
}

}  // namespace
