// "Scene.xml", "DailyBossScene.xml" and "MapPos.xml".
#include <cstring>

#include "data/DataFixture.h"

using namespace datatest;

namespace {

// These tests run the stage and stage-map loaders on fixture data and read the resulting tables
// back field by field. Each test loads for itself, since the later checks mean nothing without a
// load. Tests of damaged input write an edited copy of a good file into a scratch directory and
// point the loader at it with UseDirs before loading. A load returns 1 on success and 0 on
// failure, and whatever was read before the failure stays in the tables, which the failure tests
// check as well.
class SceneLoaderTest : public DataTest {
protected:
    // Table 0 is the one LoadScenesConfig fills, table 1 the one LoadDailyBossSceneConfig fills.
    // An unknown id marks the test as failed and returns a shared empty SceneInfo, so the
    // reference is valid either way and the test goes on. The vectors in that fallback are empty,
    // so callers must assert a size before they index.
    const SceneInfo& Stage(int id, int which = 0) {
        static SceneInfo none;
        auto& table = Data().GetSceneInfo(which);
        auto it = table.find(id);
        // EXPECT is required here: a fatal ASSERT returns without a value, which a function
        // returning a reference cannot do.
        EXPECT_NE(it, table.end()) << "stage " << id;
        return it == table.end() ? none : it->second;
    }
};

TEST_F(SceneLoaderTest, ReadsAStageCompletely) {
    ASSERT_EQ(Data().LoadScenesConfig(), 1);
    const SceneInfo& s = Stage(1);
    EXPECT_EQ(s.type, 0);
    EXPECT_EQ(s.sceneElementPro, 5);
    EXPECT_STREQ(s.path, "bg_1.jpg");
    EXPECT_FLOAT_EQ(s.birdEatBugs, 1.5f);
    EXPECT_EQ(s.backMoveAdd, 3);
    // ASSERT ends the test on a wrong size, so the index below is not reached on an empty vector.
    ASSERT_EQ(s.animations.size(), 1u);
    EXPECT_EQ(s.animations[0].posY, -40);
    EXPECT_TRUE(s.animations[0].repeat);
    EXPECT_STREQ(s.animations[0].pList, "fish.plist");
    EXPECT_EQ(s.gunPosX, 400);
    EXPECT_EQ(s.gunId, 2);
    // The extra parentheses keep the preprocessor from splitting the braced list into several
    // macro arguments at its commas.
    EXPECT_EQ(s.ballSeq, (std::vector<int>{1, 2, 0, 4}));  // an empty field reads as 0
    EXPECT_EQ(s.target.itemSeq, (std::vector<int>{1, 2, 6}));
    EXPECT_EQ(s.target.useTimes, 2);
    EXPECT_EQ(s.target.threeStarScore, 5000);
    EXPECT_FLOAT_EQ(s.target.twoStar, 0.7f);
    EXPECT_EQ(s.target.ballOutDisCondition, (std::vector<int>{100, 50}));
    EXPECT_EQ(s.target.fastSpeedDis, (std::vector<int>{300, 200}));
    ASSERT_EQ(s.sources.size(), 1u);
    EXPECT_EQ(s.sources[0].posY, 20);
    EXPECT_FLOAT_EQ(s.sources[0].rotate, 45.5f);
    ASSERT_EQ(s.masks.size(), 1u);
    EXPECT_EQ(s.masks[0].circle, 1);
    EXPECT_EQ(s.stones.size(), 1u);
    EXPECT_EQ(s.ices.size(), 2u);
    ASSERT_EQ(s.awards.size(), 1u);
    EXPECT_EQ(s.awards[0].number, 50);
    EXPECT_FLOAT_EQ(s.randomAwardTime, 15.5f);
    EXPECT_EQ(s.skillProb, 10);
    ASSERT_EQ(s.randomAwardItems.size(), 1u);
    EXPECT_STREQ(s.randomAwardItems[0].image, "award.png");
}

// An entry uses one of two fields: type 0 carries a count in num and leaves nums empty, while the
// list entry of type 2 fills nums and leaves num at 0.
TEST_F(SceneLoaderTest, WaveEntriesOfTypeZeroAndOfAList) {
    ASSERT_EQ(Data().LoadScenesConfig(), 1);
    const GameTarget& t = Stage(1).target;
    ASSERT_EQ(t.ballOut.size(), 2u);
    ASSERT_EQ(t.ballOut[0].size(), 2u);
    EXPECT_EQ(t.ballOut[0][0].type, 0);
    EXPECT_EQ(t.ballOut[0][0].num, 12);
    EXPECT_TRUE(t.ballOut[0][0].nums.empty());
    EXPECT_EQ(t.ballOut[0][1].type, 2);
    EXPECT_EQ(t.ballOut[0][1].num, 0);
    EXPECT_EQ(t.ballOut[0][1].nums, (std::vector<int>{1, 3, 5}));
    // A wave without entries still takes its slot, so the waves after it would keep their index.
    EXPECT_TRUE(t.ballOut[1].empty());
}

TEST_F(SceneLoaderTest, RoadsKeepOrderAndIgnoreATrailingSeparator) {
    ASSERT_EQ(Data().LoadScenesConfig(), 1);
    const SceneInfo& s = Stage(1);
    // There are two paths and both at(1) and at(2) are valid, so paths are looked up by their own
    // number and not by a position counted from 0.
    ASSERT_EQ(s.paths.size(), 2u);
    const OnePathDes& p = s.paths.at(1);
    EXPECT_EQ(p.holeX, 700);
    ASSERT_EQ(p.roads.size(), 2u);
    ASSERT_EQ(p.roads[0].points.size(), 2u);
    EXPECT_EQ(p.roads[0].points[1].x, 30);
    EXPECT_EQ(p.roads[0].points[1].y, 40);
    EXPECT_EQ(p.roads[0].zOrder, 2);
    // A road without points is kept as an empty road, not dropped.
    EXPECT_TRUE(p.roads[1].points.empty());
    // Positions live in 16 bits.
    EXPECT_EQ(s.paths.at(2).holeX, static_cast<int16_t>(70000 - 65536));
    EXPECT_EQ(s.paths.at(2).holeY, -5);
}

// A text that is too long is shortened and the load still succeeds. The cut leaves room for the
// terminator: 31 characters and a null take 32 bytes, 63 and a null take 64.
TEST_F(SceneLoaderTest, TextsAreCutToTheirFields) {
    ASSERT_EQ(Data().LoadScenesConfig(), 1);
    EXPECT_STREQ(Stage(1).name, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcde");
    EXPECT_EQ(strlen(Stage(2).other.killBossKeyImage), 63u);
    EXPECT_EQ(std::string(Stage(2).other.killBossKeyImage),
              std::string("0123456789012345678901234567890123456789012345678901234567890123456789").substr(0, 63));
}

// Stage 1 has an Other element with nothing in it, which means no goals. Leaving the element out
// altogether is an error, as the "Other missing" case below expects.
TEST_F(SceneLoaderTest, EmptyOtherGivesNoGoals) {
    ASSERT_EQ(Data().LoadScenesConfig(), 1);
    const OtherPlayData& o = Stage(1).other;
    EXPECT_EQ(o.killBossId, 0);
    EXPECT_EQ(o.saveBossId, 0);
    EXPECT_EQ(o.killNumNeed + o.saveNumNeed + o.needStep + o.collectNum + o.stoneNum, 0);
    EXPECT_TRUE(o.killBossAttackSeq.empty());
    EXPECT_TRUE(o.saveBossAttackSeq.empty());
}

TEST_F(SceneLoaderTest, OptionalGoalsAreRead) {
    ASSERT_EQ(Data().LoadScenesConfig(), 1);
    const OtherPlayData& o = Stage(2).other;
    EXPECT_EQ(o.killBossId, 3);
    EXPECT_EQ(o.killBossPosX, 250);   // reals truncated toward zero
    EXPECT_EQ(o.killBossPosY, -120);
    EXPECT_FLOAT_EQ(o.killBossScale, 0.8f);
    EXPECT_EQ(o.killBossAttackSeq, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(o.saveBossId, 4);
    // A goal that is present may have an empty attack list; only the list is empty, the rest of
    // the goal is read.
    EXPECT_TRUE(o.saveBossAttackSeq.empty());
    EXPECT_STREQ(o.saveBossKeyImage, "key.png");
    EXPECT_EQ(o.killNumNeed, 7);
    EXPECT_EQ(o.saveNumNeed, 5);
    EXPECT_EQ(o.needStep, 30);
    EXPECT_EQ(o.collectNum, 20);
    EXPECT_EQ(o.stoneNum, 3);
    EXPECT_FLOAT_EQ(o.checkTime, 2.5f);
}

// A repeated id is not an error: the load returns 1, the table holds two stages, and type 0 shows
// that the first entry was not overwritten.
TEST_F(SceneLoaderTest, DuplicateIdKeepsTheFirstStage) {
    ASSERT_EQ(Data().LoadScenesConfig(), 1);
    EXPECT_EQ(Data().GetSceneInfo(0).size(), 2u);
    EXPECT_EQ(Stage(1).type, 0);
}

// Both tables hold a stage 1, with type 7 in one and 0 in the other, so storage shared between
// them would fail one of the two type checks.
TEST_F(SceneLoaderTest, TheTwoStageTablesAreIndependent) {
    ASSERT_EQ(Data().LoadScenesConfig(), 1);
    ASSERT_EQ(Data().LoadDailyBossSceneConfig(), 1);
    EXPECT_EQ(Data().GetSceneInfo(1).size(), 1u);
    EXPECT_EQ(Stage(1, 1).type, 7);
    EXPECT_STREQ(Stage(1, 1).name, "DailyOne");
    EXPECT_EQ(Stage(1, 0).type, 0);
}

// One edit to the good Scene.xml: the text in from is replaced by to. The result is the expected
// return value, and stagesKept lists the ids that must be in the table afterwards.
struct BrokenScene {
    const char* what;
    const char* from;
    const char* to;
    int result;
    std::vector<int> stagesKept;
};

// Loading stops at the first bad stage and keeps those before it. Damage in stage 1 therefore
// leaves nothing, damage in stage 2 leaves {1}, and unknown elements or attributes leave {1, 2}
// with a result of 1.
TEST_F(SceneLoaderTest, RequiredPartsAndMalformedLists) {
    const BrokenScene cases[] = {
        {"point item with one field", "10,20|30,40|", "10,20|30|", 0, {}},
        {"point item with three fields", "10,20|30,40|", "10,20,1|30,40", 0, {}},
        {"empty item between separators", "0,0|5,5", "0,0||5,5", 0, {1}},
        {"stage attribute missing", "BirdEatProb=\"20\"", "", 0, {}},
        {"stage key missing", "<Scene id=\"2\"", "<Scene", 0, {1}},
        {"Action missing", "<Action/>", "", 0, {1}},
        {"Other missing", "<Other/>", "", 0, {}},
        {"attribute of a present goal missing", "<KillBugs KillNumNeed=\"7\"/>", "<KillBugs/>", 0, {1}},
        {"ItemSeq child missing", "<UseTimes value=\"2\"/>", "", 0, {}},
        {"wave entry without num", "<ID type=\"0\" num=\"12\"/>", "<ID type=\"0\"/>", 0, {}},
        {"random award attribute missing", "SKillProb=\"10\"", "", 0, {}},
        {"stone image missing", "Image=\"stone.png\"", "", 0, {}},
        {"animation child missing", "<Wav value=\"fish.mp3\"/>", "", 0, {}},
        {"unknown element ignored", "<Masks>", "<Unknown a=\"1\"/><Masks>", 1, {1, 2}},
        {"unknown attribute ignored", "circle=\"1\"", "circle=\"1\" colour=\"red\"", 1, {1, 2}},
    };
    for (const BrokenScene& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases load into the same data object, so stages left from the case before would be
        // counted as kept.
        Data().ClearAll();
        ScratchDir dir;
        dir.write("Scene.xml", GoodWith("Scene.xml", c.from, c.to));
        UseDirs({dir.path()});
        // EXPECT lets the remaining cases run after a mismatch, and the trace above names the case
        // that failed.
        EXPECT_EQ(Data().LoadScenesConfig(), c.result);
        std::vector<int> kept;
        for (const auto& s : Data().GetSceneInfo(0)) kept.push_back(s.first);
        EXPECT_EQ(kept, c.stagesKept);
    }
}

TEST_F(SceneLoaderTest, StageMapLayout) {
    ASSERT_EQ(Data().LoadSelectStageConfig(), 1);
    const auto& pieces = Data().GetSelectStageInfo();
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_STREQ(pieces[0].image, "map_1.png");
    EXPECT_FLOAT_EQ(pieces[0].posY, 240.5f);
    const auto& poses = Data().GetSelectStagePoses();
    ASSERT_EQ(poses.size(), 2u);
    EXPECT_EQ(poses[0].posX, 100);
    EXPECT_EQ(poses[0].posY, -50);
    // The list "110,60|120,70|" gives two points; the trailing separator does not add a third.
    ASSERT_EQ(poses[0].midPos.size(), 2u);
    EXPECT_EQ(poses[0].midPos[1].y, 70);
    EXPECT_TRUE(poses[1].midPos.empty());
}

// The edit cuts the second point to "120", which lacks its y. This list belongs to the first
// position, so no position is stored at all.
TEST_F(SceneLoaderTest, StageMapPointWithOneFieldFails) {
    ScratchDir dir;
    dir.write("MapPos.xml", GoodWith("MapPos.xml", "110,60|120,70|", "110,60|120"));
    UseDirs({dir.path()});
    EXPECT_EQ(Data().LoadSelectStageConfig(), 0);
    EXPECT_EQ(Data().GetSelectStageInfo().size(), 2u);  // read before the failing marker
    EXPECT_TRUE(Data().GetSelectStagePoses().empty());
}

}  // namespace
