// Boss and special stage files, awards, tasks, texts and the survival tuning.
#include "data/DataFixture.h"

using namespace datatest;

namespace {

// Checks the loaders for bosses, boss skills, special stage texts, awards, tasks, language texts
// and survival tuning. Most tests call a loader on the good files and compare single fields,
// chosen to show which place in a comma list fills which member. The others edit one good file in
// a scratch folder and expect the loader, or the whole load order, to stop. All of them share one
// manager, which the fixture clears before and after each test.
class BossesAwardsTest : public DataTest {};

TEST_F(BossesAwardsTest, Bosses) {
    ASSERT_EQ(Data().LoadBossConfig(), 1);
    const BossDesInfo& b = Data().GetBossInfo().at(3);
    EXPECT_EQ(b.health, 500);
    EXPECT_STREQ(b.freenze, "boss_3_ice.png");
    EXPECT_STREQ(b.actionFile, "boss_3.ExportJson");
    EXPECT_STREQ(b.bossName, "Boss3");
    EXPECT_STREQ(b.deadFramePre, "boss_3_dead_");
    EXPECT_EQ(b.deadFrameNum, 8);
}

TEST_F(BossesAwardsTest, BossSkillsByStage) {
    ASSERT_EQ(Data().LoadSpecialBossSkillsConfig(), 1);
    const auto& table = Data().GetSpecialBossSkills();
    ASSERT_EQ(table.size(), 2u);
    // Skills are looked up by stage first and then by a second key; the lists below keep the order
    // of the file.
    const auto& normal = table.at(18).normalSkills.at(1);
    ASSERT_EQ(normal.size(), 3u);
    EXPECT_EQ(normal[0].num1, 10);
    EXPECT_EQ(normal[2].num2, 60);
    const auto& special = table.at(18).specialSkills.at(1);
    ASSERT_EQ(special.size(), 2u);
    EXPECT_EQ(special[0].num1, 80);
    EXPECT_EQ(special[0].num6, 45);
    EXPECT_EQ(special[1].num3, 200);
    // Stage 36 has an entry whose normal skills are empty, while stage 54 has no entry at all. The
    // second is tested with count(), since at() would throw.
    EXPECT_TRUE(table.at(36).normalSkills.empty());
    EXPECT_EQ(table.count(54), 0u);
}

TEST_F(BossesAwardsTest, SpecialSkillWithFiveNumbersStopsTheLoadOrder) {
    ScratchDir dir;
    // Special skills need exactly six numbers. Dropping the last one from "50,8,200,250,80,0"
    // leaves five, and the item is refused rather than filled up with a zero.
    dir.write("SceneBossSpecialSkill.xml",
              GoodWith("SceneBossSpecialSkill.xml", "50,8,200,250,80,0", "50,8,200,250,80"));
    UseDirs({dir.path(), GoodDir()});
    EXPECT_EQ(Data().LoadConfigFiles(), 0);
    EXPECT_TRUE(Data().GetSpecialBossSkills().empty());  // the stage being built is dropped
    // Stage texts are loaded just before the boss skills and remain. The daily boss stages and the
    // achievements come later in the order and are never reached.
    EXPECT_EQ(Data().GetSpecialStageShowInfo().size(), 1u);
    EXPECT_TRUE(Data().GetSceneInfo(1).empty());
    EXPECT_TRUE(Data().GetAchievementInfo().empty());
}

TEST_F(BossesAwardsTest, SpecialStageTexts) {
    ASSERT_EQ(Data().LoadSpecialStageShowConfig(), 1);
    const SpecialStageShow& s = Data().GetSpecialStageShowInfo().at(18);
    EXPECT_STREQ(s.gameInDes, "in_18.png");
    EXPECT_STREQ(s.gameStartShow, "start_18.png");
    EXPECT_STREQ(s.gameVicDes, "vic_18.png");
    EXPECT_STREQ(s.gameOverDes, "over_18.png");
}

TEST_F(BossesAwardsTest, AwardTables) {
    // The two loaders fill separate tables: "Award.xml" goes to index 0 and "DailyBossAward.xml"
    // to index 1.
    ASSERT_EQ(Data().LoadAwardConfig(), 1);
    ASSERT_EQ(Data().LoadDailyBossAwardsConfig(), 1);
    const GameAwardDes& a = Data().GetGameAwardDes(0);
    ASSERT_EQ(a.playerGet.size(), 2u);
    EXPECT_EQ(a.playerGet[0].number, 100);
    EXPECT_EQ(a.playerGet[1].type, 3);
    EXPECT_EQ(a.playerGet[1].value, 0);
    ASSERT_EQ(a.others.size(), 2u);
    ASSERT_EQ(a.others[0].size(), 2u);
    EXPECT_EQ(a.others[0][0].value, 10);
    // Items in these lists have five numbers and include a chance, unlike the three-number items
    // of daily awards and tasks.
    EXPECT_EQ(a.others[0][0].chance, 30);
    EXPECT_EQ(a.others[0][1].id, 4);
    EXPECT_TRUE(a.others[1].empty());  // an empty "Items" value adds an empty list
    EXPECT_EQ(Data().GetGameAwardDes(1).playerGet[0].number, 999);
}

TEST_F(BossesAwardsTest, DailyAwards) {
    ASSERT_EQ(Data().LoadDailyAwardConfig(), 1);
    const auto& days = Data().GetDailyAwardsInfo();
    ASSERT_EQ(days.size(), 3u);
    EXPECT_EQ(days[0].size(), 1u);
    ASSERT_EQ(days[1].size(), 2u);
    EXPECT_EQ(days[1][1].type, 3);
    EXPECT_EQ(days[1][1].id, 2);
    // Items of this file have three numbers and none of them is a chance, so the field stays 0. In
    // "3,2,1" the type is 3 and the id is 2.
    EXPECT_EQ(days[1][1].chance, 0);
    EXPECT_EQ(days[2].size(), 1u);  // a trailing '|' adds no item
}

TEST_F(BossesAwardsTest, DailyTasksAndAchievements) {
    ASSERT_EQ(Data().LoadDailyTaskConfig(), 1);
    ASSERT_EQ(Data().LoadAchievementConfig(), 1);
    const auto& tasks = Data().GetDailyTaskInfo();
    ASSERT_EQ(tasks.size(), 2u);
    // The tasks are nested under two keys, and at() on both makes a missing group or task fail the
    // test by throwing.
    const DailyTaskDes& t = tasks.at(1).at(2);
    EXPECT_EQ(t.type, 9);
    EXPECT_EQ(t.operateTimes, 3);
    EXPECT_STREQ(t.taskName, "Win stars");
    ASSERT_EQ(t.awards.size(), 2u);
    EXPECT_EQ(t.awards[1].number, 1);
    EXPECT_EQ(Data().GetAchievementInfo().at(1).at(1).operateTimes, 100);
}

TEST_F(BossesAwardsTest, Texts) {
    ASSERT_EQ(Data().LoadLanguageConfig(), 1);
    EXPECT_EQ(Data().GetLanguageString(0, "hello"), "Hello");  // the first text for a key stays
    EXPECT_EQ(Data().GetLanguageString(1, "hello"), "Hallo");
    // Texts longer than 64 characters have to arrive without being cut to a fixed size.
    EXPECT_GT(Data().GetLanguageString(0, "long").size(), 64u);
    // An unknown key and an unknown language both give an empty string, so a caller cannot tell
    // them apart from the result.
    EXPECT_EQ(Data().GetLanguageString(0, "missing"), "");
    EXPECT_EQ(Data().GetLanguageString(7, "hello"), "");
}

TEST_F(BossesAwardsTest, SurvivalTuning) {
    ASSERT_EQ(Data().LoadItemConfig(), 1);
    EXPECT_FLOAT_EQ(Data().survivalMaxSpeed, 2.5f);
    EXPECT_EQ(Data().survivalAddSpeed, 3);
    EXPECT_EQ(Data().survivalMinContinusBall, 2);
    EXPECT_EQ(Data().survivalMaxContinusBall, 5);
    EXPECT_EQ(Data().survivalAddBall, 4);
    EXPECT_EQ(Data().survivalBallSize, 34);
}

TEST_F(BossesAwardsTest, SurvivalWithoutBallSize) {
    ScratchDir dir;
    // The ball size is the one survival value that may be absent. Removing "AddBall" instead makes
    // the same loader fail, as the table of malformed files below shows.
    dir.write("Survival.xml", GoodWith("Survival.xml", "<BallSize value=\"34\"/>", ""));
    UseDirs({dir.path()});
    EXPECT_EQ(Data().LoadItemConfig(), 1);
    // -1 stands for "not given". The field holds the same value when the file was not loaded at
    // all, so only the return value separates the two.
    EXPECT_EQ(Data().survivalBallSize, -1);
    EXPECT_EQ(Data().survivalAddBall, 4);
}

// Several cases edit the same file, so each carries its own description, which is printed when the
// case fails.
struct BrokenFile {
    const char* what;
    const char* file;
    const char* from;
    const char* to;
    int (CConfigFileMgr::*load)();
};

TEST_F(BossesAwardsTest, MalformedListsAndMissingParts) {
    // List items must have exactly their number of fields: both too many, as in "3,2,1,9", and too
    // few, as in "3,4,1", are refused. Renaming "<PlayerGet>" leaves its closing tag unmatched, so
    // that file is also malformed. The text case picks "Hallo" to hit language 1, which shows that
    // a fault after a good first language still fails the load.
    const BrokenFile cases[] = {
        {"daily award item with four numbers", "DailyAward.xml", "1,0,200|3,2,1", "1,0,200|3,2,1,9",
         &CConfigFileMgr::LoadDailyAwardConfig},
        {"others item with three numbers", "Award.xml", "3,4,1,0,20", "3,4,1", &CConfigFileMgr::LoadAwardConfig},
        {"PlayerGet missing", "Award.xml", "<PlayerGet>", "<Player>", &CConfigFileMgr::LoadAwardConfig},
        {"task award with two numbers", "DailyTask.xml", "Award=\"2,1,1\"", "Award=\"2,1\"",
         &CConfigFileMgr::LoadDailyTaskConfig},
        {"task attribute missing", "DailyTask.xml", "IsDaily=\"1\"", "", &CConfigFileMgr::LoadDailyTaskConfig},
        {"normal skill with three numbers", "SceneBossSpecialSkill.xml", "1,1", "1,1,1",
         &CConfigFileMgr::LoadSpecialBossSkillsConfig},
        {"boss child missing", "Boss.xml", "<Freenze value=\"boss_3_ice.png\"/>", "", &CConfigFileMgr::LoadBossConfig},
        {"special stage text missing", "SceneSpecialDes.xml", "GameOverDes=\"over_18.png\"", "",
         &CConfigFileMgr::LoadSpecialStageShowConfig},
        {"survival value missing", "Survival.xml", "<AddBall value=\"4\"/>", "", &CConfigFileMgr::LoadItemConfig},
        {"text without key", "CharString.xml", "key=\"hello\" value=\"Hallo\"", "value=\"Hallo\"",
         &CConfigFileMgr::LoadLanguageConfig},
    };
    for (const BrokenFile& c : cases) {
        SCOPED_TRACE(c.what);
        // The manager outlives the loop, so the records of one case have to go before the next.
        Data().ClearAll();
        ScratchDir dir;
        // The edited file is alone in the search path, so a loader cannot fall back to the good
        // copy.
        dir.write(c.file, GoodWith(c.file, c.from, c.to));
        UseDirs({dir.path()});
        EXPECT_EQ((Data().*c.load)(), 0);
    }
}

}  // namespace
